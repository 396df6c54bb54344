/*
 * Exercises a pooled particle system and its per-update simulation. A system hands out particles
 * from fixed storage and links the live ones through next. Each update ages, moves and recolours
 * every live particle and drops those that had already reached age 1. A freed slot is reset to its
 * defaults before it is handed out again. The tests also check the free sampling helpers and
 * copySettings, and that update, clear and respawning allocate nothing. Drift is static state
 * shared by all systems, so the fixture zeroes it around every test.
 */
#include "gfx2d/zParticleSystem.h"

#include "core/math/zRandom.h"
#include "support/AllocationPeak.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A quarter-second step keeps the expected ages exact in float: two updates at ageRate 2 reach
// exactly 1.
constexpr float kParticleSystemStep = 0.25f;

// The drift is shared by every system of the program: each test starts and ends without it.
class ParticleTest : public ::testing::Test {
protected:
    void SetUp() override { zParticleSystem::setDrift(zVec2f()); }
    void TearDown() override { zParticleSystem::setDrift(zVec2f()); }

    // Does not check for nullptr; callers stay within the pool size they created.
    zParticle* spawnStarted(zParticleSystem& system, const zVec2f& position) {
        zParticle* particle = system.spawnParticle();
        particle->position = position;
        particle->start(0);
        return particle;
    }
};

// Walks the next links from getFirst, so the result shows both membership and order of the live
// list.
std::vector<const zParticle*> liveList(const zParticleSystem& system) {
    std::vector<const zParticle*> live;
    for (const zParticle* p = system.getFirst(); p; p = p->next)
        live.push_back(p);
    return live;
}

TEST_F(ParticleTest, APoolGivesNoneWhenFullUntilAParticleDies) {
    zParticleSystem system(2);
    zParticle* first = system.spawnParticle();
    zParticle* second = system.spawnParticle();
    ASSERT_TRUE(first && second);
    // Both slots are in use, so a third spawn gets nullptr rather than growing the pool.
    EXPECT_EQ(system.spawnParticle(), nullptr);
    EXPECT_EQ(liveList(system), (std::vector<const zParticle*>{first, second}));

    first->age = 1.0f; // dies at the next update
    system.update(kParticleSystemStep);
    EXPECT_EQ(liveList(system), (std::vector<const zParticle*>{second}));
    zParticle* third = system.spawnParticle();
    ASSERT_EQ(third, first); // the freed storage comes back
    // The reused particle is appended after second, not put back where it was.
    EXPECT_EQ(liveList(system), (std::vector<const zParticle*>{second, third}));
    EXPECT_EQ(system.getLiveCount(), 2);

    system.clear();
    EXPECT_EQ(system.getFirst(), nullptr);
    EXPECT_EQ(system.getLiveCount(), 0);
    EXPECT_NE(system.spawnParticle(), nullptr);
    // A negative capacity gives a system with no slots at all.
    EXPECT_EQ(zParticleSystem(-3).spawnParticle(), nullptr);
}

TEST_F(ParticleTest, AReusedParticleStartsFromTheDefaults) {
    zParticleSystem system(1);
    zParticle* particle = system.spawnParticle();
    particle->kind = PARTICLE_STREAK;
    particle->ageRate = 4.0f;
    particle->colourKeys = {zRGBA(1, 2, 3, 4)};
    particle->sizeKeys = {zVec2f(1, 1)};
    particle->values = {7.0f};
    particle->flags = PARTICLE_FLICKER;
    particle->age = 1.0f;
    system.update(kParticleSystemStep);
    ASSERT_EQ(system.spawnParticle(), particle);
    // After dying and being respawned, every setting is back at its default: point-sprite kind,
    // ageRate 1, age 0, no flags, white opaque fading to white transparent.
    EXPECT_EQ(particle->kind, PARTICLE_POINT_SPRITE);
    EXPECT_EQ(particle->ageRate, 1.0f);
    EXPECT_EQ(particle->age, 0.0f);
    EXPECT_EQ(particle->flags, 0u);
    EXPECT_EQ(particle->blendMode, 1);
    EXPECT_EQ(particle->startColour, zRGBA(255, 255, 255, 255));
    EXPECT_EQ(particle->endColour, zRGBA(255, 255, 255, 0));
    EXPECT_TRUE(particle->colourKeys.empty() && particle->sizeKeys.empty() && particle->values.empty());
    EXPECT_EQ(particle->colourKeys.capacity(), 0u); // the vectors were freed, not just emptied
}

