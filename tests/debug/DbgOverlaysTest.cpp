// The built-in overlays and the profile screen drawing into the real window
// under Xvfb, read back.

#include "debug/zDbgOverlays.h"
#include "debug/zDbgProfileScreen.h"
#include "debug/zDbgScreenHost.h"
#include "debug/zProfiler.h"
#include "gfx2d/debug/zDbgHelper.h"
#include "gfx2d/debug/zDbgTextMulti.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2D.h"
#include "platform/zEngine.h"

#include "debug/DrawTestSupport.h"

#include <gtest/gtest.h>

namespace {

using drawtest::Picture;
using drawtest::describe;

// bounds and countInk measure drawing against this opaque black, the colour the frame is expected
// to be cleared to.
const zRGBA kBlack(0, 0, 0, 255);
const zRGBA kWhite(255, 255, 255, 255);

// The engine for everything but the clock, which the test sets.
class ClockedHost : public zDbgScreenHost {
public:
    explicit ClockedHost(const zEngine& engine) : m_engine(engine) {}
    // The test sets this clock in milliseconds, and getTimeNs reports it in nanoseconds: 1600
    // becomes 1,600,000,000.
    uint64_t nowMs = 0;

    uint64_t getTimeNs() const override { return nowMs * 1000000; }
    // Drawing queries go to the real engine, so overlays render into the actual window.
    zRenderer* getRenderer() const override { return m_engine.getRenderer(); }
    int32_t getScreenWidth() const override { return m_engine.getScreenWidth(); }
    int32_t getScreenHeight() const override { return m_engine.getScreenHeight(); }
    float getDisplayScaleX() const override { return m_engine.getDisplayScaleX(); }
    float getDisplayScaleY() const override { return m_engine.getDisplayScaleY(); }
    // Every input query reports nothing pressed, moved or touched, and the cursor is reported
    // visible.
    zVec2i getMousePosition() const override { return zVec2i(); }
    zVec2i getMouseDelta() const override { return zVec2i(); }
    bool isMouseButtonDown(int32_t) const override { return false; }
    bool isMouseButtonPressed(int32_t) const override { return false; }
    bool isMouseButtonReleased(int32_t) const override { return false; }
    bool isKeyPressed(int32_t) const override { return false; }
    bool isKeyReleased(int32_t) const override { return false; }
    zVec2i getTouchPosition(int32_t) const override { return zVec2i(); }
    bool getTouchMovement(int32_t, zVec2i&) const override { return false; }
    bool hasPointer() const override { return false; }
    bool isCursorVisible() const override { return true; }
    void setCursorVisible(bool) override {}

private:
    const zEngine& m_engine;
};

class OverlayFixture : public drawtest::DrawFixture {
protected:
    void SetUp() override {
        DrawFixture::SetUp();
        start();
        // The host is built after start(), from the engine that DrawFixture set up.
        host.reset(new ClockedHost(*m_engine));
        helper.reset(new zDbgHelper());
    }
    void TearDown() override {
        // The helper is destroyed before DrawFixture::TearDown runs, while what the base fixture
        // set up still exists.
        helper.reset();
        DrawFixture::TearDown();
    }
    // The overlay joins the screen, enabled, against its right edge.
    template <class T>
    T* show(T* overlay) {
        // The overlay is enabled explicitly after it is added.
        helper->addOverlay(overlay, u"Test");
        overlay->setEnabled(true);
        return overlay;
    }
    // This is the current font's cell height, the unit the expected panel sizes are built from.
    int32_t cell() const { return screen()->getGfx()->getFont()->getCellHeight(); }
    int32_t textWidth(const zString& text) const { return screen()->getGfx()->getFont()->getTextWidth(text); }
    // Pixels of the box that are neither black nor white.
    int32_t countInk(const Picture& picture, int32_t x0, int32_t y0, int32_t x1, int32_t y1) const {
        // Only opaque black is excluded: every other pixel, white included, is counted. The box is
        // half-open, [x0,x1)×[y0,y1).
        int32_t count = 0;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x) {
                const uint32_t packed = picture.at(x, y).toPacked();
                if (packed != kBlack.toPacked())
                    ++count;
            }
        return count;
    }

    std::unique_ptr<ClockedHost> host;
    std::unique_ptr<zDbgHelper> helper;
};

// This compares each of the four fields separately, so a failure names the one that differs.
void expectBox(const zRecti& actual, int32_t x, int32_t y, int32_t width, int32_t height) {
    EXPECT_EQ(actual.x, x);
    EXPECT_EQ(actual.y, y);
    EXPECT_EQ(actual.width, width);
    EXPECT_EQ(actual.height, height);
}

