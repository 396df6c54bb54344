// The speed trail: the poses it keeps of the player tank, sampled every
// second update whether shown or not, and the ghosts it draws from them.

#include "game/Effects/support/EffectsDrawSupport.h"
#include "game/Effects/support/EffectsTestSupport.h"

#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Effects/cTankSpeedTrailRenderable.h"
#include "core/zEventWorld.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

using effectstest::stepEvent;

// A game object that counts as the player tank while the fixture's tank
// test is installed.
class TankStandIn : public cVorlashObject {};

// Installed as the player tank test in SetUp, this makes only TankStandIn objects count as the
// tank. That lets the tests swap gPlayerTank for other objects that must be ignored.
bool isTankStandIn(const cVorlashObject& object) { return dynamic_cast<const TankStandIn*>(&object) != nullptr; }

class TankSpeedTrailTest : public effectstest::LevelDrawFixture {
protected:
    // The trail draws shermanBaseSprite, so the fixture replaces it with a plain white 64 × 96
    // sprite. The tank test that was installed before is saved so TearDown can restore it.
    void SetUp() override {
        LevelDrawFixture::SetUp();
        resources().shermanBaseSprite = spriteOf(64, 96, zRGBA(255, 255, 255));
        tank.reset(new TankStandIn());
        gPlayerTank = tank.get();
        m_wiredTankTest = getPlayerTankTest();
        installPlayerTankTest(isTankStandIn);
    }
    // The tank test and the global pointer are restored before the carrier and the tank are
    // destroyed, so gPlayerTank never points at a freed tank.
    void TearDown() override {
        installPlayerTankTest(m_wiredTankTest);
        gPlayerTank = nullptr;
        carrier.reset();
        tank.reset();
        LevelDrawFixture::TearDown();
    }
    // A trail on a carrier of its own, initialised in the world.
    cTankSpeedTrailRenderable* makeTrail() {
        // The world initialise event is what fills every pose from the current tank. Trails made
        // without it keep zero poses.
        carrier.reset(new zWorld2Obj());
        auto* trail = new cTankSpeedTrailRenderable(7);
        carrier->addComponent(trail);
        zEventWorldInitialise initialise;
        carrier->sendEvent(&initialise);
        return trail;
    }
    // A single step event is reused for every call. Since sampling happens on every second update,
    // update(2) always covers one sample.
    void update(int times = 1) {
        zEventUpdate event = stepEvent();
        for (int i = 0; i < times; ++i)
            carrier->sendEvent(&event);
    }
    // The x values are collected in history order, which puts the newest pose first.
    static std::vector<float> xs(const cTankSpeedTrailRenderable& trail) {
        std::vector<float> out;
        for (const cTankSpeedTrailRenderable::Pose& pose : trail.getHistory())
            out.push_back(pose.x);
        return out;
    }

    std::unique_ptr<TankStandIn> tank;
    std::unique_ptr<zWorld2Obj> carrier;

private:
    // This holds the tank test that was installed before SetUp, so TearDown can put it back.
    cPlayerTankTest m_wiredTankTest = nullptr;
};

// The history always holds 12 poses. Near-maximal local bounds keep the trail from being culled,
// and updateBounds still yields a finite half width.
TEST_F(TankSpeedTrailTest, StartsWithTwelvePosesOfTheTankAndIsNeverCulled) {
    tank->setTransform(zVec2f(5, 6), 0.3f);
    cTankSpeedTrailRenderable detached(3);
    EXPECT_EQ(detached.getHistory().size(), 12u);
    EXPECT_EQ(detached.getHistory().front().x, 0.0f) << "zero poses before the world starts it";
    EXPECT_EQ(detached.getSprite(), resources().shermanBaseSprite);
    EXPECT_TRUE(detached.isWorldSpace());
    EXPECT_FLOAT_EQ(detached.getLocalRect().minX, -1.7014117e38f);
    EXPECT_FLOAT_EQ(detached.getLocalRect().maxY, 1.7014117e38f);
    detached.updateBounds();
    EXPECT_TRUE(std::isfinite(detached.getBounds().halfWidth));

    ASSERT_EQ(findPlayerTank(), tank.get());
    cTankSpeedTrailRenderable* trail = makeTrail();
    EXPECT_FLOAT_EQ(trail->getMaxAlpha(), 0.35f);
    for (const cTankSpeedTrailRenderable::Pose& pose : trail->getHistory()) {
        EXPECT_EQ(pose.x, 5.0f);
        EXPECT_EQ(pose.y, 6.0f);
        EXPECT_EQ(pose.angle, 0.3f);
    }

    zRenderableSprite body;
    body.setSortLayer(40);
    // A trail built from a zRenderableSprite also starts with 12 poses.
    EXPECT_EQ(cTankSpeedTrailRenderable(&body).getHistory().size(), 12u);
}

