// The fire on a damaged building: its pictures, its timeline (growing,
// burning, dying, waiting for the last particle), the embers and puffs it
// emits every tenth layer update, and the flame and cloud it shows.

#include "game/Effects/support/EffectsDrawSupport.h"
#include "game/Effects/support/EffectsTestSupport.h"

#include "Game/Effects/fire/cFireSource.h"
#include "core/math/zRandom.h"
#include "gfx2d/zParticleSystem.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableParticleSystem.h"
#include "world2D/zRenderableSprite.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using effectstest::stepEvent;

// Walks the smoke system's linked list from getFirst along next. The vector keeps the system's own
// order, which the emission test reads as ember, puff pairs.
std::vector<const zParticle*> particlesOf(const cFireSource& fire) {
    std::vector<const zParticle*> list;
    for (const zParticle* p = fire.getSmoke()->getSystem()->getFirst(); p; p = p->next)
        list.push_back(p);
    return list;
}

bool listHas(const std::vector<zSprite*>& list, const zSprite* sprite) {
    return std::find(list.begin(), list.end(), sprite) != list.end();
}

// A level whose flame, cloud and ember lists hold sprites of their own.
class FireSourceTest : public effectstest::LevelDrawFixture {
protected:
    // Each level list gets sprites made here, so a test can tell which list a chosen sprite came
    // from. clouds gathers the four incendiary clouds plus the curved one as the five candidates.
    void SetUp() override {
        LevelDrawFixture::SetUp();
        resources().flameSprites.clear();
        for (int i = 0; i < 4; ++i)
            resources().flameSprites.push_back(spriteOf(4, 4, zRGBA(255, 128, 0)));
        resources().incendiaryCloudSprites.clear();
        for (int i = 0; i < 4; ++i)
            resources().incendiaryCloudSprites.push_back(spriteOf(4, 4, zRGBA(20, 20, 20)));
        resources().incendiaryCurve2Sprites = {spriteOf(4, 4, zRGBA(30, 30, 30))};
        resources().groundFlameSprites = {spriteOf(4, 4, zRGBA(255, 255, 0))};
        clouds = resources().incendiaryCloudSprites;
        clouds.push_back(resources().incendiaryCurve2Sprites[0]);
    }
    // The layer is released before the base teardown runs.
    void TearDown() override {
        world.reset();
        LevelDrawFixture::TearDown();
    }
    // Each call replaces world with a new layer, so a test holds one fire per layer, placed at (3,
    // 4).
    cFireSource* light() {
        world.reset(new effectstest::EffectsLayer());
        auto* fire = new cFireSource();
        fire->setPosition(zVec2f(3, 4));
        world->layer.addObject(fire);
        return fire;
    }
    // True while the layer still holds any cFireSource; this is how the timeline test sees the
    // fire go.
    bool alive() { return !world->objectsOf<cFireSource>().empty(); }

    std::unique_ptr<effectstest::EffectsLayer> world;
    std::vector<zSprite*> clouds;
};

TEST_F(FireSourceTest, ShowsARandomFlameOverARandomCloudOfTheFive) {
    std::set<const zSprite*> cloudsSeen;
    // Thirty seeds check that every draw comes from the right list and that all five clouds turn
    // up over the run.
    for (uint32_t seed = 1; seed <= 30; ++seed) {
        seedRandom(seed);
        cFireSource fire;
        EXPECT_TRUE(listHas(resources().flameSprites, fire.getFlameSprite()->getSprite())) << seed;
        EXPECT_TRUE(listHas(clouds, fire.getCloudSprite()->getSprite())) << seed;
        cloudsSeen.insert(fire.getCloudSprite()->getSprite());
    }
    EXPECT_EQ(cloudsSeen.size(), 5u) << "the curved cloud is one of them";

    // A fresh fire in no layer starts at intensity 0, not dying, with full-size particles and full
    // fade alpha.
    cFireSource fire;
    const std::vector<zRenderable2*>& shown = fire.getRenderables();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0], fire.getSmoke());
    EXPECT_EQ(shown[1], fire.getFlameSprite());
    EXPECT_EQ(shown[2], fire.getCloudSprite());
    EXPECT_EQ(fire.getSmoke()->getSystem()->getCapacity(), 64);
    EXPECT_EQ(fire.getFlameSprite()->getBlendMode(), BLEND_MODE_ADDITIVE);
    EXPECT_EQ(fire.getFlameSprite()->getSortLayer(), 20);
    EXPECT_FLOAT_EQ(fire.getFlameSprite()->getScale().x, 1.0f / 32.0f);
    EXPECT_EQ(fire.getCloudSprite()->getBlendMode(), BLEND_MODE_ALPHA);
    EXPECT_EQ(fire.getCloudSprite()->getSortLayer(), 19);
    EXPECT_EQ(fire.getIntensity(), 0.0f);
    EXPECT_FALSE(fire.isDying());
    EXPECT_EQ(fire.getParticleSize(), 2.0f);
    EXPECT_EQ(fire.getFadeAlpha(), 255);
}

