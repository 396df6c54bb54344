// The rocket tube's back-blast and the player's boosted-shot flares.

#include "game/Effects/support/ExplosionKindsSupport.h"

#include "Game/Effects/projectiles/cMuzzleFlares.h"
#include "render/zRenderEnums.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using effectstest::liveParticles;

// A turn away from the axes, so a wrong sign or a swapped component shows up in the direction
// checks.
constexpr float kAngle = 0.4f;

// Returns a copy of v rotated by the angle and leaves the argument untouched.
zVec2f turned(zVec2f v, float angle) {
    v.rotate(angle);
    return v;
}

// Checks the speed to within 0.3 and the unit direction to within 1e-4. A zero velocity cannot be
// normalised, so that case fails the assertion.
void expectAlong(const zVec2f& velocity, const zVec2f& direction, float speed, const char* what) {
    EXPECT_NEAR(velocity.length(), speed, 0.3f) << what;
    zVec2f unit = velocity;
    ASSERT_TRUE(unit.normaliseSafe()) << what;
    EXPECT_NEAR(unit.x, direction.x, 1e-4f) << what;
    EXPECT_NEAR(unit.y, direction.y, 1e-4f) << what;
}

class MuzzleFlaresTest : public effectstest::ExplosionLevelFixture {
protected:
    template <typename T>
    T* add(T* effect) {
        world->layer().addObject(effect);
        return effect;
    }
    // Counts the live particles drawn on one sort layer; the tests use layers to tell the particle
    // kinds apart.
    static size_t countOn(const zParticleSystem& system, int32_t layer) {
        size_t count = 0;
        for (const zParticle* p : liveParticles(system))
            count += p->layer == layer ? 1 : 0;
        return count;
    }
};

TEST_F(MuzzleFlaresTest, APlumeBlastsFlamesBackwardsForFiveUpdatesThenSmokesOnEvenFramesAndGoes) {
    auto* plume = new cRocketPlume(zVec2f(3.0f, 4.0f), kAngle);
    EXPECT_TRUE(plume->getParticles()->isWorldSpace());
    EXPECT_EQ(plume->getParticles()->getSortLayer(), 26);
    EXPECT_EQ(plume->getParticles()->getSystem()->getCapacity(), 64);
    // The frame count is read before the plume joins the layer, because its parity decides whether
    // the first update also lays a smoke puff and its shadow.
    const uint32_t firstFrame = world->layer().getUpdateCount();
    add(plume);
    zParticleSystem& system = *plume->getParticles()->getSystem();
    const auto first = liveParticles(system);
    const bool evenStart = firstFrame % 2 == 0;
    ASSERT_EQ(first.size(), evenStart ? 4u : 2u) << "a flame and a glow, and on an even frame a puff and its shadow";
    // Backwards is +y turned by the plume's angle, the opposite of the flares' forward (0, -1).
    const zVec2f back = turned(zVec2f(0.0f, 1.0f), kAngle);
    expectAlong(first[0]->velocity, back, 15.0f, "flame");
    EXPECT_EQ(first[0]->layer, 25);
    EXPECT_EQ(first[0]->blendMode, BLEND_MODE_ADDITIVE);
    EXPECT_EQ(first[0]->sizeKeys.size(), 6u);
    EXPECT_EQ(first[1]->sprite, resources().whiteDiscSprite);
    EXPECT_EQ(first[1]->startColour, zRGBA(255, 96, 0, 128));
    EXPECT_EQ(first[1]->layer, 24);
    EXPECT_EQ(first[1]->blendMode, BLEND_MODE_ALPHA);
    expectAlong(first[1]->velocity, back, 15.0f, "glow");

    // Four more flame updates; the fifth update ends the flame time.
    world->step(3);
    EXPECT_GT(plume->getFlameTimeLeft(), 0.0f);
    world->step();
    EXPECT_LE(plume->getFlameTimeLeft(), 0.0f);
    world->step(8);
    EXPECT_LE(plume->getSmokeTimeLeft(), 0.0f);
    // Over 12 updates smoke comes only on even frames, so about six puffs appear on layer 27, each
    // with a shadow on layer 26.
    const size_t puffs = countOn(system, 27);
    EXPECT_TRUE(puffs >= 5 && puffs <= 7) << "about six: " << puffs;
    EXPECT_EQ(countOn(system, 26), puffs) << "each puff over its shadow";
    EXPECT_EQ(countOn(system, 25), 0u) << "the flames are out";
    for (const zParticle* p : liveParticles(system)) {
        // Shadows on layer 26 are translucent black. Puffs are bright, with alpha equal to red,
        // and grow to size 2.
        if (p->layer == 26) {
            EXPECT_EQ(p->startColour, zRGBA(0, 0, 0, 64));
        } else {
            EXPECT_GE(p->startColour.r, 180);
            EXPECT_EQ(p->startColour.r, p->startColour.a);
            EXPECT_EQ(p->endSize, zVec2f(2.0f, 2.0f));
        }
    }
    // The smoke lives 0.8 s, which is 48 updates, so the plume is still there 40 updates later and
    // gone by 60.
    world->step(40);
    EXPECT_EQ(objectsOf<cRocketPlume>().size(), 1u) << "its smoke lives 0.8 s";
    world->step(20);
    EXPECT_TRUE(objectsOf<cRocketPlume>().empty());
}

