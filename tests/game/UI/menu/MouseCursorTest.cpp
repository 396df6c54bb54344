// The game's own mouse cursor, drawn on the "Mouse" layer of a real window and
// read back: the pointer at the mouse while it is inside, the reticule at its
// point, nothing in mode 0, and drawing while the other layers stand still.

#include "game/UI/support/MenuTestSupport.h"

#include "Game/UI/menu/cMouseRenderable.h"
#include "core/math/zRecti.h"
#include "world2D/zRenderableSprite.h"

namespace {

// The fixture puts a cMouseRenderable on the window's mouse layer and registers it in the display
// settings, after swapping the pack's pointer and reticule sprites for solid 8 x 8 squares of two
// known colours. With those squares, the box of non-background pixels after a frame shows exactly
// where the cursor drew and in which mode. TearDown puts the pack sprites back.
const zRGBA kPointer(255, 0, 0, 255);
const zRGBA kReticule(0, 255, 0, 255);
constexpr int32_t kSide = 8;

class MouseCursorTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        m_packPointer = gCommonResources->cursorSprite;
        m_packReticule = gCommonResources->reticuleSprite;
        // Each sprite is replaced before the cursor is made, so the cursor only ever draws these
        // squares.
        gCommonResources->cursorSprite = solidSprite(kSide, kSide, kPointer);
        gCommonResources->reticuleSprite = solidSprite(kSide, kSide, kReticule);
        cursor = new cMouseRenderable();
        auto* cursorHolder = new zWorld2Obj();
        cursorHolder->addComponent(cursor);
        app->mouse->addObject(cursorHolder);
        gDisplaySettings->mouseRenderable = cursor;
    }
    void TearDown() override {
        // gCommonResources may already be gone here, so the pack sprites are only put back while
        // it exists, and before the base teardown runs.
        if (gCommonResources) {
            gCommonResources->cursorSprite = m_packPointer;
            gCommonResources->reticuleSprite = m_packReticule;
        }
        MenuFixture::TearDown();
    }
    // The box of the drawn pixels after a frame.
    zRecti drawn() {
        frame();
        const drawtest::Picture picture = draw();
        EXPECT_TRUE(picture.valid());
        // The bounds are those of every pixel that differs from the background; a width of 0 means
        // nothing was drawn.
        return picture.bounds(drawtest::kBackground);
    }
    void mouseInside(bool inside) {
        m_engine->postEvent(new zEventMouseEnterExit(inside));
        frame();
    }

    cMouseRenderable* cursor = nullptr;

private:
    zSprite* m_packPointer = nullptr;
    zSprite* m_packReticule = nullptr;
};

bool sameBox(const zRecti& a, const zRecti& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

TEST_F(MouseCursorTest, MadeItHidesTheSystemCursorAndIsNeverCulled) {
    EXPECT_FALSE(m_engine->isCursorVisible());
    EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_POINTER);
    EXPECT_EQ(cursor->cursorPoint, zVec2f());
    // With no FLAG_NO_LOCAL_RECT set, the local rect takes part in culling, but it spans almost
    // the whole float range, so no view can cull the cursor.
    EXPECT_EQ(cursor->getFlags() & zRenderable2::FLAG_NO_LOCAL_RECT, 0u);
    EXPECT_TRUE(cursor->isWorldSpace());
    EXPECT_LT(cursor->getLocalRect().minX, -1.0e38f);
    EXPECT_GT(cursor->getLocalRect().maxY, 1.0e38f);
}

