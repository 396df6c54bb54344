// Supply canisters under their parachutes: the canopy opening at once from
// 30 units up, the slowed fall, the landing into a crate on neither side
// with a dust puff, the folding and the canister's end once the dust is
// gone, and the sort layers that successive parachutes take.

#include "game/Units/support/PlayerTankFixture.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Units/pickups/cSupplyCrate.h"
#include "Game/Units/pickups/cSupplyDrop.h"
#include "gfx2d/zParticleSystem.h"
#include "gla/cGlaControllerScene.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zRigidBody2.h"

#include <gtest/gtest.h>

namespace {

class SupplyDrops : public unittest::PlayerTankFixture {
protected:
    // The parachute draw order is a global; resetting it gives every test the same first layer
    // regardless of earlier drops.
    void SetUp() override {
        PlayerTankFixture::SetUp();
        gParachuteDrawOrder = cParachuteObject::FIRST_DRAW_ORDER;
    }
    void TearDown() override {
        PlayerTankFixture::TearDown();
        // Reset again so drops made here do not shift layers in whatever runs next.
        gParachuteDrawOrder = cParachuteObject::FIRST_DRAW_ORDER;
    }
    // Positions and adds the canister before startFalling, then returns the raw pointer for
    // inspection.
    cSupplyDrop* drop(const zVec2f& at) {
        auto* canister = new cSupplyDrop(nullptr);
        canister->setPosition(at);
        main->addObject(canister);
        canister->startFalling();
        return canister;
    }
    static bool playing(const zGlaAnimRenderable& animation) {
        // A renderable without a current controller counts as not playing.
        return animation.getCurrentController() && animation.getCurrentController()->isPlaying();
    }
    // The class query can return crates already flagged deleted, so those are filtered out.
    std::vector<cSupplyCrate*> crates() {
        std::vector<zWorld2Obj*> found;
        main->getObjectsOfClass(cSupplyCrate::getStaticClass(), found);
        std::vector<cSupplyCrate*> live;
        for (zWorld2Obj* object : found)
            if (!object->isDeleted())
                live.push_back(static_cast<cSupplyCrate*>(object));
        return live;
    }
};

TEST_F(SupplyDrops, TheCanopyOpensInTheFirstFrameAndSlowsTheFallOnce) {
    // Joining the running layer is its first frame.
    cSupplyDrop* canister = drop(zVec2f(3, 3));
    // A height in (29.9, 30] means one frame of fall has already run.
    EXPECT_LE(canister->height, 30.0f);
    EXPECT_GT(canister->height, 29.9f);
    EXPECT_TRUE(canister->getCanopy()->isVisible());
    EXPECT_TRUE(canister->getCanopyShadow()->isVisible());
    EXPECT_TRUE(playing(*canister->getCanopy())) << "the opening animation";
    EXPECT_FALSE(canister->lookShadow->isVisible()) << "the canopy's shadow replaces the canister's";
    // The canopy is shown and animating but counts as open only once that animation ends.
    EXPECT_FALSE(canister->isCanopyOpen());

    float speedBefore = canister->verticalSpeed;
    int32_t steps = 0;
    // The loop keeps the speed from the step before the canopy opens; 600 steps is a 10 s cap.
    while (!canister->isCanopyOpen() && steps < 600) {
        speedBefore = canister->verticalSpeed;
        step();
        ++steps;
    }
    ASSERT_TRUE(canister->isCanopyOpen());
    // Gravity becomes 0.2 of normal: −9.81 × 0.2 = −1.962.
    EXPECT_FLOAT_EQ(canister->gravity, -9.81f * 0.2f);
    // On the opening step speed gains one step of full gravity and is then scaled by 0.2: from −2,
    // (−2 − 0.1635) × 0.2 ≈ −0.433.
    EXPECT_NEAR(canister->verticalSpeed, (speedBefore - 9.81f / 60.0f) * 0.2f, 1e-4f);
    step(10);
    EXPECT_FLOAT_EQ(canister->gravity, -9.81f * 0.2f) << "once";
    EXPECT_FLOAT_EQ(canister->getCanopy()->getScale().x, canister->look->getScale().x);
}

TEST_F(SupplyDrops, LandingMakesACrateOnNeitherSideAndTheCanisterGoesAfterItsDust) {
    cSupplyDrop* canister = drop(zVec2f(-4, 6));
    zWeakRefT<zWorld2Obj> held(canister);
    int32_t steps = 0;
    // A 60 s cap for the landing.
    while (!canister->landed && steps < 60 * 60) {
        step();
        ++steps;
    }
    ASSERT_TRUE(canister->landed);
    EXPECT_EQ(canister->height, 0.0f);
    EXPECT_FALSE(canister->look->isVisible());
    // Landing hides the canister and starts a dust puff of 22 live particles.
    EXPECT_EQ(canister->getDust()->getSystem()->getLiveCount(), 22);
    const std::vector<cSupplyCrate*> made = crates();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->getPosition(), canister->getPosition());
    EXPECT_EQ(made[0]->getTeam(), 2);
    EXPECT_EQ(made[0]->attackTeam, 2);

