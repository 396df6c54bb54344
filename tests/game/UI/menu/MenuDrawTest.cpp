// What a menu draws, read back from the window: the shared background at the
// screen's centre (plain or blue, on its own layer), the scene at the menu's
// offset, both under the menu's colour; around an opaque picture of the
// scene that hides part of the background or of another picture of the
// scene, the picture is the same; what an opaque background over the whole
// screen hides is not drawn.

#include "game/UI/support/MenuTestSupport.h"

#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaElement.h"
#include "render/support/GLTestContext.h"

#include <cstdlib>

namespace {

using menutest::NotingMenu;

const zRGBA kPlain(0, 200, 0, 255);
const zRGBA kBlue(0, 0, 200, 255);
const zRGBA kFace(250, 250, 250, 255);
const zRGBA kCover(200, 30, 30, 255);
const zVec2f kMenuDrawCentre(menutest::kWidth * 0.5f, menutest::kHeight * 0.5f);

class MenuDrawTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        cGlaSceneState* shared = kit.scenes.addSceneState(u"MenuBackground", 1);
        addSprite(*shared, u"Background", solidSprite(64, 64, kPlain), true, zVec2f());
        addSprite(*shared, u"BackgroundBlue", solidSprite(64, 64, kBlue), false, zVec2f());
        background.reset(new cGlaControllerScene(nullptr, shared->getScene()));
        cGlaSceneState* menu = kit.scenes.addSceneState(u"Menu", 1);
        addSprite(*menu, u"Face", solidSprite(32, 32, kFace), true, zVec2f());
    }
    void TearDown() override {
        background.reset();
        MenuFixture::TearDown();
    }
    static void addSprite(cGlaSceneState& state, const zString& name, zSprite* sprite, bool shown,
                          const zVec2f& at, int32_t blend = 1) {
        auto* element = glatest::SceneBuilder::add<cGlaElementSprite>(state, name);
        element->visibility.addKey(0, shown);
        element->position.addKey(0, at);
        element->scaleTrack.addKey(0, zVec2f(1, 1));
        element->sprite.addKey(0, sprite);
        element->blendMode = blend;
    }
    NotingMenu* addMenu(const zVec2f& at) {
        auto* menu = new NotingMenu(&kit.scenes.set, u"Menu");
        menu->setOffset(at.x, at.y);
        menu->background = background.get();
        add(menu);
        frame();
        return menu;
    }
    bool shown(const zString& name) const { return background->findSpriteController(name)->visible; }

    menutest::SceneKit kit;
    std::unique_ptr<cGlaControllerScene> background;
};

TEST_F(MenuDrawTest, TheBackgroundIsDrawnAtTheCentreOnlyWhenAskedAndBlueWhenAsked) {
    NotingMenu* menu = addMenu(zVec2f(200, 150));
    drawtest::Picture picture = draw();
    EXPECT_EQ(picture.at(200, 150), kFace) << "the scene at the offset";
    EXPECT_EQ(picture.at(215, 165), kFace);
    EXPECT_EQ(picture.at(217, 150), drawtest::kBackground);
    EXPECT_EQ(picture.at((int)kMenuDrawCentre.x, (int)kMenuDrawCentre.y), drawtest::kBackground) << "no background unless asked";

    menu->drawBackground = true;
    picture = draw();
    EXPECT_EQ(picture.at((int)kMenuDrawCentre.x, (int)kMenuDrawCentre.y), kPlain);
    EXPECT_EQ(picture.at((int)kMenuDrawCentre.x - 31, (int)kMenuDrawCentre.y + 31), kPlain);
    EXPECT_EQ(picture.at((int)kMenuDrawCentre.x - 33, (int)kMenuDrawCentre.y), drawtest::kBackground);

    menu->blueBackground = true;
    picture = draw();
    EXPECT_EQ(picture.at((int)kMenuDrawCentre.x, (int)kMenuDrawCentre.y), kBlue);
    EXPECT_TRUE(shown(u"Background"));
    EXPECT_FALSE(shown(u"BackgroundBlue")) << "shown for the menu's drawing only";
    EXPECT_EQ(picture.at(200, 150), kFace);
}

TEST_F(MenuDrawTest, TheBackgroundsLayerIsTheMenusPlusItsOffset) {
    NotingMenu* menu = addMenu(kMenuDrawCentre);
    menu->drawBackground = true;
    menu->setSortLayer(4);
    const struct {
        int32_t offset;
        zRGBA seen;
    } cases[] = {{100, kFace}, {-5, kPlain}, {0, kFace}};
    for (const auto& c : cases) {
        menu->backgroundLayerOffset = c.offset;
        EXPECT_EQ(draw().at((int)kMenuDrawCentre.x, (int)kMenuDrawCentre.y), c.seen) << c.offset;
    }
}

