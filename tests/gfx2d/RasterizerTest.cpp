/*
 * Tests a software rasterizer that draws into a zImage. Each Canvas pairs a small 8-bit grey
 * image, cleared to 0, with a rasterizer set to white. A test draws, then compares the set of
 * pixels that became nonzero with an expected set. The cases pin down coverage at shape edges,
 * winding, the transform, the clip rectangle and how it is cut to the image, line stepping and
 * clipping, image copies and spans between edges. They also cover behaviour on huge, NaN or
 * extreme integer input and on a compressed image format.
 */
#include "gfx2d/zImage.h"
#include "gfx2d/zImageRasterizer.h"

#include <gtest/gtest.h>

#include <limits>
#include <set>
#include <utility>

namespace {

using PixelSet = std::set<std::pair<int32_t, int32_t>>;

// An 8-bit grey image cleared to 0; drawing sets 255.
struct Canvas {
    // Declared before raster, so it is built first and the rasterizer's pointer refers to a
    // constructed image.
    zImage image;
    zImageRasterizer raster;

    Canvas(int32_t width, int32_t height) : image(width, height, L_8, 1), raster(&image) {
        image.clear();
        // Only red is read back, so white makes every drawn pixel count.
        raster.setColour(zRGBA(255, 255, 255, 255));
    }

    // Scans the whole image; a pixel counts as set when its red channel is nonzero.
    PixelSet setPixels() const {
        PixelSet out;
        for (int32_t y = 0; y < image.getHeight(); ++y)
            for (int32_t x = 0; x < image.getWidth(); ++x)
                if (image.getPixel(x, y).r != 0)
                    out.insert({x, y});
        return out;
    }
};

// Both corners are inclusive, so rectangle(0, 0, 9, 10) is 10 columns by 11 rows.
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
    // Width 10 covers columns 0 to 9, but height 10 covers rows 0 to 10, and the integer overload
    // behaves the same.
    EXPECT_EQ(canvas.setPixels(), rectangle(0, 0, 9, 10));

    Canvas fromIntegers(64, 64);
    fromIntegers.raster.fillRect(0, 0, 10, 10);
    EXPECT_EQ(fromIntegers.setPixels(), rectangle(0, 0, 9, 10));
}

TEST(Rasterizer, QuadOfTheOtherWindingSetsOnlyItsEdges) {
    Canvas canvas(64, 64);
    canvas.raster.fillQuad(zVec2f(0, 0), zVec2f(0, 10), zVec2f(10, 10), zVec2f(10, 0));
    // Given in this order, the quad fills none of its inside: only row 10 from x 0 to 9 and the
    // single pixel (0, 0) are set.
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
    // The 2 by 2 rect becomes 4 by 4 at (20, 30): columns 20 to 23 and, with fillRect's extra row,
    // rows 30 to 34.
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
    // Radius 0 sets only the centre pixel.
    dot.raster.fillCircleInt(5, 5, 0);
    EXPECT_EQ(dot.setPixels(), PixelSet({{5, 5}}));

    Canvas disc(16, 16);
    disc.raster.fillCircleInt(5, 5, 2);
    // Radius 2 gives rows 4 to 6 five wide and rows 3 and 7 three wide, 21 pixels about (5, 5).
    PixelSet expected = rectangle(3, 4, 7, 6);
    for (int32_t x = 4; x <= 6; ++x) {
        expected.insert({x, 3});
        expected.insert({x, 7});
    }
    EXPECT_EQ(disc.setPixels(), expected);

    Canvas clipped(16, 16);
    // The clip is x, y, width, height, so only columns and rows 5 and 6 of the disc remain.
    clipped.raster.setClipRect(5, 5, 2, 2);
    clipped.raster.fillCircleInt(5, 5, 2);
    EXPECT_EQ(clipped.setPixels(), rectangle(5, 5, 6, 6));
}

TEST(Rasterizer, ClipRectangleIsCutToTheImage) {
    Canvas canvas(100, 50);
    // The clip is cut to the image: the start −5 becomes 0 and the far corner becomes 100 by 50,
    // so X1 and Y1 are exclusive ends.
    canvas.raster.setClipRect(-5, -5, 1000, 1000);
    EXPECT_EQ(canvas.raster.getClipX0(), 0);
    EXPECT_EQ(canvas.raster.getClipY0(), 0);
    EXPECT_EQ(canvas.raster.getClipX1(), 100);
    EXPECT_EQ(canvas.raster.getClipY1(), 50);
    canvas.raster.setClipRect(10, 20, 5, 5);
    // 10 + 5 = 15.
    EXPECT_EQ(canvas.raster.getClipX1(), 15);
    canvas.raster.resetClipRect();
    EXPECT_EQ(canvas.raster.getClipX0(), 0);
    EXPECT_EQ(canvas.raster.getClipY1(), 50);
}

