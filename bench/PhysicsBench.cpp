// quarnel_bench world-physics N STEPS: the physics scene (PhysicsScene.h) as
// world objects with rigid bodies in a layer with a physics system; every
// object counts the contact events it receives.
// quarnel_bench box2d N STEPS: the same bodies in a plain Box2D world,
// stepped with the same settings, no engine: the reference.

#include "BenchMode.h"
#include "BenchScene.h"
#include "PhysicsScene.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <box2d/box2d.h>

#include <string>
#include <vector>

namespace {

using namespace physicsscene;

// Every object of the engine scene is one of these; each contact event it receives adds one to a
// single counter shared by all objects, which figures() prints.
class ContactCountingObject : public zWorld2Obj {
public:
    ContactCountingObject() {
        // The handler is created, added and registered in the constructor, so every object counts
        // events without any further setup.
        registerEventHandler(addEventHandler(
            new zEventHandlerT<ContactCountingObject, zEventContact2>(this, &ContactCountingObject::onContact)));
    }
    // One count across all objects and all steps of the run, starting at zero.
    static long s_events;

private:
    void onContact(zEventContact2*) { ++s_events; }
};

long ContactCountingObject::s_events = 0;

// Builds one object holding one rigid body of one shape; the shape gets the same restitution,
// friction and density that addB2Body gives its fixtures, so the two modes simulate alike.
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

class EnginePhysicsScene : public BenchScene {
public:
    // Gravity off and the iteration counts of PhysicsScene.h, the same values Box2DScene::step
    // passes; the system is handed to the layer, so the pointer is kept only for figures().
    explicit EnginePhysicsScene(int count) : m_physics(new zPhysicsSystem2) {
        m_physics->setGravity(zVec2f(0.0f, 0.0f));
        m_physics->setIterations(kVelocityIterations, kPositionIterations);
        m_layer.addLayerComponent(m_physics);
        // Walls first as static bodies with zero velocity, then one dynamic body per plan, circle
        // or box as planBodies chose.
        for (const WallPlan& wall : planWalls(count))
            addBodyObject(m_layer, wall.position, new zCollisionBox2(wall.halfExtents), zRigidBody2::BODY_STATIC,
                          zVec2f());
        for (const BodyPlan& plan : planBodies(count)) {
            // The cast gives both arms of the conditional the base pointer type; without it the
            // two different derived pointer types have no common type.
            zCollisionFixture2* shape = plan.circle
                                            ? static_cast<zCollisionFixture2*>(new zCollisionSphere2(kBodyHalfSize))
                                            : new zCollisionBox2(zVec2f(kBodyHalfSize, kBodyHalfSize));
            addBodyObject(m_layer, plan.position, shape, zRigidBody2::BODY_DYNAMIC, plan.velocity);
        }
        m_layer.initialise();
        // Each update advances by one fixed step of 1/60 s at normal speed, the same step
        // Box2DScene passes to Step.
        m_update.timeStep = kTimeStep;
        m_update.stepsPerSecond = kStepsPerSecond;
        m_update.timeScale = 1.0f;
    }

    // One layer update per benchmark step, reusing the same update event.
    void step() override { m_layer.update(&m_update); }

    std::string figures() const override {
        // The contact count comes from the Box2D world inside the physics system, so it compares
        // directly with Box2DScene's count.
        return "contacts=" + std::to_string(m_physics->getB2World()->GetContactCount()) +
               " events=" + std::to_string(ContactCountingObject::s_events);
    }

private:
    zWorld2Layer m_layer;
    zPhysicsSystem2* m_physics; // owned by the layer
    zEventUpdate m_update;
};

int runWorldPhysics(const std::vector<const char*>& args) {
    return runSceneMode("world-physics", "engine-physics", makeEnginePhysicsScene, args);
}

// The shape is only read by CreateFixture, which copies it into the fixture, so callers may pass
// shapes that live on their stack.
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

class Box2DScene : public BenchScene {
public:
    // Zero gravity like the engine scene; walls and bodies come from the same plans and seed, so
    // both modes start from identical bodies.
    explicit Box2DScene(int count) : m_world(b2Vec2(0.0f, 0.0f)) {
        m_world.SetAllowSleeping(true);
        m_world.SetContinuousPhysics(false);
        for (const WallPlan& wall : planWalls(count)) {
            b2PolygonShape box;
            box.SetAsBox(wall.halfExtents.x, wall.halfExtents.y);
            addB2Body(m_world, wall.position, box, b2_staticBody, zVec2f());
        }
        for (const BodyPlan& plan : planBodies(count)) {
            b2CircleShape circle;
            circle.m_radius = kBodyHalfSize;
            b2PolygonShape box;
            box.SetAsBox(kBodyHalfSize, kBodyHalfSize);
            // Both shapes are built each time and the conditional picks one; the cast makes both
            // arms a const b2Shape reference.
            addB2Body(m_world, plan.position, plan.circle ? static_cast<const b2Shape&>(circle) : box,
                      b2_dynamicBody, plan.velocity);
        }
    }

    void step() override { m_world.Step(kTimeStep, kVelocityIterations, kPositionIterations); }

    std::string figures() const override {
        // events=0 keeps the line in the same shape as the engine figures; no contact listener is
        // set on this world, so there is nothing to count.
        return "contacts=" + std::to_string(m_world.GetContactCount()) + " events=0";
    }

private:
    b2World m_world;
};

int runBox2D(const std::vector<const char*>& args) {
    return runSceneMode("box2d", "box2d", makeBox2DScene, args);
}

const BenchModeRegistrar s_worldPhysicsMode({"world-physics", "N STEPS", runWorldPhysics});
const BenchModeRegistrar s_box2dMode({"box2d", "N STEPS", runBox2D});

} // namespace

// Each factory returns a new scene whose constructor builds all count bodies and the walls.
std::unique_ptr<BenchScene> makeEnginePhysicsScene(int count) {
    return std::make_unique<EnginePhysicsScene>(count);
}

std::unique_ptr<BenchScene> makeBox2DScene(int count) {
    return std::make_unique<Box2DScene>(count);
}