TEST_F(ParticleTest, AParticleIsDrawnAtAgeOneAndRemovedAtTheNextUpdate) {
    zParticleSystem system(4);
    zParticle* particle = spawnStarted(system, zVec2f());
    particle->ageRate = 2.0f;
    system.update(kParticleSystemStep);
    // Each update adds ageRate × step, 2 × 0.25 = 0.5.
    EXPECT_EQ(particle->age, 0.5f);
    system.update(kParticleSystemStep);
    EXPECT_EQ(particle->age, 1.0f);
    EXPECT_EQ(system.getFirst(), particle); // still live, so still drawn
    // The particle entered this update at age 1, so it is removed instead of aged further.
    system.update(kParticleSystemStep);
    EXPECT_EQ(system.getFirst(), nullptr);
}

TEST_F(ParticleTest, ADelayedParticleWaitsItsUpdatesWithoutMoving) {
    zParticleSystem system(1);
    zParticle* particle = spawnStarted(system, zVec2f(5, 6));
    particle->velocity = zVec2f(4, 0);
    particle->delay = 3;
    // Each update takes one from delay and skips motion and ageing, so after three updates delay
    // is 0 and nothing else has changed.
    for (int update = 0; update < 3; ++update) {
        system.update(kParticleSystemStep);
        EXPECT_EQ(particle->position, zVec2f(5, 6)) << update;
        EXPECT_EQ(particle->age, 0.0f) << update;
    }
    EXPECT_EQ(particle->delay, 0);
    system.update(kParticleSystemStep);
    // The first undelayed update moves by 4 × 0.25 = 1 and stores the old position in
    // previousPosition.
    EXPECT_EQ(particle->position, zVec2f(6, 6));
    EXPECT_EQ(particle->previousPosition, zVec2f(5, 6));
    EXPECT_EQ(particle->age, kParticleSystemStep);
}

TEST_F(ParticleTest, MotionAddsTheDriftAndMovesWithTheDraggedVelocity) {
    zParticleSystem::setDrift(zVec2f(2, 0));
    EXPECT_EQ(zParticleSystem::getDrift(), zVec2f(2, 0));
    zParticleSystem system(1);
    zParticle* particle = spawnStarted(system, zVec2f(1, 1));
    particle->acceleration = zVec2f(0, 10);
    particle->drag = 0.5f;
    particle->angularVelocity = 2.0f;
    particle->angularDrag = 1.0f;
    system.update(0.1f);
    // v = (2, 10) * 0.1 * (1 - 0.05); the position moves by the new velocity.
    EXPECT_FLOAT_EQ(particle->velocity.x, 0.19f);
    EXPECT_FLOAT_EQ(particle->velocity.y, 0.95f);
    EXPECT_FLOAT_EQ(particle->position.x, 1.019f);
    EXPECT_FLOAT_EQ(particle->position.y, 1.095f);
    // Rotation uses the angular velocity from before its drag: 2 × 0.1 = 0.2. Only then does the
    // angular velocity become 2 × (1 − 1 × 0.1) = 1.8. Position, by contrast, moves with the
    // already dragged velocity.
    EXPECT_FLOAT_EQ(particle->rotation, 0.2f);
    EXPECT_FLOAT_EQ(particle->angularVelocity, 1.8f);
}

