/*
 * Tests 2D line and segment intersections, closest points and point distances, intersection with a
 * line given by its normal and offset, barycentric weights, and random points in a triangle. When
 * these functions find no answer they leave their output untouched, which several cases check by
 * presetting it.
 */
#include "core/math/zGeometry.h"
#include "core/math/zRandom.h"
#include "support/MathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mathtest::expectNear;

TEST(MathGeometryTest, IntersectLines) {
    zVec2f out;
    ASSERT_TRUE(intersectLines(zVec2f(0, 0), zVec2f(4, 4), zVec2f(0, 4), zVec2f(4, 0), out));
    expectNear(out, zVec2f(2, 2));
    // The infinite lines meet beyond the given points.
    ASSERT_TRUE(intersectLines(zVec2f(0, 0), zVec2f(1, 0), zVec2f(5, 1), zVec2f(5, 2), out));
    expectNear(out, zVec2f(5, 0));
    out.set(9, 9);
    // Both lines have slope 1, so they are parallel: the call returns false and out keeps (9, 9).
    EXPECT_FALSE(intersectLines(zVec2f(0, 0), zVec2f(1, 1), zVec2f(0, 1), zVec2f(2, 3), out));
    EXPECT_EQ(out, zVec2f(9, 9));
}

TEST(MathGeometryTest, ClosestPointOnSegment) {
    struct Case {
        zVec2f p;
        float t;
        zVec2f point;
    } cases[] = {
        {{-3, 5}, 0, {0, 0}},
        {{15, -2}, 1, {10, 0}},
        {{10, 7}, 1, {10, 0}},
        {{4, 3}, 0.4f, {4, 0}},
    };
    for (const Case& c : cases) {
        zVec2f out;
        // The return value is the parameter along the segment, clamped to 0..1; (4, 3) projects to
        // 4 of 10, giving 0.4.
        EXPECT_FLOAT_EQ(closestPointOnSegment(zVec2f(0, 0), zVec2f(10, 0), c.p, out), c.t);
        expectNear(out, c.point);
    }
    zVec2f out;
    // A zero-length segment returns 1 and its single point.
    EXPECT_EQ(closestPointOnSegment(zVec2f(1, 1), zVec2f(1, 1), zVec2f(5, 5), out), 1);
    EXPECT_EQ(out, zVec2f(1, 1));
}

TEST(MathGeometryTest, SegmentsCross) {
    zVec2f point;
    float t = -1;
    EXPECT_TRUE(segmentsCross(zVec2f(0, 0), zVec2f(4, 0), zVec2f(1, -1), zVec2f(1, 3)));
    ASSERT_TRUE(segmentsCrossT(zVec2f(0, 0), zVec2f(4, 0), zVec2f(1, -1), zVec2f(1, 3), &point, &t));
    expectNear(point, zVec2f(1, 0));
    // t is measured along the first segment: x = 1 of length 4 gives 0.25.
    EXPECT_FLOAT_EQ(t, 0.25f);
    ASSERT_TRUE(segmentsCross(zVec2f(0, 0), zVec2f(4, 4), zVec2f(0, 4), zVec2f(4, 0), &point));
    expectNear(point, zVec2f(2, 2));

    struct Miss {
        zVec2f a, b, c, d;
    } misses[] = {
        {{0, 0}, {4, 0}, {4, 0}, {4, 3}},  // touching at an end
        {{0, 0}, {4, 0}, {2, 0}, {2, 3}},  // one end on the other segment
        {{0, 0}, {4, 0}, {5, -1}, {5, 1}}, // crosses the line beyond b
        {{0, 0}, {4, 0}, {0, 1}, {4, 1}},  // parallel
        {{0, 0}, {4, 0}, {1, 0}, {3, 0}},  // overlapping, collinear
    };
    // Crossing is strict: touching at an end, collinear overlap and parallel segments are all
    // misses, and the outputs stay unchanged.
    for (const Miss& m : misses) {
        point.set(7, 7);
        EXPECT_FALSE(segmentsCrossT(m.a, m.b, m.c, m.d, &point, &t));
        EXPECT_EQ(point, zVec2f(7, 7));
    }
    // Gives 1, twice the area 0.5 of the triangle listed counter-clockwise.
    EXPECT_FLOAT_EQ(triangleCross(zVec2f(1, 0), zVec2f(0, 1), zVec2f(0, 0)), 1);
}

