// Rockets: the enemy rocket's wobble, veer and trail, the bazooka rocket's
// drifting smoke and trail, the explosion both set off and how they linger
// until their smoke is gone.

#include "game/Effects/support/EffectsTestSupport.h"
#include "game/Effects/support/ShellTestSupport.h"

#include "Game/Effects/explosions/cExplosionShell.h"
#include "Game/Effects/projectiles/cRocketShells.h"
#include "gla/zGlaAnimRenderable.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zStretchedSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using effectstest::liveParticles;
using explosiontest::Target;

using effectstest::kEnemySide;
// Absolute slack for offsets, speeds and trail corner distances, which pick up rounding from
// rotation and physics steps.
constexpr float kRocketTolerance = 1e-4f;

// Adds to the shared shell-level fixture only a filter of particle lists by sort layer.
class RocketTest : public effectstest::ShellLevelFixture {
protected:
    // Returns the particles whose layer equals the given one, in their input order, and an empty
    // list when none match.
    static std::vector<const zParticle*> onLayer(const std::vector<const zParticle*>& all, int32_t layer) {
        std::vector<const zParticle*> found;
        for (const zParticle* p : all)
            if (p->layer == layer)
                found.push_back(p);
        return found;
    }
};

// The rocket is only constructed, not fired, so the sprite, shadow, smoke system, range, wobble
// and body speed must all be set up by the constructor.
TEST_F(RocketTest, AnEnemyRocketShowsItsSpriteItsShadowAndAWorldSpaceSmokeSystem) {
    const float angle = 0.3f;
    cRocketShell rocket(angle, 1);
    const auto& renderables = rocket.getRenderables();
    ASSERT_EQ(renderables.size(), 3u);
    EXPECT_EQ(static_cast<zRenderableSprite*>(renderables[0])->getSprite(), resources().rocketSprite);
    EXPECT_EQ(renderables[0]->getSortLayer(), 35);
    zRenderableSprite* shadow = rocket.getShadow();
    EXPECT_EQ(shadow->getSprite(), resources().rocketSprite);
    EXPECT_EQ(shadow->getSortLayer(), 26);
    EXPECT_EQ(shadow->getColour(), zRGBA(0, 0, 0, 96));
    // The expected shadow offset is the fixed (0.7, 0.7) turned back by the launch angle, so it
    // does not turn with the rocket's heading.
    zVec2f offset(0.7f, 0.7f);
    offset.rotate(-angle);
    EXPECT_NEAR(shadow->getOffset().x, offset.x, kRocketTolerance);
    EXPECT_NEAR(shadow->getOffset().y, offset.y, kRocketTolerance);
    EXPECT_TRUE(rocket.getSmoke()->isWorldSpace());
    EXPECT_EQ(rocket.getSmoke()->getSystem()->getCapacity(), 64);
    // 625 is 25 squared: the squared path length after which an unstruck rocket explodes, the same
    // 25 units checked in the next test.
    EXPECT_FLOAT_EQ(rocket.maxRangeSq, 625.0f);
    // Wobble rate and phase are drawn within ranges, so only the bounds are checked; the phase
    // range ends at 2π.
    EXPECT_TRUE(rocket.getWobbleRate() >= 1.5f && rocket.getWobbleRate() <= 2.5f);
    EXPECT_TRUE(rocket.getWobblePhase() >= 0.0f && rocket.getWobblePhase() <= 6.2831855f);
    EXPECT_NEAR(rocket.getBody()->getLinearVelocity().length(), 11.0f, kRocketTolerance);
}