TEST_F(ParticleTest, FadeInAndOutGoesFromTheEndColourToTheStartColourAndBack) {
    zParticleSystem system(1);
    zParticle* particle = system.spawnParticle();
    particle->startColour = zRGBA(255, 0, 0, 255);
    particle->endColour = zRGBA(255, 0, 0, 0);
    // ageRate 0 keeps the age each row sets, so each update samples exactly that age.
    particle->ageRate = 0.0f;
    particle->start(PARTICLE_FADE_IN_OUT);
    // An update takes the colour at the age it began with; a particle of age 1
    // dies before it is coloured, so the last row comes as close as it can.
    const struct {
        float age;
        uint8_t alpha;
    } expected[] = {{0.0f, 0}, {0.25f, 127}, {0.5f, 255}, {0.75f, 127}, {0.999f, 0}};
    for (const auto& e : expected) {
        particle->age = e.age;
        system.update(kParticleSystemStep);
        EXPECT_EQ(particle->colour, zRGBA(255, 0, 0, e.alpha)) << "age " << e.age;
    }
}

TEST_F(ParticleTest, SizeFollowsKeysThenVelocityThenTheLerp) {
    zParticleSystem system(3);
    zParticle* keyed = spawnStarted(system, zVec2f());
    keyed->sizeKeys = {zVec2f(0, 0), zVec2f(6, 12)};
    keyed->flags = PARTICLE_SIZE_BY_VELOCITY; // keys come first
    zParticle* growing = spawnStarted(system, zVec2f());
    growing->sizeVelocity = zVec2f(4, 8);
    growing->sizeDrag = 8.0f; // 1 - 8 * 0.25 is held at 0
    growing->flags = PARTICLE_SIZE_BY_VELOCITY;
    zParticle* lerped = spawnStarted(system, zVec2f());
    lerped->startSize = zVec2f(2, 2);
    lerped->endSize = zVec2f(10, 6);
    lerped->age = 0.5f;

    system.update(kParticleSystemStep);
    EXPECT_EQ(keyed->size, zVec2f(1, 2)); // (5 * key0 + key1) / 6 at age 0
    // This particle adds sizeVelocity × step, (4, 8) × 0.25 = (1, 2), before the drag factor
    // zeroes its velocity.
    EXPECT_EQ(growing->size, zVec2f(1, 2));
    EXPECT_EQ(growing->sizeVelocity, zVec2f(0, 0));
    // The update samples the age it began with, 0.5, giving the midpoint of (2, 2) and (10, 6).
    EXPECT_EQ(lerped->size, zVec2f(6, 4));
}

TEST_F(ParticleTest, SizeCurvesPassNearTheirKeysAndColourRampsThroughThem) {
    const std::vector<zVec2f> keys = {zVec2f(0, 0), zVec2f(6, 6), zVec2f(0, 12)};
    const struct {
        float t;
        zVec2f size;
    } sizes[] = {{0.0f, zVec2f(1, 1)},  {0.5f, zVec2f(4, 6)}, {0.75f, zVec2f(2.875f, 8.875f)},
                 {1.0f, zVec2f(0, 12)}, {2.0f, zVec2f(0, 12)}};
    for (const auto& s : sizes) {
        // The size curve starts at (5 × first key + second key) / 6 and misses the middle key,
        // giving (4, 6) rather than (6, 6) at t 0.5. It ends on the last key at t 1 and holds it
        // beyond.
        const zVec2f at = sampleSizeCurve(keys, s.t);
        EXPECT_NEAR(at.x, s.size.x, 1e-5f) << s.t;
        EXPECT_NEAR(at.y, s.size.y, 1e-5f) << s.t;
    }
    // A single key is returned for any t, inside or outside 0 to 1.
    EXPECT_EQ(sampleSizeCurve({zVec2f(3, 4)}, 0.5f), zVec2f(3, 4));
    EXPECT_EQ(sampleSizeCurve({zVec2f(3, 4)}, -1.0f), zVec2f(3, 4));

    const std::vector<zRGBA> ramp = {zRGBA(0, 0, 0, 0), zRGBA(200, 100, 50, 255), zRGBA(0, 255, 0, 0)};
    const struct {
        float t;
        zRGBA colour;
    } colours[] = {{0.0f, zRGBA(0, 0, 0, 0)},
                   {0.5f, zRGBA(200, 100, 50, 255)},
                   {0.75f, zRGBA(112, 183, 28, 143)},
                   {1.0f, zRGBA(0, 255, 0, 0)}};
    // Unlike the size curve, the colour ramp gives each key exactly at its own t.
    for (const auto& c : colours)
        EXPECT_EQ(sampleColourRamp(ramp, c.t), c.colour) << c.t;
    // The curve overshoots between keys; channels are held to their range.
    const std::vector<zRGBA> hump = {zRGBA(0, 255, 0), zRGBA(255, 0, 0), zRGBA(255, 0, 0), zRGBA(0, 255, 0)};
    EXPECT_EQ(sampleColourRamp(hump, 0.5f), zRGBA(255, 0, 0)); // red 286.9, green -31.9
}

