// quarnel_bench world-plain N STEPS: the world scene (WorldScene.h) as a
// plain C++ loop with no engine, the reference for `world`: the same objects,
// each with two behaviours and a renderable as virtual components; walkers
// move and tell their renderable; every step each object is activated or
// deactivated by the same rectangles and the active ones update their
// behaviours.

#include "BenchMode.h"
#include "BenchScene.h"
#include "WorldScene.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace worldscene;

// Both hooks default to doing nothing. step calls each hook on every component, so a behaviour
// still pays a virtual call for moved and a renderable for update.
class PlainComponent {
public:
    virtual ~PlainComponent() = default;
    virtual void update(float) {}
    virtual void moved() {}
};

class PlainBehaviour : public PlainComponent {
public:
    // Unlike the engine behaviour, this applies no time scale and adds the step as is.
    void update(float timeStep) override { elapsed += timeStep; }
    float elapsed = 0.0f;
};

class PlainRenderable : public PlainComponent {
public:
    void moved() override { ++moves; }
    int moves = 0;
};

// active starts false, and Never objects keep it false. Always objects set it true every step, and
// Area objects carry it from one step to the next.
struct PlainObject {
    zVec2f position;
    float velocity = 0.0f;
    Activation activation = Activation::Always;
    bool active = false;
    std::vector<std::unique_ptr<PlainComponent>> components;

    // A square whose side is twice kActivationRadius around the position; at x=200 it spans
    // 199..201.
    zAABB2f box() const {
        return zAABB2f(position.x - kActivationRadius, position.y - kActivationRadius,
                       position.x + kActivationRadius, position.y + kActivationRadius);
    }
};

class PlainWorldScene : public BenchScene {
public:
    explicit PlainWorldScene(int count)
        : m_activation(activationRect()), m_deactivation(deactivationRect()) {
        for (const ObjectPlan& plan : planObjects(count)) {
            std::unique_ptr<PlainObject> object(new PlainObject);
            object->components.emplace_back(new PlainBehaviour);
            object->components.emplace_back(new PlainBehaviour);
            object->components.emplace_back(new PlainRenderable);
            object->position = plan.position;
            object->activation = plan.activation;
            object->velocity = plan.velocity;
            // By the plan, every walker is area-activated, since moving objects have i % 10 == 0
            // and kind 0 is Area.
            if (plan.velocity != 0.0f)
                m_moving.push_back(object.get());
            m_objects.push_back(std::move(object));
        }
    }

    void step() override {
        // Each walker tells all three of its components that it moved, but only the renderable
        // counts it.
        for (PlainObject* object : m_moving) {
            walk(object->position, object->velocity);
            for (const std::unique_ptr<PlainComponent>& component : object->components)
                component->moved();
        }
        // Recounted from zero every step, so figures reports the count after the last step.
        m_activeCount = 0;
        for (const std::unique_ptr<PlainObject>& object : m_objects) {
            switch (object->activation) {
            case Activation::Always:
                object->active = true;
                break;
            case Activation::Area:
                // An inactive object needs its box to meet the 140..260 activation square, while
                // an active one stays on as long as its box meets the 136..264 deactivation
                // square. At x=262 (box 261..263), an active object stays active but an inactive
                // one stays off.
                object->active = object->box().intersects(object->active ? m_deactivation : m_activation);
                break;
            // Never objects skip both the count and the updates.
            case Activation::Never:
                continue;
            }
            if (!object->active)
                continue;
            ++m_activeCount;
            for (const std::unique_ptr<PlainComponent>& component : object->components)
                component->update(kTimeStep);
        }
    }

    std::string figures() const override { return "active=" + std::to_string(m_activeCount); }

private:
    const zAABB2f m_activation;
    const zAABB2f m_deactivation;
    std::vector<std::unique_ptr<PlainObject>> m_objects;
    std::vector<PlainObject*> m_moving;
    int m_activeCount = 0;
};

int runWorldPlain(const std::vector<const char*>& args) {
    return runSceneMode("world-plain", "plain-world", makePlainWorldScene, args);
}

const BenchModeRegistrar s_worldPlainMode({"world-plain", "N STEPS", runWorldPlain});

} // namespace

// Defined outside the anonymous namespace so that other files can build this scene.
std::unique_ptr<BenchScene> makePlainWorldScene(int count) {
    return std::make_unique<PlainWorldScene>(count);
}
