/*
 * Checks what GLA controllers put on screen through a zGfx2D drawer over the whole test window.
 * The sprite tests write a 40 x 8 striped image, wrap one element record in a version 16 file of a
 * single scene and state, load it and build the atlas. A cGlaControllerScene then hands the drawer
 * to its controllers, and the drawer is flushed before any pixel is read back. The other tests
 * build states in memory with SceneBuilder.
 */
#include "gla/support/GlaAssetFixture.h"
#include "gla/support/GlaSceneBuilder.h"
#include "render/support/DrawSupport.h"

#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerPolyTextured.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaSetReader.h"
#include "render/zMesh.h"
#include "render/zRenderEnums.h"

#include <fstream>

using glatest::GlaWriter;

namespace {

// Kind bytes that open a record: the plain sprite layout, and the one that adds two region tracks
// after the image name.
constexpr uint8_t kElementControllerDrawKindSprite = 1;
constexpr uint8_t kKindSpriteRegion = 9;
const zRGBA kRed(255, 0, 0, 255);
const zRGBA kGreen(0, 255, 0, 255);
const zRGBA kBlue(0, 0, 255, 255);
const zRGBA kBackground(0, 0, 0, 255);

// Scenes drawn through a batcher over the test window.
class GlaElementDrawTest : public glatest::GlaAssetFixture {
protected:
    // Clearing to kBackground first is what lets an uncovered pixel read as kBackground in the
    // checks below.
    void SetUp() override {
        GlaAssetFixture::SetUp();
        gfx = spritetest::windowDrawer(renderer.get());
        renderer->setClearColour(kBackground.toPacked());
        renderer->clear(CLEAR_COLOUR);
    }
    void TearDown() override {
        gfx.reset();
        set.reset();
        GlaAssetFixture::TearDown();
    }

    // A 40 x 8 picture: ten red columns, twenty green, ten blue.
    void writeStripes(const std::string& name) {
        // Red for x 0 to 9, green for 10 to 29 and blue for 30 to 39, the same in every row; the
        // image is handed to writeImage.
        zImage* image = new zImage(40, 8, RGBA_8888, 1);
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < 40; ++x)
                image->setPixel(x, y, x < 10 ? kRed : x < 30 ? kGreen : kBlue);
        writeImage(name, image);
    }
    // Loads a version 16 file of one scene "Region" whose one state holds
    // the element record.
    cGlaSceneState* loadState(const GlaWriter& element) {
        GlaWriter state;
        // State fields that come before its elements, in the order the version 16 reader takes
        // them.
        state.str("Show").vec(0, 0).f32(30.0f).colour(zRGBA()).u16(1).vec(0, 0).vec(200, 200).str("");
        // The u16 of 1 is the element count, as readGlaElements takes it, followed by the single
        // record.
        state.u16(0).u16(1).append(element);
        GlaWriter body;
        body.str("").u16(0).str("").u16(1).append(state);
        const GlaWriter file = glatest::glaFile(16, GlaWriter().str("Menu").u16(0), 1,
                                                {glatest::sceneRecord("Region", {}, body)});
        std::ofstream(folder.file("res/scene.cgla"), std::ios::binary)
            .write((const char*)file.bytes.data(), (std::streamsize)file.bytes.size());
        set.reset(loadGlaSet(scenePath()));
        // The sprites the set names get their atlas pages.
        assets->buildSpriteAtlas();
        if (!set || set->getScenes().empty() || set->getScenes()[0]->getStates().empty())
            return nullptr;
        return set->getScenes()[0]->getStates()[0].get();
    }

    std::unique_ptr<zGfx2D> gfx;
    std::unique_ptr<cGlaSet> set;
};

// A kind-9 sprite at (100, 100), no blending, with the region tracks given.
GlaWriter regionSprite(const zVec2f& horizontal, const zVec2f& vertical) {
    // Kind, name, a blend word of 0 and another word, visibility, an empty layer track, position,
    // rotation, scale 1, pivot, colour and image name, then the horizontal and vertical region
    // tracks and a layer index of 0.
    GlaWriter w;
    w.u8(kKindSpriteRegion).str("Bar").u32(0).u32(0).boolTrack({{0, true}}).floatTrack({});
    w.vecTrack({{0, zVec2f(100, 100)}}).floatTrack({}).vecTrack({{0, zVec2f(1, 1)}}).vecTrack({});
    w.colourTrack({}).nameTrack({{0, "stripes.png"}});
    w.vecTrack({{0, horizontal}}).vecTrack({{0, vertical}}).u32(0);
    return w;
}

TEST_F(GlaElementDrawTest, ARegionSpriteDrawsItsPartWhereItLiesInTheWholeSprite) {
    writeStripes("res/stripes.png");
    // Horizontal 0.25 to 0.75 of 40 columns keeps columns 10 to 29, all green; vertical 0 to 1
    // keeps all eight rows.
    cGlaSceneState* state = loadState(regionSprite(zVec2f(0.25f, 0.75f), zVec2f(0.0f, 1.0f)));
    ASSERT_NE(state, nullptr);
    cGlaControllerScene player(nullptr, state);
    const cGlaControllerSprite* bar = player.findSpriteController(u"Bar");
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->visible);
    EXPECT_TRUE(bar->hasRegion);
    // The drawer batches, so flush comes before any pixel is read.
    player.notifyChildControllersWithValue(gfx.get());
    gfx->flush();
    // The whole sprite would cover x 80 to 119 and y 96 to 103: only its
    // green middle, x 90 to 109, is drawn.
    const struct {
        int x;
        zRGBA colour;
    } cases[] = {{85, kBackground}, {91, kGreen}, {100, kGreen}, {108, kGreen}, {114, kBackground}};
    for (const auto& c : cases) {
        const zRGBA seen = rendertest::readPixel(c.x, 100);
        EXPECT_EQ(seen, c.colour) << c.x << ": " << (int)seen.r << "," << (int)seen.g << "," << (int)seen.b;
    }
    EXPECT_EQ(rendertest::readPixel(100, 94), kBackground);
}

