// quarnel_bench world-plain N STEPS: the world scene (WorldScene.h) as a
// plain C++ loop with no engine, the reference for `world`: the same objects,
// each with two behaviours and a renderable as virtual components; walkers
// move and tell their renderable; every step each object is activated or
// deactivated by the same rectangles and the active ones update their
// behaviours.

#include "BenchClock.h"
#include "BenchMode.h"
#include "WorldScene.h"

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace worldscene;

class PlainComponent {
public:
    virtual ~PlainComponent() = default;
    virtual void update(float) {}
    virtual void moved() {}
};

class PlainBehaviour : public PlainComponent {
public:
    void update(float timeStep) override { elapsed += timeStep; }
    float elapsed = 0.0f;
};

class PlainRenderable : public PlainComponent {
public:
    void moved() override { ++moves; }
    int moves = 0;
};

struct PlainObject {
    zVec2f position;
    float velocity = 0.0f;
    Activation activation = Activation::Always;
    bool active = false;
    std::vector<std::unique_ptr<PlainComponent>> components;

    zAABB2f box() const {
        return zAABB2f(position.x - kActivationRadius, position.y - kActivationRadius,
                       position.x + kActivationRadius, position.y + kActivationRadius);
    }
};

int runWorldPlain(const std::vector<const char*>& args) {
    int count = 0, steps = 0;
    if (!parseCountAndSteps("world-plain", args, count, steps))
        return 2;

    const zAABB2f activation = activationRect();
    const zAABB2f deactivation = deactivationRect();
    std::vector<std::unique_ptr<PlainObject>> objects;
    std::vector<PlainObject*> moving;
    for (const ObjectPlan& plan : planObjects(count)) {
        std::unique_ptr<PlainObject> object(new PlainObject);
        object->components.emplace_back(new PlainBehaviour);
        object->components.emplace_back(new PlainBehaviour);
        object->components.emplace_back(new PlainRenderable);
        object->position = plan.position;
        object->activation = plan.activation;
        object->velocity = plan.velocity;
        if (plan.velocity != 0.0f)
            moving.push_back(object.get());
        objects.push_back(std::move(object));
    }

    int activeCount = 0;
    const BenchClock clock;
    for (int step = 0; step < steps; ++step) {
        for (PlainObject* object : moving) {
            walk(object->position, object->velocity);
            for (const std::unique_ptr<PlainComponent>& component : object->components)
                component->moved();
        }
        activeCount = 0;
        for (const std::unique_ptr<PlainObject>& object : objects) {
            switch (object->activation) {
            case Activation::Always:
                object->active = true;
                break;
            case Activation::Area:
                object->active = object->box().intersects(object->active ? deactivation : activation);
                break;
            case Activation::Never:
                continue;
            }
            if (!object->active)
                continue;
            ++activeCount;
            for (const std::unique_ptr<PlainComponent>& component : object->components)
                component->update(kTimeStep);
        }
    }
    std::printf("plain-world N=%d steps=%d active=%d ms_per_step=%.6f cpu_ms_per_step=%.6f\n", count, steps,
                activeCount, clock.wallMs() / steps, clock.cpuMs() / steps);
    return 0;
}

const BenchModeRegistrar s_worldPlainMode({"world-plain", "N STEPS", runWorldPlain});

} // namespace
