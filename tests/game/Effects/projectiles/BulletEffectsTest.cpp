// What bullets leave: the ricochet spark, the puff and the ground burst.

#include "game/Effects/support/EffectsTestSupport.h"
#include "game/Effects/support/ExplosionKindsSupport.h"

#include "Game/Effects/projectiles/cBulletEffects.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zStretchedSprite.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using effectstest::liveParticles;

constexpr float kBulletEffectsTolerance = 1e-4f;

class BulletEffectsTest : public effectstest::ExplosionLevelFixture {
protected:
    template <typename T>
    T* add(T* effect, const zVec2f& at = zVec2f()) {
        // The position is set before the object joins the layer, because joining runs a catch-up
        // update of 1/60 s whose effect the tests see at once: the spark has already moved 40/60
        // and the puff has aged.
        effect->setPosition(at);
        world->layer().addObject(effect);
        return effect;
    }
};

// Speed 40 along the direction, aimed at 90 degrees, with a spin within plus or minus 5 degrees.
// One update moves 40/60 and keeps four fifths of the speed, 32, turned by the spin. Alpha loses
// 17 per update after the first, so the spark survives 14 updates and is gone after 16.
TEST_F(BulletEffectsTest, ASparkFliesAtFortySlowsByAFifthEachUpdateFadesAndIsGoneAfterFifteen) {
    for (bool thick : {true, false}) {
        freshWorld();
        auto* spark = new cBulletHit(zVec2f(1.0f, 0.0f), thick);
        EXPECT_EQ(spark->getVelocity(), zVec2f(40.0f, 0.0f));
        EXPECT_NEAR(spark->getAngle(), 1.5707963f, kBulletEffectsTolerance);
        EXPECT_LE(std::fabs(spark->getSpin()), 0.08726647f + kBulletEffectsTolerance);
        const float spin = spark->getSpin();
        add(spark);
        EXPECT_NEAR(spark->getPosition().x, 40.0f / 60.0f, kBulletEffectsTolerance);
        zVec2f slowed(32.0f, 0.0f);
        slowed.rotate(spin);
        EXPECT_NEAR(spark->getVelocity().x, slowed.x, kBulletEffectsTolerance);
        EXPECT_NEAR(spark->getVelocity().y, slowed.y, kBulletEffectsTolerance);
        world->step(2);
        const zVec2f* corners = spark->getTrail()->getCorners();
        EXPECT_NEAR((corners[0] - corners[1]).length(), thick ? 0.1f : 0.05f, kBulletEffectsTolerance);
        EXPECT_EQ(spark->getTrail()->getCornerColours()[0].a, 221) << "the third update: 255 less 2 x 17";
        world->step(11);
        EXPECT_EQ(objectsOf<cBulletHit>().size(), 1u);
        world->step(2);
        EXPECT_TRUE(objectsOf<cBulletHit>().empty());
    }
}

// The turn is a fixed 5 degrees per update even for a 0.05 s step, while ageing follows time. 1/60
// s is one fifteenth of the quarter second, so the catch-up leaves alpha at 255 less 17.
TEST_F(BulletEffectsTest, APuffTurnsFiveDegreesPerUpdateWhateverTheStepAndFadesInAQuarterSecond) {
    auto* puff = add(new cBulletPuff());
    EXPECT_TRUE(effectstest::holds(resources().incendiaryCloudSprites, puff->getSprite()->getSprite()));
    EXPECT_EQ(puff->getSprite()->getScale(), zVec2f(0.01f, 0.01f));
    EXPECT_EQ(puff->getSprite()->getSortLayer(), 34);
    const float angle = puff->getAngle();
    zEventUpdate slow = effectstest::stepEvent(0.05f);
    world->layer().update(&slow);
    EXPECT_NEAR(puff->getAngle(), angle + 0.08726647f, kBulletEffectsTolerance);
    EXPECT_EQ(puff->getSprite()->getColour().a, 238) << "aged by the catch-up of 1/60 s";
    world->step(9);
    EXPECT_EQ(objectsOf<cBulletPuff>().size(), 1u) << "aged 0.87";
    world->step(3);
    EXPECT_TRUE(objectsOf<cBulletPuff>().empty());
}

// The direction (3, 4) is normalised to (0.6, 0.8). Ten particles are expected in a fixed order:
// three dust and shadow pairs, two sparks, the hole and the plume.
TEST_F(BulletEffectsTest, TheGroundBurstThrowsDustAlongTheStrikeSparksWithinSevenDegreesAndLeavesAHole) {
    auto* burst = new cBulletHittingGround();
    burst->setDirection(3.0f, 4.0f);
    EXPECT_EQ(burst->getDirection(), zVec2f(0.6f, 0.8f));
    add(burst, zVec2f(5.0f, 5.0f));
    const auto particles = liveParticles(*burst->getParticles()->getSystem());
    ASSERT_EQ(particles.size(), 10u);
    // Even indices are dust, and the next odd index is its shadow.
    for (size_t i = 0; i < 6; i += 2) {
        const zParticle& dust = *particles[i];
        const zParticle& shadow = *particles[i + 1];
        zVec2f along = dust.velocity;
        ASSERT_TRUE(along.normaliseSafe());
        EXPECT_NEAR(along.x, 0.6f, kBulletEffectsTolerance) << "no spread";
        EXPECT_EQ(dust.layer, 20);
        EXPECT_EQ(dust.endColour, zRGBA(128, 70, 27, 0));
        EXPECT_TRUE(effectstest::holds({resources().shellPuffSprites[0], resources().shellPuffSprites[1]}, dust.sprite));
        EXPECT_EQ(shadow.layer, 54);
        EXPECT_EQ(shadow.startColour, zRGBA(0, 0, 0, 64));
        EXPECT_EQ(shadow.drag, 0.0f);
    }
    const float heading = zVec2f(0.6f, 0.8f).angle();
    for (size_t i = 6; i < 8; ++i) {
        const zParticle& spark = *particles[i];
        EXPECT_LE(std::fabs(spark.rotation - heading), 7.0f * 0.017453293f + kBulletEffectsTolerance);
        EXPECT_EQ(spark.blendMode, BLEND_MODE_ADDITIVE);
        EXPECT_TRUE(effectstest::holds(resources().flameSprites, spark.sprite));
    }
    EXPECT_EQ(particles[8]->sprite, resources().bulletHoleSprite);
    // An age rate of 0.2 gives a 5 s life. 290 updates plus the catch-up come to about 4.85 s, and
    // 20 more pass 5 s.
    EXPECT_NEAR(particles[8]->ageRate, 0.2f, kBulletEffectsTolerance);
    EXPECT_EQ(particles[8]->layer, 50);
    EXPECT_EQ(particles[9]->sprite, resources().bulletPlumeSprite);
    EXPECT_NEAR(particles[9]->position.y, -0.375f, 0.01f);
    world->step(290);
    EXPECT_EQ(objectsOf<cBulletHittingGround>().size(), 1u) << "the hole lasts 5 s";
    world->step(20);
    EXPECT_TRUE(objectsOf<cBulletHittingGround>().empty());
}

} // namespace
