// Thrown pieces (burning fragments and cluster bomblets) and the sparks of
// critical hits.

#include "game/Effects/support/EffectsTestSupport.h"
#include "game/Effects/support/ExplosionKindsSupport.h"

#include "Game/Effects/explosions/cCriticalSpark.h"
#include "Game/Effects/explosions/cEffectExplosions.h"
#include "Game/Effects/explosions/cExplosiveFragment.h"
#include "Game/Effects/fragments/cFlamingFragment.h"
#include "core/math/zRandom.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableSprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using effectstest::liveParticles;

using effectstest::kEnemySide;

// Each test gets a level and world from ExplosionLevelFixture, and objects are put into its layer
// through add.
class ExplosionFragmentsTest : public effectstest::ExplosionLevelFixture {
protected:
    // Sets the position before the object joins the layer, because several objects act on the
    // update they get when they join (see the landing and finishing checks below), and that first
    // update must already see the right place. Returns the same pointer so a call can be wrapped
    // around a `new`.
    template <typename T>
    T* add(T* object, const zVec2f& at = zVec2f()) {
        object->setPosition(at);
        world->layer().addObject(object);
        return object;
    }
};

// A bomblet with no vertical speed is already on the ground, so it lands and blasts as it joins.
// The blast is a linear-scale explosion with outer radius 0.4 and inner radius 0.24 (0.6 of the
// outer), and it carries the bomblet's damage, team and position.
TEST_F(ExplosionFragmentsTest, ABombletOnTheGroundExplodesAtOnceOnItsSideThenFadesAndGoes) {
    auto* bomblet = new cExplosiveFragment(6.0f);
    bomblet->setTeam(kEnemySide);
    EXPECT_TRUE(effectstest::holds(resources().shrapnelASprites, bomblet->getBody()->getSprite()));
    EXPECT_EQ(bomblet->getShadow()->getColour(), zRGBA(0, 0, 0, 128));
    EXPECT_EQ(bomblet->getBody()->getOffset(), zVec2f(0.0f, -0.25f));
    add(bomblet, zVec2f(2.0f, 3.0f));
    EXPECT_TRUE(bomblet->landed) << "on its first update, as it joins the layer";
    EXPECT_FALSE(bomblet->getBody()->isVisible());
    auto blasts = objectsOf<cEffectLinearScaleGenExplosion>();
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_FLOAT_EQ(blasts[0]->outerRadius, 0.4f);
    EXPECT_NEAR(blasts[0]->innerRadius, 0.24f, 1e-6f);
    EXPECT_FLOAT_EQ(blasts[0]->damage, 6.0f);
    EXPECT_EQ(blasts[0]->getTeam(), kEnemySide);
    EXPECT_EQ(blasts[0]->getPosition(), zVec2f(2.0f, 3.0f));

    // The body's alpha drops 5 per update, so 50 steps take it from 255 to 5. One more step
    // removes the bomblet.
    world->step(50);
    EXPECT_EQ(bomblet->getBody()->getColour().a, 5) << "255 less 5 per update";
    EXPECT_EQ(objectsOf<cExplosiveFragment>().size(), 1u);
    world->step();
    EXPECT_TRUE(objectsOf<cExplosiveFragment>().empty());
}