TEST_F(MuzzleFlaresTest, APlumeAddedOnAnOddFrameSmokesFromTheNextUpdate) {
    // If the count is even, one step makes it odd before the plume joins.
    if (world->layer().getUpdateCount() % 2 == 0)
        world->step();
    auto* plume = add(new cRocketPlume(zVec2f(), 0.0f));
    // Joining on an odd frame gives neither puffs nor shadows.
    EXPECT_EQ(countOn(*plume->getParticles()->getSystem(), 27) + countOn(*plume->getParticles()->getSystem(), 26), 0u);
    world->step();
    EXPECT_EQ(countOn(*plume->getParticles()->getSystem(), 27), 0u) << "the same frame count once more";
    world->step();
    // The first even frame after that lays exactly one puff.
    EXPECT_EQ(countOn(*plume->getParticles()->getSystem(), 27), 1u);
}

TEST_F(MuzzleFlaresTest, FlaresThrowOneGoldenTongueForwardAndGoWithIt) {
    struct Case {
        bool cannon;
        float lifetime;
        zRGBA endColour;
        zVec2f firstSize;
        int alive, gone;
    } cases[] = {
        {true, 0.3f, zRGBA(176, 23, 31, 255), zVec2f(1.9f, 1.6f), 16, 22},
        {false, 0.15f, zRGBA(176, 23, 31, 0), zVec2f(1.2f, 1.6f), 7, 12},
    };
    for (const Case& c : cases) {
        freshWorld();
        // Both flares are handled through the shared cMuzzleEffect base, so one case list covers
        // the cannon and the flamer.
        cMuzzleEffect* flare = c.cannon ? static_cast<cMuzzleEffect*>(new cTankPowerCannonFlare(zVec2f(1, 2), kAngle))
                                        : static_cast<cMuzzleEffect*>(new cTankPowerFlamerFlare(zVec2f(1, 2), kAngle));
        // Particles are only emitted once the flare joins a layer; construction alone emits none.
        EXPECT_EQ(flare->getParticles()->getSystem()->getLiveCount(), 0) << "nothing before it joins a layer";
        EXPECT_EQ(flare->getPosition(), zVec2f(1, 2));
        EXPECT_FLOAT_EQ(flare->getAngle(), kAngle);
        add(flare);
        const auto particles = liveParticles(*flare->getParticles()->getSystem());
        ASSERT_EQ(particles.size(), 1u);
        const zParticle& tongue = *particles[0];
        // The age rate is the inverse of the lifetime: 1/0.3 ≈ 3.33 per second for the cannon and
        // 1/0.15 ≈ 6.67 for the flamer.
        EXPECT_NEAR(tongue.ageRate, 1.0f / c.lifetime, 1e-3f);
        EXPECT_EQ(tongue.startColour, zRGBA(255, 215, 0, 255));
        EXPECT_EQ(tongue.endColour, c.endColour);
        ASSERT_EQ(tongue.sizeKeys.size(), 6u);
        EXPECT_EQ(tongue.sizeKeys[0], c.firstSize);
        EXPECT_EQ(tongue.sizeKeys[5], zVec2f(0.0f, 1.8f));
        EXPECT_FLOAT_EQ(tongue.rotation, kAngle);
        EXPECT_EQ(tongue.layer, 25);
        EXPECT_EQ(tongue.blendMode, BLEND_MODE_ADDITIVE);
        // The tongue moves forward, which is (0, -1) turned by the angle, at 9 units per second.
        expectAlong(tongue.velocity, turned(zVec2f(0.0f, -1.0f), kAngle), 9.0f, "forward");
        auto flares = [this] {
            return objectsOf<cTankPowerCannonFlare>().size() + objectsOf<cTankPowerFlamerFlare>().size();
        };
        // The cannon's 0.3 s is 18 updates, so it is alive at 16 and gone by 22; the flamer's 0.15
        // s is 9 updates, so it is alive at 7 and gone by 12.
        world->step(c.alive);
        EXPECT_EQ(flares(), 1u) << c.cannon;
        world->step(c.gone - c.alive);
        EXPECT_EQ(flares(), 0u) << c.cannon;
    }
}

} // namespace
