/*
 * Tests triangulatePolygon, which appends index triples for an outline to a caller's vector and
 * returns whether it succeeded. The checks cover counter-clockwise triangles from either input
 * winding, full cover of the outline's area, notches left out, and collinear vertices. On failure,
 * whether from degenerate, non-finite or oversized outlines, the vector is left exactly as it was.
 * pointInTriangle is tested as inclusive of edges and corners.
 */
#include "core/math/zGeometry.h"
#include "core/math/zTriangulate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Twice the signed area (y up) of each triangle must be positive, and the
// triangles together must cover the outline's area.
void expectCounterClockwiseCover(const std::vector<zVec2f>& polygon,
                                 const std::vector<uint32_t>& triangles) {
    ASSERT_EQ(triangles.size() % 3, 0u);
    float total = 0;
    for (size_t i = 0; i < triangles.size(); i += 3) {
        const zVec2f& a = polygon[triangles[i]];
        const zVec2f& b = polygon[triangles[i + 1]];
        const zVec2f& c = polygon[triangles[i + 2]];
        float doubled = (b - a).cross(c - a);
        EXPECT_GT(doubled, 0) << "triangle " << i / 3;
        total += doubled * 0.5f;
    }
    // polygonArea is signed, negative for clockwise outlines, so the cover is compared with its
    // absolute value.
    EXPECT_FLOAT_EQ(total, std::fabs(polygonArea(polygon)));
}

TEST(MathTriangulateTest, SquareEitherWindingGivesCounterClockwiseTriangles) {
    std::vector<zVec2f> counterClockwise = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Reversing the vertex order makes the square clockwise. Its triangles must still come out
    // counter-clockwise, so the vertex order inside each triple depends on the winding.
    std::vector<zVec2f> clockwise(counterClockwise.rbegin(), counterClockwise.rend());
    EXPECT_GT(polygonArea(counterClockwise), 0);
    EXPECT_LT(polygonArea(clockwise), 0);
    for (const auto* polygon : {&counterClockwise, &clockwise}) {
        std::vector<uint32_t> triangles;
        ASSERT_TRUE(triangulatePolygon(*polygon, triangles));
        // Four points give two triangles, six indices.
        EXPECT_EQ(triangles.size(), 6u);
        expectCounterClockwiseCover(*polygon, triangles);
    }
}

TEST(MathTriangulateTest, ConcaveLShapeLeavesTheNotchUncovered) {
    // 2x2 square without its top-right quarter.
    std::vector<zVec2f> shape = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Output is appended: the three 7s stay at the front, followed by the four triangles of this
    // six-point shape.
    std::vector<uint32_t> triangles = {7, 7, 7}; // earlier content stays
    ASSERT_TRUE(triangulatePolygon(shape, triangles));
    ASSERT_EQ(triangles.size(), 3u + 4 * 3);
    EXPECT_EQ(triangles[0], 7u);
    triangles.erase(triangles.begin(), triangles.begin() + 3);
    expectCounterClockwiseCover(shape, triangles);
    // These points lie in the missing quarter from (1,1) to (2,2), so no triangle may contain
    // them.
    const zVec2f notch[] = {{1.5f, 1.5f}, {1.1f, 1.9f}, {1.9f, 1.1f}};
    for (size_t i = 0; i < triangles.size(); i += 3) {
        for (const zVec2f& p : notch) {
            EXPECT_FALSE(pointInTriangle(shape[triangles[i]], shape[triangles[i + 1]],
                                         shape[triangles[i + 2]], p))
                << "triangle " << i / 3;
        }
    }
}

TEST(MathTriangulateTest, FailingOutlinesAppendNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        const char* name;
        std::vector<zVec2f> polygon;
    } cases[] = {
        {"empty", {}},
        {"two points", {{0, 0}, {1, 1}}},
        {"three collinear", {{0, 0}, {1, 1}, {2, 2}}},
        {"four collinear", {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        // One ear is cut before the rest turns out collinear.
        {"doubles back after an ear", {{3, 3}, {0, 3}, {1, 3}, {3, 1}}},
        {"NaN x", {{0, 0}, {1, 0}, {nan, 1}, {0, 1}}},
        {"NaN y", {{0, 0}, {1, 0}, {1, 1}, {0, nan}}},
        {"+inf", {{0, 0}, {inf, 0}, {1, 1}}},
        {"-inf", {{0, 0}, {1, 0}, {1, 1}, {-inf, 1}}},
        {"inf both", {{inf, -inf}, {1, 0}, {1, 1}}},
    };
    // The vector starts as {1,2,3} and must end the same. This holds even for the case that cuts
    // an ear before failing, so partial triangles are not kept.
    for (const auto& c : cases) {
        std::vector<uint32_t> triangles = {1, 2, 3};
        EXPECT_FALSE(triangulatePolygon(c.polygon, triangles)) << c.name;
        EXPECT_EQ(triangles, (std::vector<uint32_t>{1, 2, 3})) << c.name;
    }
}

// Ear cutting takes time that grows with the square of the points (or
// faster): an outline beyond the bounded number of point tests fails, and
// appends nothing, instead of keeping the program busy.
TEST(MathTriangulateTest, OutlinesBeyondTheBoundedWorkFail) {
    auto circle = [](size_t count) {
        std::vector<zVec2f> points;
        for (size_t i = 0; i < count; ++i) {
            const double angle = 2.0 * M_PI * (double)i / (double)count;
            points.emplace_back((float)(1000.0 * std::cos(angle)), (float)(1000.0 * std::sin(angle)));
        }
        return points;
    };
    std::vector<uint32_t> triangles;
    // A convex outline needs about half the square of its points in tests.
    EXPECT_TRUE(triangulatePolygon(circle(4096), triangles));
    // A convex outline of n points gives n - 2 triangles: 4096 points give 4094.
    EXPECT_EQ(triangles.size(), 3u * 4094u);
    triangles = {7};
    // At 16384 points the roughly 134 million tests, against about 8.4 million for 4096 points, go
    // past the bound, and the {7} placed before the call stays untouched.
    EXPECT_FALSE(triangulatePolygon(circle(16384), triangles));
    EXPECT_EQ(triangles, std::vector<uint32_t>{7});
}

TEST(MathTriangulateTest, CollinearVertexOnAnEdge) {
    // Point (1,0) lies on the bottom edge. Five points still give three triangles, each with
    // positive area.
    std::vector<zVec2f> outline = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
    std::vector<uint32_t> triangles;
    ASSERT_TRUE(triangulatePolygon(outline, triangles));
    EXPECT_EQ(triangles.size(), 9u);
    expectCounterClockwiseCover(outline, triangles);
}

// Points on an edge or corner count as inside: (2,0) lies on ab, (2,2) on bc where x + y = 4, and
// a itself. (2.1,2) is just past bc.
TEST(MathTriangulateTest, PointInTriangleIncludesEdges) {
    zVec2f a(0, 0), b(4, 0), c(0, 4);
    EXPECT_TRUE(pointInTriangle(a, b, c, zVec2f(1, 1)));
    EXPECT_TRUE(pointInTriangle(a, b, c, zVec2f(2, 0)));
    EXPECT_TRUE(pointInTriangle(a, b, c, zVec2f(2, 2)));
    EXPECT_TRUE(pointInTriangle(a, b, c, a));
    EXPECT_FALSE(pointInTriangle(a, b, c, zVec2f(2.1f, 2)));
    EXPECT_FALSE(pointInTriangle(a, b, c, zVec2f(-0.1f, 1)));
}

} // namespace
