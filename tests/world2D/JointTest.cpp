/*
 * Tests for the joint objects over Box2D: welds, revolute hinges with limits, motors and a servo,
 * and prismatic and wheel joints. Each test makes boxes through the PhysicsWorld fixture, wires a
 * joint to their rigid bodies with setBodyA, setBodyB and the anchor setters, then adds it to the
 * layer. The Box2D joint exists only once the joint and both bodies are built in that layer.
 * Settings made before that build are carried into it, and settings made afterwards reach the
 * built b2Joint at once. Other tests follow how joints are dropped when a body is disabled, an
 * owning object is deleted or the layer dies, and how degenerate settings are refused with one log
 * line.
 */
#include "world2D/support/PhysicsWorld.h"

#include "world2D/zJoint2.h"

#include "support/LogCapture.h"

#include <box2d/box2d.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using physicstest::bodyOf;
using physicstest::ContactObject;
using physicstest::PhysicsWorld;

// Fixture holding one PhysicsWorld per test, with helpers for the box and joint setups the tests
// share.
class Joints : public ::testing::Test {
protected:
    // The size is fixed at (0.5, 0.5); passing add as false keeps the object out of the layer, so
    // a test can attach joints to it before its body is built.
    ContactObject* addBox(const char* name, zVec2f position, int32_t type, bool add = true) {
        return world.addBox(name, position, zVec2f(0.5f, 0.5f), type, add);
    }
    // A weld holding the part to the hull where they stand, owned by the part.
    zWeldJoint2* weldPartToHull(ContactObject* hull, ContactObject* part) {
        auto* weld = new zWeldJoint2;
        weld->setBodyA(bodyOf(hull));
        weld->setBodyB(bodyOf(part));
        // Anchor A is the part's present position in the hull's frame, so the weld holds the part
        // where it stands at this moment.
        weld->setLocalAnchorA(hull->worldToLocal(part->getPosition()));
        // The reference angle is the part's angle relative to the hull now, for example 1.1 - 0.3
        // = 0.8 in the first test; the weld keeps that difference.
        weld->setReferenceAngle(part->getAngle() - hull->getAngle());
        // As the part's owned object, the weld is added to the layer together with the part, which
        // is what builds it in the tests below.
        part->setOwnedObject(weld);
        return weld;
    }
    // A static pivot at the origin and a dynamic box one unit to its right,
    // hinged at the pivot; not yet in the layer.
    zRevoluteJoint2* makeHinge(ContactObject*& arm) {
        // The pivot is static, so the hinge can turn only the arm; it is fetched again by name
        // below because its pointer is not kept.
        addBox("Pivot", zVec2f(0.0f, 0.0f), zRigidBody2::BODY_STATIC);
        arm = addBox("Arm", zVec2f(1.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
        auto* hinge = new zRevoluteJoint2;
        hinge->setBodyA(bodyOf(world.layer.getObjectByName(zString("Pivot"))));
        hinge->setBodyB(bodyOf(arm));
        // Anchor B at (-1, 0) in the arm's frame is the pivot's origin, since the arm's centre
        // lies one unit to the right.
        hinge->setLocalAnchorB(zVec2f(-1.0f, 0.0f));
        // Returned unbuilt, so tests can apply settings that must carry into the build when the
        // hinge is added.
        return hinge;
    }
    // Counts joints in the Box2D world itself, whatever zJoint2 objects still exist.
    int jointCount() const { return world.physics->getB2World()->GetJointCount(); }

    PhysicsWorld world;
};

TEST_F(Joints, AWeldHoldsTheRelativeAngleAndPlaceOfItsPart) {
    // Zero gravity, so only the velocities given below move the bodies.
    world.physics->setGravity(zVec2f(0.0f, 0.0f));
    ContactObject* hull = addBox("Hull", zVec2f(0.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
    hull->setAngle(0.3f);
    ContactObject* part = addBox("Part", zVec2f(2.0f, 1.0f), zRigidBody2::BODY_DYNAMIC, false);
    part->setAngle(1.1f);
    zWeldJoint2* weld = weldPartToHull(hull, part);
    // Kept to compare with the part's hull-local position after the run.
    const zVec2f anchor = weld->getLocalAnchorA();
    // Adding the part also adds its owned weld, which builds the b2Joint checked next.
    world.layer.addObject(part);
    ASSERT_NE(weld->getB2Joint(), nullptr);
    // Spin and push the hull: the part must follow.
    bodyOf(hull)->setAngularVelocity(2.0f);
    bodyOf(hull)->setLinearVelocity(zVec2f(1.0f, -1.0f));
    world.step(120);
    // Proves the hull really turned, so the relative checks below are not met trivially.
    EXPECT_NE(hull->getAngle(), 0.3f);
    // 0.8 is the captured reference angle, 1.1 - 0.3; the tolerance allows for drift over 120
    // steps.
    EXPECT_NEAR(part->getAngle() - hull->getAngle(), 0.8f, 1e-2f);
    const zVec2f local = hull->worldToLocal(part->getPosition());
    EXPECT_NEAR(local.x, anchor.x, 1e-2f);
    EXPECT_NEAR(local.y, anchor.y, 1e-2f);
}

TEST_F(Joints, AJointIsBuiltOnlyOnceBothBodiesAreBuiltInItsLayer) {
    ContactObject* hull = addBox("Hull", zVec2f(0.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
    ContactObject* part = addBox("Part", zVec2f(2.0f, 0.0f), zRigidBody2::BODY_DYNAMIC, false);
    // A joint that joins before the part's body is built stays unbuilt.
    auto* early = new zWeldJoint2;
    early->setBodyA(bodyOf(hull));
    early->setBodyB(bodyOf(part));
    // Added while the part is still outside the layer, so only body A is built and the joint
    // cannot be.
    world.layer.addObject(early);
    EXPECT_EQ(early->getB2Joint(), nullptr);
    // Owned by the part, the weld joins right after the part's body is built.
    zWeldJoint2* weld = weldPartToHull(hull, part);
    world.layer.addObject(part);
    ASSERT_NE(weld->getB2Joint(), nullptr);
    // The b2Joint's user data leads back to the zJoint2, so code holding only the Box2D joint can
    // reach the wrapper.
    EXPECT_EQ(reinterpret_cast<zJoint2*>(weld->getB2Joint()->GetUserData().pointer), weld);
    EXPECT_EQ(weld->getB2Joint()->GetBodyA(), bodyOf(hull)->getB2Body());
    EXPECT_EQ(weld->getB2Joint()->GetBodyB(), bodyOf(part)->getB2Body());
    // Bodies joined by this weld do not collide with each other.
    EXPECT_FALSE(weld->getB2Joint()->GetCollideConnected());
    // The layer update tests show an object at this priority is updated first on every pass.
    EXPECT_EQ(weld->getUpdatePriority(), zWorld2Obj::kJointUpdatePriority);
    // Only the weld counts; the early joint was never built.
    EXPECT_EQ(jointCount(), 1);
    // Leaving the layer drops the Box2D joint.
    world.layer.removeObject(weld);
    EXPECT_EQ(weld->getB2Joint(), nullptr);
    EXPECT_EQ(jointCount(), 0);
    // Out of the layer, the weld is freed by the test itself.
    delete weld;
}

TEST_F(Joints, RevoluteLimitsSetBeforeTheBuildActFromTheFirstStep) {
    ContactObject* arm = nullptr;
    zRevoluteJoint2* hinge = makeHinge(arm);
    // Limits set on the unbuilt hinge must appear in the b2RevoluteJoint at build time.
    hinge->setLimits(-0.1f, 0.1f);
    hinge->setLimitEnabled(true);
    world.layer.addObject(hinge);
    auto* joint = static_cast<b2RevoluteJoint*>(hinge->getB2Joint());
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(joint->IsLimitEnabled());
    EXPECT_FLOAT_EQ(joint->GetLowerLimit(), -0.1f);
    EXPECT_FLOAT_EQ(joint->GetUpperLimit(), 0.1f);
    // Gravity would swing the arm down a quarter turn; the limit stops it.
    float largest = 0.0f;
    // Tracks the largest joint angle over 60 steps; the angle grows positive as the arm falls.
    for (int i = 0; i < 60; ++i) {
        world.step();
        largest = std::max(largest, hinge->getJointAngle());
    }
    // Above 0.05 shows the arm swung into the limit; below 0.1 plus twice b2_angularSlop allows
    // the small overshoot Box2D leaves at a limit.
    EXPECT_GT(largest, 0.05f);
    EXPECT_LT(largest, 0.1f + b2_angularSlop * 2.0f);
}

TEST_F(Joints, MotorSpeedBeforeTheBuildIsUsedAndAChangeAppliesAtTheNextStep) {
    // No gravity, so only the motor turns the arm.
    world.physics->setGravity(zVec2f(0.0f, 0.0f));
    ContactObject* arm = nullptr;
    zRevoluteJoint2* hinge = makeHinge(arm);
    hinge->setMotorEnabled(true);
    hinge->setMaxMotorTorque(1000.0f);
    hinge->setMotorSpeed(3.0f);
    world.layer.addObject(hinge);
    auto* joint = static_cast<b2RevoluteJoint*>(hinge->getB2Joint());
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(joint->IsMotorEnabled());
    EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(joint->GetMaxMotorTorque(), 1000.0f);
    // One step with a torque cap of 1000 is enough to bring the arm well above 1 rad/s toward the
    // set 3.
    world.step();
    EXPECT_GT(bodyOf(arm)->getAngularVelocity(), 1.0f);
    // On the built joint the new speed reaches Box2D at once.
    hinge->setMotorSpeed(-2.0f);
    EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), -2.0f);
    // One step turns the arm round.
    world.step();
    EXPECT_LT(bodyOf(arm)->getAngularVelocity(), 0.0f);
}

TEST_F(Joints, TheServoSetsTheMotorSpeedThatClosesTheGapInOneStep) {
    ContactObject* arm = nullptr;
    zRevoluteJoint2* hinge = makeHinge(arm);
    // The arm is turned by 0.1 and the hinge re-anchored at the arm's centre on both sides, so the
    // joint angle starts at 0.1 with no offset between the anchors.
    arm->setAngle(0.1f);
    hinge->setLocalAnchorB(zVec2f(0.0f, 0.0f));
    hinge->setLocalAnchorA(arm->getPosition());
    hinge->setServoEnabled(true);
    hinge->setServoAngle(0.0f);
    world.layer.addObject(hinge);
    ASSERT_NE(hinge->getB2Joint(), nullptr);
    ASSERT_NEAR(hinge->getJointAngle(), 0.1f, 1e-6f);
    // An update of 1/60 s at 60 steps per second, unscaled; updateServo turns the angle gap into a
    // speed over this step.
    zEventUpdate update;
    update.timeStep = 1.0f / 60.0f;
    update.stepsPerSecond = 60.0f;
    update.timeScale = 1.0f;
    hinge->updateServo(&update);
    // The gap is 0 - 0.1 = -0.1 rad, to be closed in one step of 1/60 s, so the speed is -0.1 × 60
    // = -6 rad/s.
    EXPECT_NEAR(static_cast<b2RevoluteJoint*>(hinge->getB2Joint())->GetMotorSpeed(), -6.0f, 1e-4f);
    // The servo writes only the Box2D motor speed; the joint's stored speed keeps its default of
    // 0.
    EXPECT_EQ(hinge->getMotorSpeed(), 0.0f);
    // Off, the servo leaves the motor alone; an unbuilt joint reports angle 0.
    hinge->setServoEnabled(false);
    hinge->setMotorSpeed(1.5f);
    hinge->updateServo(&update);
    // With the servo off, the stored speed set on the joint reaches Box2D unchanged.
    EXPECT_FLOAT_EQ(static_cast<b2RevoluteJoint*>(hinge->getB2Joint())->GetMotorSpeed(), 1.5f);
    EXPECT_EQ(zRevoluteJoint2().getJointAngle(), 0.0f);
}

TEST_F(Joints, TheServoRunsOnTheJointsUpdate) {
    ContactObject* arm = nullptr;
    zRevoluteJoint2* hinge = makeHinge(arm);
    hinge->setMotorEnabled(true);
    hinge->setMaxMotorTorque(1000.0f);
    // With the motor enabled and a large torque cap, the servo driven by the layer's update brings
    // the arm to 0.5 within 60 steps.
    hinge->setServoEnabled(true);
    hinge->setServoAngle(0.5f);
    world.physics->setGravity(zVec2f(0.0f, 0.0f));
    world.layer.addObject(hinge);
    world.step(60);
    EXPECT_NEAR(hinge->getJointAngle(), 0.5f, 1e-2f);
}

TEST_F(Joints, DisablingTheHullDeletesItsWeldsAndDropsTheirBox2DJoints) {
    ContactObject* hull = addBox("Hull", zVec2f(0.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
    ContactObject* left = addBox("Left", zVec2f(-2.0f, 0.0f), zRigidBody2::BODY_DYNAMIC, false);
    ContactObject* right = addBox("Right", zVec2f(2.0f, 0.0f), zRigidBody2::BODY_DYNAMIC, false);
    // Weak references observe the welds until the layer frees them.
    zWeakRefT<zWorld2Obj> leftWeld(weldPartToHull(hull, left));
    zWeakRefT<zWorld2Obj> rightWeld(weldPartToHull(hull, right));
    world.layer.addObject(left);
    world.layer.addObject(right);
    ASSERT_EQ(jointCount(), 2);
    // Disabling the hull drops both Box2D joints at once, while the weld objects are only marked
    // deleted.
    hull->setEnabled(false);
    EXPECT_EQ(jointCount(), 0);
    ASSERT_NE(leftWeld.get(), nullptr);
    EXPECT_TRUE(leftWeld->isDeleted());
    EXPECT_TRUE(rightWeld->isDeleted());
    EXPECT_EQ(static_cast<zJoint2*>(leftWeld.get())->getB2Joint(), nullptr);
    // The marked welds are freed in the step's update, after which the weak references read null.
    world.step();
    EXPECT_EQ(leftWeld.get(), nullptr);
    EXPECT_EQ(rightWeld.get(), nullptr);
    // The joints are not rebuilt when the hull returns.
    hull->setEnabled(true);
    EXPECT_NE(bodyOf(hull)->getB2Body(), nullptr);
    EXPECT_EQ(jointCount(), 0);
}

TEST_F(Joints, DestroyingAPartsObjectDropsItsWeld) {
    ContactObject* hull = addBox("Hull", zVec2f(0.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
    ContactObject* part = addBox("Part", zVec2f(2.0f, 0.0f), zRigidBody2::BODY_DYNAMIC, false);
    zWeakRefT<zWorld2Obj> weld(weldPartToHull(hull, part));
    world.layer.addObject(part);
    // Deletion is deferred; the next step removes the part and its owned weld, and the b2Joint
    // with them.
    part->deleteObject();
    world.step();
    EXPECT_EQ(weld.get(), nullptr);
    EXPECT_EQ(jointCount(), 0);
    // The hull's body outlives a further step with its joint gone.
    world.step();
    EXPECT_NE(bodyOf(hull)->getB2Body(), nullptr);
}

TEST_F(Joints, PrismaticSettingsReachTheBuildAndTheBuiltJoint) {
    ContactObject* base = addBox("Base", zVec2f(0.0f, 0.0f), zRigidBody2::BODY_STATIC);
    ContactObject* slider = addBox("Slider", zVec2f(0.0f, -2.0f), zRigidBody2::BODY_DYNAMIC);
    auto* prismatic = new zPrismaticJoint2;
    prismatic->setBodyA(bodyOf(base));
    prismatic->setBodyB(bodyOf(slider));
    // Anchor and axis are in the base's frame: the anchor at the slider's position and the axis
    // along y, the direction gravity pulls.
    prismatic->setLocalAnchorA(zVec2f(0.0f, -2.0f));
    prismatic->setLocalAxisA(zVec2f(0.0f, 1.0f));
    prismatic->setLimits(-1.0f, 0.5f);
    prismatic->setLimitEnabled(true);
    // A speed set while the motor is off is still passed on, as the check below shows.
    prismatic->setMotorSpeed(0.25f);
    world.layer.addObject(prismatic);
    auto* joint = static_cast<b2PrismaticJoint*>(prismatic->getB2Joint());
    ASSERT_NE(joint, nullptr);
    EXPECT_TRUE(joint->IsLimitEnabled());
    EXPECT_FLOAT_EQ(joint->GetLowerLimit(), -1.0f);
    EXPECT_FLOAT_EQ(joint->GetUpperLimit(), 0.5f);
    EXPECT_FALSE(joint->IsMotorEnabled());
    EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), 0.25f);
    // Each setter on the built joint reaches the b2PrismaticJoint at once.
    prismatic->setMotorEnabled(true);
    prismatic->setMaxMotorForce(40.0f);
    prismatic->setMotorSpeed(-0.5f);
    prismatic->setLimits(-0.25f, 0.25f);
    prismatic->setLimitEnabled(false);
    EXPECT_TRUE(joint->IsMotorEnabled());
    EXPECT_FLOAT_EQ(joint->GetMaxMotorForce(), 40.0f);
    EXPECT_FLOAT_EQ(joint->GetMotorSpeed(), -0.5f);
    EXPECT_FLOAT_EQ(joint->GetLowerLimit(), -0.25f);
    EXPECT_FALSE(joint->IsLimitEnabled());
    // Gravity pulls the slider along its axis up to the upper limit.
    prismatic->setMotorEnabled(false);
    prismatic->setLimitEnabled(true);
    prismatic->setLimits(-1.0f, 0.5f);
    world.step(120);
    // Twice b2_linearSlop covers the positional error Box2D may leave at a limit.
    EXPECT_NEAR(joint->GetJointTranslation(), 0.5f, 2.0f * b2_linearSlop);
    // The slider must not drift across its axis.
    EXPECT_NEAR(slider->getPosition().x, 0.0f, 1e-4f);
}

TEST_F(Joints, TheWheelSpringBecomesBox2DStiffnessAndDamping) {
    ContactObject* car = addBox("Car", zVec2f(0.0f, 0.0f), zRigidBody2::BODY_DYNAMIC);
    ContactObject* wheel = addBox("Wheel", zVec2f(0.0f, 1.0f), zRigidBody2::BODY_DYNAMIC);
    struct Case {
        float frequency;
        float dampingRatio;
    };
    // Frequency 0 means no spring; 4 Hz at ratio 0.7 and 1.5 Hz at ratio 0 give a damped and an
    // undamped spring.
    const Case cases[] = {{0.0f, 0.7f}, {4.0f, 0.7f}, {1.5f, 0.0f}};
    for (const Case& c : cases) {
        float stiffness = 0.0f;
        float damping = 0.0f;
        // Box2D's own conversion from frequency and damping ratio, using both bodies' masses,
        // yields the stiffness and damping the joint must report.
        b2LinearStiffness(stiffness, damping, c.frequency, c.dampingRatio, bodyOf(car)->getB2Body(),
                          bodyOf(wheel)->getB2Body());
        // Set before the build.
        auto* joint = new zWheelJoint2;
        joint->setBodyA(bodyOf(car));
        joint->setBodyB(bodyOf(wheel));
        joint->setLocalAnchorA(zVec2f(0.0f, 1.0f));
        joint->setLocalAxisA(zVec2f(0.0f, 1.0f));
        joint->setSpringFrequency(c.frequency);
        joint->setSpringDampingRatio(c.dampingRatio);
        joint->setMotorEnabled(true);
        joint->setMaxMotorTorque(7.0f);
        joint->setMotorSpeed(-1.0f);
        world.layer.addObject(joint);
        auto* built = static_cast<b2WheelJoint*>(joint->getB2Joint());
        ASSERT_NE(built, nullptr);
        EXPECT_FLOAT_EQ(built->GetStiffness(), stiffness) << c.frequency;
        EXPECT_FLOAT_EQ(built->GetDamping(), damping) << c.frequency;
        EXPECT_TRUE(built->IsMotorEnabled());
        EXPECT_FLOAT_EQ(built->GetMaxMotorTorque(), 7.0f);
        EXPECT_FLOAT_EQ(built->GetMotorSpeed(), -1.0f);
        if (c.frequency == 0.0f) {
            // No spring at all.
            EXPECT_EQ(built->GetStiffness(), 0.0f);
            EXPECT_EQ(built->GetDamping(), 0.0f);
        }
        // Set on the built joint.
        joint->setSpringFrequency(c.frequency + 2.0f);
        b2LinearStiffness(stiffness, damping, c.frequency + 2.0f, c.dampingRatio, bodyOf(car)->getB2Body(),
                          bodyOf(wheel)->getB2Body());
        EXPECT_FLOAT_EQ(built->GetStiffness(), stiffness) << c.frequency;
        EXPECT_FLOAT_EQ(built->GetDamping(), damping) << c.frequency;
        EXPECT_GT(built->GetStiffness(), 0.0f);
        // Frequency 0 on the built joint turns the spring off entirely.
        joint->setSpringFrequency(0.0f);
        EXPECT_EQ(built->GetStiffness(), 0.0f);
        EXPECT_EQ(built->GetDamping(), 0.0f);
        // Deleted and flushed by a step, so each case starts without a joint; the final count
        // shows all three went.
        joint->deleteObject();
        world.step();
    }
    EXPECT_EQ(jointCount(), 0);
}

TEST_F(Joints, JointsDiedWithTheirWorldAreForgotten) {
    // A layer of its own rather than the fixture's, so the test can delete it whole.
    auto* layer = new zWorld2Layer;
    auto* physics = new zPhysicsSystem2;
    layer->addLayerComponent(physics);
    layer->initialise();
    auto* a = new ContactObject("A");
    a->addComponent(new zRigidBody2(zRigidBody2::BODY_STATIC));
    bodyOf(a)->addShape(new zCollisionBox2(zVec2f(0.5f, 0.5f)));
    auto* b = new ContactObject("B");
    b->addComponent(new zRigidBody2);
    bodyOf(b)->addShape(new zCollisionBox2(zVec2f(0.5f, 0.5f)));
    layer->addObject(a);
    layer->addObject(b);
    auto* weld = new zWeldJoint2;
    weld->setBodyA(bodyOf(a));
    weld->setBodyB(bodyOf(b));
    layer->addObject(weld);
    ASSERT_NE(weld->getB2Joint(), nullptr);
    // Destroying the layer destroys objects, bodies, joints and the world in
    // some order; no object may touch a joint that is gone.
    delete layer;
}

// Box2D asserts on a joint of a body to itself and on limits out of order,
// and a non-finite setting or a sliding axis of no length leaves it nothing
// sound to solve: each is refused with a log line, and the joint keeps what
// it had or is not built.
TEST_F(Joints, DegenerateJointsAndSettingsAreRefusedWithALogLine) {
    ContactObject* base = addBox("Base", zVec2f(0.0f, 0.0f), zRigidBody2::BODY_STATIC);
    ContactObject* slider = addBox("Slider", zVec2f(0.0f, -2.0f), zRigidBody2::BODY_DYNAMIC);
    struct Built {
        const char* name;
        std::function<zJoint2*()> make;
    };
    // Each maker yields a joint that must stay unbuilt and log exactly one line when added.
    const Built unbuilt[] = {
        {"weld of a body to itself", [&] {
             auto* weld = new zWeldJoint2;
             weld->setBodyA(bodyOf(slider));
             weld->setBodyB(bodyOf(slider));
             return weld;
         }},
        {"prismatic without an axis", [&] {
             auto* prismatic = new zPrismaticJoint2;
             prismatic->setBodyA(bodyOf(base));
             prismatic->setBodyB(bodyOf(slider));
             // No axis is set, leaving the sliding axis of no length.
             return prismatic;
         }},
        {"wheel with a non-finite anchor", [&] {
             auto* wheel = new zWheelJoint2;
             wheel->setBodyA(bodyOf(base));
             wheel->setBodyB(bodyOf(slider));
             wheel->setLocalAxisA(zVec2f(0.0f, 1.0f));
             wheel->setLocalAnchorB(zVec2f(NAN, 0.0f));
             return wheel;
         }},
    };
    for (const Built& c : unbuilt) {
        // A fresh capture per case, so the single line counted belongs to this joint.
        testsupport::LogCapture log;
        zJoint2* joint = c.make();
        world.layer.addObject(joint);
        EXPECT_EQ(joint->getB2Joint(), nullptr) << c.name;
        EXPECT_EQ(log.lines.size(), 1u) << c.name;
        world.step();
    }
    EXPECT_EQ(jointCount(), 0);

    ContactObject* arm = nullptr;
    zRevoluteJoint2* hinge = makeHinge(arm);
    hinge->setLimits(-0.5f, 0.5f);
    hinge->setLimitEnabled(true);
    world.layer.addObject(hinge);
    ASSERT_NE(hinge->getB2Joint(), nullptr);
    // Each setter breaks one rule: limits out of order, a non-finite limit or speed, or a negative
    // torque cap.
    const std::function<void()> refused[] = {
        [&] { hinge->setLimits(1.0f, -1.0f); },
        [&] { hinge->setLimits(NAN, 1.0f); },
        [&] { hinge->setMotorSpeed(INFINITY); },
        [&] { hinge->setMaxMotorTorque(-1.0f); },
    };
    for (const std::function<void()>& set : refused) {
        testsupport::LogCapture log;
        set();
        EXPECT_EQ(log.lines.size(), 1u);
    }
    // The limits set earlier remain, and the stored motor speed keeps its default 0 despite the
    // refused infinity.
    const auto* joint = static_cast<const b2RevoluteJoint*>(hinge->getB2Joint());
    EXPECT_FLOAT_EQ(joint->GetLowerLimit(), -0.5f);
    EXPECT_FLOAT_EQ(joint->GetUpperLimit(), 0.5f);
    EXPECT_FLOAT_EQ(hinge->getMotorSpeed(), 0.0f);
    world.step(10);
    // Ten steps after the refused settings must leave the arm at finite coordinates.
    EXPECT_TRUE(std::isfinite(arm->getPosition().x) && std::isfinite(arm->getPosition().y));
}

} // namespace