    // Shares the step counter, so both loops together stop at 120 s.
    while (!canister->finished && steps < 120 * 60) {
        step();
        ++steps;
    }
    ASSERT_TRUE(canister->finished) << "the canopy folds";
    EXPECT_FALSE(canister->getCanopy()->isVisible());
    // Up to 5 s more; the reference may end up null or flagged deleted.
    for (int32_t i = 0; i < 5 * 60 && held.get() && !held.get()->isDeleted(); ++i)
        step();
    EXPECT_TRUE(!held.get() || held.get()->isDeleted()) << "gone once its dust is";
    EXPECT_EQ(crates().size(), 1u) << "the crate stays";
}

TEST_F(SupplyDrops, LaterParachutesDrawBelowEarlierOnes) {
    cSupplyDrop* first = drop(zVec2f(0, 0));
    cSupplyDrop* second = drop(zVec2f(5, 0));
    cSupplyDrop* third = drop(zVec2f(10, 0));
    const cSupplyDrop* canisters[] = {first, second, third};
    for (int32_t i = 0; i < 3; ++i) {
        // Each drop takes the next order down: the first gets canister 4 and canopy 3, the third
        // canister 2 and canopy 1, leaving the global at 1.
        EXPECT_EQ(canisters[i]->look->getSortLayer(), 4 - i) << i;
        EXPECT_EQ(canisters[i]->getCanopy()->getSortLayer(), 3 - i) << i;
        EXPECT_EQ(canisters[i]->getCanopyShadow()->getSortLayer(), 0) << "set by the last one for all";
    }
    EXPECT_EQ(gParachuteDrawOrder, 1);
}

TEST_F(SupplyDrops, ACrateLandingOnSomethingIsDestroyedAtOnce) {
    // A static 2 by 2 box in the structure group at (8, 8) is something for a crate to land on.
    auto* wall = new cVorlashObject();
    auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
    auto* box = new zCollisionBox2(zVec2f(2.0f, 2.0f));
    box->setGroup(GROUP_STRUCTURE);
    body->addShape(box);
    wall->addComponent(body);
    wall->setPosition(zVec2f(8, 8));
    main->addObject(wall);
    addSupplyCrate(*main, zVec2f(8, 8), 0.0f, cSupplyDrop::CRATE_TEAM);
    addSupplyCrate(*main, zVec2f(-8, -8), 0.0f, cSupplyDrop::CRATE_TEAM);
    // Within four steps the crate over the box is destroyed while the one at (−8, −8) remains.
    step(4);
    const std::vector<cSupplyCrate*> left = crates();
    ASSERT_EQ(left.size(), 1u) << "the crate on the wall is gone";
    EXPECT_EQ(left[0]->getPosition(), zVec2f(-8, -8));
}

TEST_F(SupplyDrops, VehiclesRamCratesByTheCratesSizeClass) {
    cSupplyCrate* crate = addSupplyCrate(*main, zVec2f(0, 0), 0.0f, cSupplyDrop::CRATE_TEAM);
    // With ramPower 10 and smashable 3 the expected loss is 10 / 3 ≈ 3.333 from 100 hit points.
    crate->smashable = 3;
    crate->hitPoints = crate->maxHitPoints = 100.0f;
    const float hitPoints = crate->hitPoints;
    cPlayerTank* tank = addTank(zVec2f(-3, 0));
    tank->ramPower = 10.0f;
    // Three steps first, then the tank gets velocity 5 toward the crate at x 0.
    step(3);
    tank->getBody()->setLinearVelocity(zVec2f(5.0f, 0.0f));

    // The contact is built by hand and passed to onContact directly so its normal can be chosen
    // exactly.
    zEventContact2 contact;
    contact.obj = crate;
    contact.otherObj = tank;
    contact.otherBody = tank->getBody();
    contact.point = zVec2f(-1, 0);
    contact.normal = zVec2f(-1, 0);
    contact.state = zEventContact2::STATE_BEGIN;
    crate->onContact(&contact);
    EXPECT_NEAR(crate->hitPoints, hitPoints - 3.333f, 1e-3f);

    // With the normal flipped the same velocity counts as moving away, and hit points stay where
    // the first hit left them.
    contact.normal = zVec2f(1, 0);
    crate->onContact(&contact);
    EXPECT_NEAR(crate->hitPoints, hitPoints - 3.333f, 1e-3f) << "moving away rams nothing";
}

} // namespace
