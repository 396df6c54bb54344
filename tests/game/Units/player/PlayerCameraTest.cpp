// The player camera: where it starts, the look-ahead along the gun, the
// clamping to the level, the activation rectangles and the "View Scale" row.

#include "game/Units/support/PlayerTankFixture.h"

#include "Game/Units/guns/cFixedGun.h"
#include "Game/Units/player/cPlayerCamera.h"
#include "core/math/zMathUtil.h"
#include "gfx2d/debug/zDbgVarSlider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using unittest::PlayerTankFixture;

class PlayerCamera : public PlayerTankFixture {
protected:
    void SetUp() override {
        PlayerTankFixture::SetUp();
        if (HasFatalFailure())
            return;
        main->setBoundsRect(zAABB2f(-100, -100, 100, 100));
        // 32 pixels to the unit, as in a level.
        camera->setZoom(32.0f);
    }
    cPlayerTank* tankWithCamera(const zVec2f& position, cPlayerCamera*& follow) {
        auto* tank = new cPlayerTank(position, 0.0f);
        follow = new cPlayerCamera();
        tank->addComponent(follow);
        main->addObject(tank);
        return tank;
    }
};

TEST_F(PlayerCamera, StartsOnTheTankAndEasesAheadAlongTheGun) {
    cPlayerCamera* follow = nullptr;
    cPlayerTank* tank = tankWithCamera(zVec2f(3, 4), follow);
    EXPECT_EQ(camera->getPosition(), zVec2f(3, 4)) << "at world initialisation the offset has not moved";
    camera->updateView();
    const zVec2f half = camera->getHalfExtents();
    ASSERT_GT(half.y, 6.5f) << "a view taller than the look-ahead margin";

    // The activation rectangles: the view grown by a tenth, and that by 4 more.
    const zAABB2f& active = main->getActivationRect();
    EXPECT_NEAR(active.minX, 3 - 1.1f * half.x, 1e-3f);
    EXPECT_NEAR(active.maxY, 4 + 1.1f * half.y, 1e-3f);
    const zAABB2f& inactive = main->getDeactivationRect();
    EXPECT_NEAR(inactive.minY, 4 - 1.1f * half.y - 4.0f, 1e-3f);
    EXPECT_NEAR(inactive.maxX, 3 + 1.1f * half.x + 4.0f, 1e-3f);

    // The gun points up the screen: the centre ends 6.5 units short of the view's top edge.
    tank->gun->targetAngle = 0.0f;
    tank->gun->turnSpeed = 0.0f;
    for (int i = 0; i < 600; ++i)
        follow->follow(0.1f);
    EXPECT_NEAR(follow->getLookOffset().x, 0.0f, 1e-3f);
    EXPECT_NEAR(follow->getLookOffset().y, -(half.y - 6.5f), 1e-3f);
    EXPECT_NEAR(camera->getPosition().y - half.y, tank->getPosition().y - (half.y - 6.5f) - half.y, 1e-3f);

    // One step closes 0.85 x dt of the gap.
    follow->lookOffset = zVec2f();
    follow->follow(0.5f);
    EXPECT_NEAR(follow->getLookOffset().y, -(half.y - 6.5f) * 0.85f * 0.5f, 1e-3f);
}

TEST_F(PlayerCamera, KeepsTheViewInsideTheLevelWithTheFarEdgesWinning) {
    camera->updateView();
    const zVec2f half = camera->getHalfExtents();
    const struct {
        zAABB2f bounds;
        zVec2f tank;
        zVec2f expected;
    } cases[] = {
        {zAABB2f(-100, -100, 100, 100), zVec2f(-99, 0), zVec2f(-100 + half.x, 0)},
        {zAABB2f(-100, -100, 100, 100), zVec2f(99, 98), zVec2f(100 - half.x, 100 - half.y)},
        // Smaller than the view: the maximum edges win.
        {zAABB2f(-1, -1, 1, 1), zVec2f(0, 0), zVec2f(1 - half.x, 1 - half.y)},
    };
    for (const auto& c : cases) {
        main->setBoundsRect(c.bounds);
        cPlayerCamera* follow = nullptr;
        cPlayerTank* tank = tankWithCamera(c.tank, follow);
        EXPECT_NEAR(camera->getPosition().x, c.expected.x, 1e-3f) << c.tank.x;
        EXPECT_NEAR(camera->getPosition().y, c.expected.y, 1e-3f) << c.tank.y;
        tank->deleteObject();
        step();
    }
}

TEST_F(PlayerCamera, TheViewScaleRowReadsAndSetsTheZoom) {
    cPlayerCamera* follow = nullptr;
    tankWithCamera(zVec2f(), follow);
    zDbgVarSliderMethod<cPlayerCamera> row(u"View Scale", follow, &cPlayerCamera::viewScaleRow);
    EXPECT_EQ(row.getMin(), 1.0f);
    EXPECT_EQ(row.getMax(), 128.0f);
    EXPECT_EQ(row.getStep(), 1.0f);
    row.setValue(64.0f);
    EXPECT_EQ(camera->getZoom(), 64.0f);
    EXPECT_EQ(row.getValue(), 64.0f);
}

} // namespace