// A plain sprite at (100, 100), no blending.
GlaWriter plainSprite() {
    GlaWriter w;
    w.u8(kElementControllerDrawKindSprite).str("Bar").u32(0).u32(0).boolTrack({{0, true}}).floatTrack({});
    w.vecTrack({{0, zVec2f(100, 100)}}).floatTrack({}).vecTrack({{0, zVec2f(1, 1)}}).vecTrack({});
    w.colourTrack({}).nameTrack({{0, "stripes.png"}}).u32(0);
    return w;
}

// A region that code gives a plain sprite (a bar cropped to a fraction) is
// its own: playing the sprite's frames again leaves it as it was set.
TEST_F(GlaElementDrawTest, ARegionSetOnAPlainSpriteOutlivesItsFrames) {
    writeStripes("res/stripes.png");
    cGlaSceneState* state = loadState(plainSprite());
    ASSERT_NE(state, nullptr);
    cGlaControllerScene player(nullptr, state);
    cGlaControllerSprite* bar = player.findSpriteController(u"Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->hasRegion);
    // Region set from code after loading: the right edge at 0.25, the other edges left at their
    // defaults.
    bar->hasRegion = true;
    bar->regionRight = 0.25f;
    // A replayed frame keeps left 0, right 0.25 and bottom 1, as checked below.
    bar->applyFrame(cGlaFrameTime());
    EXPECT_FLOAT_EQ(bar->regionLeft, 0.0f);
    EXPECT_FLOAT_EQ(bar->regionRight, 0.25f);
    EXPECT_FLOAT_EQ(bar->regionBottom, 1.0f);
    player.notifyChildControllersWithValue(gfx.get());
    gfx->flush();
    // Only the red left quarter, x 80 to 89, is drawn.
    EXPECT_EQ(rendertest::readPixel(84, 100), kRed);
    // x 95 is green in the whole sprite, so background here shows that the crop held.
    EXPECT_EQ(rendertest::readPixel(95, 100), kBackground);
}

TEST_F(GlaElementDrawTest, TexturedPolygonsLayTheirTextureInPixels) {
    glatest::SceneBuilder scenes;
    cGlaSceneState* state = scenes.addSceneState(u"Ground", 1);
    auto* ground = glatest::SceneBuilder::add<cGlaElementPolyTextured>(*state, u"Ground");
    // A point's texture coordinate is its position over texture size times scale, plus the offset:
    // (32, 8) over (16 x 2, 8 x 1) is (1, 1), plus (0.5, 0) gives (1.5, 1).
    ground->points = {zVec2f(0, 0), zVec2f(32, 0), zVec2f(32, 8)};
    zTexture* texture = makeTexture(16, 8);
    // makeTexture hands back an uncounted texture; the test takes its own count and gives it back
    // at the end.
    texture->addRef();
    ground->texture.addKey(0, texture);
    ground->scaleTrack.addKey(0, zVec2f(2, 1));
    ground->offset.addKey(0, zVec2f(0.5f, 0));
    cGlaControllerPolyTextured scrolled(nullptr, ground, 1.0f);
    const std::vector<zVec2f> expected = {zVec2f(0.5f, 0), zVec2f(1.5f, 0), zVec2f(1.5f, 1)};
    EXPECT_EQ(scrolled.getTextureCoordinates(), expected);
    // updatePoints recomputes with the new offset: (32, 0) becomes (1, 0) plus (0, 0.25).
    scrolled.setOffset(zVec2f(0, 0.25f));
    scrolled.updatePoints();
    EXPECT_EQ(scrolled.getTextureCoordinates()[1], zVec2f(1.0f, 0.25f));

    // A scale of 0 gives no step rather than a division by zero.
    ground->scaleTrack.getKeys()[0].value = zVec2f(0, 0);
    cGlaControllerPolyTextured flat(nullptr, ground, 2.0f);
    // The factor 2 doubles the points, (32, 0) to (64, 0); with a step of 0 each coordinate is
    // just the offset, 0.5.
    EXPECT_EQ(flat.getPoints()[1], zVec2f(64, 0));
    EXPECT_EQ(flat.textureStepX, 0.0f);
    EXPECT_EQ(flat.getTextureCoordinates()[1], zVec2f(0.5f, 0));

    // An outline without points draws nothing.
    ground->points.clear();
    cGlaControllerPolyTextured empty(nullptr, ground, 1.0f);
    cGlaDrawContext context;
    context.renderer = gfx.get();
    empty.draw(context);
    EXPECT_EQ(gfx->getBatch()->getVertexCount(), 0);
    texture->releaseRef();
}

TEST_F(GlaElementDrawTest, ATextBoxWithoutAnyFontDrawsNothing) {
    glatest::SceneBuilder scenes;
    cGlaSceneState* state = scenes.addSceneState(u"Texts", 1);
    auto* box = glatest::SceneBuilder::add<cGlaElementTextBox>(*state, u"Title");
    box->visibility.addKey(0, true);
    box->text = u"Play";
    cGlaControllerScene player(nullptr, state);
    gfx->setFont(nullptr);
    player.notifyChildControllersWithValue(gfx.get());
    EXPECT_EQ(gfx->getBatch()->getVertexCount(), 0);
}

} // namespace
