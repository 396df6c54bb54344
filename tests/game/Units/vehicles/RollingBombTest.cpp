// The rolling bomb: the pull toward the tank only on the ground, the hop
// that hits lift and that bounces back, and its two ends: touching the tank
// (no pickups) or shot to pieces (pickups dropped).

#include "game/Units/support/PlayerTankFixture.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Units/vehicles/cRollingBomb.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Drives cRollingBomb in a player-tank world. SetUp places a tank at the origin and steps once,
// and roll() puts a fresh bomb into the main layer. The tests set hopHeight and hopSpeed by hand
// before stepping, to choose between ground and air. Results are read from the body's velocity,
// the hop fields, the look's scale and the fixture's hook recorder, which collects explosions and
// pickup drops.
class RollingBombs : public unittest::PlayerTankFixture {
protected:
    void SetUp() override {
        PlayerTankFixture::SetUp();
        // If the base setup failed fatally, no tank is added to a broken world.
        if (HasFatalFailure())
            return;
        tank = addTank(zVec2f(0, 0));
        step();
    }
    cRollingBomb* roll(const zVec2f& at) {
        auto* ball = new cRollingBomb();
        ball->setPosition(at);
        main->addObject(ball);
        return ball;
    }
    // A bomb counts as gone whether its weak reference has cleared or it is still held but marked
    // deleted.
    static bool gone(const zWeakRefT<zWorld2Obj>& object) { return !object.get() || object.get()->isDeleted(); }
    cPlayerTank* tank = nullptr;
};

TEST_F(RollingBombs, PulledTowardTheTankOnlyOnTheGround) {
    cRollingBomb* ball = roll(zVec2f(10, 0));
    EXPECT_EQ(ball->getTeam(), 1);
    ASSERT_GT(ball->hitPoints, 0.0f) << "\"Armour\" of the demo pack's scene";
    // Forces show in the velocity after the next physics step.
    ball->hopHeight = 1.0f;
    ball->hopSpeed = 0.0f;
    step();
    // The tank sits at x = 0, to the left of the bomb at x = 10, so the negated x velocity is the
    // speed toward the tank.
    const float startSpeed = -ball->getBody()->getLinearVelocity().x;
    ball->hopHeight = 1.0f;
    ball->hopSpeed = 0.0f;
    step(3);
    const float airSpeed = -ball->getBody()->getLinearVelocity().x;
    EXPECT_LE(airSpeed, startSpeed) << "in the air only damping acts";
    ball->hopHeight = 0.0f;
    ball->hopSpeed = 0.0f;
    step(5);
    EXPECT_GT(-ball->getBody()->getLinearVelocity().x, airSpeed + 0.1f) << "rolling toward the tank";
    EXPECT_NEAR(ball->getBody()->getLinearVelocity().y, 0.0f, 1e-4f);
}

TEST_F(RollingBombs, HitsLiftItUpToFiveAndItBouncesBack) {
    cRollingBomb* ball = roll(zVec2f(30, 30));
    ball->hopHeight = 0.0f;
    ball->hopSpeed = 0.0f;
    cEventTakeDamage hit(1.0f, zVec2f(1, 0), zVec2f(30, 30), cEventTakeDamage::KIND_BULLET, 0);
    ball->sendEvent(&hit);
    // A 1-point hit sets hopSpeed to 0.5.
    EXPECT_FLOAT_EQ(ball->hopSpeed, 0.5f);
    cEventTakeDamage big(60.0f, zVec2f(1, 0), zVec2f(30, 30), cEventTakeDamage::KIND_BULLET, 0);
    // Hit points are raised first so that the 60-point hit lifts the bomb instead of destroying
    // it.
    ball->hitPoints = 1000.0f;
    ball->sendEvent(&big);
    EXPECT_FLOAT_EQ(ball->hopSpeed, 10.0f) << "held to 10";
    // A speed of 40, above the 10 cap, is forced in to show that the height still stops at exactly
    // 5 over 120 steps.
    ball->hopSpeed = 40.0f;
    float highest = 0.0f;
    for (int i = 0; i < 120; ++i) {
        step();
        highest = std::max(highest, ball->hopHeight);
        EXPECT_LE(ball->hopHeight, 5.0f);
    }
    EXPECT_FLOAT_EQ(highest, 5.0f);
    // The look's x scale grows with the height: 1 at the ground, 2 at a height of 5, so 1.5 at
    // 2.5.
    EXPECT_FLOAT_EQ(ball->look->getScale().x, 1.0f + std::min(ball->hopHeight, 5.0f) / 5.0f);
}

TEST_F(RollingBombs, TouchingTheTankExplodesWithoutPickupsShotToPiecesDrops) {
    unittest::HookRecorder& recorder = *hooks;
    // A contact with a plain cVorlashObject instead of the tank must trigger no explosion.
    cRollingBomb* bystander = roll(zVec2f(-20, -20));
    cVorlashObject crate;
    zEventContact2 other;
    other.obj = bystander;
    other.otherObj = &crate;
    bystander->onContact(&other);
    EXPECT_TRUE(recorder.explosions.empty()) << "anything else does nothing";

    // Starting 2.5 units from the tank, the bomb rolls into it. The loop stops early once it is
    // gone.
    cRollingBomb* ball = roll(zVec2f(2.5f, 0));
    zWeakRefT<zWorld2Obj> held(ball);
    for (int i = 0; i < 120 && !gone(held); ++i)
        step();
    EXPECT_TRUE(gone(held));
    ASSERT_EQ(recorder.explosions.size(), 1u);
    // The touch explosion must have size 2 and kind 19, must not be critical, and must drop no
    // pickups.
    EXPECT_EQ(recorder.explosions[0].size, 2);
    EXPECT_EQ(recorder.explosions[0].kind, 19);
    EXPECT_FALSE(recorder.explosions[0].critical);
    EXPECT_TRUE(recorder.drops.empty());

    cRollingBomb* shot = roll(zVec2f(40, -40));
    // A huge critical hit destroys the bomb at once. It adds a second, critical explosion and one
    // drop recorded against the shot bomb.
    cEventTakeDamage hit(1.0e6f, zVec2f(1, 0), zVec2f(40, -40), cEventTakeDamage::KIND_SHELL_IMPACT,
                         cEventTakeDamage::FLAG_CRITICAL);
    shot->sendEvent(&hit);
    ASSERT_EQ(recorder.explosions.size(), 2u);
    EXPECT_TRUE(recorder.explosions[1].critical);
    ASSERT_EQ(recorder.drops.size(), 1u);
    EXPECT_EQ(recorder.drops[0], shot);
}

} // namespace