TEST_F(MenuDrawTest, BothAreDrawnUnderTheMenusColour) {
    NotingMenu* menu = addMenu(zVec2f(200, 150));
    menu->drawBackground = true;
    menu->setColour(zRGBA(150, 150, 150, 255));
    drawtest::Picture picture = draw();
    // 250 x 150 / 255 and 200 x 150 / 255, give or take the driver's rounding.
    const zRGBA face = picture.at(200, 150);
    EXPECT_NEAR(face.r, 147, 1);
    EXPECT_EQ(face.g, face.r);
    const zRGBA plain = picture.at((int)kMenuDrawCentre.x, (int)kMenuDrawCentre.y);
    EXPECT_EQ(plain.r, 0);
    EXPECT_NEAR(plain.g, 118, 1);
    menu->setVisible(false);
    picture = draw();
    EXPECT_EQ(picture.at(200, 150), drawtest::kBackground) << "an invisible menu is not drawn";
}

// The background is 64 x 64 at the centre. An opaque picture of the scene
// hides part of it (or none, or the background is in front of it): every
// pixel of the background's square and its rim shows what lies on top.
TEST_F(MenuDrawTest, AnOpaquePictureOfTheSceneLeavesTheBackgroundAroundItAsItWas) {
    const struct {
        const char* what;
        int32_t width, height;
        zVec2f at;
        int32_t blend;
        int32_t backgroundLayerOffset;
    } cases[] = {
        {"in the middle, off the pixel grid's centre", 20, 12, zVec2f(3.0f, -5.0f), 0, 0},
        {"wider than the background", 80, 10, zVec2f(0.0f, 7.0f), 0, 0},
        {"across its corner", 16, 16, zVec2f(-30.0f, 30.0f), 0, 0},
        {"blended, so hiding nothing", 20, 12, zVec2f(3.0f, -5.0f), 1, 0},
        {"under the background", 20, 12, zVec2f(3.0f, -5.0f), 0, -1},
    };
    constexpr int32_t kHalf = 32;
    constexpr int32_t kRim = 2;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cGlaSceneState* scene = kit.scenes.addSceneState(zString(u"Covered") + toWide(c.what), 1);
        addSprite(*scene, u"Cover", solidSprite(c.width, c.height, kCover), true, c.at, c.blend);
        auto* menu = new NotingMenu(&kit.scenes.set, zString(u"Covered") + toWide(c.what));
        menu->setOffset(kMenuDrawCentre.x, kMenuDrawCentre.y);
        menu->background = background.get();
        menu->drawBackground = true;
        menu->backgroundLayerOffset = c.backgroundLayerOffset;
        add(menu);
        frame();
        const drawtest::Picture picture = draw();
        const zRect2f cover(kMenuDrawCentre.x + c.at.x - (float)c.width * 0.5f,
                            kMenuDrawCentre.y + c.at.y - (float)c.height * 0.5f,
                            kMenuDrawCentre.x + c.at.x + (float)c.width * 0.5f,
                            kMenuDrawCentre.y + c.at.y + (float)c.height * 0.5f);
        const bool backgroundInFront = c.backgroundLayerOffset < 0;
        int32_t wrong = 0;
        for (int32_t y = (int32_t)kMenuDrawCentre.y - kHalf - kRim; y < (int32_t)kMenuDrawCentre.y + kHalf + kRim; ++y)
            for (int32_t x = (int32_t)kMenuDrawCentre.x - kHalf - kRim; x < (int32_t)kMenuDrawCentre.x + kHalf + kRim;
                 ++x) {
                const bool inCover = x >= cover.x0 && x < cover.x1 && y >= cover.y0 && y < cover.y1;
                const bool inBackground = std::abs(x + 0.5f - kMenuDrawCentre.x) < kHalf &&
                                          std::abs(y + 0.5f - kMenuDrawCentre.y) < kHalf;
                const zRGBA expected = inBackground && (backgroundInFront || !inCover) ? kPlain
                                       : inCover                                      ? kCover
                                                                                      : drawtest::kBackground;
                if (picture.at(x, y) != expected && ++wrong <= 3)
                    ADD_FAILURE() << "at " << x << "," << y;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_FALSE(background->findSpriteController(u"Background")->hasRegion) << "the whole background again";
        menu->setVisible(false);
    }
}

// Pixels where the two pictures differ, over the window.
int32_t differences(const drawtest::Picture& a, const drawtest::Picture& b) {
    int32_t count = 0;
    for (int32_t y = 0; y < menutest::kHeight; ++y)
        for (int32_t x = 0; x < menutest::kWidth; ++x)
            count += a.at(x, y) != b.at(x, y) ? 1 : 0;
    return count;
}

