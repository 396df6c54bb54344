// The debug screen drawing into the real window under Xvfb, read back.

#include "gfx2d/debug/zDbgHelper.h"
#include "gfx2d/debug/zDbgOverlay.h"
#include "gfx2d/zGfx2D.h"
#include "image/zImage.h"
#include "platform/zScreenWin.h"
#include "render/zRenderEnums.h"
#include "render/zRenderer.h"

#include "debug/DebugTestSupport.h"
#include "debug/DrawTestSupport.h"

#include <memory>

namespace {

using drawtest::DrawFixture;
using drawtest::Picture;
using drawtest::describe;
using drawtest::kBackground;

// A solid panel of its own size and colour.
class SolidOverlay : public zDbgOverlay {
public:
    // A test overlay that fills a box of its own colour and size.
    SolidOverlay(const zRGBA& colour, float width, float height) : m_colour(colour), m_width(width), m_height(height) {}
    // Fills its box from the current origin and returns its height. With DBG_TEXT_RIGHT it first
    // shifts left by its width, so the box ends at the origin.
    float draw(zGfx2D& gfx, uint32_t flags) override {
        if (flags & DBG_TEXT_RIGHT)
            gfx.translate(-m_width, 0.0f);
        gfx.colour = m_colour;
        gfx.fillRectAt(0.0f, 0.0f, m_width, m_height, ALIGN_LEFT_TOP);
        return m_height;
    }

private:
    zRGBA m_colour;
    float m_width, m_height;
};

// Uses the band of the root page's three rows, each ROW_HEIGHT tall.
TEST_F(DrawFixture, OpeningTheMenuDrawsItsRows) {
    start();
    const int32_t menuBottom = 3 * zDbgElement::ROW_HEIGHT; // header, "System", "Exit"
    Picture closed = drawFrame();
    ASSERT_TRUE(closed.valid());
    // While the menu is closed, every pixel of that band is the clear colour.
    EXPECT_EQ(closed.countOther(0, 0, WIDTH, menuBottom, kBackground), 0) << "closed, nothing shows";

    screen()->setOpen(true);
    Picture open = drawFrame();
    // Once open, more than half of the band differs from the background, and nothing below the
    // last row does.
    EXPECT_GT(open.countOther(0, 0, WIDTH, menuBottom, kBackground), WIDTH * menuBottom / 2);
    EXPECT_EQ(open.countOther(0, menuBottom + 1, WIDTH, HEIGHT, kBackground), 0) << "below the last row";
    struct Case {
        int32_t x, y;
        zRGBA colour;
    } cases[] = {
        {WIDTH - 20, 20, zRGBA(148, 128, 100, 255)}, // the header's bar
        {WIDTH - 20, 60, zRGBA(128, 128, 100, 255)}, // the "System" button's face
        {0, 60, zRGBA(170, 170, 100, 255)},          // its light edge
        {WIDTH - 20, 100, zRGBA(128, 128, 100, 255)}, // "Exit"
    };
    // Samples the header bar, the "System" face, its left edge and "Exit", each at a fixed point.
    for (const Case& c : cases)
        EXPECT_EQ(describe(open.at(c.x, c.y)), describe(c.colour)) << c.x << ", " << c.y;
    // The labels are drawn over the faces.
    EXPECT_GT(open.countOther(4, 41, 100, 79, zRGBA(128, 128, 100, 255)), 0) << "the label \"System\"";
}

// Checks that enabled overlays stack down from the top right.
TEST_F(DrawFixture, EnabledOverlaysStackAgainstTheRightEdge) {
    start();
    const zRGBA red(255, 0, 0, 255), green(0, 255, 0, 255);
    zDbgHelper helper;
    auto* first = new SolidOverlay(red, 50.0f, 20.0f);
    auto* second = new SolidOverlay(green, 30.0f, 10.0f);
    helper.addOverlay(first, u"First");
    helper.addOverlay(second, u"Second");
    first->setEnabled(true);
    second->setEnabled(true);

    // The red box is 50 by 20 at the top right. The green box starts at y 24, which is the red
    // height of 20 plus a gap of 4, so y 22 is background. Green runs to y 33 for its height of
    // 10.
    Picture both = drawFrame();
    EXPECT_EQ(describe(both.at(WIDTH - 1, 0)), describe(red));
    EXPECT_EQ(describe(both.at(WIDTH - 50, 19)), describe(red));
    EXPECT_EQ(describe(both.at(WIDTH - 51, 10)), describe(kBackground));
    EXPECT_EQ(describe(both.at(WIDTH - 10, 22)), describe(kBackground)) << "4 units apart";
    EXPECT_EQ(describe(both.at(WIDTH - 1, 24)), describe(green));
    EXPECT_EQ(describe(both.at(WIDTH - 30, 33)), describe(green));

    // With the red box disabled, the green box moves up to y 0 and nothing below y 10 differs from
    // the background.
    first->setEnabled(false); // takes no room
    Picture one = drawFrame();
    EXPECT_EQ(describe(one.at(WIDTH - 1, 0)), describe(green));
    EXPECT_EQ(one.countOther(0, 10, WIDTH, HEIGHT, kBackground), 0);
}

// In the texture browser, the top bar shows the button face colour and the corner far from any
// texture shows teal.
TEST_F(DrawFixture, TheTextureBrowserShowsItsBarOverATealBackground) {
    start();
    screen()->setOpen(true);
    screen()->showTextures();
    Picture browser = drawFrame();
    EXPECT_EQ(describe(browser.at(WIDTH - 20, 20)), describe(zRGBA(128, 128, 100, 255))) << "the bar";
    EXPECT_EQ(describe(browser.at(WIDTH - 2, HEIGHT - 2)), describe(zRGBA(0, 128, 128, 255)));
    // The live textures are listed with their captions and frames.
    EXPECT_GT(browser.countOther(0, zDbgScreen::BROWSER_BAR_HEIGHT, WIDTH, HEIGHT, zRGBA(0, 128, 128, 255)), 0);
}

} // namespace
