/*
 * Tests zRigidBody2 against the Box2D body it builds. The PhysicsWorld fixture supplies a layer
 * with a physics system and steps it. The cases cover: settings cached before the Box2D body
 * exists and applied when it is built, object poses synced from non-static bodies, the two
 * deactivation modes, disabling and removal, shape queries, and the refusal of non-finite or
 * negative input with a log line. Every box has half extents 0.5, so its edges lie 0.5 either side
 * of its position when unrotated.
 */
#include "world2D/support/PhysicsWorld.h"

#include "support/LogCapture.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using physicstest::bodyOf;
using physicstest::ContactObject;
using physicstest::PhysicsWorld;
using physicstest::SyncCounter;

class RigidBodies : public ::testing::Test {
protected:
    // Names are numbered by how many were made ("Free0", "Free1", ...). Passing `add` false keeps
    // the object out of the layer, so a test can configure the body before any Box2D body exists.
    ContactObject* addFree(zVec2f position, int32_t type, bool add = true) {
        names.push_back("Free" + std::to_string(names.size()));
        return world.addBox(names.back().c_str(), position, zVec2f(0.5f, 0.5f), type, add);
    }
    std::vector<std::string> names;
    PhysicsWorld world;
};

TEST_F(RigidBodies, ADynamicBodyStartsAtTheObjectsPoseWithTheVelocitiesCachedBeforeTheBuild) {
    ContactObject* object = addFree(zVec2f(3.0f, -2.0f), zRigidBody2::BODY_DYNAMIC, false);
    object->setAngle(0.5f);
    zRigidBody2* body = bodyOf(object);
    body->setLinearVelocity(zVec2f(4.0f, -1.0f));
    body->setAngularVelocity(2.0f);
    body->setLinearDamping(0.25f);
    // Outside a layer there is no Box2D body yet; the values set above are only held by the
    // component.
    EXPECT_EQ(body->getB2Body(), nullptr);
    // Joining the layer builds the body, and every value checked below was set before this call.
    world.layer.addObject(object);
    b2Body* b2body = body->getB2Body();
    ASSERT_NE(b2body, nullptr);
    EXPECT_EQ(b2body->GetPosition(), b2Vec2(3.0f, -2.0f));
    EXPECT_FLOAT_EQ(b2body->GetAngle(), 0.5f);
    EXPECT_EQ(b2body->GetLinearVelocity(), b2Vec2(4.0f, -1.0f));
    EXPECT_FLOAT_EQ(b2body->GetAngularVelocity(), 2.0f);
    EXPECT_FLOAT_EQ(b2body->GetLinearDamping(), 0.25f);
    EXPECT_EQ(b2body->GetType(), b2_dynamicBody);
    // The Box2D user data links back to the component.
    EXPECT_EQ(reinterpret_cast<zRigidBody2*>(b2body->GetUserData().pointer), body);
    EXPECT_FLOAT_EQ(body->getMass(), 1.0f);
}