// One world step is 1/60 s. Launched at 3 across and 4.5 up, the bomblet should land after about
// 60 updates near x = 3 × 1 s. At 30 steps it is still flying, and at 70 steps it has landed.
TEST_F(ExplosionFragmentsTest, ABombletInFlightTrailsPuffsAndItsBlastHurtsItsOwnSide) {
    explosiontest::Target* friendOfBomb = world->addCircleTarget(kEnemySide, zVec2f(3.0f, 0.0f), 0.3f);
    auto* bomblet = new cExplosiveFragment(4.0f);
    bomblet->setTeam(kEnemySide);
    bomblet->velocity = zVec2f(3.0f, 0.0f);
    bomblet->verticalSpeed = 4.5f;
    add(bomblet);
    EXPECT_NEAR(bomblet->getAngle(), 1.5707963f, 1e-5f) << "turned to its flight";
    world->step(30);
    EXPECT_FALSE(bomblet->landed);
    // While it flies, the bomblet's particle system keeps puffs alive, and more than five are
    // expected after half a second.
    EXPECT_GT(bomblet->getParticles()->getSystem()->getLiveCount(), 5);
    const auto puffs = liveParticles(*bomblet->getParticles()->getSystem());
    EXPECT_TRUE(effectstest::holds(resources().shellPuffSprites, puffs[0]->sprite));
    EXPECT_EQ(puffs[0]->layer, 26);
    world->step(40);
    ASSERT_TRUE(bomblet->landed);
    EXPECT_NEAR(bomblet->getPosition().x, 3.0f, 0.1f) << "down after 1 s of flight";
    // The extra steps let the blast deliver its damage, which reaches a target on the bomblet's
    // own side.
    world->step(2);
    EXPECT_FALSE(friendOfBomb->hits.empty());
}

// The peak height should match v²/2g = 13·13/40 ≈ 4.23. The loop stops at the first update that
// ends at height 0 while still falling, or after 120 updates, whichever comes first.
TEST_F(ExplosionFragmentsTest, AFlamingFragmentArcsBouncesAtHalfItsSpeedFadesAndGoesWithItsSmoke) {
    auto* piece = new cFlamingFragment();
    EXPECT_EQ(piece->getBody()->getScale(), zVec2f(0.0f, 0.0f));
    EXPECT_EQ(piece->getBody()->getSortLayer(), 51);
    EXPECT_EQ(piece->getShadow()->getSortLayer(), 54);
    EXPECT_EQ(piece->getGlow()->getSprite(), resources().whiteDiscSprite);
    piece->verticalSpeed = 13.0f;
    piece->gravity = 20.0f;
    piece->lifetime = 3.0f;
    piece->velocity = zVec2f(10.0f, 0.0f);
    add(piece);
    float peak = 0.0f;
    float landing = 0.0f;
    for (int i = 0; i < 120 && landing == 0.0f; ++i) {
        const float before = piece->verticalSpeed;
        world->step();
        peak = std::max(peak, piece->height);
        if (piece->height == 0.0f && before < 0.0f)
            landing = before;
    }
    EXPECT_NEAR(peak, 13.0f * 13.0f / 40.0f, 0.15f);
    ASSERT_LT(landing, 0.0f);
    // Before the bounce, gravity takes one more step of 20/60 off the speed. For example, a
    // landing speed of −12.9 becomes −13.23, which reverses and halves to about 6.62.
    EXPECT_NEAR(piece->verticalSpeed, -0.5f * (landing - 20.0f / 60.0f), 1e-3f) << "bounced at half the speed";
    // Smoke every fifth update: a streak as long as the distance covered.
    const auto smoke = liveParticles(*piece->getParticles()->getSystem());
    ASSERT_FALSE(smoke.empty());
    EXPECT_EQ(smoke[0]->layer, 26);
    // The smoke shares layer 26 with the bomblet's puffs, and its shadow twin uses layer 54, the
    // same layer as the piece's shadow sprite.
    EXPECT_EQ(smoke[1]->layer, 54) << "each puff has a shadow twin";
    EXPECT_EQ(smoke[1]->startColour, zRGBA(0, 0, 0, 128));

    // The arc lasts about 78 updates (2·13/20 s). After 110 more steps the 3 s lifetime (180
    // updates) is over: the piece is finished and hidden but stays while its smoke lives. Forty
    // more steps clear both.
    world->step(110);
    ASSERT_EQ(objectsOf<cFlamingFragment>().size(), 1u);
    EXPECT_TRUE(piece->finished);
    EXPECT_FALSE(piece->getBody()->isVisible());
    EXPECT_FALSE(piece->getGlow()->isVisible());
    world->step(40);
    EXPECT_TRUE(objectsOf<cFlamingFragment>().empty()) << "deleted once its smoke is gone";
}

