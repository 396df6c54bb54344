/*
 * Tests zSpline2f, a path through nodes that is built as open or closed. Building fills in each
 * node's length and tangent, the path's total length, and a parameter t that runs from 0 to 1 over
 * that total length. The tests cover points and normals inside and outside [0,1], wrapping on
 * closed paths, rebuilding, and degenerate node sets. They also cover segment lookup, length
 * fractions, the bounded nearest-parameter search, and the scalar and 2D Catmull-Rom helpers.
 */
#include "core/math/zCatmullRom.h"
#include "core/math/zSpline2f.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const float kSplineTolerance = 1e-4f;

void expectSplineNear(const zVec2f& actual, const zVec2f& expected, float tolerance = kSplineTolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
}

// Three collinear nodes 10 apart give a total length of 20, and t follows length: t = 0.25 lands
// at (5,0).
zSpline2f straightLine() { return zSpline2f({{0, 0}, {10, 0}, {20, 0}}, false); }

// Closed, so the edge from (0,10) back to (0,0) counts, giving a total length of 40.
zSpline2f square() { return zSpline2f({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true); }

// Node 2 has length 0 because no segment leaves the last node of an open path. Outside [0,1] the
// path extends along its ends: t = -0.5 is 10 units before (0,0), and t = 1.5 is 10 units past
// (20,0).
TEST(MathSplineTest, OpenPathLengthPointsAndExtrapolation) {
    zSpline2f path = straightLine();
    EXPECT_FALSE(path.isClosed());
    EXPECT_EQ(path.getNodeCount(), 3);
    EXPECT_TRUE(path.hasNodes());
    EXPECT_FLOAT_EQ(path.getTotalLength(), 20);
    EXPECT_EQ(path.getNode(2).length, 0);
    struct Case {
        float t;
        zVec2f point;
    } cases[] = {{0, {0, 0}}, {0.25f, {5, 0}}, {0.5f, {10, 0}}, {1, {20, 0}},
                 {-0.5f, {-10, 0}}, {1.5f, {30, 0}}};
    for (const Case& c : cases) {
        expectSplineNear(path.getPoint(c.t), c.point);
        zVec2f point, normal;
        path.getPointAndNormal(c.t, point, normal);
        expectSplineNear(point, c.point);
        expectSplineNear(normal, zVec2f(0, -1)); // left of +x with y down
        expectSplineNear(path.getNormal(c.t), zVec2f(0, -1));
    }
    std::vector<zVec2f> expectedPoints = {{0, 0}, {10, 0}, {20, 0}};
    // getPoints gives back the node positions, not samples along the curve.
    EXPECT_EQ(path.getPoints(), expectedPoints);
}

// The direction (3,4)/5 has a segment length of 5. Node 0's tangent is 1.5 times it and node 1's
// is 0.75 times it. At t = 1.5 the point lies half the length, 2.5 units, past the end along the
// unit direction.
TEST(MathSplineTest, TwoNodeEndTangents) {
    zSpline2f path({{1, 1}, {4, 5}}, false);
    zVec2f direction(0.6f, 0.8f);
    expectSplineNear(path.getNode(0).tangent, direction * 1.5f);
    expectSplineNear(path.getNode(1).tangent, direction * 0.75f);
    // The ends are not unit tangents, but the point still runs from node to node.
    expectSplineNear(path.getPoint(0), zVec2f(1, 1));
    expectSplineNear(path.getPoint(1), zVec2f(4, 5));
    expectSplineNear(path.getPoint(1.5f), zVec2f(4, 5) + direction * 2.5f);
}

// A single node answers every t, including -1, with its own position. An empty path built anyway
// gives zero vectors, parameter 0, segment -1 and length fraction 0.
TEST(MathSplineTest, SingleNodeAndEmptyPath) {
    zSpline2f one({{3, 4}}, false);
    for (float t : {0.0f, 0.3f, 1.0f}) {
        EXPECT_EQ(one.getPoint(t), zVec2f(3, 4));
        zVec2f point, normal;
        one.getPointAndNormal(t, point, normal);
        EXPECT_EQ(point, zVec2f(3, 4));
    }
    EXPECT_EQ(one.getPoint(-1), zVec2f(3, 4));
    EXPECT_EQ(one.findParameterNear(zVec2f(3, 4), 1), 0);

    zSpline2f empty;
    empty.build(false);
    EXPECT_FALSE(empty.hasNodes());
    EXPECT_EQ(empty.getPoint(0.5f), zVec2f());
    EXPECT_EQ(empty.getNormal(0.5f), zVec2f());
    EXPECT_EQ(empty.findParameterNear(zVec2f(1, 1), 1), 0);
    EXPECT_EQ(empty.getSegmentAt(0.5f), -1);
    EXPECT_EQ(empty.getLengthFraction(1), 0);
}

// Node 0's tangent points from its previous node (0,10) towards its next node (10,0), normalised.
// Node 3's length 10 is the closing edge. t wraps, so t = 1 is the start again and t = 1.25 equals
// t = 0.25.
TEST(MathSplineTest, ClosedPathWrapsAndBulgesOutward) {
    zSpline2f path = square();
    EXPECT_TRUE(path.isClosed());
    EXPECT_FLOAT_EQ(path.getTotalLength(), 40);
    EXPECT_FLOAT_EQ(path.getNode(3).length, 10); // back to node 0
    expectSplineNear(path.getNode(0).tangent, zVec2f(1, -1).normalised());
    expectSplineNear(path.getPoint(0), zVec2f(0, 0));
    expectSplineNear(path.getPoint(0.25f), zVec2f(10, 0));
    expectSplineNear(path.getPoint(1), zVec2f(0, 0));
    expectSplineNear(path.getPoint(1.25f), zVec2f(10, 0)); // past the end into segment 0
    // Hermite midpoint: 5 along x, 0.125 * 10 * (-1/sqrt2 - 1/sqrt2) on y.
    expectSplineNear(path.getPoint(0.125f), zVec2f(5, -2.5f / std::sqrt(2.0f)));
    // On the top edge the path runs in -x, so the normal flips to (0,1) there.
    expectSplineNear(path.getNormal(0.125f), zVec2f(0, -1));
    zVec2f point, normal;
    path.getPointAndNormal(0.625f, point, normal); // middle of the top edge, going -x
    expectSplineNear(point, zVec2f(5, 10 + 2.5f / std::sqrt(2.0f)));
    expectSplineNear(normal, zVec2f(0, 1));
    // Below 0 the first segment runs backwards.
    EXPECT_LT(path.getPoint(-0.01f).x, 0);
}

// Building the closed square again as open drops the closing edge: the length becomes 30, and
// every node's length and tangent matches a freshly built open path.
TEST(MathSplineTest, RebuildingResetsLengthsAndTangents) {
    zSpline2f path = square();
    path.build(false);
    zSpline2f fresh({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false);
    EXPECT_FLOAT_EQ(path.getTotalLength(), 30);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(path.getNode(i).length, fresh.getNode(i).length);
        EXPECT_EQ(path.getNode(i).tangent, fresh.getNode(i).tangent);
    }
}

// Two coincident nodes make a segment of zero length; points and normals near it must stay finite.
TEST(MathSplineTest, CoincidentNodesStayFinite) {
    zSpline2f path({{0, 0}, {0, 0}, {5, 0}}, false);
    for (float t : {0.0f, 0.5f, 1.0f}) {
        zVec2f p = path.getPoint(t), n = path.getNormal(t);
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(n.x) &&
                    std::isfinite(n.y))
            << t;
    }
}

