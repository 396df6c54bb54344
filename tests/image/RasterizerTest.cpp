/*
 * Tests for zImageRasterizer drawing into a zImage: rectangle, quad, triangle, circle and edge
 * fills, lines, outlines and image copies, and how each is bounded by the clip rectangle,
 * including coordinates at the int32 limits, NaN and huge floats. Canvas pairs an L_8 image
 * cleared to 0 with a rasterizer that paints 255. setPixels returns the lit pixels as a set,
 * compared with sets built by rectangle and diagonal. ClippedCanvas leaves image on all sides of
 * its clip, so a test can see any pixel drawn past a clip edge.
 */
#include "image/zImage.h"
#include "image/zImageRasterizer.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

using PixelSet = std::set<std::pair<int32_t, int32_t>>;

// An 8-bit grey image cleared to 0; drawing sets 255.
struct Canvas {
    // image must be declared before raster: members are built in declaration order, and raster is
    // given &image.
    zImage image;
    zImageRasterizer raster;

    Canvas(int32_t width, int32_t height) : image(width, height, L_8, 1), raster(&image) {
        image.clear();
        raster.setColour(zRGBA(255, 255, 255, 255));
    }

    PixelSet setPixels() const {
        PixelSet out;
        for (int32_t y = 0; y < image.getHeight(); ++y)
            for (int32_t x = 0; x < image.getWidth(); ++x)
                if (image.getPixel(x, y).r != 0)
                    out.insert({x, y});
        return out;
    }
};

// Both corners are inclusive, so rectangle(0, 0, 9, 10) holds 10 columns and 11 rows.
PixelSet rectangle(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    PixelSet out;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
            out.insert({x, y});
    return out;
}

TEST(Rasterizer, FillRectCoversElevenRows) {
    Canvas canvas(64, 64);
    canvas.raster.fillRect(0.0f, 0.0f, 10.0f, 10.0f);
    // A 10x10 float fill lights columns 0..9 but rows 0..10, one row more than wide. The integer
    // overload matches this.
    EXPECT_EQ(canvas.setPixels(), rectangle(0, 0, 9, 10));

    Canvas fromIntegers(64, 64);
    fromIntegers.raster.fillRect(0, 0, 10, 10);
    EXPECT_EQ(fromIntegers.setPixels(), rectangle(0, 0, 9, 10));
}

TEST(Rasterizer, QuadOfTheOtherWindingSetsOnlyItsEdges) {
    Canvas canvas(64, 64);
    canvas.raster.fillQuad(zVec2f(0, 0), zVec2f(0, 10), zVec2f(10, 10), zVec2f(10, 0));
    // With the vertices in this order, only the bottom row y = 10 (x 0..9) and the single pixel
    // (0, 0) are lit.
    PixelSet expected = rectangle(0, 10, 9, 10);
    expected.insert({0, 0});
    EXPECT_EQ(canvas.setPixels(), expected);
}

TEST(Rasterizer, TransformMovesAndScalesFills) {
    Canvas canvas(64, 64);
    zTransform2f& transform = canvas.raster.getTransform();
    transform.position = zVec2f(20, 30);
    transform.matrix = zMatrix2f(2, 0, 0, 2);
    canvas.raster.fillRect(0.0f, 0.0f, 2.0f, 2.0f);
    // The 2x2 rectangle scales to 4x4 and moves to (20, 30), covering columns 20..23 and rows
    // 30..34, again with the extra row.
    EXPECT_EQ(canvas.setPixels(), rectangle(20, 30, 23, 34));

    Canvas circle(64, 64);
    circle.raster.getTransform().matrix = zMatrix2f(2, 0, 0, 2);
    circle.raster.fillCircle(zVec2f(5, 5), 1.0f);
    // Centre (10, 10), radius 2.
    EXPECT_EQ(circle.setPixels().size(), 5u + 5u + 5u + 3u + 3u);
    EXPECT_TRUE(circle.setPixels().count({10, 8}));
}

