/*
 * Tests two-dimensional box geometry: clamping and squared distance for axis-aligned boxes,
 * segment tests against them, and the same questions for oriented boxes built from a centre, a
 * rotation matrix and two half sizes. axisBox gives an oriented box with identity axes, so its
 * answers can be checked against the matching axis-aligned box, and diamond gives one turned 45
 * degrees. segmentOverlapsAabb and segmentOverlapsBoxExtents only compare ranges on x and y, so
 * they can report overlap for a segment that passes a corner, whereas clipSegmentToAabb and
 * segmentHitsObb find exact entry points.
 */
#include "core/math/zBoxGeometry.h"
#include "core/math/zMathUtil.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kBoxTolerance = 1e-4f;

void expectBoxNear(const zVec2f& actual, const zVec2f& expected) {
    EXPECT_NEAR(actual.x, expected.x, kBoxTolerance);
    EXPECT_NEAR(actual.y, expected.y, kBoxTolerance);
}

zOBB2f axisBox(zVec2f centre, float halfWidth, float halfHeight) {
    return zOBB2f(centre, zMatrix2f(), halfWidth, halfHeight);
}

// Box rotated by 45 degrees.
zOBB2f diamond(zVec2f centre, float half) {
    return zOBB2f(centre, zMatrix2f::fromAngle(Z_PI / 4), half, half);
}

TEST(MathBoxGeometryTest, AabbPointTests) {
    // Arguments are min x, min y, max x, max y, as the clamp of (-1, 5) to (0, 2) shows.
    zAABB2f box(0, 0, 4, 2);
    zVec2f out;
    clampPointToBox(zVec2f(-1, 5), box, out);
    EXPECT_EQ(out, zVec2f(0, 2));
    clampPointToBox(zVec2f(1, 1), box, out);
    EXPECT_EQ(out, zVec2f(1, 1));
    EXPECT_EQ(aabbDistanceSq(zVec2f(1, 1), box), 0);
    // (7, 6) lies 3 beyond max x 4 and 4 beyond max y 2, giving 9 + 16.
    EXPECT_EQ(aabbDistanceSq(zVec2f(7, 6), box), 9 + 16);
    // Only x is outside, 2 below min x, so the squared distance is 4.
    EXPECT_EQ(aabbDistanceSq(zVec2f(-2, 1), box), 4);
}

TEST(MathBoxGeometryTest, SegmentOverlapsAabbOnBoxAxesOnly) {
    zAABB2f box(0, 0, 2, 2);
    EXPECT_TRUE(segmentOverlapsAabb(zVec2f(-1, 1), zVec2f(3, 1), box));
    EXPECT_TRUE(segmentOverlapsAabb(zVec2f(1, 1), zVec2f(1.5f, 1.5f), box));
    // The segment's x range 3..4 lies wholly to the right of the box.
    EXPECT_FALSE(segmentOverlapsAabb(zVec2f(3, 0), zVec2f(4, 2), box));
    EXPECT_FALSE(segmentOverlapsAabb(zVec2f(0, -3), zVec2f(2, -1), box));
    // Passes the corner diagonally without touching, yet both axes overlap.
    EXPECT_TRUE(segmentOverlapsAabb(zVec2f(1.5f, 3), zVec2f(3, 1.5f), box));
}

TEST(MathBoxGeometryTest, ClipSegmentToAabb) {
    struct Case {
        zVec2f a, b;
        bool hit;
        zVec2f entry;
    } cases[] = {
        {{-2, 1}, {3, 1}, true, {0, 1}},
        {{3, 1}, {-2, 1}, true, {2, 1}},
        {{1, 1}, {5, 5}, true, {1, 1}},     // starts inside
        {{-1, -1}, {3, 3}, true, {0, 0}},   // through the corner
        {{1, 3}, {1, 5}, false, {}},        // range test
        {{1.5f, 3}, {3, 1.5f}, false, {}},  // diagonal past the corner
        {{-1, 3}, {3, 3}, false, {}},       // horizontal above the box
        {{1, 1}, {1, 1}, true, {1, 1}},     // a point inside
    };
    for (const Case& c : cases) {
        // Preset so that a hit which failed to write entry would show; entry is checked only on
        // hits.
        zVec2f entry(9, 9);
        // The box is passed as its bounds 0, 0, 2, 2. entry is the first point of the segment
        // inside the box, so reversing a segment changes it and a segment that starts inside gives
        // its start.
        EXPECT_EQ(clipSegmentToAabb(c.a, c.b, 0, 0, 2, 2, entry), c.hit)
            << c.a.x << "," << c.a.y << " " << c.b.x << "," << c.b.y;
        if (c.hit)
            expectBoxNear(entry, c.entry);
    }
}

