/*
 * Checks the screen's pure helpers without opening a window. These are fitting a requested size to
 * the monitor and moving an outer window rectangle so its top-left lies at the desktop corner. The
 * drawn window icon is also checked for size, transparency and left-right symmetry.
 */
#include "platform/zScreenWin.h"
#include "platform/zWindowIcon.h"

#include <gtest/gtest.h>

namespace {

struct FitCase {
    int32_t width, height, monitorWidth, monitorHeight;
    int32_t fittedWidth, fittedHeight;
};

TEST(ScreenFitTest, RequestedSizeFitsTheMonitorKeepingTheAspect) {
    // Each case gives the requested size, the monitor size and the expected size. A width that is
    // too wide becomes the monitor width and the height follows the aspect; a height that is still
    // too tall is then cut the same way. For example, 2000x2000 on 1280x1024 gives 1280x1280, then
    // 1024x1024. 800x1600 only trips the height, giving 1024 high and 512 wide.
    const FitCase cases[] = {
        {1600, 1200, 1280, 1024, 1280, 959},  // single-precision quotient 959.99997 truncated
        {2560, 2048, 1280, 1024, 1280, 1024}, // aspect 1.25: exact
        {1024, 768, 1280, 1024, 1024, 768},   // fits already
        {1280, 1024, 1280, 1024, 1280, 1024}, // exactly the monitor
        {800, 1600, 1280, 1024, 512, 1024},   // taller but narrower: the width shrinks
        {3000, 1000, 1280, 1024, 1280, 426},  // wide: only the width limits
        {2000, 2000, 1280, 1024, 1024, 1024}, // width first, then the height again
    };
    for (const FitCase& c : cases) {
        int32_t width = c.width, height = c.height;
        zScreenWin::fitToMonitor(width, height, c.monitorWidth, c.monitorHeight);
        EXPECT_EQ(width, c.fittedWidth) << c.width << "x" << c.height;
        EXPECT_EQ(height, c.fittedHeight) << c.width << "x" << c.height;
    }
}

TEST(ScreenFitTest, EmptySizesAndAnUnknownMonitorLeaveTheSizeAlone) {
    // A zero width, or a monitor size of 0 when none could be read, leaves the request unchanged.
    const FitCase cases[] = {
        {0, 600, 1280, 1024, 0, 600},
        {1600, 1200, 0, 0, 1600, 1200}, // no monitor read: not shrunk to nothing
    };
    for (const FitCase& c : cases) {
        int32_t width = c.width, height = c.height;
        zScreenWin::fitToMonitor(width, height, c.monitorWidth, c.monitorHeight);
        EXPECT_EQ(width, c.fittedWidth);
        EXPECT_EQ(height, c.fittedHeight);
    }
}

TEST(ScreenFitTest, OuterRectangleMovesToTheDesktopCorner) {
    // A negative left or top edge is shifted to 0 and the opposite edge moves by the same amount,
    // so the size is kept. For example, -3,-26,643,483 shifts by 3 and 26 to 0,0,646,509.
    struct Case {
        os::Rect outer, placed;
    } cases[] = {
        {{-3, -26, 643, 483}, {0, 0, 646, 509}}, // borders and caption: moved right and down
        {{0, 0, 640, 480}, {0, 0, 640, 480}},     // no borders
        {{-4, 0, 644, 480}, {0, 0, 648, 480}},    // only the left edge negative
        {{5, 7, 20, 30}, {5, 7, 20, 30}},         // positive edges stay
    };
    for (const Case& c : cases) {
        os::Rect placed = zScreenWin::placeAtDesktopCorner(c.outer);
        EXPECT_EQ(placed.left, c.placed.left);
        EXPECT_EQ(placed.top, c.placed.top);
        EXPECT_EQ(placed.right, c.placed.right);
        EXPECT_EQ(placed.bottom, c.placed.bottom);
    }
}

// Reads the alpha byte of pixel (x, y) from tightly packed four-byte pixels with alpha last. For
// example, (16, 2) in a 32-wide icon is byte (2*32+16)*4+3 = 323.
uint8_t alphaAt(const std::vector<uint8_t>& icon, int32_t size, int32_t x, int32_t y) {
    return icon[((size_t)y * (size_t)size + (size_t)x) * 4 + 3];
}

TEST(ScreenFitTest, IconIsASymmetricTankOnAClearGround) {
    const int32_t size = 32;
    std::vector<uint8_t> icon = drawWindowIcon(size);
    ASSERT_EQ(icon.size(), (size_t)size * size * 4);
    EXPECT_EQ(alphaAt(icon, size, 0, 0), 0);        // corners clear
    EXPECT_EQ(alphaAt(icon, size, 31, 31), 0);
    EXPECT_EQ(alphaAt(icon, size, 16, 2), 255);     // barrel at the top
    EXPECT_EQ(alphaAt(icon, size, 5, 20), 255);     // left track
    EXPECT_EQ(alphaAt(icon, size, 12, 26), 255);    // hull
    EXPECT_EQ(alphaAt(icon, size, 16, 19), 255);    // turret
    EXPECT_EQ(alphaAt(icon, size, 12, 2), 0);       // beside the barrel
    // Every byte of column x in the left half must equal the same byte in column 31-x, so the icon
    // is mirror-symmetric. x stops at 15 because the comparison already covers the right half.
    for (int32_t y = 0; y < size; ++y)
        for (int32_t x = 0; x < size / 2; ++x)
            for (int channel = 0; channel < 4; ++channel)
                ASSERT_EQ(icon[((size_t)y * size + (size_t)x) * 4 + (size_t)channel],
                          icon[((size_t)y * size + (size_t)(size - 1 - x)) * 4 + (size_t)channel])
                    << x << "," << y;
}

TEST(ScreenFitTest, IconSizes) {
    EXPECT_EQ(drawWindowIcon(16).size(), 16u * 16u * 4u);
    // A size of zero or below yields an empty pixel buffer.
    EXPECT_TRUE(drawWindowIcon(0).empty());
    EXPECT_TRUE(drawWindowIcon(-5).empty());
}

} // namespace