TEST(MathGeometryTest, PointDistances) {
    zVec2f a(0, 0), b(10, 0);
    EXPECT_FLOAT_EQ(pointLineDistanceSq(a, b, zVec2f(20, 3)), 9);
    // The line measures 9 (3 squared), but the segment clamps to (10, 0), giving 100 + 9.
    EXPECT_FLOAT_EQ(pointSegmentDistanceSq(a, b, zVec2f(20, 3)), 109);
    EXPECT_FLOAT_EQ(pointSegmentDistanceSq(a, b, zVec2f(-4, 3)), 25);
    EXPECT_FLOAT_EQ(pointSegmentDistanceSq(a, b, zVec2f(5, -2)), 4);
    // A zero-length line measures to its point.
    EXPECT_FLOAT_EQ(pointLineDistanceSq(a, a, zVec2f(3, 4)), 25);
    EXPECT_FLOAT_EQ(pointSegmentDistanceSq(a, a, zVec2f(3, 4)), 25);
}

TEST(MathGeometryTest, SegmentAgainstLineByNormal) {
    // The line is stored as normal x, y and offset z: the points p with n . p = 2.
    zVec3f line(0, 1, 2); // y = 2
    zVec2f point;
    float t = 0;
    ASSERT_TRUE(intersectSegmentLine(zVec2f(1, 0), zVec2f(1, 1), line, &point, &t));
    expectNear(point, zVec2f(1, 2)); // beyond b: not clamped
    // Reaching y = 2 takes two segment lengths.
    EXPECT_FLOAT_EQ(t, 2);
    EXPECT_TRUE(intersectSegmentLine(zVec2f(1, 0), zVec2f(1, 1), line));
    // Parallel input has no intersection rather than a division by zero.
    point.set(5, 5);
    EXPECT_FALSE(intersectSegmentLine(zVec2f(0, 0), zVec2f(3, 0), line, &point, &t));
    EXPECT_EQ(point, zVec2f(5, 5));

    // The clamped form needs the crossing to lie within the segment.
    EXPECT_FALSE(intersectSegmentLineClamped(zVec2f(1, 0), zVec2f(1, 1), line, &point));
    ASSERT_TRUE(intersectSegmentLineClamped(zVec2f(1, 0), zVec2f(1, 4), line, &point));
    expectNear(point, zVec2f(1, 2));
    // Nearly parallel: the line y = 2 is reached far beyond the segment's end.
    EXPECT_FALSE(intersectSegmentLineClamped(zVec2f(0, 0), zVec2f(3, 0.00005f), line, &point));
    zVec3f diagonal(std::sqrt(0.5f), std::sqrt(0.5f), std::sqrt(2.0f)); // x + y = 2
    ASSERT_TRUE(intersectSegmentLineClamped(zVec2f(0, 0), zVec2f(4, 0), diagonal, &point));
    expectNear(point, zVec2f(2, 0));
}

TEST(MathGeometryTest, Barycentric) {
    zVec2f A(0, 0), B(4, 0), C(0, 4);
    struct Case {
        zVec2f p;
        float w1, w2, w3;
    } cases[] = {
        {{0, 0}, 1, 0, 0}, {{4, 0}, 0, 1, 0}, {{0, 4}, 0, 0, 1}, {{1, 1}, 0.5f, 0.25f, 0.25f},
        {{4, 4}, -1, 1, 1},
    };
    for (const Case& c : cases) {
        float w1, w2, w3;
        // (1, 1) gives 0.5, 0.25 and 0.25; (4, 4) lies outside the triangle, so one weight is
        // negative.
        barycentric(A, B, C, c.p, w1, w2, w3);
        EXPECT_NEAR(w1, c.w1, mathtest::kMathTolerance);
        EXPECT_NEAR(w2, c.w2, mathtest::kMathTolerance);
        EXPECT_NEAR(w3, c.w3, mathtest::kMathTolerance);
    }
}

TEST(MathGeometryTest, RandomPointInTriangleDrawsTwoValues) {
    zVec2f a(0, 0), b(10, 0), c(0, 10);
    seedRandom(0);
    zVec2f p;
    randomPointInTriangle(p, a, b, c);
    // The first two draws after seed 0, each divided by 32767, weight a and b, and c takes the
    // rest.
    float r1 = (float)(38 / 32767.0), r2 = (float)(7719 / 32767.0);
    expectNear(p, a * r1 + b * r2 + c * (1 - r1 - r2));
    // The next draw is the third value, so each point uses exactly two draws.
    EXPECT_EQ(randomInt(), 21238);

    seedRandom(0);
    for (int i = 0; i < 200; i++) {
        randomPointInTriangle(p, a, b, c);
        // Every point stays inside the triangle x, y >= 0, x + y <= 10, allowing for float error.
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.y <= 10.0001f) << p.x << "," << p.y;
    }
}

} // namespace
