/*
 * Tests zVec2f arithmetic, length and normalising, rotation, and the angle convention measured
 * clockwise from (0,-1). It also covers float-to-int conversion, the scalar float helpers, angle
 * wrapping, next power of two, and the point-list transforms.
 */
#include "core/math/zMathUtil.h"
#include "core/math/zPointList.h"
#include "core/math/zVec2f.h"
#include "support/MathTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using mathtest::expectNear;

TEST(MathVectorTest, Arithmetic) {
    zVec2f a(1, 2), b(3, -4);
    EXPECT_EQ(a + b, zVec2f(4, -2));
    EXPECT_EQ(a - b, zVec2f(-2, 6));
    EXPECT_EQ(a * 2, zVec2f(2, 4));
    EXPECT_EQ(2 * a, zVec2f(2, 4));
    EXPECT_EQ(b / 2, zVec2f(1.5f, -2));
    zVec2f c = a;
    c += b;
    c -= zVec2f(1, 1);
    c *= 3;
    EXPECT_EQ(c, zVec2f(9, -9));
    c /= 9;
    // Multiplying by a vector works per component: (1,-1) * (2,5) = (2,-5), after c went (4,-2),
    // (3,-3), (9,-9) and then was divided by 9.
    c *= zVec2f(2, 5);
    EXPECT_EQ(c, zVec2f(2, -5));
    EXPECT_NE(a, b);
    c.setZero();
    EXPECT_EQ(c, zVec2f());
    EXPECT_EQ(zVec2f(zVec2i(-3, 7)), zVec2f(-3, 7));
    EXPECT_FLOAT_EQ(a.cross(b), 1 * -4 - 2 * 3);
    EXPECT_FLOAT_EQ(a.dot(b), 3 - 8);
    // The perpendicular of (x,y) here is (y,-x): (1,2) becomes (2,-1).
    EXPECT_EQ(a.perpendicular(), zVec2f(2, -1));
}

TEST(MathVectorTest, LengthAndNormalise) {
    zVec2f v(3, 4);
    EXPECT_FLOAT_EQ(v.lengthSq(), 25);
    EXPECT_FLOAT_EQ(v.length(), 5);
    expectNear(v.normalised(), zVec2f(0.6f, 0.8f));
    EXPECT_TRUE(v.normaliseSafe());
    expectNear(v, zVec2f(0.6f, 0.8f));

    zVec2f zero;
    // normaliseSafe reports false and leaves a zero vector alone, while plain normalise divides by
    // the zero length and gives non-finite components.
    EXPECT_FALSE(zero.normaliseSafe());
    EXPECT_EQ(zero, zVec2f(0, 0));
    zero.normalise();
    EXPECT_FALSE(std::isfinite(zero.x));
}

TEST(MathVectorTest, RotateUsesSinglePrecisionCosSin) {
    zVec2f v(1, 0);
    v.rotate(Z_PI / 2);
    // The expected values come from float cos and sin, so x is the small float cos(pi/2), not
    // exactly 0.
    EXPECT_FLOAT_EQ(v.x, std::cos(Z_PI / 2));
    EXPECT_FLOAT_EQ(v.y, std::sin(Z_PI / 2));
    zVec2f out;
    zVec2f(0, -1).rotated(Z_PI / 2, out);
    expectNear(out, zVec2f(1, 0));
}

// Angles run clockwise from (0,-1), up when y points down, over [0, 2*pi). The zero vector gives
// 0.
TEST(MathVectorTest, AngleIsClockwiseFromUp) {
    struct Case {
        zVec2f v;
        float angle;
    } cases[] = {
        {{0, -1}, 0},          {{1, 0}, Z_PI / 2},          {{0, 1}, Z_PI},
        {{-1, 0}, 3 * Z_PI / 2}, {{0, 0}, 0},              {{5, -5}, Z_PI / 4},
        {{-2, -2}, 7 * Z_PI / 4},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.v.angle(), c.angle, mathtest::kMathTolerance) << c.v.x << "," << c.v.y;
}

TEST(MathVectorTest, ToIntPointTruncatesTowardZero) {
    EXPECT_EQ(zVec2f(2.9f, -2.9f).toIntPoint(), zVec2i(2, -2));
    // Values too large for int32 clamp to INT32_MAX, and NaN becomes 0.
    EXPECT_EQ(zVec2f(1e20f, NAN).toIntPoint(), zVec2i(INT32_MAX, 0));
}

TEST(MathVectorTest, FloatHelpers) {
    EXPECT_EQ(minFloat(1, 2), 1);
    EXPECT_EQ(maxFloat(1, 2), 2);
    EXPECT_EQ(clampFloat(5, 0, 3), 3);
    EXPECT_EQ(clampFloat(-1, 0, 3), 0);
    EXPECT_EQ(clampFloat(2, 0, 3), 2);
    EXPECT_EQ(roundHalfAway(2.5f), 3);
    EXPECT_EQ(roundHalfAway(-2.5f), -3);
    EXPECT_EQ(roundHalfAway(2.4f), 2);
    EXPECT_EQ(roundHalfAway(-0.4f), 0);
    // x + 0.5 is formed in double, so the float just below 0.5 rounds down.
    EXPECT_EQ(roundHalfAway(0.49999997f), 0);
    EXPECT_EQ(degreesToRadians(180), Z_PI);
    EXPECT_EQ(degreesToRadians(90), (float)(90.0 * (double)Z_PI / 180.0));
}

TEST(MathVectorTest, WrapAngle) {
    // The results stay within (-pi, pi]. For example, 22 gives fmod 3.150, which is above pi, so
    // 2*pi is taken off to give about -3.133; 20 gives fmod 1.150, which stays.
    EXPECT_FLOAT_EQ(wrapAngle(7), 7 - Z_TWO_PI);
    EXPECT_FLOAT_EQ(wrapAngle(-4), -4 + Z_TWO_PI);
    EXPECT_EQ(wrapAngle(3), 3);
    EXPECT_EQ(wrapAngle(-3), -3);
    EXPECT_NEAR(wrapAngle(22), std::fmod(22.0f, Z_TWO_PI) - Z_TWO_PI, mathtest::kMathTolerance);
    EXPECT_NEAR(wrapAngle(20), std::fmod(20.0f, Z_TWO_PI), mathtest::kMathTolerance);
    EXPECT_NEAR(wrapAngle(-13), std::fmod(-13.0f, Z_TWO_PI), mathtest::kMathTolerance);
}

TEST(MathVectorTest, NextPowerOfTwo) {
    struct Case {
        uint32_t in, out;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {8, 8}, {1000, 1024}, {0x40000001u, 0x80000000u}, {0x80000001u, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(nextPowerOfTwo(c.in), c.out) << c.in;
}

// offsetPoints adds, scalePoints multiplies per component, and rotating by pi negates both
// coordinates; an empty list stays empty.
TEST(MathVectorTest, PointLists) {
    std::vector<zVec2f> points = {{1, 0}, {0, 2}};
    offsetPoints(points, zVec2f(1, 1));
    EXPECT_EQ(points[0], zVec2f(2, 1));
    EXPECT_EQ(points[1], zVec2f(1, 3));
    scalePoints(points, zVec2f(2, -1));
    EXPECT_EQ(points[0], zVec2f(4, -1));
    EXPECT_EQ(points[1], zVec2f(2, -3));
    rotatePoints(points, Z_PI);
    expectNear(points[0], zVec2f(-4, 1));
    expectNear(points[1], zVec2f(-2, 3));
    std::vector<zVec2f> empty;
    rotatePoints(empty, 1);
    EXPECT_TRUE(empty.empty());
}

} // namespace