TEST_F(ParticleTest, FlickerAndRandomFramesDrawFromTheEngineGeneratorInOrder) {
    const uint32_t seed = 1234;
    seedRandom(seed);
    // These are the three draws the update makes after the reseed, in the order it makes them:
    // size, alpha, frame.
    const int sizeValue = randomInt(), alphaValue = randomInt(), frameValue = randomInt();

    // Addresses of three ints serve as distinct sprite pointers that the test only compares.
    int dummy[3];
    const std::vector<zSprite*> frames = {reinterpret_cast<zSprite*>(&dummy[0]), reinterpret_cast<zSprite*>(&dummy[1]),
                                          reinterpret_cast<zSprite*>(&dummy[2])};
    zParticleSystem system(1);
    zParticle* particle = system.spawnParticle();
    particle->startSize = zVec2f(10, 20);
    particle->endSize = zVec2f(10, 20);
    particle->startColour = zRGBA(255, 255, 255, 100);
    particle->endColour = zRGBA(255, 255, 255, 100);
    particle->frames = &frames;
    particle->start(PARTICLE_FLICKER | PARTICLE_RANDOM_FRAME);
    // Reseeding just before the update makes its draws repeat the three values above, whatever
    // start may have drawn.
    seedRandom(seed);
    system.update(kParticleSystemStep);

    // The size factor spans 0.9 to 1.1 over draws 0 to 32767.
    const float factor = (float)sizeValue * 0.2f / 32767.0f + 0.9f;
    EXPECT_FLOAT_EQ(particle->size.x, 10 * factor);
    EXPECT_FLOAT_EQ(particle->size.y, 20 * factor);
    // Flicker adds 0 to 100 to the base alpha and caps the result at 255.
    EXPECT_EQ(particle->colour.a, std::min(255, 100 + alphaValue % 101));
    // The frame is chosen by the draw modulo the frame count, 3.
    EXPECT_EQ(particle->sprite, frames[(size_t)(frameValue % 3)]);
}

TEST_F(ParticleTest, FramesFollowTheAgeAndAnEmptyListIsLeftAlone) {
    int dummy[4];
    std::vector<zSprite*> frames;
    for (int& d : dummy)
        frames.push_back(reinterpret_cast<zSprite*>(&d));
    zParticleSystem system(2);
    zParticle* particle = spawnStarted(system, zVec2f());
    particle->frames = &frames;
    particle->ageRate = 1.6f;
    // Each update adds 1.6 × 0.25 = 0.4 to the age. With four frames, age 0.4 picks index 1 (0.4 ×
    // 4 = 1.6) and 0.8 picks 3. The third update's age is held at 1.0 and still picks the last
    // frame.
    const size_t expected[] = {1, 3, 3}; // ages 0.4, 0.8, 1.0 after each update
    for (size_t index : expected) {
        system.update(kParticleSystemStep);
        EXPECT_EQ(particle->sprite, frames[index]) << particle->age;
    }

    const std::vector<zSprite*> none;
    // Takes the pool's second slot.
    zParticle* bare = spawnStarted(system, zVec2f());
    bare->frames = &none;
    bare->sprite = frames[2];
    system.update(kParticleSystemStep);
    EXPECT_EQ(bare->sprite, frames[2]);
}