// Visibility has no effect on sampling. Updates 3, 5 and 7 push the tank's x to the front,
// shifting older poses back and dropping the oldest. The history stays at 12, ending as 7, 5, 3
// and then the zero poses from initialisation.
TEST_F(TankSpeedTrailTest, SamplesTheTankOnEverySecondUpdateShownOrNot) {
    cTankSpeedTrailRenderable* trail = makeTrail();
    std::vector<float> newest;
    for (int i = 1; i <= 8; ++i) {
        tank->setPosition(zVec2f((float)i, 0.0f));
        trail->setVisible(i > 4);
        update();
        newest.push_back(trail->getHistory().front().x);
        EXPECT_EQ(trail->getHistory().size(), 12u);
    }
    EXPECT_EQ(newest, std::vector<float>({0, 0, 3, 3, 5, 5, 7, 7})) << "the third, fifth and seventh updates";
    const std::vector<float> expected = {7, 5, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(xs(*trail), expected);
}

// Without a tank, or with an object that fails the tank test in gPlayerTank, the poses stay as
// they were. Sampling resumes as soon as the tank is back, within two updates.
TEST_F(TankSpeedTrailTest, WithoutATankItKeepsItsPoses) {
    tank->setPosition(zVec2f(2, 0));
    cTankSpeedTrailRenderable* trail = makeTrail();
    tank->setPosition(zVec2f(9, 0));
    gPlayerTank = nullptr;
    update(10);
    EXPECT_EQ(xs(*trail), std::vector<float>(12, 2.0f));
    gPlayerTank = tank.get();
    update(2);
    EXPECT_EQ(trail->getHistory().front().x, 9.0f) << "sampling goes on when the tank is back";

    // Something else in the player's place is not the tank.
    cVorlashObject other;
    other.setPosition(zVec2f(-4, 0));
    gPlayerTank = &other;
    update(4);
    EXPECT_EQ(trail->getHistory().front().x, 9.0f);
    gPlayerTank = nullptr;
}

// While hidden, render() draws nothing, though updates still sample. After that, each ghost uses
// alpha 0.35 × 255 × i / 12, truncated: for i = 11, 81.8 becomes 81. Ghosts go on layer 43
// whatever the sort layer, and the gfx layer, colour and transform are restored afterwards.
TEST_F(TankSpeedTrailTest, DrawsTwelveGhostsOnLayerFortyThreeFromTransparentToOpaqueOnlyWhileShown) {
    tank->setTransform(zVec2f(300, 200), 0.0f);
    cTankSpeedTrailRenderable* trail = makeTrail();
    trail->setSortLayer(9);
    trail->setColour(zRGBA(255, 128, 255, 255));
    const zRGBA black(0, 0, 0);

    trail->setVisible(false);
    clear(black);
    trail->render(gfx.get());
    gfx->flush();
    EXPECT_TRUE(gfx->draws.empty());
    update(4);
    trail->setVisible(true);
    EXPECT_EQ(trail->getHistory().back().x, 300.0f) << "hiding and showing keeps the poses";

    clear(black);
    gfx->layer = 2;
    trail->render(gfx.get());
    gfx->flush();
    ASSERT_EQ(gfx->draws.size(), 12u);
    const uint8_t alphas[] = {0, 7, 14, 22, 29, 37, 44, 52, 59, 66, 74, 81};
    double uncovered = 1.0;
    for (size_t i = 0; i < 12; ++i) {
        const effectstest::NotingGfx::Draw& ghost = gfx->draws[i];
        EXPECT_STREQ(ghost.kind, "sprite");
        EXPECT_EQ(ghost.what, resources().shermanBaseSprite);
        EXPECT_EQ(ghost.layer, 43) << i;
        EXPECT_EQ(ghost.blendMode, BLEND_MODE_ALPHA);
        EXPECT_EQ(ghost.colour, zRGBA(255, 128, 255, alphas[i])) << i;
        EXPECT_FLOAT_EQ(ghost.transform.position.x, 300.0f);
        EXPECT_FLOAT_EQ(ghost.transform.matrix.m[0], 1.0f / 32.0f);
        // Stacked alpha blends over black leave 255 × (1 − Π(1 − aᵢ)) of a full channel. Blue at
        // 255 reaches that value, and green at 128 reaches about half of it.
        uncovered *= 1.0 - alphas[i] / 255.0;
    }
    EXPECT_EQ(gfx->layer, 2);
    EXPECT_EQ(gfx->colour, zRGBA());
    EXPECT_EQ(gfx->getTransform().position, zVec2f());

    // Twelve ghosts on one spot: a 2 x 3 pixel hull, its blue full, its green at half.
    const double covered = 255.0 * (1.0 - uncovered);
    const zRGBA centre = rgbAt(300, 200);
    EXPECT_NEAR(centre.b, covered, 4.0);
    EXPECT_NEAR(centre.g, covered * 128.0 / 255.0, 4.0);
    EXPECT_EQ(rgbAt(305, 200), black) << "beside the ghosts";
}

} // namespace
