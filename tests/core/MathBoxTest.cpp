/*
 * Tests axis-aligned float boxes (empty state, extend, merge, containment, overlap with boxes and
 * circles), the integer rectangle, the 2x2 matrix built from its two columns, 2D transforms made
 * of a position and a matrix, and which side of a line a point lies on.
 */
#include "core/math/zAABB2f.h"
#include "core/math/zLine2.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRecti.h"
#include "core/math/zTransform2f.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace {

TEST(MathBoxTest, EmptyBoxExtendsToThePoint) {
    // A default box is empty, with min at FLT_MAX and max at -FLT_MAX, so the first extend sets
    // both min and max to the point.
    zAABB2f box;
    EXPECT_EQ(box.minX, FLT_MAX);
    EXPECT_EQ(box.maxY, -FLT_MAX);
    box.extend(zVec2f(3, -2));
    EXPECT_EQ(box.minX, 3);
    EXPECT_EQ(box.maxX, 3);
    EXPECT_EQ(box.minY, -2);
    EXPECT_EQ(box.maxY, -2);
    box.extend(zVec2f(-1, 5));
    EXPECT_EQ(box.getSize(), zVec2f(4, 7));

    zAABB2f other(10, 10, 11, 12);
    box.merge(other);
    EXPECT_EQ(box.minX, -1);
    EXPECT_EQ(box.maxY, 12);

    // setFromPoints replaces the old bounds and returns the number of points; an empty list
    // restores the empty state.
    EXPECT_EQ(box.setFromPoints({{1, 1}, {2, 3}, {0, 2}}), 3);
    EXPECT_EQ(box.minX, 0);
    EXPECT_EQ(box.maxY, 3);
    EXPECT_EQ(box.setFromPoints({}), 0);
    EXPECT_EQ(box.minX, FLT_MAX);
    EXPECT_EQ(box.maxX, -FLT_MAX);
}

TEST(MathBoxTest, ContainmentAndOverlap) {
    zAABB2f box(0, 0, 10, 5);
    // Both edges are inclusive.
    EXPECT_TRUE(boxContainsPoint(box, zVec2f(10, 5)));
    EXPECT_TRUE(boxContainsPoint(box, zVec2f(0, 0)));
    EXPECT_FALSE(boxContainsPoint(box, zVec2f(10.001f, 2)));

    EXPECT_TRUE(box.intersects(zAABB2f(10, 5, 20, 20))); // touching
    EXPECT_FALSE(box.intersects(zAABB2f(10.5f, 0, 20, 5)));
    EXPECT_FALSE(box.intersects(zAABB2f(0, -3, 10, -0.5f)));

    EXPECT_TRUE(box.overlapsCircle(zVec2f(12, 2), 2));
    // A circle at (12, 2) with radius 2 just reaches x = 10, while radius 1.9 falls short.
    EXPECT_FALSE(box.overlapsCircle(zVec2f(12, 2), 1.9f));
    // The square around the centre counts, so a corner is reached diagonally.
    EXPECT_TRUE(box.overlapsCircle(zVec2f(11.9f, 6.9f), 2));

    // Read as x, y, width, height: columns 2..5 and rows 3..7, both ends inclusive.
    zRecti rect(2, 3, 4, 5);
    EXPECT_TRUE(rect.contains(2, 3));
    EXPECT_TRUE(rect.contains(5, 7));
    EXPECT_FALSE(rect.contains(6, 3));
    EXPECT_FALSE(rect.contains(2, 8));
    EXPECT_FALSE(rect.contains(1, 3));
}

TEST(MathBoxTest, Matrix2ColumnsAndProducts) {
    // The arguments are the columns (1, 2) and (3, 4).
    zMatrix2f m(1, 2, 3, 4);
    EXPECT_EQ(m.transform(zVec2f(1, 0)), zVec2f(1, 2));
    EXPECT_EQ(m.transform(zVec2f(0, 1)), zVec2f(3, 4));
    zMatrix2f product = m;
    // For example, the first column is 1*5 + 3*6 = 23 and 2*5 + 4*6 = 34.
    product.multiply(zMatrix2f(5, 6, 7, 8));
    // Columns of m x other: m x (5, 6) and m x (7, 8).
    EXPECT_EQ(product, zMatrix2f(23, 34, 31, 46));

    zMatrix2f r;
    r.rotate(Z_PI / 2);
    zVec2f v = r.transform(zVec2f(1, 0));
    EXPECT_NEAR(v.x, 0, 1e-6f);
    EXPECT_NEAR(v.y, 1, 1e-6f);
}

TEST(MathBoxTest, TransformComposeAndTranslate) {
    zMatrix2f quarterTurn(0, 1, -1, 0);
    zTransform2f a(zVec2f(1, 0), quarterTurn);
    zTransform2f b(zVec2f(10, 20), zMatrix2f(2, 0, 0, 2));
    zTransform2f out;
    // out applies a first, then b.
    zTransform2f::compose(a, b, out);
    zVec2f p(3, 4);
    EXPECT_EQ(out.transform(p), b.transform(a.transform(p)));

    // The output may alias an input and still gives the composed result.
    zTransform2f::compose(a, b, a); // aliasing the output
    EXPECT_EQ(a.transform(p), out.transform(p));

    zTransform2f t(zVec2f(5, 5), quarterTurn);
    t.translate(1, 0); // its own x axis points along +y
    EXPECT_EQ(t.position, zVec2f(5, 6));
}

TEST(MathBoxTest, LineSide) {
    zLine2 line(0, 1, 2); // y = 2
    EXPECT_EQ(line.side(zVec2f(0, 3)), 1);
    EXPECT_EQ(line.side(zVec2f(0, 1)), -1);
    // A point 1e-6 off the line counts as on it.
    EXPECT_EQ(line.side(zVec2f(7, 2.000001f)), 0);
}

} // namespace
