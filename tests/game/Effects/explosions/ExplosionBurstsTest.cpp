// The particle bursts of explosions: the ground blast and its variants, the
// dust cloud, the spark shower, the fireball and the tracers' flight.

#include "game/Effects/support/ExplosionKindsSupport.h"

#include "Game/Effects/explosions/cExplosionBursts.h"
#include "Game/Effects/explosions/cExplosionTracer.h"
#include "core/math/zRandom.h"
#include "render/zRenderEnums.h"
#include "world2D/zStretchedSprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using effectstest::liveParticles;
using namespace explosionburst;

// One tolerance serves every float comparison in this file, including the slack added to the upper
// limits on spark positions.
constexpr float kExplosionBurstsTolerance = 1e-4f;

// Each axis is checked separately; what and i label which particle failed.
void expectNear(const zVec2f& actual, const zVec2f& expected, const char* what, size_t i) {
    EXPECT_NEAR(actual.x, expected.x, kExplosionBurstsTolerance) << what << " " << i;
    EXPECT_NEAR(actual.y, expected.y, kExplosionBurstsTolerance) << what << " " << i;
}

class ExplosionBurstsTest : public effectstest::ExplosionLevelFixture {};

// The scale is g = 0.7 × size, here 3.5. Particles come in a fixed order: ten puff and shadow
// pairs at 0–19, fifteen sparks at 20–34, the flash at 35 and seven tongues at 36–42. Puff k flies
// at angle θ = k·2π/10 with velocity (sin θ, −cos θ)·g, so puff 0 moves (0, −3.5). Each shadow
// drifts an extra (0.5, 0.5).
TEST_F(ExplosionBurstsTest, AMineGroundBlastIsTenRingPuffsWithShadowsFifteenSparksAFlashAndSevenTongues) {
    zParticleSystem system(64);
    groundBlast(system, GroundBlast::MINE, 5.0f);
    const auto particles = liveParticles(system);
    ASSERT_EQ(particles.size(), 43u);
    const float g = 3.5f;
    for (size_t k = 0; k < 10; ++k) {
        const zParticle& puff = *particles[2 * k];
        const zParticle& shadow = *particles[2 * k + 1];
        const float theta = (float)k * 6.28318530718f / 10.0f;
        const zVec2f out(std::sin(theta) * g, -std::cos(theta) * g);
        expectNear(puff.velocity, out, "ring velocity", k);
        EXPECT_EQ(puff.sprite, resources().incendiaryCurve2Sprites[0]) << k;
        EXPECT_FLOAT_EQ(puff.rotation, theta) << k;
        expectNear(puff.startSize, zVec2f(1.5f * g, 0.75f * g), "ring size", k);
        EXPECT_EQ(puff.startColour, zRGBA(255, 255, 255, 128)) << k;
        EXPECT_EQ(puff.layer, 20) << k;
        expectNear(shadow.velocity, out + zVec2f(0.5f, 0.5f), "shadow velocity", k);
        EXPECT_EQ(shadow.startColour, zRGBA(0, 0, 0, 128)) << k;
        EXPECT_EQ(shadow.endColour, zRGBA(0, 0, 0, 0)) << k;
        EXPECT_EQ(shadow.layer, 54) << k;
        EXPECT_EQ(shadow.blendMode, BLEND_MODE_ALPHA) << k;
    }
    expectNear(particles[0]->velocity, zVec2f(0.0f, -g), "the first ring puff flies up", 0);
    // Each spark is delayed by its own index, so sparks start one after another, and they stay
    // within 0.3 g of the centre.
    for (size_t j = 0; j < 15; ++j) {
        const zParticle& spark = *particles[20 + j];
        EXPECT_EQ(spark.delay, (int32_t)j);
        EXPECT_EQ(spark.layer, 19);
        EXPECT_EQ(spark.blendMode, BLEND_MODE_ADDITIVE);
        EXPECT_TRUE(effectstest::holds(resources().flameTrailSprites, spark.sprite));
        expectNear(spark.sizeVelocity, zVec2f(4.0f * g, 4.0f * g), "spark growth", j);
        EXPECT_LE(std::fabs(spark.position.x), 0.3f * g + kExplosionBurstsTolerance);
        EXPECT_LE(std::fabs(spark.position.y), 0.3f * g + kExplosionBurstsTolerance);
        EXPECT_NEAR(spark.ageRate, 2.0f, kExplosionBurstsTolerance);
    }
    const zParticle& flash = *particles[35];
    expectNear(flash.startSize, zVec2f(3.0f * g, 3.0f * g), "flash", 0);
    EXPECT_EQ(flash.startColour, zRGBA(255, 64, 0, 255));
    EXPECT_EQ(flash.layer, 57);
    for (size_t i = 36; i < 43; ++i) {
        expectNear(particles[i]->startSize, zVec2f(0.2f * g, 2.0f * g), "tongue start", i);
        expectNear(particles[i]->endSize, zVec2f(0.2f * g, 8.0f * g), "tongue end", i);
        // An age rate of 1/0.3 gives each tongue a lifetime of 0.3.
        EXPECT_NEAR(particles[i]->ageRate, 1.0f / 0.3f, kExplosionBurstsTolerance);
    }
}

