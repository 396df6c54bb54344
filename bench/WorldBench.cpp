// quarnel_bench world N STEPS: one layer of N objects, each with two
// components and a stand-in renderable, a mix of activation modes, a tenth
// of them moving every step, stepped at 60 steps per second.

#include "BenchMode.h"

#include "core/zComponent2.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>

namespace {

constexpr float kStepsPerSecond = 60.0f;
constexpr float kWorldSize = 400.0f;      // world units on a side
constexpr float kViewSize = 120.0f;       // side of the activation rectangle
constexpr float kDeactivationMargin = 4.0f;
constexpr float kActivationRadius = 1.0f;
constexpr int kMovingShare = 10;          // one object in this many moves each step
constexpr float kSpeed = 3.0f;            // world units per second
constexpr unsigned kSeed = 1234u;

// A behaviour with per-update work, as game components have.
class BenchBehaviour : public zComponent2 {
public:
    BenchBehaviour() {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<BenchBehaviour, zEventUpdate>(this, &BenchBehaviour::onUpdate)));
    }
    float elapsed = 0.0f;

private:
    void onUpdate(zEventUpdate* event) { elapsed += event->timeStep * event->timeScale; }
};

// Stands in for a sprite renderable, which the 2D graphics layer will provide.
class BenchRenderable : public zComponent2 {
public:
    BenchRenderable() {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<BenchRenderable, zEventTransformChanged>(this, &BenchRenderable::onMoved)));
    }
    int moves = 0;

private:
    void onMoved(zEventTransformChanged*) { ++moves; }
};

// Walks back and forth along x.
class BenchObject : public zWorld2Obj {
public:
    float velocity = 0.0f;
};

int runWorld(const std::vector<const char*>& args) {
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quarnel_bench world N STEPS\n");
        return 2;
    }
    const int count = std::atoi(args[0]);
    const int steps = std::atoi(args[1]);
    if (count <= 0 || steps <= 0) {
        std::fprintf(stderr, "world: N and STEPS must be positive\n");
        return 2;
    }

    zWorld2Layer layer;
    const float viewMin = (kWorldSize - kViewSize) * 0.5f;
    layer.getActivationRect() = zAABB2f(viewMin, viewMin, viewMin + kViewSize, viewMin + kViewSize);
    layer.getDeactivationRect() =
        zAABB2f(viewMin - kDeactivationMargin, viewMin - kDeactivationMargin,
                viewMin + kViewSize + kDeactivationMargin, viewMin + kViewSize + kDeactivationMargin);

    std::mt19937 random(kSeed);
    std::uniform_real_distribution<float> place(0.0f, kWorldSize);
    std::vector<BenchObject*> moving;
    for (int i = 0; i < count; ++i) {
        auto* object = new BenchObject;
        object->addComponent(new BenchBehaviour);
        object->addComponent(new BenchBehaviour);
        object->addComponent(new BenchRenderable);
        object->setActivationRadius(kActivationRadius);
        object->setPosition(zVec2f(place(random), place(random)));
        // Half area-activated, four in ten always active, one in ten never.
        const int kind = i % 10;
        object->setActivationMode(kind < 5 ? zWorld2Obj::ACTIVATION_AREA
                                  : kind < 9 ? zWorld2Obj::ACTIVATION_ALWAYS
                                             : zWorld2Obj::ACTIVATION_NEVER);
        if (i % kMovingShare == 0) {
            object->velocity = (i % 20 == 0) ? kSpeed : -kSpeed;
            moving.push_back(object);
        }
        layer.addObject(object);
    }
    layer.initialise();

    zEventUpdate update;
    update.timeStep = 1.0f / kStepsPerSecond;
    update.stepsPerSecond = kStepsPerSecond;
    update.timeScale = 1.0f;

    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    for (int step = 0; step < steps; ++step) {
        for (BenchObject* object : moving) {
            zVec2f position = object->getPosition();
            position.x += object->velocity * update.timeStep;
            if (position.x < 0.0f || position.x > kWorldSize)
                object->velocity = -object->velocity;
            object->setPosition(position);
        }
        layer.update(&update);
    }
    const double elapsedMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    std::printf("engine-world N=%d steps=%d ms_per_step=%.4f\n", count, steps, elapsedMs / steps);
    return 0;
}

const BenchModeRegistrar s_worldMode({"world", "N STEPS", runWorld});

} // namespace
