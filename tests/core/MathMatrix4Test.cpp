/*
 * Tests the 4x4 float matrix, stored row by row in m with element (row, col) at m[4 * row + col]
 * and used with row vectors: a point is multiplied on the left, so the translation sits in the
 * last row. The tests cover the builders, multiplication order, transpose, determinant, cofactors
 * and inverse, the ortho, frustum, perspective and look-at setters, and zVec3f length, normalising
 * and cross product. sample's last column is (0, 0, 0, 1) and its translation is (5, 6, 7), so its
 * determinant equals that of its upper 3x3 block.
 */
#include "core/math/zMathUtil.h"
#include "core/math/zMatrix4f.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kMatrixTolerance = 1e-5f;

void expectNear(const zVec3f& actual, const zVec3f& expected) {
    EXPECT_NEAR(actual.x, expected.x, kMatrixTolerance);
    EXPECT_NEAR(actual.y, expected.y, kMatrixTolerance);
    EXPECT_NEAR(actual.z, expected.z, kMatrixTolerance);
}

void expectNear(const zMatrix4f& actual, const zMatrix4f& expected) {
    for (int i = 0; i < 16; i++)
        EXPECT_NEAR(actual.m[i], expected.m[i], kMatrixTolerance) << "element " << i;
}

zMatrix4f sample() {
    const float r0[4] = {2, 1, 0, 0};
    const float r1[4] = {0, 3, 1, 0};
    const float r2[4] = {1, 0, 4, 0};
    const float r3[4] = {5, 6, 7, 1};
    return zMatrix4f(r0, r1, r2, r3);
}

TEST(MathMatrix4Test, BuildersAndLayout) {
    zMatrix4f m = sample();
    EXPECT_EQ(m.get(1, 2), 1);
    // m[4 * 3 + 0] is row 3, column 0: the x translation.
    EXPECT_EQ(m.m[4 * 3 + 0], 5);

    zMatrix4f t = zMatrix4f::makeTranslation(3, 4, 5);
    zVec3f p;
    transformPoint(t, zVec3f(1, 1, 1), p);
    EXPECT_EQ(p, zVec3f(4, 5, 6));
    transformDirection(t, zVec3f(1, 1, 1), p);
    // Directions ignore the translation row.
    EXPECT_EQ(p, zVec3f(1, 1, 1));

    zVec3f move(7, 8, 9);
    zMatrix4f r = zMatrix4f::fromRotation3(zMatrix3f::rotationZ(Z_PI / 2), &move);
    transformPoint(r, zVec3f(1, 0, 0), p);
    expectNear(p, zVec3f(7, 9, 9)); // row vector: (1,0,0) x Rz = (cos, sin, 0)
    // The 3x3 rotation fills the upper block and the optional move fills the last row, while the
    // last column stays (0, 0, 0, 1).
    EXPECT_EQ(r.m[3], 0);
    EXPECT_EQ(r.m[15], 1);
    r = zMatrix4f::fromRotation3(zMatrix3f::rotationX(Z_PI / 2));
    // Without a move the translation row stays zero.
    EXPECT_EQ(r.m[12], 0);
    transformPoint(r, zVec3f(0, 1, 0), p);
    expectNear(p, zVec3f(0, 0, 1));

    zMatrix4f copy;
    copyMatrix4(m, copy);
    expectNear(copy, m);
    scaleMatrix(copy, 2);
    EXPECT_EQ(copy.m[4], 0);
    // The translation row is scaled too: 5 becomes 10.
    EXPECT_EQ(copy.m[12], 10);
}

TEST(MathMatrix4Test, Matrix3Rotations) {
    zVec3f v(1, 0, 0);
    zMatrix3f::rotationZ(Z_PI / 2).transform(v);
    expectNear(v, zVec3f(0, 1, 0));
    zVec3f out;
    zMatrix3f::rotationX(Z_PI / 2).transform(zVec3f(0, 0, 1), out);
    expectNear(out, zVec3f(0, -1, 0));
}