TEST_F(RocketTest, ARocketWithoutContactVeersOnceAndExplodesAfterTwentyFiveUnitsOfPath) {
    // On desktop the rocket emits smoke on every update, so smoke is surely live when it finishes.
    display.isDesktop = true;
    auto* rocket = fire(new cRocketShell(0.0f, 2), kEnemySide, zVec2f());
    float veer = 0.0f;
    zVec2f last;
    // 400 steps at 60 per second is about 6.7 seconds, far beyond the roughly 2.3 seconds that 25
    // units take at 11 units per second.
    for (int i = 0; i < 400 && !rocket->finished; ++i) {
        last = rocket->getPosition();
        world->step();
        // Veer stays zero until it is chosen; the first nonzero value is kept, and every later
        // step must show that same value.
        if (rocket->getVeer() != 0.0f) {
            if (veer == 0.0f) {
                veer = rocket->getVeer();
                // A ratio above 0.6 means more than about 19.4 units of path (25 times the square
                // root of 0.6) before the veer appears.
                EXPECT_GT(rocket->getTravelled() * rocket->getTravelled() / 625.0f, 0.6f) << "only in the late phase";
            }
            EXPECT_EQ(rocket->getVeer(), veer) << "chosen once";
        }
    }
    ASSERT_TRUE(rocket->finished);
    // The veer lies between 0.5 and 5 degrees in radians, at 0.017453293 per degree, with either
    // sign.
    EXPECT_TRUE(std::fabs(veer) >= 0.5f * 0.017453293f - 1e-6f && std::fabs(veer) <= 5.0f * 0.017453293f + 1e-6f);
    EXPECT_GT(rocket->getTravelled(), 25.0f);
    // The path is longer than 25 units while the straight distance from the origin is shorter,
    // which can only hold on a bent path.
    EXPECT_LT(rocket->getPosition().length(), 25.0f) << "its path curves";
    auto blasts = objectsOf<cExplosionShell>();
    ASSERT_EQ(blasts.size(), 1u);
    // An explosion set off by range alone names no struck object.
    EXPECT_EQ(blasts[0]->struckObject.get(), nullptr);
    EXPECT_FLOAT_EQ(blasts[0]->damage, 40.0f);
    EXPECT_FLOAT_EQ(blasts[0]->getAnimation()->getScale().x, 1.0f) << "size 2";

    // Hidden but for its smoke, its body stopped, deleted once the smoke is gone.
    for (zRenderable2* renderable : rocket->getRenderables())
        EXPECT_EQ(renderable->isVisible(), renderable == rocket->getSmoke());
    // The body is stopped, so the position must stay put, and the rocket object survives while its
    // smoke is live; 40 steps in all are enough for the smoke to die out and the rocket to be
    // removed.
    const zVec2f stoppedAt = rocket->getPosition();
    ASSERT_GT(rocket->getSmoke()->getSystem()->getLiveCount(), 0);
    world->step(10);
    EXPECT_EQ(rocket->getPosition(), stoppedAt);
    EXPECT_EQ(objectsOf<cRocketShell>().size(), 1u);
    world->step(30);
    EXPECT_TRUE(objectsOf<cRocketShell>().empty());
}

// Both boxes belong to one body, so two contact begins arrive with no world step between them,
// just as two touching fixtures would send them.
TEST_F(RocketTest, TwoContactsInOneStepMakeOneExplosion) {
    Target* vehicle = world->addTarget(cVorlashObject::TEAM_PLAYER, zVec2f(0.0f, -5.0f),
                                       {new zCollisionBox2(zVec2f(1, 1)), new zCollisionBox2(zVec2f(1, 1))});
    auto* rocket = fire(new cRocketShell(0.0f, 0), kEnemySide, zVec2f(0.0f, -3.0f));
    for (zCollisionFixture2* shape : vehicle->getBody()->getShapes()) {
        zEventContact2 touch = contact(rocket, vehicle, zVec2f(0.0f, -4.0f), zVec2f(0, -1), zVec2f(0, 10));
        // Only the struck shape differs between the two contacts.
        touch.otherShape = shape;
        rocket->sendEvent(&touch);
    }
    // The second contact finds the rocket already finished, so there is one explosion and one hit.
    EXPECT_EQ(objectsOf<cExplosionShell>().size(), 1u);
    EXPECT_EQ(vehicle->hits.size(), 1u);
    EXPECT_TRUE(rocket->finished);
    EXPECT_FALSE(rocket->isDeleted()) << "it lingers while its smoke fades";
}