TEST(Rasterizer, FilledCircles) {
    Canvas dot(16, 16);
    dot.raster.fillCircleInt(5, 5, 0);
    EXPECT_EQ(dot.setPixels(), PixelSet({{5, 5}}));

    Canvas disc(16, 16);
    disc.raster.fillCircleInt(5, 5, 2);
    // At radius 2 the disc is 5 wide on rows 4..6 and 3 wide (x 4..6) on rows 3 and 7.
    PixelSet expected = rectangle(3, 4, 7, 6);
    for (int32_t x = 4; x <= 6; ++x) {
        expected.insert({x, 3});
        expected.insert({x, 7});
    }
    EXPECT_EQ(disc.setPixels(), expected);

    Canvas clipped(16, 16);
    clipped.raster.setClipRect(5, 5, 2, 2);
    clipped.raster.fillCircleInt(5, 5, 2);
    // Clip (5, 5, 2, 2) keeps only the 2x2 corner of the disc at 5..6.
    EXPECT_EQ(clipped.setPixels(), rectangle(5, 5, 6, 6));
}

TEST(Rasterizer, ClipRectangleIsCutToTheImage) {
    Canvas canvas(100, 50);
    canvas.raster.setClipRect(-5, -5, 1000, 1000);
    // setClipRect takes x, y, width and height. X1 and Y1 are exclusive ends (x + width, y +
    // height), and all four are cut to the image.
    EXPECT_EQ(canvas.raster.getClipX0(), 0);
    EXPECT_EQ(canvas.raster.getClipY0(), 0);
    EXPECT_EQ(canvas.raster.getClipX1(), 100);
    EXPECT_EQ(canvas.raster.getClipY1(), 50);
    canvas.raster.setClipRect(10, 20, 5, 5);
    EXPECT_EQ(canvas.raster.getClipX1(), 15);
    canvas.raster.resetClipRect();
    EXPECT_EQ(canvas.raster.getClipX0(), 0);
    EXPECT_EQ(canvas.raster.getClipY1(), 50);
}

TEST(Rasterizer, StraightLinesAreClipped) {
    Canvas horizontal(8, 8);
    horizontal.raster.setClipRect(0, 0, 4, 4);
    horizontal.raster.drawLine(-5, 2, 5, 2);
    // The line from -5 to 5 is cut to the clip's columns 0..3.
    EXPECT_EQ(horizontal.setPixels(), rectangle(0, 2, 3, 2));

    Canvas vertical(8, 8);
    vertical.raster.setClipRect(0, 2, 4, 4);
    vertical.raster.drawLine(1, -3, 1, 9);
    // The vertical line is cut to rows 2..5 of the clip (0, 2, 4, 4).
    EXPECT_EQ(vertical.setPixels(), rectangle(1, 2, 1, 5));
}

TEST(Rasterizer, DiagonalLinesStepOnePixelPerColumnOrRow) {
    Canvas diagonal(8, 8);
    diagonal.raster.drawLine(0, 0, 5, 5);
    PixelSet expected;
    for (int32_t i = 0; i <= 5; ++i)
        expected.insert({i, i});
    // A 45° line lights exactly one pixel per step, both ends included.
    EXPECT_EQ(diagonal.setPixels(), expected);

    Canvas steep(8, 8);
    steep.raster.drawLine(0, 0, 2, 6);
    const PixelSet pixels = steep.setPixels();
    // The steep line steps once per row, so its 7 rows hold 7 pixels, including both ends.
    EXPECT_EQ(pixels.size(), 7u);
    for (int32_t y = 0; y <= 6; ++y) {
        int32_t perRow = 0;
        for (int32_t x = 0; x < 8; ++x)
            perRow += (int32_t)pixels.count({x, y});
        EXPECT_EQ(perRow, 1) << "row " << y;
    }
    EXPECT_TRUE(pixels.count({0, 0}));
    EXPECT_TRUE(pixels.count({2, 6}));
}

TEST(Rasterizer, LinesLeavingTheClipStayInside) {
    // Every end of the clip rectangle, both directions, shallow and steep.
    const int32_t lines[][4] = {
        {-10, -10, 20, 20}, {-10, 20, 20, -10}, {2, -30, 5, 40}, {5, 40, 2, -30},
        {-40, 3, 40, 6},    {3, 3, 100, -50},   {3, 3, 100, 60}, {-100, -50, 3, 3},
    };
    for (const auto& l : lines) {
        Canvas canvas(16, 16);
        canvas.raster.setClipRect(2, 2, 8, 8);
        canvas.raster.drawLine(l[0], l[1], l[2], l[3]);
        const PixelSet pixels = canvas.setPixels();
        // Every line in the list crosses the clip, spanning 2..9 on each axis, so something must
        // be drawn, and nothing may fall outside.
        EXPECT_FALSE(pixels.empty()) << l[0] << "," << l[1] << " " << l[2] << "," << l[3];
        for (const auto& p : pixels) {
            EXPECT_GE(p.first, 2);
            EXPECT_LT(p.first, 10);
            EXPECT_GE(p.second, 2);
            EXPECT_LT(p.second, 10);
        }
    }
    Canvas missing(16, 16);
    missing.raster.setClipRect(2, 2, 8, 8);
    // This line stays at y ≤ -1, above the clip. The next starts at x = 11, right of it.
    missing.raster.drawLine(-5, -5, 30, -1);
    missing.raster.drawLine(11, 0, 15, 15);
    EXPECT_TRUE(missing.setPixels().empty());
}