TEST(MathMatrix4Test, MultiplyTransposeDeterminant) {
    zMatrix4f m = sample(), identity, out;
    zMatrix4f::multiply(identity, m, out);
    expectNear(out, m);
    zMatrix4f::multiply(m, identity, out);
    expectNear(out, m);
    // Translation then translation adds up with row vectors.
    zMatrix4f::multiply(zMatrix4f::makeTranslation(1, 2, 3), zMatrix4f::makeTranslation(4, 5, 6),
                        out);
    expectNear(out, zMatrix4f::makeTranslation(5, 7, 9));
    // a x b is not b x a.
    zMatrix4f ab, ba;
    zMatrix4f::multiply(m, zMatrix4f::makeTranslation(1, 0, 0), ab);
    zMatrix4f::multiply(zMatrix4f::makeTranslation(1, 0, 0), m, ba);
    // In ab, m's last row (5, 6, 7, 1) times the translation gives x = 5 + 1 = 6; in ba, (1, 0, 0,
    // 1) times m gives 2 + 5 = 7.
    EXPECT_EQ(ab.m[12], 6);
    EXPECT_EQ(ba.m[12], 7);

    zMatrix4f::transpose(m, out);
    EXPECT_EQ(out.get(0, 3), 5);
    EXPECT_EQ(out.get(3, 0), 0);
    // Transposing in place, with the same matrix as input and output, restores m.
    zMatrix4f::transpose(out, out);
    expectNear(out, m);

    EXPECT_FLOAT_EQ(zMatrix4f::determinant(identity), 1);
    EXPECT_FLOAT_EQ(zMatrix4f::determinant(m), 25); // 2*(12-0) - 1*(0-1) = 25
}

TEST(MathMatrix4Test, InverseOfTranslationAndGeneralMatrix) {
    zMatrix4f inverse;
    zMatrix4f::inverse(zMatrix4f::makeTranslation(3, 4, 5), inverse);
    expectNear(inverse, zMatrix4f::makeTranslation(-3, -4, -5));

    zMatrix4f m = sample(), product;
    zMatrix4f::inverse(m, inverse);
    zMatrix4f::multiply(m, inverse, product);
    expectNear(product, zMatrix4f());

    zMatrix4f cofactors;
    zMatrix4f::getCofactors(m, cofactors);
    // Cofactor (0, 0) is 3*4 - 1*0 = 12 and cofactor (0, 1) is -(0*4 - 1*1) = 1.
    EXPECT_FLOAT_EQ(cofactors.get(0, 0), 12);
    EXPECT_FLOAT_EQ(cofactors.get(0, 1), 1);
}

TEST(MathMatrix4Test, SingularMatrixGivesNonFiniteInverse) {
    const float r0[4] = {1, 2, 3, 4};
    const float r2[4] = {0, 1, 0, 0};
    const float r3[4] = {0, 0, 0, 1};
    zMatrix4f m(r0, r0, r2, r3);
    EXPECT_EQ(zMatrix4f::determinant(m), 0);
    zMatrix4f inverse;
    // A zero determinant is not reported; instead the result holds at least one non-finite
    // element.
    zMatrix4f::inverse(m, inverse);
    bool anyNonFinite = false;
    for (float e : inverse.m)
        anyNonFinite = anyNonFinite || !std::isfinite(e);
    EXPECT_TRUE(anyNonFinite);
}

TEST(MathMatrix4Test, Ortho) {
    zMatrix4f m;
    m.setOrtho(0, 640, 480, 0, -1, 1);
    zVec3f p;
    transformPoint(m, zVec3f(0, 0, 0), p);
    // The arguments are left, right, bottom, top, near, far, with top 0 and bottom 480, so y is
    // flipped: screen (0, 0) maps to (-1, 1).
    expectNear(p, zVec3f(-1, 1, 0));
    transformPoint(m, zVec3f(640, 480, 0), p);
    expectNear(p, zVec3f(1, -1, 0));
    EXPECT_EQ(m.m[1], 0);
    EXPECT_EQ(m.m[15], 1);
}