TEST_F(MouseCursorTest, ThePointerSitsAtTheMouseLessItsHotSpotOnlyWhileTheMouseIsInside) {
    moveMouse(300, 200);
    // The mouse at (300, 200) gives a box at (294, 196), so the pointer's hot spot sits 6 right
    // and 4 down from its top-left corner.
    EXPECT_TRUE(sameBox(drawn(), zRecti(294, 196, kSide, kSide)));
    moveMouse(40, 500);
    EXPECT_TRUE(sameBox(drawn(), zRecti(34, 496, kSide, kSide))) << "it follows the mouse";
    // (36, 498) lies inside the 8 x 8 box that starts at (34, 496).
    EXPECT_EQ(draw().at(36, 498), kPointer);

    mouseInside(false);
    EXPECT_EQ(drawn().width, 0) << "outside the window: nothing";
    mouseInside(true);
    const drawtest::Picture back = draw();
    // The first frame after re-entering already draws the pointer at the last mouse position, with
    // no move needed.
    EXPECT_TRUE(sameBox(back.bounds(drawtest::kBackground), zRecti(34, 496, kSide, kSide))) << "at once again";
}

TEST_F(MouseCursorTest, TheReticuleIsCentredOnItsPointAndOtherModesDrawNothing) {
    moveMouse(300, 200);
    cursor->cursorMode = cMouseRenderable::MODE_RETICULE;
    cursor->cursorPoint = zVec2f(500, 400);
    zRecti box = drawn();
    // The point (500, 400) less half the 8-pixel side gives (496, 396), so the reticule is centred
    // on cursorPoint and ignores the mouse.
    EXPECT_TRUE(sameBox(box, zRecti(496, 396, kSide, kSide)));
    EXPECT_EQ(draw().at(500, 400), kReticule);
    // Mode 0 and out-of-range values both draw nothing.
    for (int32_t mode : {0, 3, -1}) {
        cursor->cursorMode = mode;
        EXPECT_EQ(drawn().width, 0) << mode;
    }
    EXPECT_FALSE(m_engine->isCursorVisible()) << "mode 0 does not bring back the system cursor";
    setMouseCursorMode(cMouseRenderable::MODE_POINTER);
    EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_POINTER) << "through the display settings";
}

// The cursor blends its own pixels whatever the layers under it left the
// blending at: after an opaque sprite its clear pixels stay clear.
TEST_F(MouseCursorTest, ItsClearPixelsStayClearAfterAnOpaqueDraw) {
    // An alpha of 0 makes every cursor pixel fully clear, so any visible pointer pixel would mean
    // the opaque sprite's blending had leaked through.
    const zRGBA clearRed(255, 0, 0, 0);
    gCommonResources->cursorSprite = solidSprite(kSide, kSide, clearRed);
    auto* opaque = new zRenderableSprite(solidSprite(kSide, kSide, kReticule));
    opaque->setBlendMode(0);
    holder->addComponent(opaque);
    holder->setPosition(zVec2f(600, 500));
    moveMouse(300, 200);
    frame();
    const drawtest::Picture picture = draw();
    ASSERT_TRUE(picture.valid());
    EXPECT_EQ(picture.at(600, 500), kReticule) << "the opaque sprite is drawn";
    // (297, 199) lies inside the pointer's box for the mouse at (300, 200), so it must still show
    // the background.
    EXPECT_EQ(picture.at(297, 199), drawtest::kBackground);
}

TEST_F(MouseCursorTest, ItDrawsWhileTheOtherLayersStandStillAndHidden) {
    for (zWorld2Layer* layer : {app->main, app->hud}) {
        // Both other layers are frozen and hidden, so only the mouse layer can put pixels on the
        // frame.
        layer->setUpdateEnabled(false);
        layer->setVisible(false);
    }
    moveMouse(600, 300);
    EXPECT_TRUE(sameBox(drawn(), zRecti(594, 296, kSide, kSide)));
}

TEST_F(MouseCursorTest, WithoutACursorInTheSettingsWritersChangeNothingAndAGoneCursorLeavesThem) {
    gDisplaySettings->mouseRenderable = nullptr;
    setMouseCursorMode(cMouseRenderable::MODE_RETICULE);
    EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_POINTER);
    gDisplaySettings->mouseRenderable = cursor;
    cursor->removeFromOwner();
    // Removing the cursor from its owner clears the settings' pointer to it. The call after this
    // must then run with no cursor to write to.
    EXPECT_EQ(gDisplaySettings->mouseRenderable, nullptr);
    setMouseCursorMode(cMouseRenderable::MODE_HIDDEN);
}

} // namespace
