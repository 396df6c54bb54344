// The damage rule: armour, critical hits, the cap at the hit points, the
// push of dynamic bodies, and the events that report damage and destruction.

#include "world2D/support/PhysicsWorld.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "core/zEventHandlerT.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A game object that records the damage reports and destructions it hears.
class Target : public cVorlashObject {
public:
    // The maximum is set before the hit points, both to the same value, so each target starts
    // whole. Each handler is created, added and then registered, the same two-call order used for
    // every handler here.
    explicit Target(float hitPoints = 100.0f) {
        maxHitPoints = hitPoints;
        setHitPoints(hitPoints);
        registerEventHandler(addEventHandler(new zEventHandlerT<Target, cEventBeenDamaged>(this, &Target::onDamaged)));
        registerEventHandler(addEventHandler(new zEventHandlerT<Target, cEventDestroy>(this, &Target::onDestroy)));
    }
    // One entry per damage report, in arrival order, so a duplicate or missing report shows as a
    // wrong vector.
    std::vector<float> reports;
    // Copies of each destroy event, so its direction, position, kind and critical flag can still
    // be checked after dispatch.
    std::vector<cEventDestroy> destructions;

private:
    void onDamaged(cEventBeenDamaged* event) { reports.push_back(event->damage); }
    void onDestroy(cEventDestroy* event) { destructions.push_back(*event); }
};

// A component of the target: it hears what the object's own handlers hear.
class Listener : public zComponent2 {
public:
    // Counts reports only and has no destroy handler. It checks that a component receives what its
    // object's own handlers receive.
    Listener() {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<Listener, cEventBeenDamaged>(this, &Listener::onDamaged)));
    }
    int heard = 0;

private:
    void onDamaged(cEventBeenDamaged*) { ++heard; }
};

// Every hit built here points along +x from the origin; only the amount, kind and flags vary.
cEventTakeDamage hit(float amount, int32_t kind, int32_t flags) {
    return cEventTakeDamage(amount, zVec2f(1.0f, 0.0f), zVec2f(0.0f, 0.0f), kind, flags);
}

// The cases follow the rule amount / armour, times 4 when flag 8 is set, capped at the hit points
// left. That gives 10 / 2 x 4 = 20, and 3 x 4 = 12 with flags 10. Flags 2 or 4 alone change
// nothing, and 3 / 0.5 = 6. A hit of 50 is capped at 30, and 10 x 4 = 40 is also capped at 30.
TEST(TakeDamage, ArmourDividesCriticalsQuadrupleAndTheHitPointsCap) {
    struct Case {
        float armour, amount;
        int32_t flags;
        float hitPoints, applied, left;
    } cases[] = {
        {2.0f, 10.0f, 8, 100.0f, 20.0f, 80.0f},
        {1.0f, 3.0f, 10, 50.0f, 12.0f, 38.0f},
        {1.0f, 3.0f, 2, 50.0f, 3.0f, 47.0f},
        {0.5f, 3.0f, 4, 50.0f, 6.0f, 44.0f},
        {1.0f, 50.0f, 0, 30.0f, 30.0f, 0.0f},
        {1.0f, 10.0f, 8, 30.0f, 30.0f, 0.0f},
    };
    // A fresh target per case keeps reports and destructions from earlier cases out.
    for (const Case& c : cases) {
        Target target(c.hitPoints);
        target.armourFactor = c.armour;
        // takeDamage answers the amount actually removed, which is also the single amount
        // reported.
        EXPECT_FLOAT_EQ(target.takeDamage(hit(c.amount, 0, c.flags)), c.applied) << c.amount << " flags " << c.flags;
        EXPECT_FLOAT_EQ(target.hitPoints, c.left);
        EXPECT_EQ(target.reports, std::vector<float>{c.applied});
        // A destruction is expected exactly when the case empties the hit points, and never for a
        // hit that leaves some.
        EXPECT_EQ(target.destructions.size(), c.left > 0.0f ? 0u : 1u);
    }
}

TEST(TakeDamage, TheLastHitSendsTheDestructionOnceAndLaterHitsDoNothing) {
    Target target(30.0f);
    // With flag 8, 50 x 4 = 200 is capped at the 30 left. The destroy event carries this hit's
    // direction, position and kind, and its critical flag comes from flag 8.
    cEventTakeDamage last(50.0f, zVec2f(0.0f, -1.0f), zVec2f(4.0f, 5.0f), 3, 8 | 2);
    EXPECT_FLOAT_EQ(target.takeDamage(last), 30.0f);
    ASSERT_EQ(target.destructions.size(), 1u);
    const cEventDestroy& destroy = target.destructions[0];
    EXPECT_EQ(destroy.direction, zVec2f(0.0f, -1.0f));
    EXPECT_EQ(destroy.position, zVec2f(4.0f, 5.0f));
    EXPECT_EQ(destroy.damageKind, 3);
    EXPECT_TRUE(destroy.critical);

    // Once the target is destroyed, a hit applies 0 and sends neither a report nor a second
    // destruction.
    EXPECT_EQ(target.takeDamage(hit(10.0f, 0, 0)), 0.0f);
    EXPECT_EQ(target.reports.size(), 1u);
    EXPECT_EQ(target.destructions.size(), 1u);

    // Hit points set to 0 by hand: nothing is sent, and hits are ignored until raised.
    Target building(100.0f);
    // Hit points emptied without a hit send no destroy event. takeDamage then ignores the target
    // while they stay at 0.
    building.setHitPoints(0.0f);
    EXPECT_EQ(building.takeDamage(hit(10.0f, 0, 0)), 0.0f);
    EXPECT_TRUE(building.reports.empty());
    EXPECT_TRUE(building.destructions.empty());
    building.setHitPoints(5.0f);
    // After raising the hit points to 5, a hit of 2 applies in full and leaves 3, so there is no
    // destruction.
    EXPECT_FLOAT_EQ(building.takeDamage(hit(2.0f, 0, 0)), 2.0f);
    EXPECT_TRUE(building.destructions.empty());
}