TEST(MathMatrix4Test, FrustumAndPerspective) {
    zMatrix4f f;
    f.setFrustum(-1, 1, -1, 1, 1, 10);
    EXPECT_FLOAT_EQ(f.m[0], 1);
    EXPECT_FLOAT_EQ(f.m[5], 1);
    EXPECT_FLOAT_EQ(f.m[8], 0);
    // With near 1 and far 10 these are -(10 + 1) / 9 and -2 * 10 * 1 / 9, and m[11] = -1 puts -z
    // into w.
    EXPECT_FLOAT_EQ(f.m[10], -11.0f / 9.0f);
    EXPECT_FLOAT_EQ(f.m[11], -1);
    EXPECT_FLOAT_EQ(f.m[14], -20.0f / 9.0f);
    EXPECT_FLOAT_EQ(f.m[15], 0);

    zMatrix4f p;
    p.setPerspective(Z_PI / 2, 2, 1, 10);
    // A 90-degree field of view gives 1 / tan(45 degrees) = 1 on y, and that divided by aspect 2
    // on x.
    EXPECT_NEAR(p.m[0], 0.5f, kMatrixTolerance);
    EXPECT_NEAR(p.m[5], 1, kMatrixTolerance);
    EXPECT_FLOAT_EQ(p.m[10], f.m[10]);
    EXPECT_FLOAT_EQ(p.m[14], f.m[14]);
    EXPECT_FLOAT_EQ(p.m[11], -1);
    EXPECT_FLOAT_EQ(p.m[15], 0);

    struct Degenerate {
        float fov, aspect, nearZ, farZ;
    } cases[] = {{1, 0, 1, 10}, {0, 1, 1, 10}, {1, 1, 5, 5}};
    for (const Degenerate& c : cases) {
        zMatrix4f d = sample();
        d.setPerspective(c.fov, c.aspect, c.nearZ, c.farZ);
        // Zero aspect, zero field of view or near equal to far reset the matrix to identity,
        // overwriting sample's values.
        expectNear(d, zMatrix4f());
    }
}

TEST(MathMatrix4Test, LookAtPlacesTheFrameAtTheEye) {
    zMatrix4f m;
    zVec3f eye(1, 2, 3);
    m.setLookAt(eye, zVec3f(1, 2, -7), zVec3f(0, 1, 0));
    // Looking down -z with y up gives the identity rotation and the eye offset.
    expectNear(m, zMatrix4f::makeTranslation(1, 2, 3));

    zMatrix4f turned;
    turned.setLookAt(zVec3f(0, 0, 0), zVec3f(5, 0, 0), zVec3f(0, 1, 0));
    zVec3f p;
    transformPoint(turned, zVec3f(0, 0, -1), p); // local forward
    // Local -z is turned to face the target along +x, so the matrix maps from the eye's frame into
    // the world.
    expectNear(p, zVec3f(1, 0, 0));
}

TEST(MathMatrix4Test, Vec3) {
    zVec3f v(2, 3, 6);
    EXPECT_FLOAT_EQ(v.lengthSq(), 49);
    EXPECT_FLOAT_EQ(v.length(), 7);
    v.normalise();
    expectNear(v, zVec3f(2.0f / 7, 3.0f / 7, 6.0f / 7));
    EXPECT_EQ(zVec3f(1, 0, 0).cross(zVec3f(0, 1, 0)), zVec3f(0, 0, 1));
    // (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3).
    EXPECT_EQ(zVec3f(1, 2, 3).cross(zVec3f(4, 5, 6)), zVec3f(-3, 6, -3));
}

} // namespace