// Each case uses a fresh world so that the update count and the smoke system both start anew.
TEST_F(RocketTest, RocketsTrailSmokeShadowAndFlameOnEveryDesktopUpdateElseOnEvenOnes) {
    struct Case {
        bool desktop, reduced;
    } cases[] = {{true, false}, {false, false}, {false, true}};
    for (const Case& c : cases) {
        display.isDesktop = c.desktop;
        display.lowEnd = c.reduced;
        freshWorld();
        auto* rocket = fire(new cRocketShell(0.0f, 0), kEnemySide, zVec2f());
        zParticleSystem& smoke = *rocket->getSmoke()->getSystem();
        for (int i = 0; i < 8; ++i) {
            // The count is read before the step runs, and away from desktop smoke is made only
            // when this count is even.
            const uint32_t frame = world->layer().getUpdateCount();
            const int32_t before = smoke.getLiveCount();
            world->step();
            const int32_t made = smoke.getLiveCount() - before;
            // A full emission is three particles, puff, shadow and flame; low-end display makes
            // two.
            const int32_t each = c.reduced ? 2 : 3;
            // For example, away from desktop a step at frame 0 adds 3, or 2 on low-end, and a step
            // at frame 1 adds none.
            EXPECT_EQ(made, c.desktop || frame % 2 == 0 ? each : 0) << c.desktop << c.reduced << " " << i;
        }
    }
    display.isDesktop = true;
    display.lowEnd = false;
    freshWorld();
    // No step runs here: the first emission happens when the rocket is fired and joins the layer.
    auto* rocket = fire(new cRocketShell(0.0f, 0), kEnemySide, zVec2f(1.0f, 2.0f));
    const auto particles = liveParticles(*rocket->getSmoke()->getSystem());
    ASSERT_EQ(particles.size(), 3u) << "as it joins the layer";
    // Particles come out in emission order: puff, shadow, flame.
    const zParticle& puff = *particles[0];
    EXPECT_TRUE(effectstest::holds(resources().smokeSprites, puff.sprite));
    EXPECT_EQ(puff.startColour, zRGBA(210, 210, 210, 192));
    // The end red is picked between 189 and 210, and alpha 0 makes the puff fade out.
    EXPECT_TRUE(puff.endColour.r >= 189 && puff.endColour.r <= 210 && puff.endColour.a == 0);
    EXPECT_EQ(puff.startSize, zVec2f(0.3f, 0.8f));
    EXPECT_EQ(puff.layer, 25);
    EXPECT_NEAR(puff.ageRate, 2.0f, kRocketTolerance);
    EXPECT_NEAR(puff.velocity.y, 0.5f, 0.05f) << "blown backwards";
    const zParticle& shadow = *particles[1];
    EXPECT_EQ(shadow.layer, 26);
    EXPECT_EQ(shadow.startColour, zRGBA(0, 0, 0, 96));
    // The shadow puff sits 0.7 units to the side of its puff, the same offset the sprite shadow
    // uses.
    EXPECT_NEAR(shadow.position.x - puff.position.x, 0.7f, 0.02f);
    const zParticle& flame = *particles[2];
    // Layers: flame 24, puff 25, shadow 26.
    EXPECT_EQ(flame.layer, 24);
    EXPECT_EQ(flame.blendMode, BLEND_MODE_ADDITIVE);
    EXPECT_EQ(flame.endSize, zVec2f(0.0f, 0.9f));
    EXPECT_TRUE(effectstest::holds(resources().flameTrailSprites, flame.sprite));
}

