// The red polygon that shows a collision outline which could not become a
// fixture: drawn filled in red, with a line from its holder to its first
// point, and never culled.

#include "gfx2d/support/SpriteTestSupport.h"
#include "render/support/DrawSupport.h"

#include "Game/Map/cInvalidPolygon.h"
#include "gfx2d/zGfx2D.h"
#include "render/zRenderEnums.h"
#include "world2D/zWorld2Obj.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const zRGBA kBackground(0, 0, 0, 255);
const zRGBA kRed(255, 0, 0, 255);

class InvalidPolygonDraw : public spritetest::WindowDrawFixture {};

TEST_F(InvalidPolygonDraw, FillsRedAndDrawsALineFromItsHolderToItsFirstPoint) {
    zWorld2Obj holder;
    auto* polygon = new cInvalidPolygon({zVec2f(40, 40), zVec2f(80, 40), zVec2f(80, 80), zVec2f(40, 80)});
    holder.addComponent(polygon);
    EXPECT_EQ(polygon->getColour(), kRed);
    EXPECT_LE(polygon->getLocalRect().minX, -cInvalidPolygon::kUnboundedExtent);
    EXPECT_GE(polygon->getLocalRect().maxY, cInvalidPolygon::kUnboundedExtent);

    renderer->setClearColour(kBackground.toPacked());
    renderer->clear(CLEAR_COLOUR);
    gfx->colour = zRGBA(255, 255, 255, 255);
    polygon->render(gfx.get());
    gfx->flush();

    EXPECT_EQ(rendertest::readPixel(60, 60), kRed) << "inside the polygon";
    EXPECT_EQ(rendertest::readPixel(20, 60), kBackground) << "beside it";
    // The line from the holder at (0, 0) to (40, 40) passes near (20, 20).
    bool lineSeen = false;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            lineSeen = lineSeen || rendertest::readPixel(20 + dx, 20 + dy) != kBackground;
    EXPECT_TRUE(lineSeen);
}

} // namespace