TEST_F(FireSourceTest, GrowsForASecondBurnsForFiveDiesForFourAndGoesWithItsLastParticle) {
    cFireSource* fire = light();
    // Counting steps as sixtieths of a second, as the tolerances do, 30 steps are half the
    // one-second growth, so intensity is 0.5. The next 31 steps reach 1.0.
    world->step(30);
    EXPECT_NEAR(fire->getIntensity(), 0.5f, 1e-4f);
    EXPECT_EQ(fire->getParticleSize(), 2.0f) << "full-size particles while growing";
    EXPECT_EQ(fire->getFadeAlpha(), 255);
    world->step(31);
    EXPECT_EQ(fire->getIntensity(), 1.0f);
    EXPECT_NEAR(fire->getBurnTime(), 5.0f, 2.0f / 60.0f);

    // Steps until dying, capped at 400, should come to about 300, which is five seconds.
    int burning = 0;
    while (!fire->isDying()) {
        world->step();
        ASSERT_LT(++burning, 400);
    }
    EXPECT_NEAR((float)burning / 60.0f, 5.0f, 2.0f / 60.0f);
    EXPECT_EQ(fire->getParticleSize(), 2.0f) << "until the first dying update";
    // The first dying update switches particle size to follow the intensity, just under 1 here.
    world->step();
    EXPECT_NEAR(fire->getParticleSize(), 1.0f, 0.01f) << "particles shrink with the intensity";
    EXPECT_EQ(fire->getParticleSize(), fire->getIntensity());
    EXPECT_EQ(fire->getFadeAlpha(), (int32_t)(fire->getIntensity() * 255.0f));

    // dying starts at 1 to count the step above. About 240 steps, four seconds, bring the
    // intensity to 0.
    int dying = 1;
    while (fire->getIntensity() > 0.0f) {
        world->step();
        ASSERT_LT(++dying, 400);
    }
    EXPECT_NEAR((float)dying / 60.0f, 4.0f, 2.0f / 60.0f);
    EXPECT_EQ(fire->getFadeAlpha(), 0);
    EXPECT_GT(fire->getSmoke()->getSystem()->getLiveCount(), 0) << "waits for its particles";
    // With intensity at 0 the fire stays while particles live. It must go within 121 steps, two
    // seconds plus one step.
    int waiting = 0;
    while (alive()) {
        world->step();
        ASSERT_LE(++waiting, 121) << "particles live two seconds at most";
    }
    EXPECT_GT(waiting, 1);
}

TEST_F(FireSourceTest, EmitsAnEmberAndAPuffOnEveryTenthLayerUpdate) {
    cFireSource* fire = light();
    // The first layer update (number 0) emits; so did the update that
    // caught the fire up as it joined the layer.
    std::vector<int> counts;
    // counts[i] is the live count after the i-th step. It is 4 from the catch-up update and update
    // 0 (one ember and one puff each), 6 after update 10 and 8 after update 20.
    for (int i = 0; i < 21; ++i) {
        world->step();
        counts.push_back(fire->getSmoke()->getSystem()->getLiveCount());
    }
    EXPECT_EQ(counts[0], 4);
    EXPECT_EQ(counts[9], 4);
    EXPECT_EQ(counts[10], 6);
    EXPECT_EQ(counts[19], 6);
    EXPECT_EQ(counts[20], 8);

    const std::vector<const zParticle*> particles = particlesOf(*fire);
    ASSERT_EQ(particles.size(), 8u);
    // The ember offset bound, 2 x 4.5 / 32, is about 0.28 units either way.
    const float spread = 2.0f * 4.5f / 32.0f;
    // Particles sit in pairs in list order, each ember followed by its puff.
    for (size_t i = 0; i < particles.size(); i += 2) {
        const zParticle& ember = *particles[i];
        EXPECT_EQ(ember.sprite, resources().groundFlameSprites[0]);
        EXPECT_EQ(ember.layer, 18);
        EXPECT_EQ(ember.blendMode, BLEND_MODE_ADDITIVE);
        EXPECT_LE(std::abs(ember.position.x), spread);
        EXPECT_LE(std::abs(ember.position.y), spread);
        EXPECT_EQ(ember.velocity, zVec2f());
        EXPECT_GE(ember.ageRate, 0.5f);
        EXPECT_LE(ember.ageRate, 1.0f);
        EXPECT_GE(ember.angularVelocity, -0.05f);
        EXPECT_LE(ember.angularVelocity, 0.05f);
        EXPECT_EQ(ember.sizeKeys, std::vector<zVec2f>({zVec2f(0, 0), zVec2f(2, 2), zVec2f(2, 2)}));
        EXPECT_EQ(ember.colourKeys, std::vector<zRGBA>({zRGBA(255, 255, 255, 0), zRGBA(255, 255, 255, 255),
                                                        zRGBA(255, 255, 255, 0)}));

        const zParticle& puff = *particles[i + 1];
        EXPECT_TRUE(listHas(clouds, puff.sprite));
        EXPECT_EQ(puff.layer, 19);
        EXPECT_EQ(puff.blendMode, BLEND_MODE_ALPHA);
        EXPECT_FLOAT_EQ(puff.ageRate, 0.5f);
        EXPECT_FLOAT_EQ(puff.velocity.y, -1.0f);
        EXPECT_GE(puff.velocity.x, 0.7f);
        EXPECT_LE(puff.velocity.x, 1.3f);
        // A puff may have drifted for up to 21 steps at up to 1.3 units a second. Its bound
        // therefore adds 1.3 x 21 / 60 to 1.5 spreads.
        EXPECT_LE(std::abs(puff.position.x), spread * 1.5f + 1.3f * 21.0f / 60.0f);
        EXPECT_EQ(puff.startSize, zVec2f(2, 2));
        EXPECT_EQ(puff.endSize, zVec2f(2, 2));
        EXPECT_EQ(puff.startColour, zRGBA(0, 0, 0, 255));
        EXPECT_EQ(puff.endColour, zRGBA(64, 64, 64, 0));
        EXPECT_EQ(puff.colourKeys, std::vector<zRGBA>({zRGBA(0, 0, 0, 0), zRGBA(64, 64, 64, 127), zRGBA(0, 0, 0, 0)}));
    }

    // A full pool leaves the particle out.
    zParticleSystem& system = *fire->getSmoke()->getSystem();
    // The 64-slot pool is filled until spawnParticle refuses. Ten steps then take in an emitting
    // update, and the count stays at 64.
    while (system.spawnParticle()) {
    }
    world->step(10);
    EXPECT_EQ(system.getLiveCount(), 64);
}