// Sizes and speeds in the table are multiples of g = 0.7 × 2 = 1.4. For example, the player bomb's
// ring rises at 0.9 × 1.4 = 1.26 and grows from (0.42, 0.105) to (1.68, 0.42).
TEST_F(ExplosionBurstsTest, TheGroundBlastVariantsDifferByTheirTable) {
    struct Case {
        GroundBlast variant;
        bool dustRing;
        int32_t ringBlend, ringLayer, shadowLayer, sparkLayer, flameLayer;
        uint8_t shadowAlpha;
        zRGBA ringColour;
        zVec2f ringStart, ringEnd; // in g
        float speed, flash;        // in g
    } cases[] = {
        {GroundBlast::MINE, false, 1, 20, 54, 19, 57, 128, zRGBA(255, 255, 255, 128), {1.5f, 0.75f}, {1.5f, 0.75f}, 1.0f, 3.0f},
        {GroundBlast::PLANE_BOMB, false, 1, 20, 54, 19, 57, 64, zRGBA(255, 255, 255, 64), {1.5f, 0.75f}, {1.5f, 0.75f}, 1.0f, 3.0f},
        {GroundBlast::ARTILLERY, true, 1, 20, 54, 19, 57, 128, zRGBA(255, 255, 255, 128), {0, 0}, {1.5f, 0.75f}, 1.0f, 2.5f},
        {GroundBlast::PLAYER_BOMB, false, 2, 10, 11, 9, 10, 128, zRGBA(255, 0, 0, 128), {0.3f, 0.075f}, {1.2f, 0.3f}, 0.9f, 3.0f},
    };
    const float g = 0.7f * 2.0f;
    for (const Case& c : cases) {
        zParticleSystem system(64);
        groundBlast(system, c.variant, 2.0f);
        const auto particles = liveParticles(system);
        ASSERT_EQ(particles.size(), 43u);
        const zParticle& ring = *particles[0];
        const size_t variant = (size_t)c.variant;
        EXPECT_EQ(ring.sprite, c.dustRing ? resources().dustCloudSprite : resources().incendiaryCurve2Sprites[0]);
        EXPECT_EQ(ring.blendMode, c.ringBlend) << variant;
        EXPECT_EQ(ring.layer, c.ringLayer) << variant;
        EXPECT_EQ(ring.startColour, c.ringColour) << variant;
        expectNear(ring.startSize, c.ringStart * g, "ring start", variant);
        expectNear(ring.endSize, c.ringEnd * g, "ring end", variant);
        expectNear(ring.velocity, zVec2f(0.0f, -c.speed * g), "ring speed", variant);
        EXPECT_EQ(particles[1]->layer, c.shadowLayer) << variant;
        EXPECT_EQ(particles[1]->startColour.a, c.shadowAlpha) << variant;
        EXPECT_EQ(particles[20]->layer, c.sparkLayer) << variant;
        EXPECT_EQ(particles[35]->layer, c.flameLayer) << variant;
        EXPECT_NEAR(particles[35]->startSize.x, c.flash * g, kExplosionBurstsTolerance) << variant;
    }
}