TEST(Rasterizer, StraightLinesAreClipped) {
    Canvas horizontal(8, 8);
    horizontal.raster.setClipRect(0, 0, 4, 4);
    horizontal.raster.drawLine(-5, 2, 5, 2);
    // A clip width of 4 leaves columns 0 to 3 of the line from −5 to 5.
    EXPECT_EQ(horizontal.setPixels(), rectangle(0, 2, 3, 2));

    Canvas vertical(8, 8);
    vertical.raster.setClipRect(0, 2, 4, 4);
    vertical.raster.drawLine(1, -3, 1, 9);
    // Rows 2 to 5, from y 2 with height 4.
    EXPECT_EQ(vertical.setPixels(), rectangle(1, 2, 1, 5));
}

TEST(Rasterizer, DiagonalLinesStepOnePixelPerColumnOrRow) {
    Canvas diagonal(8, 8);
    diagonal.raster.drawLine(0, 0, 5, 5);
    PixelSet expected;
    for (int32_t i = 0; i <= 5; ++i)
        expected.insert({i, i});
    EXPECT_EQ(diagonal.setPixels(), expected);

    Canvas steep(8, 8);
    steep.raster.drawLine(0, 0, 2, 6);
    const PixelSet pixels = steep.setPixels();
    // A steep line sets exactly one pixel per row, seven for rows 0 to 6, including both
    // endpoints.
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
        // A fresh canvas per line checks each one alone: it must set something within columns and
        // rows 2 to 9 and nothing outside.
        Canvas canvas(16, 16);
        canvas.raster.setClipRect(2, 2, 8, 8);
        canvas.raster.drawLine(l[0], l[1], l[2], l[3]);
        const PixelSet pixels = canvas.setPixels();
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
    // The first line passes above the clip and the second lies to its right, so nothing may be
    // set.
    missing.raster.drawLine(-5, -5, 30, -1);
    missing.raster.drawLine(11, 0, 15, 15);
    EXPECT_TRUE(missing.setPixels().empty());
}

TEST(Rasterizer, OutlineRectangleAndPolygon) {
    Canvas outline(16, 16);
    outline.raster.drawRect(1.0f, 2.0f, 4.0f, 3.0f);
    // drawRect takes x, y, width, height and here covers columns 1 to 4 and rows 2 to 4; erasing
    // the two inner pixels leaves the outline.
    PixelSet expected = rectangle(1, 2, 4, 4);
    expected.erase({2, 3});
    expected.erase({3, 3});
    EXPECT_EQ(outline.setPixels(), expected);

    Canvas polygon(16, 16);
    const zVec2f points[3] = {zVec2f(1, 1), zVec2f(6, 1), zVec2f(1, 6)};
    // The closing edge from (1, 6) back to (1, 1) is drawn, hence (1, 4), while the inside, such
    // as (2, 2), stays empty.
    polygon.raster.drawPolygon(points, 3);
    const PixelSet pixels = polygon.setPixels();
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
    // The clip ends before row 8, and the triangle starts at row 8 and goes down, so nothing is
    // drawn.
    canvas.raster.fillTriangle(zVec2f(0, 8), zVec2f(10, 12), zVec2f(0, 12));
    EXPECT_TRUE(canvas.setPixels().empty());
}

