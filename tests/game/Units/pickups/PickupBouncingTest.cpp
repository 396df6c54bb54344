// Health and gold thrown from destroyed objects: the bounces under the
// simulated height, settling, blinking from 8 s, the "disappear" state at
// 16 s without fixtures, deletion when it ends, and collection by the
// player tank alone.

#include "game/Units/support/PickupFixture.h"

#include "Game/Units/pickups/cPickupBouncing.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zRenderableSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using unittest::HudMakersRecorder;

class BouncingPickups : public unittest::PickupFixture {
protected:
    const zVec2f away{20.0f, 0.0f};
};

TEST_F(BouncingPickups, BounceSettleBlinkDisappearAndGo) {
    HudMakersRecorder hud;
    // A gold nugget worth 10. The raw pointer is only read while present(held) still holds.
    auto* nugget = lay(new cPickupBouncing(10, PICKUP_GOLD_NUGGET), away);
    // The weak reference is what reveals the deletion later, since the raw pointer cannot be
    // checked once the object is gone.
    zWeakRefT<zWorld2Obj> held(nugget);
    // The disappear-stage check further down compares the animation against this state, so it must
    // exist.
    ASSERT_NE(nugget->disappearState, nullptr) << "the demo pack's nugget has a \"disappear\" state";

    // Up at 5 per second against 20: the first landing comes after half a
    // second, at 3.75 it bounces again; three more bounces bring it below 2.
    int32_t steps = 0;
    float topHeight = 0.0f;
    // Capped at 600 steps (10 s at the 60 steps per second used throughout). Each flight lasts
    // 2v/20 s, so launch speeds 5, 3.75, 2.81 and 2.11 take 0.5, 0.375, 0.28 and 0.21 s, about
    // 1.37 s or 82 steps in all.
    while (!nugget->isSettled() && steps < 600) {
        step();
        ++steps;
        topHeight = std::max(topHeight, nugget->height);
        // The sprite scale tracks the simulated height one to one: 1 on the ground, about 1.625 at
        // the peak.
        EXPECT_FLOAT_EQ(nugget->animation->getScale().x, 1.0f + nugget->height);
    }
    ASSERT_TRUE(nugget->isSettled());
    // The range of 60 to 120 steps brackets the traced 82 and excludes the first landing at step
    // 30.
    EXPECT_GT(steps, 60) << "not at the first landing";
    EXPECT_LT(steps, 120);
    // The first hop peaks after a quarter second at 5 × 0.25 − ½ × 20 × 0.25² = 1.25 − 0.625 =
    // 0.625.
    EXPECT_NEAR(topHeight, 0.625f, 0.05f);
    EXPECT_LT(std::fabs(nugget->verticalSpeed), 2.0f);
    // Once settled the body no longer moves, the sprite goes to sort layer 45 and gravity is
    // switched off.
    EXPECT_EQ(nugget->body->getBodyType(), zRigidBody2::BODY_STATIC);
    EXPECT_EQ(nugget->animation->getSortLayer(), 45);
    EXPECT_EQ(nugget->gravity, 0.0f);

    // Full colour for its first 8 s settled, then blinking with the shadow in step.
    step(8 * 60 - 2);
    // At least 61 + 478 = 539 steps, almost 9 s, have passed since laying, so a lifetime under 8
    // shows it counts from settling.
    EXPECT_LT(nugget->lifetime, 8.0f);
    EXPECT_EQ(nugget->animation->getColour().a, 255);
    EXPECT_EQ(nugget->shadow->getColour(), zRGBA(0, 0, 0, 128));
    int32_t dimmed = 0;
    for (int32_t i = 0; i < 60; ++i) {
        step();
        const zRGBA colour = nugget->animation->getColour();
        EXPECT_EQ(nugget->shadow->getColour(), colour);
        // Alpha follows |sin(π·lifetime)| with a one-second period: 0 at lifetime 8.0 and 255 at
        // 8.5, so this second of steps must pass dimmed frames.
        EXPECT_NEAR(colour.a, std::fabs(std::sin(nugget->lifetime * 3.14159265f)) * 255.999f, 1.0f);
        dimmed += colour.a < 128 ? 1 : 0;
    }
    EXPECT_GT(dimmed, 0);

    // Bounded at 17 s so a pickup that never starts disappearing ends the loop and fails the
    // assertion after it.
    while (!nugget->disappearing && nugget->lifetime < 17.0f)
        step();
    ASSERT_TRUE(nugget->disappearing);
    EXPECT_GE(nugget->lifetime, 16.0f);
    EXPECT_EQ(nugget->animation->getState(), nugget->disappearState);
    EXPECT_EQ(nugget->animation->getColour().a, 255);
    // While disappearing the sprite returns to full alpha, the shadow is hidden and the body has
    // no shapes left to touch anything.
    EXPECT_EQ(nugget->shadow->getColour().a, 0);
    EXPECT_TRUE(nugget->body->getShapes().empty());
    ASSERT_TRUE(present(held)) << "the disappear state still plays";

    // Nothing takes it now, not even the tank.
    tank->setTransform(nugget->getPosition(), 0.0f);
    // Up to 10 s for the disappear animation to finish and the object to be deleted.
    for (int32_t i = 0; i < 10 * 60 && present(held); ++i)
        step();
    EXPECT_FALSE(present(held)) << "deleted once \"disappear\" has played";
    EXPECT_TRUE(hud.icons.empty());
}

TEST_F(BouncingPickups, OnlyThePlayerTankCollectsAtAnyTime) {
    HudMakersRecorder hud;
    const struct {
        int32_t type;
        int32_t amount;
        int32_t kind;
        const zSound* sound;
    } cases[] = {
        {PICKUP_MEDIUM_HEALTH, 25, 1, level->healthPickupSounds[1]},
        {PICKUP_MINI_HEALTH, 10, 1, level->healthPickupSounds[0]},
        {PICKUP_GOLD_NUGGET, 10, 0, level->goldPickupSounds[0]},
        {PICKUP_BIG_GOLD, 100, 0, level->goldPickupSounds[2]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        hud.icons.clear();
        // Drains sounds from earlier cases so only this collection's sound is counted.
        takePlayed();
        zWeakRefT<zWorld2Obj> thrown(lay(new cPickupBouncing(c.amount, c.type), tank->getPosition()));
        // Two steps come well before the first landing at step 30, so collection happens
        // mid-bounce; kind is 1 for the health types and 0 for gold.
        step(2);
        EXPECT_FALSE(present(thrown)) << "taken while still bouncing";
        ASSERT_EQ(hud.icons.size(), 1u);
        EXPECT_EQ(hud.icons[0].amount, c.amount);
        EXPECT_EQ(hud.icons[0].kind, c.kind);
        EXPECT_EQ(hud.icons[0].type, c.type);
        const std::vector<unittest::SoundRecorder::Played> played = takePlayed();
        ASSERT_EQ(played.size(), 1u);
        EXPECT_EQ(played[0].sound, c.sound);
        EXPECT_EQ(played[0].priority, 8);
        EXPECT_FLOAT_EQ(played[0].volume, 1.0f);
    }

    hud.icons.clear();
    // A nugget next to a crate alone: after 30 steps the crate has neither collected nor removed
    // it.
    zWeakRefT<zWorld2Obj> left(lay(new cPickupBouncing(10, PICKUP_GOLD_NUGGET), away));
    addCrate(away);
    step(30);
    EXPECT_TRUE(present(left)) << "anything else is ignored";
    EXPECT_TRUE(hud.icons.empty());
}

} // namespace