TEST_F(ParticleTest, WobbleAdvancesByUpdateNotBySecond) {
    zParticleSystem system(1);
    zParticle* particle = spawnStarted(system, zVec2f());
    particle->wobbleRate = 0.4f;
    particle->ageRate = 0.0f;
    const float phases[] = {0.4f, 0.8f, 0.2f};
    for (float phase : phases) {
        system.update(1.0f);
        // The phase gains wobbleRate once per update, whatever the step, and wraps at 1: 0.8 + 0.4
        // gives 0.2.
        EXPECT_NEAR(particle->wobblePhase, phase, 1e-6f);
    }
}

TEST_F(ParticleTest, HeightBouncesOffTheGroundAndScalesTheSize) {
    zParticleSystem system(2);
    system.enableHeight();
    system.setGravity(10.0f);
    zParticle* bouncing = spawnStarted(system, zVec2f());
    bouncing->height = 0.1f;
    bouncing->verticalVelocity = -10.0f;
    bouncing->bounce = 0.5f;
    system.update(0.1f);
    EXPECT_EQ(bouncing->height, 0.0f);
    // Gravity first makes the vertical velocity −10 − 10 × 0.1 = −11. The step takes the height
    // below 0, so it is held at 0. The bounce then reverses the speed and halves it, giving 5.5.
    EXPECT_FLOAT_EQ(bouncing->verticalVelocity, 5.0f + 0.5f);

    // At height 5 of a reference height 10, the scale is halfway from 1 to 2, so 1.5 turns (2, 4)
    // into (3, 6), and the offset is 4 × 5 / 10 = 2.
    system.setHeightScale(1.0f, 2.0f, 10.0f);
    system.setHeightOffset(4.0f);
    system.setGravity(0.0f);
    zParticle* flying = spawnStarted(system, zVec2f());
    flying->startSize = zVec2f(2, 4);
    flying->endSize = zVec2f(2, 4);
    flying->height = 5.0f;
    system.update(0.1f);
    EXPECT_FLOAT_EQ(flying->size.x, 3.0f);
    EXPECT_FLOAT_EQ(flying->size.y, 6.0f);
    EXPECT_FLOAT_EQ(flying->heightOffset, 2.0f);
}

TEST_F(ParticleTest, AReferenceHeightOfZeroLeavesTheSizeUnscaled) {
    zParticleSystem system(1);
    system.enableHeight();
    system.setHeightOffset(3.0f); // the reference height stays 0
    zParticle* particle = spawnStarted(system, zVec2f());
    particle->startSize = zVec2f(2, 4);
    particle->endSize = zVec2f(2, 4);
    particle->height = 5.0f;
    system.update(0.1f);
    // With no reference height set, size and offset are left alone, and with gravity never set the
    // height stays at 5.
    EXPECT_EQ(particle->size, zVec2f(2, 4));
    EXPECT_EQ(particle->heightOffset, 0.0f);
    EXPECT_EQ(particle->height, 5.0f);
}