// A lifetime of 1 s is 60 updates. The joining update plus 29 steps is 30 updates, which halves
// the body's alpha to about 127 and the shadow's 128 to about 63.
TEST_F(ExplosionFragmentsTest, AFlamingFragmentFadesByItsAgeAndALifetimeOfZeroEndsAtOnce) {
    auto* piece = new cFlamingFragment();
    piece->lifetime = 1.0f;
    piece->emitsSmoke = false;
    add(piece);
    world->step(29);
    EXPECT_NEAR(piece->getBody()->getColour().a, 127, 1) << "half its life";
    EXPECT_NEAR(piece->getShadow()->getColour().a, 63, 1);
    EXPECT_FLOAT_EQ(piece->getBody()->getScale().x, 0.4f / 32.0f) << "on the ground: the base scale";

    // This piece keeps the default lifetime, finishes on its joining update and is gone after one
    // step, so only the first piece remains.
    auto* instant = add(new cFlamingFragment());
    EXPECT_TRUE(instant->finished) << "on its first update, as it joins the layer";
    world->step();
    EXPECT_EQ(objectsOf<cFlamingFragment>().size(), 1u);

    auto* waiting = new cFlamingFragment();
    waiting->lifetime = 1.0f;
    waiting->startDelay = 0.5f;
    waiting->velocity = zVec2f(1.0f, 0.0f);
    add(waiting);
    // A 0.5 s delay is 30 updates, so after 29 steps the piece has not yet moved from the origin.
    world->step(29);
    EXPECT_EQ(waiting->getPosition(), zVec2f()) << "waits out its delay";
}

TEST_F(ExplosionFragmentsTest, CriticalSparksFlickerAroundThePointForHalfASecond) {
    // Seed 11 makes the spark draws repeatable. The positions are checked as local offsets within
    // ±1.2, because the system is not in world space.
    seedRandom(11);
    auto* spark = add(new cCriticalSpark(), zVec2f(4.0f, 4.0f));
    const auto particles = liveParticles(*spark->getParticles()->getSystem());
    ASSERT_EQ(particles.size(), 4u);
    for (const zParticle* p : particles) {
        EXPECT_LE(std::fabs(p->position.x), 1.2f);
        EXPECT_LE(std::fabs(p->position.y), 1.2f);
        EXPECT_EQ(p->startSize, zVec2f(2.5f, 2.5f));
        EXPECT_EQ(p->sprite, resources().lightningSprites[0]);
        EXPECT_EQ(p->blendMode, BLEND_MODE_ADDITIVE);
        EXPECT_EQ(p->layer, 25);
        EXPECT_EQ(p->flags & PARTICLE_FLICKER, (uint32_t)PARTICLE_FLICKER);
        EXPECT_FLOAT_EQ(p->ageRate, 2.0f);
    }
    EXPECT_FALSE(spark->getParticles()->isWorldSpace());
    // The draws per spark: rotation, then y, then x.
    seedRandom(11);
    const float rotation = 6.28318530718f * (float)randomInt() / 32767.0f;
    const float y = 2.4f * randomUnit() - 1.2f;
    EXPECT_FLOAT_EQ(particles[0]->rotation, rotation);
    EXPECT_FLOAT_EQ(particles[0]->position.y, y);

    auto* small = add(new cCriticalSparkSmall(), zVec2f(1.0f, 1.0f));
    const auto single = liveParticles(*small->getParticles()->getSystem());
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0]->position, zVec2f());
    EXPECT_EQ(single[0]->startSize, zVec2f(1.5f, 1.5f));

    // An age rate of 2 gives each spark 0.5 s, or 30 updates. After 29 steps the sparks remain,
    // and 4 more remove both kinds.
    world->step(29);
    EXPECT_EQ(objectsOf<cCriticalSpark>().size(), 1u);
    world->step(4);
    EXPECT_TRUE(objectsOf<cCriticalSpark>().empty());
    EXPECT_TRUE(objectsOf<cCriticalSparkSmall>().empty());
}

} // namespace
