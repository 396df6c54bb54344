// Outlines of one value's pixels traced from 8-bit images: the points of a
// block's outline, the mapping through scale and offset, the image border
// that never counts, diagonal neighbours, and the images that give nothing.

#include "image/zBitmapContourTracer.h"

#include "image/zImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Points = std::vector<zVec2f>;

// An image of the format filled with the background, the listed pixels set to the value.
zImage makeImage(int32_t width, int32_t height, int32_t format, uint8_t background,
                 const std::vector<std::pair<int32_t, int32_t>>& pixels, uint8_t value) {
    zImage image(width, height, format, 1);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            image.getRow(y)[x] = background;
    for (const auto& pixel : pixels)
        image.getRow(pixel.second)[pixel.first] = value;
    return image;
}

// The pixels of the box from (x0, y0) to (x1, y1), edges included.
std::vector<std::pair<int32_t, int32_t>> block(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
    std::vector<std::pair<int32_t, int32_t>> pixels;
    for (int32_t y = y0; y <= y1; ++y)
        for (int32_t x = x0; x <= x1; ++x)
            pixels.emplace_back(x, y);
    return pixels;
}

void expectPoints(const Points& actual, const Points& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << what << " point " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << what << " point " << i;
    }
}

// The outline of pixels 2..4 x 2..4, in pixel coordinates: down the left
// side, along the bottom, up the right side, back along the top, through the
// midpoints between pixel centres.
const Points kBlockOutline = {{1.5f, 2}, {1.5f, 3}, {1.5f, 4}, {2, 4.5f}, {3, 4.5f}, {4, 4.5f},
                              {4.5f, 4}, {4.5f, 3}, {4.5f, 2}, {4, 1.5f}, {3, 1.5f}, {2, 1.5f}};

TEST(BitmapContourTracer, ABlockGivesOneOutlineThroughItsEdgeMidpoints) {
    for (int32_t format : {L_8, P_8}) {
        const zImage image = makeImage(7, 7, format, 1, block(2, 2, 4, 4), 0);
        zBitmapContourTracer tracer;
        tracer.trace(image, 0);
        ASSERT_EQ(tracer.getPolygons().size(), 1u) << "format " << format;
        expectPoints(tracer.getPolygons()[0], kBlockOutline, "format " + std::to_string(format));
    }
}

TEST(BitmapContourTracer, PointsAreMappedThroughScaleAndOffset) {
    const zImage image = makeImage(7, 7, L_8, 1, block(2, 2, 4, 4), 0);
    zBitmapContourTracer tracer;
    tracer.setScale(zVec2f(2.0f, -0.5f));
    tracer.setOffset(zVec2f(10.0f, 20.0f));
    tracer.trace(image, 0);
    ASSERT_EQ(tracer.getPolygons().size(), 1u);
    Points expected;
    for (const zVec2f& point : kBlockOutline)
        expected.emplace_back(2.0f * point.x + 10.0f, -0.5f * point.y + 20.0f);
    expectPoints(tracer.getPolygons()[0], expected, "mapped");
}

TEST(BitmapContourTracer, TheImageBorderNeverCountsSoOutlinesClose) {
    // Every pixel has the value: only the inner 3 x 3 pixels are traced.
    const zImage image = makeImage(5, 5, L_8, 0, {}, 0);
    zBitmapContourTracer tracer;
    tracer.trace(image, 0);
    ASSERT_EQ(tracer.getPolygons().size(), 1u);
    const Points& outline = tracer.getPolygons()[0];
    ASSERT_EQ(outline.size(), 12u);
    for (const zVec2f& point : outline) {
        EXPECT_GE(point.x, 0.5f);
        EXPECT_LE(point.x, 3.5f);
        EXPECT_GE(point.y, 0.5f);
        EXPECT_LE(point.y, 3.5f);
    }
    // Neighbouring points, the last and the first included, lie at most a pixel apart on each axis.
    for (size_t i = 0; i < outline.size(); ++i) {
        const zVec2f step = outline[(i + 1) % outline.size()] - outline[i];
        EXPECT_LE(std::abs(step.x), 1.0f);
        EXPECT_LE(std::abs(step.y), 1.0f);
    }

    // A value-0 frame touching the border: its inner ring gives an outer and an inner outline.
    zImage frame = makeImage(8, 8, L_8, 0, block(2, 2, 5, 5), 1);
    tracer.trace(frame, 0);
    EXPECT_EQ(tracer.getPolygons().size(), 2u);
}

TEST(BitmapContourTracer, DiagonalNeighboursAreJoinedWhereTheOutlineArrives) {
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> pixels;
        Points first;
    } cases[] = {
        // Top-left and bottom-right of cell (2, 2): arriving from the left the
        // outline goes down into the second pixel and stops back at the cell.
        {"falling", {{2, 2}, {3, 3}}, {{1.5f, 2}, {2, 2.5f}, {2.5f, 3}, {3, 3.5f}, {3.5f, 3}, {3, 2.5f}}},
        // Top-right and bottom-left: arriving from above it turns left.
        {"rising", {{3, 2}, {2, 3}}, {{2.5f, 2}, {2, 2.5f}, {1.5f, 3}, {2, 3.5f}, {2.5f, 3}}},
    };
    for (const Case& c : cases) {
        const zImage image = makeImage(6, 6, L_8, 0, c.pixels, 7);
        zBitmapContourTracer tracer;
        tracer.trace(image, 7);
        ASSERT_FALSE(tracer.getPolygons().empty()) << c.what;
        expectPoints(tracer.getPolygons()[0], c.first, c.what);
        // What the first outline left of the pixels' sides starts outlines of their own.
        EXPECT_GT(tracer.getPolygons().size(), 1u) << c.what;
    }
}

TEST(BitmapContourTracer, ImagesThatCannotBeTracedGiveNothing) {
    zBitmapContourTracer tracer;
    tracer.trace(makeImage(7, 7, L_8, 1, block(2, 2, 4, 4), 0), 0);
    ASSERT_EQ(tracer.getPolygons().size(), 1u);

    zImage colour(7, 7, RGBA_8888, 1);
    for (int32_t y = 0; y < 7; ++y)
        for (int32_t x = 0; x < 7; ++x)
            colour.setPixel(x, y, x >= 2 && x <= 4 && y >= 2 && y <= 4 ? zRGBA(0, 0, 0, 0) : zRGBA(1, 1, 1, 1));
    struct Case {
        const char* what;
        const zImage* image;
        uint8_t value;
    };
    const zImage narrow = makeImage(2, 9, L_8, 0, {}, 0);
    const zImage flat = makeImage(9, 2, L_8, 0, {}, 0);
    const zImage absent = makeImage(7, 7, L_8, 1, {}, 0);
    const Case cases[] = {{"RGBA", &colour, 0}, {"2 wide", &narrow, 0}, {"2 high", &flat, 0},
                          {"value absent", &absent, 0}};
    for (const Case& c : cases) {
        tracer.trace(*c.image, c.value);
        EXPECT_TRUE(tracer.getPolygons().empty()) << c.what;
    }
    EXPECT_FALSE(zBitmapContourTracer::canTrace(colour));
}

} // namespace