// Each puff takes two particles, the puff and its shadow on layer 21. Reduced mode halves the
// count (21 becomes 10) but never drops below one puff. In the 3 × 3 case the 64-particle system
// runs out after 32 pairs.
TEST_F(ExplosionBurstsTest, DustCloudsSpawnAPuffPerPointOneFiveSquareUnitsHalvedWhenReducedWithinTheSystem) {
    struct Case {
        zVec2f spread;
        bool reduced;
        size_t puffs;
    } cases[] = {
        {{2.0f, 1.6f}, false, 21}, {{2.0f, 1.6f}, true, 10}, {{0.2f, 0.2f}, false, 1},
        {{0.2f, 0.2f}, true, 1},   {{3.0f, 3.0f}, false, 32}, // 40 asked: the 64 particles fill at the 32nd pair
    };
    for (const Case& c : cases) {
        display.lowEnd = c.reduced;
        zParticleSystem system(64);
        dustCloud(system, c.spread);
        const auto particles = liveParticles(system);
        ASSERT_EQ(particles.size(), 2 * c.puffs) << c.spread.x << " " << c.reduced;
        for (size_t i = 0; i < particles.size(); i += 2) {
            const zParticle& puff = *particles[i];
            EXPECT_LE(std::fabs(puff.position.x), c.spread.x);
            EXPECT_LE(std::fabs(puff.position.y), c.spread.y);
            // Puffs drift outward at a quarter of their offset from the centre.
            expectNear(puff.velocity, puff.position * 0.25f, "puff drift", i);
            EXPECT_EQ(puff.layer, 20);
            EXPECT_EQ(particles[i + 1]->layer, 21);
            EXPECT_EQ(particles[i + 1]->startColour, zRGBA(0, 0, 0, 128));
        }
    }
}

// The count is 15 × size, capped at 15 and halved with truncation in reduced mode. So 0.2 gives 3,
// or 1 when reduced; 2.0 gives 15, or 7 when reduced; and 0.05 gives 0.75, which truncates to
// none.
TEST_F(ExplosionBurstsTest, SparkShowersGrowFifteenPerUnitOfSizeAtMostFifteenAndStartOneAfterAnother) {
    struct Case {
        float size;
        bool reduced;
        size_t sparks;
    } cases[] = {{0.2f, false, 3}, {0.2f, true, 1}, {2.0f, false, 15}, {2.0f, true, 7}, {0.05f, false, 0}};
    for (const Case& c : cases) {
        display.lowEnd = c.reduced;
        zParticleSystem system(64);
        sparkShower(system, c.size);
        const auto particles = liveParticles(system);
        ASSERT_EQ(particles.size(), c.sparks) << c.size << " " << c.reduced;
        for (size_t i = 0; i < particles.size(); ++i) {
            EXPECT_EQ(particles[i]->delay, (int32_t)i);
            EXPECT_NEAR(particles[i]->sizeVelocity.x, 15.0f * c.size, kExplosionBurstsTolerance);
            EXPECT_LE(std::fabs(particles[i]->position.x), 1.5f * c.size + kExplosionBurstsTolerance);
        }
    }
}

// An age rate of 1.25 is a lifetime of 0.8 s, which is 48 frames at 60 per second. A strip that is
// empty or has only null cells adds no particle. 120 updates of 1/60 s run 2 s, past the 0.8 s
// lifetime.
TEST_F(ExplosionBurstsTest, AFireballPlaysItsStripOnceAtSixtyFramesAndAStripWithoutFramesMakesNone) {
    zParticleSystem system(4);
    fireball(system, fireballStrip(1), 7.0f);
    auto particles = liveParticles(system);
    ASSERT_EQ(particles.size(), 1u);
    EXPECT_EQ(particles[0]->frames, &resources().bigExplosionSprites[1]);
    EXPECT_NEAR(particles[0]->ageRate, 1.25f, kExplosionBurstsTolerance) << "48 frames in 0.8 s";
    EXPECT_EQ(particles[0]->startSize, zVec2f(7.0f, 7.0f));
    EXPECT_EQ(particles[0]->endColour, zRGBA(255, 255, 255, 255));
    EXPECT_EQ(particles[0]->layer, 26);

    const cSpriteList empty;
    const cSpriteList missingCells(48, nullptr);
    fireball(system, empty, 7.0f);
    fireball(system, missingCells, 7.0f);
    EXPECT_EQ(liveParticles(system).size(), 1u);
    for (int i = 0; i < 120; ++i)
        system.update(1.0f / 60.0f);
    EXPECT_EQ(system.getLiveCount(), 0);
}

