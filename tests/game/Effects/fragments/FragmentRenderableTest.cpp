// A debris piece on screen: its polygon filled with its part of the picture,
// drawn without blending while fully opaque and blended once it fades.

#include "game/Effects/support/EffectsDrawSupport.h"

#include "Game/Effects/fragments/cFragmentPiece.h"
#include "Game/Effects/fragments/cFragmentRenderable.h"
#include "render/zRenderEnums.h"

#include <gtest/gtest.h>

namespace {

using effectstest::nearColour;

// The fixture's blue ground is what the blended and outside samples are measured against; red and
// the clear green are the picture's two texels.
const zRGBA kBlue(0, 0, 255, 255);
const zRGBA kRed(255, 0, 0, 255);
// Green, but fully transparent in the picture.
const zRGBA kClearGreen(0, 255, 0, 0);

// Each test starts from a fresh unit-square piece whose renderable is placed at (200, 100) with a
// scale of 40.
class FragmentRenderableDraw : public effectstest::EffectsDrawFixture {
protected:
    void SetUp() override {
        EffectsDrawFixture::SetUp();
        // The picture: its left pixel red, its right pixel transparent green;
        // the piece is a unit square showing all of it.
        piece.points = {zVec2f(-0.5f, -0.5f), zVec2f(0.5f, -0.5f), zVec2f(0.5f, 0.5f), zVec2f(-0.5f, 0.5f)};
        // u runs from 0 on the left edge to 1 on the right edge, so the left half of the square
        // samples the red texel and the right half the green one.
        piece.uvs = {zVec2f(0, 1), zVec2f(1, 1), zVec2f(1, 0), zVec2f(0, 0)};
        piece.bounds = zAABB2f(-0.5f, -0.5f, 0.5f, 0.5f);
        piece.texture = textureOf(2, 1, {kRed, kClearGreen});
        renderable.reset(new cFragmentRenderable(&piece));
        // With offset 200 and scale 40 the square spans x 180 to 220, so x 190 falls in the red
        // half, 210 in the green half and 230 on the ground.
        renderable->setOffset(200.0f, 100.0f);
        renderable->setScale(40.0f, 40.0f);
    }
    void draw() {
        // Clearing before every draw keeps one test's pixels out of the next.
        clear(kBlue);
        renderable->render(gfx.get());
        gfx->flush();
    }

    cFragmentPiece piece;
    std::unique_ptr<cFragmentRenderable> renderable;
};

TEST_F(FragmentRenderableDraw, FillsThePieceWithItsPartOfThePictureUnblendedWhileOpaque) {
    draw();
    EXPECT_EQ(rgbAt(190, 100), kRed);
    EXPECT_EQ(rgbAt(210, 100), zRGBA(0, 255, 0)) << "no blending: the transparent texel is written";
    EXPECT_EQ(rgbAt(230, 100), kBlue) << "outside the piece";
    ASSERT_EQ(gfx->draws.size(), 1u);
    EXPECT_STREQ(gfx->draws[0].kind, "texturedPoly");
    EXPECT_EQ(gfx->draws[0].blendMode, 0);
    EXPECT_EQ(gfx->draws[0].points.size(), 4u);
    EXPECT_TRUE(gfx->draws[0].colours.empty());
}

TEST_F(FragmentRenderableDraw, BlendsInItsColourOnceItFades) {
    renderable->setColour(zRGBA(255, 255, 255, 128));
    renderable->setSortLayer(35);
    draw();
    // At colour alpha 128 the red texel keeps about half its weight (255 × 128 / 255 = 128), and
    // the blue ground keeps the other 127.
    EXPECT_TRUE(nearColour(rgbAt(190, 100), zRGBA(128, 0, 127))) << "half red over blue";
    // The texel's alpha of 0 leaves nothing to blend in, once blending is on.
    EXPECT_EQ(rgbAt(210, 100), kBlue) << "the transparent texel leaves the ground";
    ASSERT_EQ(gfx->draws.size(), 1u);
    EXPECT_EQ(gfx->draws[0].blendMode, BLEND_MODE_ALPHA);
    EXPECT_EQ(gfx->draws[0].layer, 35);
    EXPECT_EQ(gfx->draws[0].colour, zRGBA(255, 255, 255, 128));
    // Render sets the layer and colour only for its own draw and puts the previous values back
    // afterwards.
    EXPECT_EQ(gfx->layer, 0) << "the layer is restored";
    EXPECT_EQ(gfx->colour, zRGBA()) << "the colour is restored";
}

TEST_F(FragmentRenderableDraw, ACopyDrawsTheSamePieceWithItsOwnPlacement) {
    // The copy shares the piece pointer but starts from a zero offset and unit scale, so it must
    // be placed before it draws.
    cFragmentRenderable shadow(*renderable);
    EXPECT_EQ(shadow.getPiece(), &piece);
    EXPECT_EQ(shadow.getOffset(), zVec2f()) << "placement is not copied";
    EXPECT_EQ(shadow.getScale(), zVec2f(1.0f, 1.0f));
    shadow.setColour(zRGBA(0, 0, 0, 128));
    shadow.setOffset(300.0f, 100.0f);
    shadow.setScale(40.0f, 40.0f);
    clear(kBlue);
    shadow.render(gfx.get());
    gfx->flush();
    // A black colour multiplies the red texel to 0, and half alpha leaves about 127 of the blue
    // ground.
    EXPECT_TRUE(nearColour(rgbAt(290, 100), zRGBA(0, 0, 127))) << "half black over blue";
}

} // namespace