TEST_F(RigidBodies, OnlyNonStaticBodiesSyncTheirObjects) {
    SyncCounter syncs(world.layer);
    ContactObject* fixed = addFree(zVec2f(0.0f, 0.0f), zRigidBody2::BODY_STATIC);
    ContactObject* moving = addFree(zVec2f(5.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
    ContactObject* driven = addFree(zVec2f(10.0f, 0.0f), zRigidBody2::BODY_KINEMATIC);
    // A kinematic body keeps this velocity and is not accelerated by gravity or forces.
    bodyOf(driven)->setLinearVelocity(zVec2f(6.0f, 0.0f));
    // Joining an initialised layer gave each one catch-up update already.
    syncs.bodies.clear();
    world.step(3);
    EXPECT_EQ(syncs.countFor(bodyOf(fixed)), 0);
    EXPECT_EQ(syncs.countFor(bodyOf(moving)), 3);
    EXPECT_EQ(syncs.countFor(bodyOf(driven)), 3);
    EXPECT_GT(moving->getPosition().y, 0.0f);
    // Three steps at 6 units per second move it 3 * 6 / 60 = 0.3, from 10 to 10.3.
    EXPECT_NEAR(driven->getPosition().x, 10.3f, 1e-4f);
    EXPECT_EQ(bodyOf(driven)->getLinearVelocity(), zVec2f(6.0f, 0.0f));
}

// Box2D counts whole turns in its angle; the object takes the angle of the
// body's rotation, within (-pi, pi], in either direction of spin.
TEST_F(RigidBodies, ASpinningBodyGivesItsObjectTheAngleOfItsRotation) {
    // Without gravity only the spin changes the pose.
    world.physics->setGravity(zVec2f(0.0f, 0.0f));
    for (float spin : {7.0f, -7.0f}) {
        // The two runs are placed at x = 14 and x = -14, so the two spinners never touch.
        ContactObject* object = addFree(zVec2f(spin * 2.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
        bodyOf(object)->setAngularVelocity(spin);
        bool turnedPastPi = false;
        // 120 steps at 7 radians per second turn about 14 radians, well past pi, so Box2D's
        // unwrapped angle exceeds 3.2 in magnitude.
        for (int step = 0; step < 120; ++step) {
            world.step();
            const b2Body* b2body = bodyOf(object)->getB2Body();
            const b2Rot& rotation = b2body->GetTransform().q;
            turnedPastPi = turnedPastPi || std::fabs(b2body->GetAngle()) > 3.2f;
            EXPECT_GT(object->getAngle(), -3.1416f) << spin << " step " << step;
            EXPECT_LE(object->getAngle(), 3.1416f) << spin << " step " << step;
            // The difference is reduced modulo a full turn, so the object's angle matches the
            // rotation's angle even when the two differ by whole turns.
            const float apart = std::remainder(object->getAngle() - std::atan2(rotation.s, rotation.c), 6.2831853f);
            EXPECT_NEAR(apart, 0.0f, 1e-3f) << spin << " step " << step;
        }
        EXPECT_TRUE(turnedPastPi) << spin;
    }
}

TEST_F(RigidBodies, MovingTheObjectByCodeMovesTheBodyAndKeepsItsVelocity) {
    ContactObject* object = addFree(zVec2f(0.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
    bodyOf(object)->setLinearVelocity(zVec2f(2.0f, 0.0f));
    // Stepping first gives the body a velocity that came from the simulation, which the move must
    // not reset.
    world.step();
    const b2Vec2 velocity = bodyOf(object)->getB2Body()->GetLinearVelocity();
    object->setTransform(zVec2f(7.0f, 8.0f), 1.0f);
    b2Body* b2body = bodyOf(object)->getB2Body();
    EXPECT_EQ(b2body->GetPosition(), b2Vec2(7.0f, 8.0f));
    EXPECT_FLOAT_EQ(b2body->GetAngle(), 1.0f);
    EXPECT_EQ(b2body->GetLinearVelocity(), velocity);
}

TEST_F(RigidBodies, DeactivationModeZeroTurnsTheBodyStaticAndActivationRestoresIt) {
    ContactObject* object = addFree(zVec2f(0.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
    zRigidBody2* body = bodyOf(object);
    // The default mode keeps the Box2D body while inactive and only switches its type.
    ASSERT_EQ(body->getDeactivationMode(), zRigidBody2::DEACTIVATE_STATIC);
    object->setActive(false);
    ASSERT_NE(body->getB2Body(), nullptr);
    EXPECT_EQ(body->getB2Body()->GetType(), b2_staticBody);
    object->setActive(true);
    EXPECT_EQ(body->getB2Body()->GetType(), b2_dynamicBody);
    // The mass survives the round trip through the static type.
    EXPECT_FLOAT_EQ(body->getMass(), 1.0f);
}

TEST_F(RigidBodies, DeactivationModeOneRemovesTheBodyAndRebuildsItWithItsSettings) {
    ContactObject* object = addFree(zVec2f(0.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
    zRigidBody2* body = bodyOf(object);
    body->setDeactivationMode(zRigidBody2::DEACTIVATE_REMOVE);
    body->setAngularDamping(0.75f);
    // These settings are held by the component, so the rebuilt body takes them up again.
    body->setMass(3.0f, 2.0f);
    object->setActive(false);
    EXPECT_EQ(body->getB2Body(), nullptr);
    EXPECT_EQ(world.physics->getB2World()->GetBodyCount(), 0);
    // A velocity set while no Box2D body exists is cached and used when the body is rebuilt.
    body->setLinearVelocity(zVec2f(0.0f, -3.0f));
    object->setActive(true);
    b2Body* b2body = body->getB2Body();
    ASSERT_NE(b2body, nullptr);
    EXPECT_FLOAT_EQ(b2body->GetAngularDamping(), 0.75f);
    EXPECT_FLOAT_EQ(b2body->GetMass(), 3.0f);
    EXPECT_FLOAT_EQ(b2body->GetInertia(), 2.0f);
    EXPECT_EQ(b2body->GetLinearVelocity(), b2Vec2(0.0f, -3.0f));
    // The rebuild recreates the fixtures as well as the body.
    ASSERT_NE(b2body->GetFixtureList(), nullptr);
}

TEST_F(RigidBodies, DisablingTheObjectDestroysTheBodyAndEnablingRebuildsIt) {
    ContactObject* object = addFree(zVec2f(1.0f, 2.0f), zRigidBody2::BODY_DYNAMIC);
    object->setEnabled(false);
    EXPECT_EQ(bodyOf(object)->getB2Body(), nullptr);
    // Disabling also destroys the shapes' fixtures.
    EXPECT_FALSE(bodyOf(object)->getShapes()[0]->isCreated());
    object->setEnabled(true);
    ASSERT_NE(bodyOf(object)->getB2Body(), nullptr);
    EXPECT_TRUE(bodyOf(object)->getShapes()[0]->isCreated());
    // Leaving the layer drops the Box2D body; removing the component too.
    world.layer.removeObject(object);
    EXPECT_EQ(bodyOf(object)->getB2Body(), nullptr);
    EXPECT_EQ(world.physics->getB2World()->GetBodyCount(), 0);
    // After removeObject the test deletes the object itself.
    delete object;
}

TEST_F(RigidBodies, WithoutAPhysicsSystemNoBodyIsBuilt) {
    zWorld2Layer plain;
    auto* object = new ContactObject("Plain");
    auto* body = new zRigidBody2;
    body->addShape(new zCollisionSphere2(1.0f));
    object->addComponent(body);
    plain.addObject(object);
    // Without a physics system the component is attached but stays unbuilt, while the object's
    // body shortcut is still set.
    EXPECT_EQ(body->getB2Body(), nullptr);
    EXPECT_EQ(object->getBody(), body);
}

TEST_F(RigidBodies, ForcesAndImpulsesMoveOnlyDynamicBodies) {
    ContactObject* moving = addFree(zVec2f(0.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
    ContactObject* driven = addFree(zVec2f(5.0f, 0.0f), zRigidBody2::BODY_KINEMATIC);
    for (ContactObject* object : {moving, driven}) {
        zRigidBody2* body = bodyOf(object);
        // For mass 1, an impulse of 2 gives x velocity 2. Applying it 0.5 above the centre also
        // adds spin.
        body->applyLinearImpulse(zVec2f(2.0f, 0.0f), object->getPosition() + zVec2f(0.0f, 0.5f));
        body->applyAngularImpulse(0.5f);
    }
    EXPECT_FLOAT_EQ(bodyOf(moving)->getLinearVelocity().x, 2.0f);
    EXPECT_NE(bodyOf(moving)->getAngularVelocity(), 0.0f);
    // The kinematic body ignores both impulses and keeps zero velocity.
    EXPECT_EQ(bodyOf(driven)->getLinearVelocity(), zVec2f());
    EXPECT_EQ(bodyOf(driven)->getAngularVelocity(), 0.0f);
}

TEST_F(RigidBodies, QueriesWorkOnTheBuiltBody) {
    ContactObject* a = addFree(zVec2f(0.0f, 0.0f), zRigidBody2::BODY_STATIC);
    // Box a covers x -0.5 to 0.5 and box b covers 0.4 to 1.4, so they overlap; far covers 8.5 to
    // 9.5.
    ContactObject* b = addFree(zVec2f(0.9f, 0.0f), zRigidBody2::BODY_STATIC);
    ContactObject* far = addFree(zVec2f(9.0f, 0.0f), zRigidBody2::BODY_STATIC);
    EXPECT_TRUE(bodyOf(a)->testPoint(zVec2f(0.4f, 0.4f)));
    EXPECT_FALSE(bodyOf(a)->testPoint(zVec2f(0.6f, 0.0f)));
    EXPECT_TRUE(bodyOf(a)->overlaps(bodyOf(b)));
    EXPECT_FALSE(bodyOf(a)->overlaps(bodyOf(far)));
    zVec2f point, normal;
    // The ray from the origin meets far's left face at x = 8.5, with a normal pointing back along
    // -x.
    EXPECT_TRUE(bodyOf(far)->rayCast(zVec2f(0.0f, 0.0f), zVec2f(20.0f, 0.0f), &point, &normal));
    EXPECT_NEAR(point.x, 8.5f, 1e-5f);
    EXPECT_EQ(normal, zVec2f(-1.0f, 0.0f));
    // Over the segment from 0 to 17 the hit lies at 8.5 / 17 = 0.5. With the maximum fraction cut
    // to 0.25 the ray stops short, and -1 signals a miss.
    EXPECT_FLOAT_EQ(bodyOf(far)->rayCastFraction(zVec2f(0.0f, 0.0f), zVec2f(17.0f, 0.0f), 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(bodyOf(far)->rayCastFraction(zVec2f(0.0f, 0.0f), zVec2f(17.0f, 0.0f), 0.25f), -1.0f);

    // At angle 0 the bounds are the unrotated box, so minX is 9 - 0.5 and maxY is 0.5.
    far->setAngle(0.0f);
    const zAABB2f bounds = bodyOf(far)->getWorldBounds();
    EXPECT_FLOAT_EQ(bounds.minX, 8.5f);
    EXPECT_FLOAT_EQ(bounds.maxY, 0.5f);
}

TEST_F(RigidBodies, RemovingTheBodyComponentClearsTheShortcut) {
    ContactObject* object = addFree(zVec2f(0.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
    // Removing the component clears the object's shortcut and also drops the Box2D body.
    object->removeComponent(bodyOf(object));
    EXPECT_EQ(object->getBody(), nullptr);
    EXPECT_EQ(world.physics->getB2World()->GetBodyCount(), 0);
}

// Box2D asserts on non-finite velocities, angles and dampings, and takes
// other non-finite values into its sums: each setter refuses them with a log
// line, keeps what it had, and the body steps on soundly.
TEST_F(RigidBodies, NonFiniteOrNegativeSettingsAreRefusedWithALogLine) {
    const float nan = NAN;
    const float inf = INFINITY;
    struct Case {
        const char* name;
        std::function<void(zRigidBody2&)> set;
    };
    const Case cases[] = {
        {"linear velocity", [=](zRigidBody2& b) { b.setLinearVelocity(zVec2f(nan, 0.0f)); }},
        {"angular velocity", [=](zRigidBody2& b) { b.setAngularVelocity(inf); }},
        {"linear damping", [=](zRigidBody2& b) { b.setLinearDamping(nan); }},
        {"negative linear damping", [](zRigidBody2& b) { b.setLinearDamping(-1.0f); }},
        {"angular damping", [](zRigidBody2& b) { b.setAngularDamping(-0.5f); }},
        {"gravity scale", [=](zRigidBody2& b) { b.setGravityScale(nan); }},
        {"mass", [=](zRigidBody2& b) { b.setMass(nan, 1.0f); }},
        {"negative inertia", [](zRigidBody2& b) { b.setMass(1.0f, -2.0f); }},
        {"transform", [=](zRigidBody2& b) { b.setTransformAndStop(zVec2f(inf, 0.0f), 0.0f); }},
        {"force", [=](zRigidBody2& b) { b.applyForce(zVec2f(nan, 0.0f), zVec2f()); }},
        {"torque", [=](zRigidBody2& b) { b.applyTorque(inf); }},
        {"impulse point", [=](zRigidBody2& b) { b.applyLinearImpulse(zVec2f(1.0f, 0.0f), zVec2f(nan, nan)); }},
        {"angular impulse", [=](zRigidBody2& b) { b.applyAngularImpulse(nan); }},
        {"object pose", [=](zRigidBody2& b) { b.getWorldObj()->setPosition(zVec2f(nan, 1.0f)); }},
    };
    // A fresh world per case keeps each refused setter from seeing the previous case's body.
    for (const Case& c : cases) {
        PhysicsWorld fresh;
        ContactObject* object =
            fresh.addBox("Free", zVec2f(1.0f, 2.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_DYNAMIC);
        zRigidBody2* body = bodyOf(object);
        // A known velocity set beforehand lets the check below confirm the refusal left it
        // unchanged.
        body->setLinearVelocity(zVec2f(1.0f, 0.0f));
        // Capture starts after setup, so only the refused call's log line is counted.
        testsupport::LogCapture log;
        c.set(*body);
        EXPECT_EQ(log.lines.size(), 1u) << c.name;
        EXPECT_EQ(body->getLinearVelocity(), zVec2f(1.0f, 0.0f)) << c.name;
        EXPECT_GE(body->getLinearDamping(), 0.0f) << c.name;
        // Stepping after the refusal shows no bad value reached Box2D's state.
        fresh.step(3);
        const b2Body* b2body = body->getB2Body();
        ASSERT_NE(b2body, nullptr) << c.name;
        EXPECT_TRUE(b2body->GetPosition().IsValid() && std::isfinite(b2body->GetAngle())) << c.name;
        EXPECT_TRUE(b2body->GetLinearVelocity().IsValid() && std::isfinite(b2body->GetAngularVelocity())) << c.name;
        EXPECT_TRUE(std::isfinite(b2body->GetMass()) && std::isfinite(b2body->GetInertia())) << c.name;
    }
}

TEST_F(RigidBodies, AnObjectWithANonFinitePoseGetsNoBody) {
    ContactObject* object = addFree(zVec2f(NAN, 0.0f), zRigidBody2::BODY_DYNAMIC, false);
    testsupport::LogCapture log;
    // A NaN position is refused when the body would be built: no body, one log line.
    world.layer.addObject(object);
    EXPECT_EQ(bodyOf(object)->getB2Body(), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
    // The layer must still step with a bodiless component in it.
    world.step();
}

// A rolling bomb made outside the active area: the velocity set before it
// joined, or while it sleeps, is the one it starts with once it wakes.
TEST_F(RigidBodies, AVelocitySetBeforeJoiningOrWhileInactiveSurvivesActivation) {
    for (bool whileInactive : {false, true}) {
        PhysicsWorld fresh;
        fresh.physics->setGravity(zVec2f());
        ContactObject* object =
            fresh.addBox("Rolling", zVec2f(50.0f, 0.0f), zVec2f(0.5f, 0.5f), zRigidBody2::BODY_DYNAMIC, false);
        // Area activation decides activeness from the layer's activation rectangles; at x = 50 the
        // object starts outside them.
        object->setActivationMode(zWorld2Obj::ACTIVATION_AREA);
        zRigidBody2* body = bodyOf(object);
        const zVec2f velocity(0.0f, 3.0f);
        if (!whileInactive)
            body->setLinearVelocity(velocity);
        fresh.layer.addObject(object);
        ASSERT_FALSE(object->isActive()) << whileInactive;
        if (whileInactive)
            body->setLinearVelocity(velocity);
        EXPECT_EQ(body->getLinearVelocity(), velocity) << whileInactive;
        fresh.step();
        // While inactive the object neither moves nor loses the velocity it was given.
        EXPECT_EQ(body->getLinearVelocity(), velocity) << "kept while asleep; " << whileInactive;
        EXPECT_EQ(object->getPosition(), zVec2f(50.0f, 0.0f)) << whileInactive;

        // The new activation rectangle contains x = 50, so the next step activates the object; the
        // wider deactivation rectangle keeps it active afterwards.
        fresh.layer.getActivationRect() = zAABB2f(40.0f, -10.0f, 60.0f, 10.0f);
        fresh.layer.getDeactivationRect() = zAABB2f(30.0f, -20.0f, 70.0f, 20.0f);
        fresh.step();
        ASSERT_TRUE(object->isActive()) << whileInactive;
        EXPECT_EQ(body->getB2Body()->GetLinearVelocity(), b2Vec2(velocity.x, velocity.y)) << whileInactive;
        fresh.step();
        // One step at 3 units per second moves it 3 / kStepsPerSecond along y.
        EXPECT_NEAR(object->getPosition().y, velocity.y / PhysicsWorld::kStepsPerSecond, 1e-4f) << whileInactive;
        // Put to sleep while moving, it wakes with its velocity again.
        fresh.layer.getActivationRect() = zAABB2f();
        fresh.layer.getDeactivationRect() = zAABB2f(0.0f, 0.0f, 0.0f, 0.0f);
        fresh.step();
        ASSERT_FALSE(object->isActive()) << whileInactive;
        EXPECT_EQ(body->getLinearVelocity(), velocity) << whileInactive;
    }
}

} // namespace