// A 40 x 40 opaque picture, an 8 x 8 blended one across the right edge of a
// 16 x 16 cover, then the cover. Drawn opaque, the cover hides the middle of
// the first picture, which is drawn only around it (or, further back, the
// cover is hidden itself): the window shows what it shows with the cover
// blended (the pictures have no clear pixels), with fewer pixels written.
TEST_F(MenuDrawTest, AnOpaquePictureUnderAnotherOfTheSceneIsDrawnOnlyAroundIt) {
    const struct {
        const char* what;
        zVec2f coverAt;
        int32_t coverLayerOffset;
        long hiddenPixels;
    } cases[] = {
        {"in the middle", zVec2f(0, 0), 0, 16 * 16},
        {"off the pixel grid", zVec2f(3.5f, -2.5f), 0, 15 * 15},
        {"across the edge", zVec2f(18, 0), 0, 10 * 16},
        {"on a nearer layer", zVec2f(0, 0), -1, 16 * 16},
        {"further back, so hidden itself", zVec2f(0, 0), 1, 16 * 16},
    };
    const zVec2f at(200, 150);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const zString name = zString(u"Stacked") + toWide(c.what);
        cGlaSceneState* scene = kit.scenes.addSceneState(name, 1);
        addSprite(*scene, u"Under", solidSprite(40, 40, kFace), true, zVec2f(), 0);
        addSprite(*scene, u"Between", solidSprite(8, 8, kBlue), true, c.coverAt + zVec2f(8, 0), 1);
        addSprite(*scene, u"Cover", solidSprite(16, 16, kCover), true, c.coverAt, 0);
        auto* menu = new NotingMenu(&kit.scenes.set, name);
        menu->setOffset(at.x, at.y);
        add(menu);
        frame();
        cGlaControllerSprite* cover = menu->scene->findSpriteController(u"Cover");
        cover->layerOffset = c.coverLayerOffset;
        long written[2] = {0, 0};
        std::unique_ptr<drawtest::Picture> pictures[2];
        for (int32_t blend : {1, 0}) {
            cover->blendMode = blend;
            written[blend] = rendertest::pixelsWrittenBy([&] { pictures[blend].reset(new drawtest::Picture(draw())); });
        }
        ASSERT_GE(written[1], 0) << "occlusion queries";
        EXPECT_EQ(differences(*pictures[0], *pictures[1]), 0);
        EXPECT_EQ(written[1] - written[0], c.hiddenPixels);
        EXPECT_FALSE(menu->scene->findSpriteController(u"Under")->hasRegion) << "the whole picture again";
        menu->setVisible(false);
    }
}

// A background as large as the screen, opaque: the picture of another
// renderable on a layer further back is not drawn, and the window is the
// same; blended, smaller than the screen or the other in front, it is drawn.
TEST_F(MenuDrawTest, AnOpaqueBackgroundOverTheWholeScreenLeavesWhatLiesFurtherBackUndrawn) {
    cGlaSceneState* wide = kit.scenes.addSceneState(u"WideBackground", 1);
    addSprite(*wide, u"Background", solidSprite(menutest::kWidth, menutest::kHeight, kPlain), true, zVec2f(), 0);
    addSprite(*wide, u"BackgroundBlue", solidSprite(menutest::kWidth - 2, menutest::kHeight, kBlue), false,
              zVec2f(), 0);
    cGlaControllerScene wideBackground(nullptr, wide->getScene());
    NotingMenu* menu = addMenu(kMenuDrawCentre);
    menu->background = &wideBackground;
    menu->drawBackground = true;
    menu->setSortLayer(4);
    NotingMenu* other = addMenu(zVec2f(100, 100));
    constexpr long kScreen = (long)menutest::kWidth * menutest::kHeight;
    constexpr long kFacePixels = 32 * 32;
    const struct {
        const char* what;
        int32_t blend;
        bool blue;
        int32_t otherLayer;
        long written;
    } cases[] = {
        {"opaque over the screen", 0, false, 5, kScreen + kFacePixels},
        {"blended", 1, false, 5, kScreen + 2 * kFacePixels},
        {"two pixels short of the screen", 0, true, 5, kScreen - 2 * menutest::kHeight + 2 * kFacePixels},
        {"the other in front", 0, false, 3, kScreen + 2 * kFacePixels},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        menu->blueBackground = c.blue;
        wideBackground.findSpriteController(c.blue ? u"BackgroundBlue" : u"Background")->blendMode = c.blend;
        other->setSortLayer(c.otherLayer);
        std::unique_ptr<drawtest::Picture> picture;
        EXPECT_EQ(rendertest::pixelsWrittenBy([&] { picture.reset(new drawtest::Picture(draw())); }), c.written);
        EXPECT_EQ(picture->at(100, 100), c.otherLayer < 4 ? kFace : (c.blue ? kBlue : kPlain));
        EXPECT_EQ(picture->at(menutest::kWidth - 1, 0), c.blue ? drawtest::kBackground : kPlain);
    }
    menu->background = background.get();
}

} // namespace