// The twelve streaks are evenly spaced, so streak 3 is a quarter turn and flies at (8, 0). Debris
// is thrown at 13 times its offset, which lies within √2, the length of the (1, 1) spread. A
// single draw sets both values: lifetime = vertical velocity − 3.5, so a speed of at least 4 means
// a lifetime of at least 0.5.
TEST_F(ExplosionBurstsTest, RingStreaksFlyOutEvenlyAtEightAndDebrisScattersWithHeight) {
    zParticleSystem streaks(64);
    ringStreaks(streaks);
    const auto lines = liveParticles(streaks);
    ASSERT_EQ(lines.size(), 12u);
    expectNear(lines[3]->velocity, zVec2f(8.0f, 0.0f), "a quarter turn flies right", 3);
    EXPECT_EQ(lines[3]->layer, 27);

    for (bool reduced : {false, true}) {
        display.lowEnd = reduced;
        zParticleSystem debris(64);
        debrisScatter(debris, resources().hayParticleSprites, zVec2f(1.0f, 1.0f), true);
        const auto pieces = liveParticles(debris);
        ASSERT_EQ(pieces.size(), reduced ? 24u : 54u);
        EXPECT_TRUE(debris.isHeightOn());
        for (const zParticle* piece : pieces) {
            EXPECT_LE(piece->position.length(), std::sqrt(2.0f) + kExplosionBurstsTolerance);
            expectNear(piece->velocity, piece->position * 13.0f, "thrown out", 0);
            EXPECT_GE(piece->verticalVelocity, 4.0f);
            EXPECT_NEAR(1.0f / piece->ageRate, piece->verticalVelocity - 3.5f, kExplosionBurstsTolerance)
                << "the same draw sets the lifetime and the upward speed";
            EXPECT_EQ(piece->kind, PARTICLE_SPRITE);
        }
    }
}

// A fixed seed makes the random spin repeatable. The tracer starts at 30 along its direction, and
// an angle of π/2 faces +x.
TEST_F(ExplosionBurstsTest, ATracerFliesAtThirtySlowsCurlsAndFadesOutInAThirdOfASecond) {
    seedRandom(7);
    auto* tracer = new cExplosionTracer(zVec2f(1.0f, 0.0f));
    EXPECT_EQ(tracer->getVelocity(), zVec2f(30.0f, 0.0f));
    EXPECT_NEAR(tracer->getAngle(), 1.5707963f, kExplosionBurstsTolerance) << "faces its flight";
    EXPECT_LE(std::fabs(tracer->getSpin()), cExplosionTracer::MAX_SPIN);
    EXPECT_EQ(tracer->getTrail()->getTexture(), resources().fireTrailSprites[0]->getTexture());
    const float spin = tracer->getSpin();
    // The layer has run: the tracer catches up on its last step as it joins.
    world->layer().addObject(tracer);
    EXPECT_NEAR(tracer->getPosition().x, 0.5f, kExplosionBurstsTolerance);
    zVec2f slowed(27.0f, 0.0f);
    slowed.rotate(spin);
    expectNear(tracer->getVelocity(), slowed, "slowed and turned", 0);
    EXPECT_EQ(tracer->getTrail()->getCornerColours()[0].a, 255);
    world->step();
    // The trail fades by 5% per step: 255 × 0.95 = 242.25, stored as 242.
    EXPECT_EQ(tracer->getTrail()->getCornerColours()[0].a, 242) << "255 x (1 - 0.05)";
    // After 1 + 1 + 17 steps the tracer is still alive. Two more make 21 steps, about a third of a
    // second at 1/60, and it is gone.
    world->step(17);
    ASSERT_EQ(objectsOf<cExplosionTracer>().size(), 1u);
    world->step(2);
    EXPECT_TRUE(objectsOf<cExplosionTracer>().empty());
}

} // namespace