TEST(Rasterizer, HugeAndBrokenCoordinatesDrawOnlyInside) {
    Canvas canvas(16, 16);
    canvas.raster.fillTriangle(zVec2f(-1e30f, -1e30f), zVec2f(1e30f, -1e30f), zVec2f(0, 1e30f));
    canvas.raster.fillRect(-1e9f, -1e9f, 2e9f, 2e9f);
    // Coordinates far past the image still fill all 16 × 16 = 256 pixels.
    EXPECT_EQ(canvas.setPixels().size(), 256u);
    Canvas broken(16, 16);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // With NaN and extreme integer coordinates these calls must all return, and the loop below
    // then checks every pixel they set.
    broken.raster.fillTriangle(zVec2f(nan, 0), zVec2f(5, nan), zVec2f(nan, nan));
    broken.raster.drawLine(zVec2f(nan, nan), zVec2f(3, 3));
    broken.raster.fillCircle(zVec2f(nan, 2), 3.0f);
    broken.raster.drawRect(nan, nan, 4.0f, 4.0f);
    const int32_t low = std::numeric_limits<int32_t>::min(), high = std::numeric_limits<int32_t>::max();
    broken.raster.drawLine(low, low, high, high);
    broken.raster.drawLine(high, low, low, high);
    broken.raster.drawLine(low, 3, high, 3);
    broken.raster.drawLine(3, low, 3, high);
    zRasterEdge tall;
    tall.x0 = low, tall.y0 = low, tall.x1 = high, tall.y1 = high;
    broken.raster.fillBetweenEdges(tall, tall);
    broken.raster.drawRect(-1e30f, -1e30f, 2e30f, 2e30f);
    for (const auto& p : broken.setPixels()) {
        EXPECT_LT(p.first, 16);
        EXPECT_LT(p.second, 16);
    }
}

TEST(Rasterizer, ClippedTriangleFillsItsPartInsideTheClip) {
    Canvas canvas(16, 16);
    canvas.raster.setClipRect(4, 4, 4, 4);
    canvas.raster.fillTriangleClipped(zVec2f(0, 0), zVec2f(20, 0), zVec2f(0, 20));
    const PixelSet pixels = canvas.setPixels();
    // The triangle covers the whole 4 by 4 clip, so exactly columns and rows 4 to 7 are set.
    EXPECT_EQ(pixels, rectangle(4, 4, 7, 7));

    Canvas outside(16, 16);
    outside.raster.setClipRect(4, 4, 4, 4);
    // This triangle lies past the clip's right and bottom ends at 8.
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
    // Placed at (4, −1) and clipped to 6 by 6, source columns 0 to 1 land on 4 to 5, and source
    // rows 1 to 3 land on rows 0 to 2.
    EXPECT_EQ(canvas.setPixels(), rectangle(4, 0, 5, 2));
    EXPECT_EQ(canvas.image.getPixel(4, 0).r, 2);
    // (4, 0) comes from source (0, 1): 0 + 1 + 1 = 2; (5, 2) comes from source (1, 3): 10 + 3 + 1
    // = 14.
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
    for (int32_t y = 0; y < 4; ++y)
        for (int32_t x = 2; x < 2 + y; ++x)
            expected.insert({x, y});
    // Row y spans x 2 to 2 + y − 1, so row 0 is empty, and row 4, where the edges end, is not
    // drawn.
    EXPECT_EQ(canvas.setPixels(), expected);

    Canvas flat(16, 16);
    zRasterEdge level;
    level.x0 = 0, level.y0 = 3, level.x1 = 9, level.y1 = 3;
    flat.raster.fillBetweenEdges(left, level);
    flat.raster.fillBetweenEdges(level, right);
    // A horizontal edge spans no rows, so pairing it on either side fills nothing.
    EXPECT_TRUE(flat.setPixels().empty());
}

TEST(Rasterizer, ClearPaintsEveryPixelAndColourReachesRgbImages) {
    zImage image(3, 2, RGBA_8888, 1);
    zImageRasterizer raster(&image);
    // The default colour is opaque white.
    EXPECT_EQ(raster.getColour(), zRGBA(255, 255, 255, 255));
    raster.setColour(zRGBA(1, 2, 3, 4));
    raster.clear();
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            EXPECT_EQ(image.getPixel(x, y), zRGBA(1, 2, 3, 4));
}

TEST(Rasterizer, ImagesWithoutAnAccessorAreLeftAlone) {
    zImage compressed(8, 8, PVRTC_4BPP_RGBA, 1);
    compressed.clear();
    zImageRasterizer raster(&compressed);
    raster.clear();
    raster.fillRect(0, 0, 8, 8);
    raster.drawRect(0.0f, 0.0f, 8.0f, 8.0f);
    raster.drawLine(0, 0, 7, 7);
    raster.fillCircleInt(3, 3, 3);
    // Every drawing call leaves the compressed data as clear left it, all zero bytes.
    for (uint32_t i = 0; i < compressed.getDataSize(); ++i)
        ASSERT_EQ(compressed.getData()[i], 0);
}

} // namespace