TEST_F(ParticleTest, KeptBoundsSpanThePositionsGrownByHalfTheWidestParticle) {
    zParticleSystem system(2);
    EXPECT_EQ(system.getBoundsMode(), PARTICLE_BOUNDS_KEPT);
    zParticle* left = spawnStarted(system, zVec2f(0, 5));
    left->startSize = left->endSize = zVec2f(4, 1);
    zParticle* right = spawnStarted(system, zVec2f(10, 7));
    right->startSize = right->endSize = zVec2f(2, 1);
    // A zero step leaves positions alone while sizes are still set from the start sizes.
    system.update(0.0f);
    const zAABB2f& bounds = system.getBounds();
    // Half the widest dimension of any particle, 4 / 2 = 2, widens both axes: x from 0 − 2 to 10 +
    // 2, and y from 5 − 2 to 7 + 2.
    EXPECT_EQ(bounds.minX, -2.0f);
    EXPECT_EQ(bounds.maxX, 12.0f);
    EXPECT_EQ(bounds.minY, 3.0f);
    EXPECT_EQ(bounds.maxY, 9.0f);

    system.setBoundsMode(PARTICLE_BOUNDS_NONE);
    left->position = zVec2f(-50, 0);
    system.update(0.0f);
    EXPECT_EQ(system.getBounds().minX, -2.0f); // not kept in other modes
}

TEST_F(ParticleTest, CopySettingsTakesTheSettingsButNotTheCurrentState) {
    std::vector<zSprite*> frames;
    zParticle source;
    source.kind = PARTICLE_SPRITE;
    source.height = 7.0f;
    source.verticalVelocity = 3.0f;
    source.position = zVec2f(1, 2);
    source.colourKeys = {zRGBA(1, 2, 3, 4)};
    source.values = {9.0f};
    source.frames = &frames;
    source.wobbleRate = 0.1f;
    source.layer = 6;
    source.size = zVec2f(50, 50);
    source.colour = zRGBA(9, 9, 9, 9);
    source.shadowLayer = 8;
    source.heightOffset = 3.0f;

    zParticle copy;
    zParticle other;
    copy.next = &other;
    copy.previousPosition = zVec2f(-1, -1);
    // copySettings takes the spawn settings, including position, height and vertical velocity, and
    // shares the same frames pointer. It leaves next and previousPosition alone, and does not take
    // size, colour, shadowLayer or heightOffset from the source.
    copy.copySettings(source);
    EXPECT_EQ(copy.kind, PARTICLE_SPRITE);
    EXPECT_EQ(copy.height, 7.0f);
    EXPECT_EQ(copy.verticalVelocity, 3.0f);
    EXPECT_EQ(copy.position, zVec2f(1, 2));
    EXPECT_EQ(copy.colourKeys, source.colourKeys);
    EXPECT_EQ(copy.values, source.values);
    EXPECT_EQ(copy.frames, &frames);
    EXPECT_EQ(copy.wobbleRate, 0.1f);
    EXPECT_EQ(copy.layer, 6);
    EXPECT_EQ(copy.next, &other);
    EXPECT_EQ(copy.previousPosition, zVec2f(-1, -1));
    EXPECT_EQ(copy.size, zVec2f(0, 0));
    EXPECT_EQ(copy.colour, zRGBA());
    EXPECT_EQ(copy.shadowLayer, 0);
    EXPECT_EQ(copy.heightOffset, 0.0f);
}

TEST_F(ParticleTest, UpdatingAllocatesNothing) {
    zParticleSystem system(64);
    for (int i = 0; i < 64; ++i) {
        zParticle* particle = spawnStarted(system, zVec2f((float)i, 0));
        particle->colourKeys = {zRGBA(255, 0, 0), zRGBA(0, 255, 0), zRGBA(0, 0, 255)};
        particle->sizeKeys = {zVec2f(1, 1), zVec2f(4, 4), zVec2f(2, 2)};
        particle->ageRate = 0.5f;
        particle->velocity = zVec2f(1, 2);
    }
    // The watch counts allocations from here on, so building the key vectors above is not counted.
    allocationpeak::Watch watch;
    for (int step = 0; step < 10; ++step)
        system.update(0.05f);
    // Clearing and then spawning all 64 again reuse the existing storage; freeing the old keys is
    // not an allocation.
    system.clear();
    for (int i = 0; i < 64; ++i)
        system.spawnParticle();
    EXPECT_EQ(watch.totalAllocated(), 0u);
}

} // namespace