// The segments are 10 and 30 long, 40 in all. getLengthFraction(1) = 10/40 = 0.25, and node
// indices at or past the last node give 1. t beyond the path reports segment 2.
TEST(MathSplineTest, SegmentsAndLengthFractions) {
    zSpline2f path({{0, 0}, {10, 0}, {10, 30}}, false);
    EXPECT_EQ(path.getSegmentAt(0), 0);
    EXPECT_EQ(path.getSegmentAt(0.25f), 0); // exactly on node 1 belongs to segment 0
    EXPECT_EQ(path.getSegmentAt(0.3f), 1);
    EXPECT_EQ(path.getSegmentAt(5), 2);
    EXPECT_FLOAT_EQ(path.getLengthFraction(0), 0);
    EXPECT_FLOAT_EQ(path.getLengthFraction(1), 0.25f);
    EXPECT_FLOAT_EQ(path.getLengthFraction(3), 1);
    EXPECT_FLOAT_EQ(path.getLengthFraction(9), 1);
}

TEST(MathSplineTest, FindParameterNear) {
    zSpline2f path = straightLine();
    // The path's two end points map exactly to t = 0 and t = 1.
    EXPECT_EQ(path.findParameterNear(zVec2f(0, 0), 0.1f), 0);
    EXPECT_EQ(path.findParameterNear(zVec2f(20, 0), 0.1f), 1);

    float t = path.findParameterNear(zVec2f(7, 0.1f), 0.5f);
    EXPECT_LT((path.getPoint(t) - zVec2f(7, 0.1f)).length(), 0.5f);

    // With no tolerance the search stops after ten rounds: the answer is a
    // third point of a bracket of width 2^-9.
    t = path.findParameterNear(zVec2f(7.3f, 5), 0);
    EXPECT_NEAR(t, 0.365f, 1.0f / 512);
    // Scaling t by 512 * 3 and taking the remainder modulo 3 gives 1 or 2 only when t sits a third
    // or two thirds of the way into a 1/512 step.
    float thirds = t * 512 * 3;
    float fraction = thirds - 3 * std::floor(thirds / 3);
    EXPECT_TRUE(std::fabs(fraction - 1) < 1e-2f || std::fabs(fraction - 2) < 1e-2f) << t;
}

// At t = 0 and t = 1 the curve gives the inner values 1 and 2, whatever the outer ones are. Evenly
// spaced inputs give the straight midpoint 1.5. catmullRomPoint applies the same formula per axis
// and writes into out.
TEST(MathSplineTest, CatmullRom) {
    EXPECT_FLOAT_EQ(catmullRom(0, 1, 2, 3, 0.5f), 1.5f);
    EXPECT_FLOAT_EQ(catmullRom(7, 1, 2, -3, 0), 1);
    EXPECT_FLOAT_EQ(catmullRom(7, 1, 2, -3, 1), 2);
    zVec2f out;
    catmullRomPoint(zVec2f(0, 0), zVec2f(1, 10), zVec2f(2, 20), zVec2f(3, 30), out, 0.5f);
    expectSplineNear(out, zVec2f(1.5f, 15));
}

} // namespace