TEST(TakeDamage, ReportsGoToTheObjectWithItsComponentsThenToEachDescendant) {
    Target parent;
    auto* listener = new Listener;
    parent.addComponent(listener);
    Target child;
    Target grandchild;
    // Both descendants are stack objects, so they are detached again at the end before they go out
    // of scope.
    parent.addChild(&child, false);
    child.addChild(&grandchild, false);

    parent.takeDamage(hit(5.0f, 2, 0));
    EXPECT_EQ(parent.reports, std::vector<float>{5.0f});
    EXPECT_EQ(listener->heard, 1);
    EXPECT_EQ(child.reports, std::vector<float>{5.0f});
    EXPECT_EQ(grandchild.reports, std::vector<float>{5.0f});
    // Descendants get the report with the same amount, but their own hit points are untouched.
    EXPECT_FLOAT_EQ(child.hitPoints, 100.0f) << "descendants only hear of it";

    // Without reporting, ramming is silent; other kinds still report.
    parent.reportDamage = false;
    parent.takeDamage(hit(5.0f, 4, 0));
    // Kind 4 still takes hit points (100 - 5 - 5 = 90), though nothing is reported while
    // reportDamage is off.
    EXPECT_FLOAT_EQ(parent.hitPoints, 90.0f);
    EXPECT_EQ(parent.reports.size(), 1u);
    EXPECT_EQ(child.reports.size(), 1u);
    // Kind 2 still reports to the object and to every descendant while reportDamage is off.
    parent.takeDamage(hit(5.0f, 2, 0));
    EXPECT_EQ(parent.reports.size(), 2u);
    EXPECT_EQ(child.reports.size(), 2u);
    EXPECT_EQ(grandchild.reports.size(), 2u);

    child.removeChild(&grandchild);
    parent.removeChild(&child);
}

TEST(TakeDamage, ThePlainHandlerAppliesTheRule) {
    Target prop(10.0f);
    // The base class's own onTakeDamage, registered by hand, routes a sent cEventTakeDamage
    // through the damage rule. The hit of 4 leaves 6 of 10 and is reported once.
    prop.registerEventHandler(prop.addEventHandler(
        new zEventHandlerT<cVorlashObject, cEventTakeDamage>(&prop, &cVorlashObject::onTakeDamage)));
    cEventTakeDamage event = hit(4.0f, 1, 0);
    prop.sendEvent(&event);
    EXPECT_FLOAT_EQ(prop.hitPoints, 6.0f);
    EXPECT_EQ(prop.reports, std::vector<float>{4.0f});
}

// Hits on bodies in a world without gravity, stepped once.
class DamagePushTest : public ::testing::Test {
protected:
    // Zero gravity leaves the hit as the only force, so the velocity after one step comes from it
    // alone.
    void SetUp() override { world.physics->setGravity(zVec2f()); }
    Target* addTarget(int32_t bodyType, float hitPoints, const zVec2f& position) {
        // The target ends up held by the world's layer; the fixture keeps no owning pointer to it.
        auto* target = new Target(hitPoints);
        target->setPosition(position);
        auto* body = new zRigidBody2(bodyType);
        // A unit square of density 1: mass 1.
        body->addShape(new zCollisionBox2(zVec2f(0.5f, 0.5f)));
        target->addComponent(body);
        world.layer.addObject(target);
        return target;
    }

    physicstest::PhysicsWorld world;
};

TEST_F(DamagePushTest, DynamicBodiesArePushedByTheWholeHitOthersNotAtAll) {
    Target* dynamic = addTarget(zRigidBody2::BODY_DYNAMIC, 5.0f, zVec2f(2.0f, 3.0f));
    Target* fixed = addTarget(zRigidBody2::BODY_STATIC, 5.0f, zVec2f(10.0f, 3.0f));
    Target* kinematic = addTarget(zRigidBody2::BODY_KINEMATIC, 5.0f, zVec2f(20.0f, 3.0f));
    ASSERT_NEAR(dynamic->getBody()->getMass(), 1.0f, 1e-5f);
    const zVec2f direction(0.6f, -0.8f);
    // Each hit is 40 on 5 hit points, so the damage applied is 5 while the push still uses the
    // full 40.
    for (Target* target : {dynamic, fixed, kinematic}) {
        // At the centre: no turn.
        cEventTakeDamage event(40.0f, direction, target->getPosition(), 1, 0);
        EXPECT_FLOAT_EQ(target->takeDamage(event), 5.0f) << "the damage is capped, the push is not";
    }
    world.step();
    // Force direction x 400 for one step of 1/60 s on a mass of 1.
    const zVec2f expected = direction * (400.0f / physicstest::PhysicsWorld::kStepsPerSecond);
    EXPECT_NEAR(dynamic->getBody()->getLinearVelocity().x, expected.x, 1e-3f);
    EXPECT_NEAR(dynamic->getBody()->getLinearVelocity().y, expected.y, 1e-3f);
    // Kinematic and static bodies are not moved by the push at all.
    EXPECT_EQ(kinematic->getBody()->getLinearVelocity(), zVec2f());
    EXPECT_EQ(dynamic->getBody()->getAngularVelocity(), 0.0f);
    EXPECT_EQ(fixed->getPosition(), zVec2f(10.0f, 3.0f));
    EXPECT_EQ(kinematic->getPosition(), zVec2f(20.0f, 3.0f));
}

} // namespace
