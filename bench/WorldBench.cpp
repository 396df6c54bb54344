// quarnel_bench world N STEPS: the world scene (WorldScene.h) in one layer;
// each object has two behaviours and a stand-in renderable, stepped at 60
// steps per second.

#include "BenchClock.h"
#include "BenchMode.h"
#include "WorldScene.h"

#include "core/zComponent2.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <cstdio>

namespace {

using namespace worldscene;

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

class BenchObject : public zWorld2Obj {
public:
    float velocity = 0.0f;
};

int32_t modeOf(Activation activation) {
    switch (activation) {
    case Activation::Area:
        return zWorld2Obj::ACTIVATION_AREA;
    case Activation::Always:
        return zWorld2Obj::ACTIVATION_ALWAYS;
    default:
        return zWorld2Obj::ACTIVATION_NEVER;
    }
}

int runWorld(const std::vector<const char*>& args) {
    int count = 0, steps = 0;
    if (!parseCountAndSteps("world", args, count, steps))
        return 2;

    zWorld2Layer layer;
    layer.getActivationRect() = activationRect();
    layer.getDeactivationRect() = deactivationRect();
    std::vector<BenchObject*> moving;
    for (const ObjectPlan& plan : planObjects(count)) {
        auto* object = new BenchObject;
        object->addComponent(new BenchBehaviour);
        object->addComponent(new BenchBehaviour);
        object->addComponent(new BenchRenderable);
        object->setActivationRadius(kActivationRadius);
        object->setPosition(plan.position);
        object->setActivationMode(modeOf(plan.activation));
        if (plan.velocity != 0.0f) {
            object->velocity = plan.velocity;
            moving.push_back(object);
        }
        layer.addObject(object);
    }
    layer.initialise();

    zEventUpdate update;
    update.timeStep = kTimeStep;
    update.stepsPerSecond = kStepsPerSecond;
    update.timeScale = 1.0f;

    const BenchClock clock;
    for (int step = 0; step < steps; ++step) {
        for (BenchObject* object : moving) {
            zVec2f position = object->getPosition();
            walk(position, object->velocity);
            object->setPosition(position);
        }
        layer.update(&update);
    }
    std::printf("engine-world N=%d steps=%d active=%d ms_per_step=%.6f cpu_ms_per_step=%.6f\n", count, steps,
                layer.getActiveCount(), clock.wallMs() / steps, clock.cpuMs() / steps);
    return 0;
}

const BenchModeRegistrar s_worldMode({"world", "N STEPS", runWorld});

} // namespace
