// quarnel_bench world-physics N STEPS: the physics scene (PhysicsScene.h) as
// world objects with rigid bodies in a layer with a physics system; every
// object counts the contact events it receives.
// quarnel_bench box2d N STEPS: the same bodies in a plain Box2D world,
// stepped with the same settings, no engine: the reference.

#include "BenchClock.h"
#include "BenchMode.h"
#include "PhysicsScene.h"
#include "WorldScene.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <functional>

namespace {

using namespace physicsscene;
struct StepTimes {
    double wallMs;
    double cpuMs;
};

void printLine(const char* label, int count, int steps, int contacts, long events, const StepTimes& times) {
    std::printf("%s N=%d steps=%d contacts=%d events=%ld ms_per_step=%.4f cpu_ms_per_step=%.4f\n", label, count,
                steps, contacts, events, times.wallMs / steps, times.cpuMs / steps);
}

StepTimes timeSteps(int steps, const std::function<void()>& step) {
    const BenchClock clock;
    for (int i = 0; i < steps; ++i)
        step();
    return {clock.wallMs(), clock.cpuMs()};
}

class ContactCountingObject : public zWorld2Obj {
public:
    ContactCountingObject() {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<ContactCountingObject, zEventContact2>(this, &ContactCountingObject::onContact)));
    }
    static long s_events;

private:
    void onContact(zEventContact2*) { ++s_events; }
};

long ContactCountingObject::s_events = 0;

void addBodyObject(zWorld2Layer& layer, const zVec2f& position, zCollisionFixture2* shape, int32_t type,
                   const zVec2f& velocity) {
    auto* object = new ContactCountingObject;
    object->setPosition(position);
    auto* body = new zRigidBody2(type);
    shape->setRestitution(kRestitution);
    shape->friction = kFriction;
    shape->density = kDensity;
    body->addShape(shape);
    body->setLinearVelocity(velocity);
    object->addComponent(body);
    layer.addObject(object);
}

int runWorldPhysics(const std::vector<const char*>& args) {
    int count = 0, steps = 0;
    if (!worldscene::parseCountAndSteps("world-physics", args, count, steps))
        return 2;
    zWorld2Layer layer;
    auto* physics = new zPhysicsSystem2;
    physics->setGravity(zVec2f(0.0f, 0.0f));
    physics->setIterations(kVelocityIterations, kPositionIterations);
    layer.addLayerComponent(physics);
    for (const WallPlan& wall : planWalls(count))
        addBodyObject(layer, wall.position, new zCollisionBox2(wall.halfExtents), zRigidBody2::BODY_STATIC,
                      zVec2f());
    for (const BodyPlan& plan : planBodies(count)) {
        zCollisionFixture2* shape = plan.circle ? static_cast<zCollisionFixture2*>(new zCollisionSphere2(kBodyHalfSize))
                                                : new zCollisionBox2(zVec2f(kBodyHalfSize, kBodyHalfSize));
        addBodyObject(layer, plan.position, shape, zRigidBody2::BODY_DYNAMIC, plan.velocity);
    }
    layer.initialise();

    zEventUpdate update;
    update.timeStep = kTimeStep;
    update.stepsPerSecond = kStepsPerSecond;
    update.timeScale = 1.0f;
    const StepTimes times = timeSteps(steps, [&] { layer.update(&update); });
    printLine("engine-physics", count, steps, physics->getB2World()->GetContactCount(),
              ContactCountingObject::s_events, times);
    return 0;
}

void addB2Body(b2World& world, const zVec2f& position, const b2Shape& shape, b2BodyType type, const zVec2f& velocity) {
    b2BodyDef definition;
    definition.type = type;
    definition.position.Set(position.x, position.y);
    definition.linearVelocity.Set(velocity.x, velocity.y);
    b2Body* body = world.CreateBody(&definition);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.density = kDensity;
    fixture.friction = kFriction;
    fixture.restitution = kRestitution;
    body->CreateFixture(&fixture);
}

int runBox2D(const std::vector<const char*>& args) {
    int count = 0, steps = 0;
    if (!worldscene::parseCountAndSteps("box2d", args, count, steps))
        return 2;
    b2World world(b2Vec2(0.0f, 0.0f));
    world.SetAllowSleeping(true);
    world.SetContinuousPhysics(false);
    for (const WallPlan& wall : planWalls(count)) {
        b2PolygonShape box;
        box.SetAsBox(wall.halfExtents.x, wall.halfExtents.y);
        addB2Body(world, wall.position, box, b2_staticBody, zVec2f());
    }
    for (const BodyPlan& plan : planBodies(count)) {
        b2CircleShape circle;
        circle.m_radius = kBodyHalfSize;
        b2PolygonShape box;
        box.SetAsBox(kBodyHalfSize, kBodyHalfSize);
        addB2Body(world, plan.position, plan.circle ? static_cast<const b2Shape&>(circle) : box, b2_dynamicBody,
                  plan.velocity);
    }
    const StepTimes times =
        timeSteps(steps, [&] { world.Step(kTimeStep, kVelocityIterations, kPositionIterations); });
    printLine("box2d", count, steps, world.GetContactCount(), 0, times);
    return 0;
}

const BenchModeRegistrar s_worldPhysicsMode({"world-physics", "N STEPS", runWorldPhysics});
const BenchModeRegistrar s_box2dMode({"box2d", "N STEPS", runBox2D});

} // namespace