TEST_F(OverlayFixture, TheFrameRatePanelCountsTheFramesOfEachSecond) {
    auto* fps = show(new zDbgOverlayFPS(*host));
    const int32_t c = cell();
    // The cell height is rounded up to even, plus 4; for example, a cell of 13 gives 13+1+4 = 18.
    const int32_t panelHeight = c + (c & 1) + 4;

    // At the first frame no second has passed, so there is no text, and the panel is just its 4
    // padding pixels wide at the right edge.
    host->nowMs = 500;
    Picture first = drawFrame();
    EXPECT_TRUE(fps->getText().empty());
    expectBox(first.bounds(kBlack), WIDTH - 4, 0, 4, panelHeight);

    host->nowMs = 800;
    drawFrame();
    host->nowMs = 1600;
    Picture second = drawFrame();
    // Three frames were drawn, at 500, 800 and 1600, and 1600 is the first to be a second past the
    // start.
    EXPECT_EQ(toNarrow(fps->getText()), "FPS 3");
    const int32_t w = textWidth(fps->getText());
    // The text width is rounded up to even, plus 4, and the panel sits against the right edge; a
    // width of 37 gives a 42-pixel panel.
    expectBox(second.bounds(kBlack), WIDTH - (w + (w & 1) + 4), 0, w + (w & 1) + 4, panelHeight);

    host->nowMs = 2599; // not past 999 ms since the last count
    drawFrame();
    EXPECT_EQ(toNarrow(fps->getText()), "FPS 3");
    host->nowMs = 2600;
    drawFrame();
    // The frames at 2599 and 2600 fall after the count taken at 1600, so the new count is 2.
    EXPECT_EQ(toNarrow(fps->getText()), "FPS 2");
}

TEST_F(OverlayFixture, TheLogPanelShowsTheNewestTenLinesAtItsBottom) {
    zDbgTextMulti log(8);
    auto* overlay = show(new zDbgLogOverlay(&log, *host));
    (void)overlay;
    // A row is one cell plus 4, the pitch between log lines.
    const int32_t c = cell(), row = c + 4;
    // The panel is a fixed share of the screen wide and ten cells plus 42 tall; a 13-pixel cell
    // gives 172.
    const int32_t w = (int32_t)(WIDTH * zDbgLogOverlay::WIDTH_FRACTION), h = 10 * c + 42;
    const int32_t left = WIDTH - w;
    // The text column, clear of the outline and the scroll bar.
    const int32_t textX0 = left + 1, textX1 = WIDTH - 6;

    Picture empty = drawFrame();
    expectBox(empty.bounds(kBlack), left, 0, w, h);
    EXPECT_EQ(countInk(empty, textX0, 1, WIDTH - 1, h - 1), 0) << "no lines, no scroll bar";

    for (int i = 0; i < 3; ++i)
        log.addLine(formatString(u"line %d", i));
    Picture three = drawFrame();
    // Lines fill from the bottom, so with three lines everything above the bottom three rows is
    // empty.
    EXPECT_EQ(countInk(three, textX0, 1, textX1, h - 3 * row - 1), 0) << "space above the lines";
    for (int i = 1; i <= 3; ++i)
        EXPECT_GT(countInk(three, textX0, h - i * row - 1, textX1, h - (i - 1) * row - 1), 0) << "row " << i;

    for (int i = 3; i < 100; ++i)
        log.addLine(formatString(u"line %d", i));
    Picture full = drawFrame();
    // Of 100 lines only ten rows are shown, and the tenth from the bottom has ink.
    EXPECT_GT(countInk(full, textX0, h - 10 * row - 1, textX1, h - 9 * row - 1), 0) << "the tenth row";
    // The scroll bar covers the bottom tenth of its track.
    const int32_t track = 10 * c + 40;
    const zRGBA bar = full.at(WIDTH - 3, track - 1);
    EXPECT_GT(bar.r, 100) << describe(bar);
    EXPECT_EQ(bar.g, 0) << describe(bar);
    // The bar pixel at the track's bottom is red-tinted, while a pixel just above the 90% mark is
    // black: ten shown lines out of 100 fill a tenth of the track.
    EXPECT_EQ(describe(full.at(WIDTH - 3, track * 9 / 10 - 2)), describe(kBlack));
}

// The bar covers the share of a 100-unit track that ten shown lines take. 40 lines give 10/40 = 25
// units, placed at the bottom, so top = 75. Ten or fewer lines fill the track, and zero lines give
// zeros.
TEST(LogOverlay, TheScrollBarCoversTheShownShareOfTheTrack) {
    struct Case {
        size_t lines;
        float top, height;
    } cases[] = {
        {0, 0.0f, 0.0f}, // nothing to divide by
        {10, 0.0f, 100.0f},
        {100, 90.0f, 10.0f},
        {40, 75.0f, 25.0f},
    };
    for (const Case& c : cases) {
        float top = -1.0f, height = -1.0f;
        zDbgLogOverlay::scrollBar(c.lines, 100.0f, top, height);
        EXPECT_FLOAT_EQ(top, c.top) << c.lines;
        EXPECT_FLOAT_EQ(height, c.height) << c.lines;
    }
}

