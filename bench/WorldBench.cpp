// quarnel_bench world N STEPS: the world scene (WorldScene.h) in one layer;
// each object has two behaviours and a stand-in renderable, stepped at 60
// steps per second.

#include "BenchMode.h"
#include "BenchScene.h"
#include "WorldScene.h"

#include "core/zComponent2.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <string>
#include <vector>

namespace {

using namespace worldscene;

// A behaviour with per-update work, as game components have.
class BenchBehaviour : public zComponent2 {
public:
    // Each instance registers one update handler, so an object that carries two of these runs two
    // handlers for every update it receives.
    BenchBehaviour() {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<BenchBehaviour, zEventUpdate>(this, &BenchBehaviour::onUpdate)));
    }
    float elapsed = 0.0f;

private:
    // With timeScale 1 and a step of 1/60, this adds about 0.0167 per update, so 60 updates add
    // about one second.
    void onUpdate(zEventUpdate* event) { elapsed += event->timeStep * event->timeScale; }
};

// Stands in for a sprite renderable, which the 2D graphics layer will provide.
class BenchRenderable : public zComponent2 {
public:
    // Counts the transform-change events delivered to it and does no drawing.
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

// Maps the scene's plan onto the layer's modes; Never, and any other value, falls to
// ACTIVATION_NEVER.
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

class EngineWorldScene : public BenchScene {
public:
    explicit EngineWorldScene(int count) {
        // These are the same rectangles the plain loop tests, so both modes activate against
        // identical bounds.
        m_layer.getActivationRect() = activationRect();
        m_layer.getDeactivationRect() = deactivationRect();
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
                // m_moving only points at the walkers, and nothing here deletes through it. By the
                // plan, the walkers are every tenth object, and all of them are area-activated.
                m_moving.push_back(object);
            }
            m_layer.addObject(object);
        }
        m_layer.initialise();
        // The update event is built once and reused for every step, with a fixed 1/60 s step and a
        // unit time scale.
        m_update.timeStep = kTimeStep;
        m_update.stepsPerSecond = kStepsPerSecond;
        m_update.timeScale = 1.0f;
    }

    // Walkers move before the layer updates, so each step's update sees that step's positions.
    void step() override {
        for (BenchObject* object : m_moving) {
            zVec2f position = object->getPosition();
            walk(position, object->velocity);
            object->setPosition(position);
        }
        m_layer.update(&m_update);
    }

    // Reports the layer's active count, to compare with the plain loop's figure for the same N and
    // STEPS.
    std::string figures() const override { return "active=" + std::to_string(m_layer.getActiveCount()); }

private:
    zWorld2Layer m_layer;
    std::vector<BenchObject*> m_moving;
    zEventUpdate m_update;
};

int runWorld(const std::vector<const char*>& args) {
    return runSceneMode("world", "engine-world", makeEngineWorldScene, args);
}

const BenchModeRegistrar s_worldMode({"world", "N STEPS", runWorld});

} // namespace

// Defined outside the anonymous namespace so that other files can build this scene.
std::unique_ptr<BenchScene> makeEngineWorldScene(int count) {
    return std::make_unique<EngineWorldScene>(count);
}