TEST_F(FireSourceTest, EmitsNothingOnTheUpdateItsIntensityReachesNought) {
    cFireSource* fire = light();
    while (!fire->isDying())
        world->step();
    // This walks the layer's update count to a multiple of ten. The direct onUpdate calls below
    // leave that count alone, so both land on an emitting update.
    while (world->layer.getUpdateCount() % 10 != 0)
        world->step();
    zParticleSystem& system = *fire->getSmoke()->getSystem();
    const int32_t before = system.getLiveCount();
    zEventUpdate small = stepEvent();
    // A normal step while dying still adds one ember and one puff.
    fire->onUpdate(&small);
    EXPECT_EQ(system.getLiveCount(), before + 2) << "a dying fire still smokes";
    // A ten-second step drives the intensity to 0 within this update, and that update emits
    // nothing.
    zEventUpdate last = stepEvent(10.0f);
    fire->onUpdate(&last);
    EXPECT_EQ(fire->getIntensity(), 0.0f);
    EXPECT_EQ(system.getLiveCount(), before + 2) << "nothing when the intensity reaches 0";
    EXPECT_FALSE(fire->isDeleted()) << "its particles still live";
}

TEST_F(FireSourceTest, TheFlameFlickersAndTheCloudDarkensGrowsAndTurnsWithTheIntensity) {
    cFireSource* fire = light();
    std::set<int> flameAlphas;
    // The rotation is tracked step by step, since each step adds the same fixed angle to the last
    // one.
    float rotation = fire->getCloudSprite()->getRotation();
    for (int i = 0; i < 90; ++i) {
        world->step();
        const float intensity = fire->getIntensity();
        const zRGBA flame = fire->getFlameSprite()->getColour();
        EXPECT_EQ(zRGBA(flame.r, flame.g, flame.b), zRGBA(255, 64, 0));
        // The flame's alpha moves between 96 and 127 times the intensity. The cloud's alpha and
        // scale follow the intensity directly.
        EXPECT_GE(flame.a, (int)(96.0f * intensity));
        EXPECT_LE(flame.a, (int)(127.0f * intensity));
        EXPECT_EQ(fire->getCloudSprite()->getColour(), zRGBA(0, 0, 0, (uint8_t)(intensity * 255.0f)));
        EXPECT_FLOAT_EQ(fire->getCloudSprite()->getScale().x, 2.0f * intensity * 0.5f / 32.0f);
        EXPECT_FLOAT_EQ(fire->getCloudSprite()->getRotation(), rotation + 0.017453292f);
        rotation = fire->getCloudSprite()->getRotation();
        // Only alphas at full intensity are collected, so growth alone cannot make the set hold
        // more than one value.
        if (intensity == 1.0f)
            flameAlphas.insert(flame.a);
    }
    EXPECT_GT(flameAlphas.size(), 1u) << "the flame flickers";
}

} // namespace