TEST(Rasterizer, OutlineRectangleAndPolygon) {
    Canvas outline(16, 16);
    outline.raster.drawRect(1.0f, 2.0f, 4.0f, 3.0f);
    // The outline covers columns 1..4 and rows 2..4. Only its interior, (2, 3) and (3, 3), stays
    // empty.
    PixelSet expected = rectangle(1, 2, 4, 4);
    expected.erase({2, 3});
    expected.erase({3, 3});
    EXPECT_EQ(outline.setPixels(), expected);

    Canvas polygon(16, 16);
    const zVec2f points[3] = {zVec2f(1, 1), zVec2f(6, 1), zVec2f(1, 6)};
    polygon.raster.drawPolygon(points, 3);
    const PixelSet pixels = polygon.setPixels();
    // Vertices and points along each edge are lit, while the inner point (2, 2) stays empty.
    EXPECT_TRUE(pixels.count({1, 1}));
    EXPECT_TRUE(pixels.count({6, 1}));
    EXPECT_TRUE(pixels.count({1, 6}));
    EXPECT_TRUE(pixels.count({1, 4}));
    EXPECT_TRUE(pixels.count({4, 1}));
    EXPECT_FALSE(pixels.count({2, 2}));
}

TEST(Rasterizer, TrianglesBelowTheClipEndAtOnce) {
    Canvas canvas(16, 16);
    canvas.raster.setClipRect(0, 0, 16, 8);
    // The whole triangle spans y 8..12, at or below the clip's exclusive bottom of 8, so nothing
    // is drawn.
    canvas.raster.fillTriangle(zVec2f(0, 8), zVec2f(10, 12), zVec2f(0, 12));
    EXPECT_TRUE(canvas.setPixels().empty());
}

// A clip rectangle with image left on all four sides of it.
const int32_t kClipLeft = 3, kClipTop = 4, kClipWidth = 8, kClipHeight = 6;
const int32_t kClipRight = kClipLeft + kClipWidth - 1;  // last column inside
const int32_t kClipBottom = kClipTop + kClipHeight - 1; // last row inside
// The int32 limits check that line clipping survives the extreme coordinates passed in the tests
// below.
const int32_t kLow = std::numeric_limits<int32_t>::min(), kHigh = std::numeric_limits<int32_t>::max();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct ClippedCanvas : Canvas {
    ClippedCanvas() : Canvas(16, 16) { raster.setClipRect(kClipLeft, kClipTop, kClipWidth, kClipHeight); }
};

PixelSet clipArea() { return rectangle(kClipLeft, kClipTop, kClipRight, kClipBottom); }

// The pixels from (x0, y0) to (x1, y1) on a line of slope 1 or -1.
PixelSet diagonal(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    PixelSet out;
    const int32_t stepY = y1 > y0 ? 1 : -1;
    for (int32_t x = x0, y = y0; x <= x1; ++x, y += stepY)
        out.insert({x, y});
    return out;
}

struct ClipCase {
    const char* name;
    std::function<void(zImageRasterizer&)> draw;
    PixelSet expected;
};

// Pixels just inside every edge of the clip are drawn, those just outside are not.
void expectEachCase(const std::vector<ClipCase>& cases) {
    for (const ClipCase& c : cases) {
        ClippedCanvas canvas;
        c.draw(canvas.raster);
        EXPECT_EQ(canvas.setPixels(), c.expected) << c.name;
    }
}