TEST_F(OverlayFixture, TheRenderStatsPanelHasTwoRows) {
    show(new zDbgRenderStatsOverlay(*host));
    const int32_t c = cell(), row = c + 4;
    // The panel shares the log panel's width fraction and is two cells plus 10 tall.
    const int32_t w = (int32_t)(WIDTH * zDbgLogOverlay::WIDTH_FRACTION), h = 2 * c + 10;
    Picture picture = drawFrame();
    expectBox(picture.bounds(kBlack), WIDTH - w, 0, w, h);
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(countInk(picture, WIDTH - w + 1, i * row + 1, WIDTH - 1, (i + 1) * row - 1), 0) << "row " << i;
}

TEST_F(OverlayFixture, TheProfileScreenListsTheEngineFrame) {
    // The first profiled frame builds the tree, so only the second frame is measured.
    screen()->setProfileEnabled(true);
    drawFrame(); // the first profiled frame makes the tree
    Picture picture = drawFrame();
    auto* profile = static_cast<zDbgProfileScreen*>(screen()->getBuiltInOverlay(zDbgScreen::OVERLAY_PROFILE));
    ASSERT_NE(profile, nullptr);
    // A profile row is one cell plus 1, and the header is one row plus 2.
    const int32_t r = cell() + 1;
    const int32_t header = r + 2, rows = 3; // Total, Update, Draw
    EXPECT_FLOAT_EQ(profile->getHeight(), (float)(header + rows * r));
    // The width is the bar origin plus the bar area, and the panel sits against the right edge.
    EXPECT_FLOAT_EQ(profile->getWidth(), profile->getBarOrigin() + zDbgProfileScreen::BAR_AREA_WIDTH);
    const int32_t left = WIDTH - (int32_t)profile->getWidth();
    const zRecti bounds = picture.bounds(kBlack);
    EXPECT_NEAR(bounds.x, left, 1) << "the frame's left line may fall on the pixel before";
    EXPECT_EQ(bounds.y, 0);
    EXPECT_NEAR(bounds.height, header + rows * r, 1);

    // The 60 fps line runs down the rows in green.
    const int32_t line60 = left + (int32_t)(profile->getBarOrigin() + zDbgProfileScreen::LINE_60FPS);
    int32_t green = 0;
    // The scan covers the Update and Draw rows, skipping Total, across three columns to allow for
    // rounding.
    for (int32_t y = header + r; y < header + rows * r; ++y)
        for (int32_t x = line60 - 1; x <= line60 + 1; ++x)
            if (picture.at(x, y).toPacked() == zRGBA(0, 255, 0, 255).toPacked())
                ++green;
    // Up to two pixels of the two rows may miss the green.
    EXPECT_GE(green, (rows - 1) * r - 2);
}

TEST_F(OverlayFixture, TheScreenFillsItsFourBuiltInSlots) {
    EXPECT_NE(dynamic_cast<zDbgOverlayFPS*>(screen()->getBuiltInOverlay(zDbgScreen::OVERLAY_FPS)), nullptr);
    EXPECT_NE(dynamic_cast<zDbgProfileScreen*>(screen()->getBuiltInOverlay(zDbgScreen::OVERLAY_PROFILE)), nullptr);
    EXPECT_NE(dynamic_cast<zDbgLogOverlay*>(screen()->getBuiltInOverlay(zDbgScreen::OVERLAY_LOG)), nullptr);
    EXPECT_NE(dynamic_cast<zDbgRenderStatsOverlay*>(screen()->getBuiltInOverlay(zDbgScreen::OVERLAY_RENDER_STATS)),
              nullptr);
    // Every overlay on the screen, the four built-ins included, starts disabled.
    for (zDbgOverlay* overlay : screen()->getOverlays())
        EXPECT_FALSE(overlay->isEnabled());

    // "Toggle Log" shows the engine's log lines at the right edge.
    screen()->setLogEnabled(true);
    const int32_t c = cell();
    const int32_t w = (int32_t)(WIDTH * zDbgLogOverlay::WIDTH_FRACTION), h = 10 * c + 42;
    Picture picture = drawFrame();
    expectBox(picture.bounds(kBlack), WIDTH - w, 0, w, h);
    // The band from h-c-5 to h-1 is the bottom row, where the newest line goes.
    EXPECT_GT(countInk(picture, WIDTH - w + 1, h - c - 5, WIDTH - 6, h - 1), 0) << "the newest log line";
}

} // namespace