TEST(MathBoxGeometryTest, ObbWithIdentityAxesActsLikeCentredBox) {
    zOBB2f box = axisBox(zVec2f(5, 5), 2, 1);
    zAABB2f aabb(3, 4, 7, 6);
    const zVec2f points[] = {{5, 5}, {0, 0}, {10, 5.5f}, {6, 9}, {7, 6}};
    for (const zVec2f& p : points) {
        // Centre (5, 5) with half sizes 2 and 1 covers x 3..7 and y 4..6, the same area as aabb.
        EXPECT_FLOAT_EQ(obbDistanceSq(box, p), aabbDistanceSq(p, aabb));
        zVec2f closest, clamped;
        obbClosestPoint(closest, box, p);
        clampPointToBox(p, aabb, clamped);
        expectBoxNear(closest, clamped);
    }
}

TEST(MathBoxGeometryTest, RotatedObbDistanceAndClosestPoint) {
    zOBB2f box = diamond(zVec2f(0, 0), 1);
    // Along axis 0 (45 degrees), 3 units out: 2 beyond the half width.
    zVec2f p = box.getAxis0() * 3;
    EXPECT_NEAR(obbDistanceSq(box, p), 4, kBoxTolerance);
    zVec2f closest;
    obbClosestPoint(closest, box, p);
    // The closest point is the box corner on axis 0, one unit from the centre.
    expectBoxNear(closest, box.getAxis0());
    // (1.2, 0) lies inside the diamond of half diagonal sqrt 2.
    EXPECT_NEAR(obbDistanceSq(box, zVec2f(1.2f, 0)), 0, kBoxTolerance);
}

TEST(MathBoxGeometryTest, ObbOverlaps) {
    zOBB2f a = axisBox(zVec2f(0, 0), 1, 1);
    // The centres are 2 apart and the half sizes add to 1 + 1, so touching counts as overlap.
    EXPECT_TRUE(obbOverlapsObb(a, axisBox(zVec2f(2, 0), 1, 1))); // touching
    EXPECT_FALSE(obbOverlapsObb(a, axisBox(zVec2f(2.1f, 0), 1, 1)));
    // A diamond beside the box's corner: world axes overlap, its own axis separates.
    zOBB2f d = diamond(zVec2f(2.2f, 2.2f), 1);
    // On the diamond's axis along (1, 1), the centres are about 3.11 apart, while the box reaches
    // 1.41 and the diamond 1, so that axis separates them.
    EXPECT_FALSE(obbOverlapsObb(a, d));
    EXPECT_FALSE(obbOverlapsObb(d, a));
    EXPECT_TRUE(obbOverlapsObb(a, diamond(zVec2f(2.2f, 0), 1)));

    EXPECT_FALSE(obbOverlapsAabb(d, zAABB2f(-1, -1, 1, 1)));
    // Widening the box to 1.6 moves its centre and reach along that axis enough to close the gap.
    EXPECT_TRUE(obbOverlapsAabb(d, zAABB2f(-1, -1, 1.6f, 1.6f)));
    // The box's x range 1.5..3 is clear of a's -1..1.
    EXPECT_FALSE(obbOverlapsAabb(a, zAABB2f(1.5f, -1, 3, 1)));
}

TEST(MathBoxGeometryTest, SegmentOverlapsBoxExtents) {
    zOBB2f box = axisBox(zVec2f(0, 0), 1, 1);
    EXPECT_TRUE(segmentOverlapsBoxExtents(zVec2f(-3, 0), zVec2f(3, 0), box));
    EXPECT_FALSE(segmentOverlapsBoxExtents(zVec2f(-3, 2), zVec2f(3, 2), box));
    EXPECT_FALSE(segmentOverlapsBoxExtents(zVec2f(2, -3), zVec2f(2, 3), box));
    EXPECT_TRUE(segmentOverlapsBoxExtents(zVec2f(0.5f, 0.5f), zVec2f(0.5f, 0.5f), box));
    // Single-point segments give true inside the extents and false outside.
    EXPECT_FALSE(segmentOverlapsBoxExtents(zVec2f(5, 5), zVec2f(5, 5), box));
    // The box's axes are ignored: a diamond is tested by its half sizes on x and y.
    zOBB2f d = diamond(zVec2f(0, 0), 1);
    EXPECT_FALSE(segmentOverlapsBoxExtents(zVec2f(1.2f, -3), zVec2f(1.2f, 3), d));
}

TEST(MathBoxGeometryTest, SegmentHitsObb) {
    zOBB2f d = diamond(zVec2f(10, 10), 1);
    zVec2f entry;
    ASSERT_TRUE(segmentHitsObb(zVec2f(0, 10), zVec2f(20, 10), d, entry));
    expectBoxNear(entry, zVec2f(10 - std::sqrt(2.0f), 10)); // the diamond's left corner
    // y = 12 passes above the diamond's top corner at about 11.41.
    EXPECT_FALSE(segmentHitsObb(zVec2f(0, 12), zVec2f(20, 12), d, entry));
    zOBB2f box = axisBox(zVec2f(0, 0), 2, 1);
    ASSERT_TRUE(segmentHitsObb(zVec2f(0, 5), zVec2f(0, -5), box, entry));
    // Coming down from y = 5, the segment enters through the top edge at y = 1.
    expectBoxNear(entry, zVec2f(0, 1));
}

} // namespace