TEST(Rasterizer, ShapesLargerThanTheClipFillItExactly) {
    zImage source(24, 24, L_8, 1);
    // A new rasterizer's colour is white, so this fills every source pixel with 255.
    zImageRasterizer(&source).clear();
    expectEachCase({
        {"fillRect", [](zImageRasterizer& r) { r.fillRect(-1e9f, -1e9f, 2e9f, 2e9f); }, clipArea()},
        {"fillTriangle",
         [](zImageRasterizer& r) { r.fillTriangle(zVec2f(-1e30f, -1e30f), zVec2f(1e30f, -1e30f), zVec2f(0, 1e30f)); },
         clipArea()},
        {"fillCircle", [](zImageRasterizer& r) { r.fillCircle(zVec2f(7, 7), 1000.0f); }, clipArea()},
        {"fillTriangleClipped",
         [](zImageRasterizer& r) { r.fillTriangleClipped(zVec2f(-20, -20), zVec2f(60, -20), zVec2f(-20, 60)); },
         clipArea()},
        {"drawImage", [&](zImageRasterizer& r) { r.drawImage(-4, -4, source); }, clipArea()},
    });
}

TEST(Rasterizer, LinesAcrossTheClipEndOnItsEdges) {
    expectEachCase({
        {"horizontal over every row",
         [](zImageRasterizer& r) {
             for (int32_t y = -1; y <= 16; ++y)
                 r.drawLine(kLow, y, kHigh, y);
         },
         clipArea()},
        {"vertical over every column",
         [](zImageRasterizer& r) {
             for (int32_t x = -1; x <= 16; ++x)
                 r.drawLine(x, kHigh, x, kLow);
         },
         clipArea()},
        // Diagonals through each corner of the clip, drawn from either end.
        {"through the top left", [](zImageRasterizer& r) { r.drawLine(-10, -9, 20, 21); },
         diagonal(kClipLeft, kClipTop, 8, kClipBottom)},
        {"through the bottom right", [](zImageRasterizer& r) { r.drawLine(20, 19, -10, -11); },
         diagonal(5, kClipTop, kClipRight, kClipBottom)},
        {"through the top right", [](zImageRasterizer& r) { r.drawLine(-10, 24, 20, -6); },
         diagonal(5, kClipBottom, kClipRight, kClipTop)},
        {"through the bottom left", [](zImageRasterizer& r) { r.drawLine(20, -8, -10, 22); },
         diagonal(kClipLeft, kClipBottom, 8, kClipTop)},
    });
}

TEST(Rasterizer, BrokenCoordinatesDrawNothingOutsideTheClip) {
    ClippedCanvas canvas;
    // NaN and int32-limit inputs need not draw anything particular, but anything they draw must
    // lie in the clip.
    canvas.raster.fillTriangle(zVec2f(kNaN, 0), zVec2f(5, kNaN), zVec2f(kNaN, kNaN));
    canvas.raster.drawLine(zVec2f(kNaN, kNaN), zVec2f(3, 3));
    canvas.raster.fillCircle(zVec2f(kNaN, 2), 3.0f);
    canvas.raster.drawLine(kLow, kLow, kHigh, kHigh);
    canvas.raster.drawLine(kHigh, kLow, kLow, kHigh);
    const PixelSet pixels = canvas.setPixels();
    const PixelSet inside = clipArea();
    for (const auto& p : pixels)
        EXPECT_TRUE(inside.count(p)) << p.first << "," << p.second;
}

TEST(Rasterizer, UnclippedOperationsStayInsideTheImage) {
    ClippedCanvas outline;
    // drawRect ignores the clip but stays within the image. Its top and bottom edges, rows 2 and
    // 6, span the full width, while its side edges at ±1e30 fall off the image. The NaN rectangle
    // adds nothing.
    outline.raster.drawRect(-1e30f, 2.0f, 2e30f, 5.0f);
    outline.raster.drawRect(kNaN, kNaN, 4.0f, 4.0f);
    PixelSet rows = rectangle(0, 2, 15, 2);
    const PixelSet lastRow = rectangle(0, 6, 15, 6);
    rows.insert(lastRow.begin(), lastRow.end());
    EXPECT_EQ(outline.setPixels(), rows);

    ClippedCanvas between;
    zRasterEdge left;
    left.x0 = kLow, left.y0 = kLow, left.x1 = kLow, left.y1 = kHigh;
    zRasterEdge right;
    right.x0 = kHigh, right.y0 = kLow, right.x1 = kHigh, right.y1 = kHigh;
    // fillBetweenEdges also ignores the clip: edges at the int32 limits fill the whole 16x16
    // image.
    between.raster.fillBetweenEdges(left, right);
    EXPECT_EQ(between.setPixels(), rectangle(0, 0, 15, 15));
}