// Levels 0 to 2 widen the trail and make its head more opaque; level 3 reuses level 2's values.
TEST_F(RocketTest, TheBazookaRocketsTrailByLevelAndLevelThreeKeepsTheLevelTwoTrail) {
    struct Case {
        int32_t level;
        float width;
        uint8_t head;
    } cases[] = {{0, 0.2f, 128}, {1, 0.3f, 200}, {2, 0.4f, 255}, {3, 0.4f, 255}};
    for (const Case& c : cases) {
        // The rocket is inspected before firing; fire then takes it into the world.
        auto* rocket = new cBazookaShell(0.0f, c.level);
        zTracerSprite* trail = rocket->getTrail();
        ASSERT_NE(trail, nullptr) << c.level;
        EXPECT_EQ(trail->getTexture(), resources().fireTrailSprites[0]->getTexture());
        EXPECT_EQ(trail->getCornerColours()[0], zRGBA(255, 255, 255, c.head)) << c.level;
        EXPECT_EQ(trail->getSortLayer(), 36);
        EXPECT_EQ(static_cast<zRenderableSprite*>(rocket->getRenderables()[0])->getSprite(),
                  resources().shellSprites[(size_t)c.level]);
        EXPECT_EQ(rocket->getRenderables()[1]->getColour(), zRGBA(0, 0, 0, 128));
        EXPECT_EQ(rocket->getRenderables()[1]->getSortLayer(), 25);
        // There is no fresh world between cases, so each rocket starts 10 units along x from the
        // one before.
        fire(rocket, kEnemySide, zVec2f(10.0f * (float)c.level, 0.0f));
        // 40 steps let the trail stretch to its full length.
        world->step(40);
        const zVec2f* corners = trail->getCorners();
        EXPECT_NEAR((corners[0] - corners[1]).length(), c.width, kRocketTolerance) << c.level;
        // Distance between the midpoints of the head edge (corners 0, 1) and the tail edge
        // (corners 2, 3): 0.5, 1.0, then 2.0 for levels 2 and 3.
        const float length = ((corners[0] + corners[1]) * 0.5f - (corners[2] + corners[3]) * 0.5f).length();
        EXPECT_NEAR(length, c.level == 0 ? 0.5f : c.level == 1 ? 1.0f : 2.0f, 1e-3f) << c.level;
    }
}

TEST_F(RocketTest, TheBazookaSmokeDriftsSidewaysAndGrowsAndItsExplosionIsSizeOne) {
    display.isDesktop = true;
    // 1.5707963 is π/2.
    auto* rocket = fire(new cBazookaShell(1.5707963f, 1), kEnemySide, zVec2f());
    world->step(5);
    const auto particles = liveParticles(*rocket->getSmoke()->getSystem());
    // Firing emits once, then each of the 5 steps emits once, and each emission is a puff plus its
    // shadow: 6 × 2 = 12.
    ASSERT_EQ(particles.size(), 12u) << "a puff and its shadow per update";
    // Even indices hold puffs and the next odd index holds that puff's shadow.
    for (size_t i = 0; i < particles.size(); i += 2) {
        const zParticle& puff = *particles[i];
        // Drift speed is at most 1.5 either way along y, with nothing along x.
        EXPECT_LE(std::fabs(puff.velocity.y), 1.5f + kRocketTolerance) << "sideways to its flight";
        EXPECT_NEAR(puff.velocity.x, 0.0f, kRocketTolerance);
        EXPECT_EQ(puff.startSize, zVec2f(1.4f, 0.8f));
        EXPECT_EQ(puff.endSize, zVec2f(3.0f, 3.0f));
        EXPECT_EQ(puff.startColour, zRGBA(196, 196, 196, 192));
        EXPECT_EQ(particles[i + 1]->startColour, zRGBA(0, 0, 0, 128));
        EXPECT_EQ(particles[i + 1]->layer, 26);
    }
    sounds.played.clear();
    // A contact with no other object, normal (1, 0) and relative velocity (-12, 0).
    zEventContact2 touch = contact(rocket, nullptr, rocket->getPosition(), zVec2f(1, 0), zVec2f(-12, 0));
    rocket->sendEvent(&touch);
    auto blasts = objectsOf<cExplosionShell>();
    ASSERT_EQ(blasts.size(), 1u);
    // Scale 0.5, where the enemy rocket of size 2 had 1.0.
    EXPECT_FLOAT_EQ(blasts[0]->getAnimation()->getScale().x, 0.5f);
    EXPECT_FLOAT_EQ(blasts[0]->damage, 30.0f);
    EXPECT_FLOAT_EQ(blasts[0]->outerRadius, 1.5f);
    ASSERT_EQ(sounds.played.size(), 1u);
    EXPECT_TRUE(setOf(resources().bazookaExplosionSounds).holds(sounds.played[0].sound));
    EXPECT_TRUE(rocket->finished);
    // The trail hides at once while the smoke stays visible, and 60 steps later the rocket has
    // been removed.
    EXPECT_FALSE(rocket->getTrail()->isVisible());
    EXPECT_TRUE(rocket->getSmoke()->isVisible());
    world->step(60);
    EXPECT_TRUE(objectsOf<cBazookaShell>().empty());
}

} // namespace