TEST(Rasterizer, ClippedTriangleFillsItsPartInsideTheClip) {
    Canvas canvas(16, 16);
    canvas.raster.setClipRect(4, 4, 4, 4);
    canvas.raster.fillTriangleClipped(zVec2f(0, 0), zVec2f(20, 0), zVec2f(0, 20));
    const PixelSet pixels = canvas.setPixels();
    // The triangle covers the whole 4x4 clip, so exactly the clip is filled.
    EXPECT_EQ(pixels, rectangle(4, 4, 7, 7));

    Canvas outside(16, 16);
    outside.raster.setClipRect(4, 4, 4, 4);
    // The triangle lies right of and below the clip, so nothing is drawn.
    outside.raster.fillTriangleClipped(zVec2f(10, 10), zVec2f(14, 10), zVec2f(10, 14));
    EXPECT_TRUE(outside.setPixels().empty());
}

TEST(Rasterizer, DrawImageCopiesWithinTheClip) {
    Canvas canvas(8, 8);
    zImage source(4, 4, RGBA_8888, 1);
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 0; x < 4; ++x)
            source.setPixel(x, y, zRGBA((uint8_t)(10 * x + y + 1), 0, 0));
    canvas.raster.setClipRect(0, 0, 6, 6);
    canvas.raster.drawImage(4, -1, source);
    // Placed at (4, -1) under a 6x6 clip, source columns 0..1 and rows 1..3 land on x 4..5, y
    // 0..2. Target (4, 0) takes source (0, 1), red 2, and (5, 2) takes source (1, 3), red 14.
    EXPECT_EQ(canvas.setPixels(), rectangle(4, 0, 5, 2));
    EXPECT_EQ(canvas.image.getPixel(4, 0).r, 2);
    EXPECT_EQ(canvas.image.getPixel(5, 2).r, 14);
}

TEST(Rasterizer, FillBetweenEdges) {
    Canvas canvas(16, 16);
    zRasterEdge left;
    left.x0 = 2, left.y0 = 0, left.x1 = 2, left.y1 = 4;
    zRasterEdge right;
    right.x0 = 2, right.y0 = 0, right.x1 = 6, right.y1 = 4;
    canvas.raster.fillBetweenEdges(left, right);
    PixelSet expected;
    // Row y spans from the vertical left edge at x = 2 to the right edge at 2 + y, exclusive. Row
    // 0 is empty, and row 4 is excluded as the edges' end.
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 2; x < 2 + y; ++x)
            expected.insert({x, y});
    EXPECT_EQ(canvas.setPixels(), expected);

    Canvas flat(16, 16);
    zRasterEdge level;
    level.x0 = 0, level.y0 = 3, level.x1 = 9, level.y1 = 3;
    flat.raster.fillBetweenEdges(left, level);
    flat.raster.fillBetweenEdges(level, right);
    // An edge with y0 == y1 spans no rows, so pairing it either way fills nothing.
    EXPECT_TRUE(flat.setPixels().empty());
}

TEST(Rasterizer, ClearPaintsEveryPixelAndColourReachesRgbImages) {
    zImage image(3, 2, RGBA_8888, 1);
    zImageRasterizer raster(&image);
    EXPECT_EQ(raster.getColour(), zRGBA(255, 255, 255, 255));
    raster.setColour(zRGBA(1, 2, 3, 4));
    // clear writes the full colour, alpha included, into an RGBA_8888 image.
    raster.clear();
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(image.getPixel(x, y), zRGBA(1, 2, 3, 4));
}

TEST(Rasterizer, ImagesWithoutAnAccessorAreLeftAlone) {
    zImage compressed(8, 8, PVRTC_4BPP_RGBA, 1);
    compressed.clear();
    // PVRTC data has no per-pixel access, so every call below must leave the zeroed bytes
    // untouched.
    zImageRasterizer raster(&compressed);
    raster.clear();
    raster.fillRect(0, 0, 8, 8);
    raster.drawRect(0.0f, 0.0f, 8.0f, 8.0f);
    raster.drawLine(0, 0, 7, 7);
    raster.fillCircleInt(3, 3, 3);
    for (uint32_t i = 0; i < compressed.getDataSize(); ++i)
        ASSERT_EQ(compressed.getData()[i], 0);
}

} // namespace
