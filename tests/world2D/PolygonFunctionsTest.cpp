/*
 * Table-driven checks of the free polygon helpers: concavity from the signs of corner turns,
 * signed area, open and closed length, splitting a point list by a line, and the axis-aligned
 * bounds of a rotated box. Each test lists named cases, runs the helper on each one and reports
 * the case name on failure. A counter-clockwise square and a concave arrow head recur across the
 * tables, and expectPoints compares split output point by point within 1e-5.
 */
#include "world2D/zPolygon2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Points = std::vector<zVec2f>;

// A 2 by 2 square listed counter-clockwise: signed area +4, open length 6 over three edges, closed
// length 8 once the edge back to the start is added.
const Points kSquare = {zVec2f(0.0f, 0.0f), zVec2f(2.0f, 0.0f), zVec2f(2.0f, 2.0f), zVec2f(0.0f, 2.0f)};
// Concave at (1, 2), where the turn goes the other way. The shoelace terms 0, 16, -4 and 0 sum to
// 12, so the area is 6; the edges are 2√5, 2√5, √5 and √5 long, giving 5√5 open and 6√5 closed.
const Points kArrowHead = {zVec2f(0.0f, 0.0f), zVec2f(4.0f, 2.0f), zVec2f(0.0f, 4.0f), zVec2f(1.0f, 2.0f)};

// Sizes are asserted first so the loop never indexes past the shorter list; a fatal failure here
// ends only this helper, and the calling test goes on.
void expectPoints(const Points& actual, const Points& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << what << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << what << " point " << i;
    }
}

// Reversing a square flips every turn's sign together, so it stays convex; only a mix of signs, as
// at the arrow head's inner corner, makes an outline concave.
TEST(PolygonFunctions, ConcavityNeedsTurnsOfBothSigns) {
    struct Case {
        const char* name;
        Points points;
        bool concave;
    };
    const Case cases[] = {
        {"empty", {}, false},
        {"square", kSquare, false},
        {"clockwise square", {kSquare[3], kSquare[2], kSquare[1], kSquare[0]}, false},
        {"arrow head", kArrowHead, true},
        // A straight corner counts with the non-negative turns.
        {"square with a point on an edge",
         {zVec2f(0.0f, 0.0f), zVec2f(1.0f, 0.0f), zVec2f(2.0f, 0.0f), zVec2f(2.0f, 2.0f), zVec2f(0.0f, 2.0f)},
         false},
        {"clockwise square with a point on an edge",
         {zVec2f(0.0f, 2.0f), zVec2f(2.0f, 2.0f), zVec2f(2.0f, 0.0f), zVec2f(1.0f, 0.0f), zVec2f(0.0f, 0.0f)},
         true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isConcavePolygon(c.points), c.concave) << c.name;
}

// The area's sign follows the winding, so the reversed square gives -4. A segment's closed length
// is 10 because closing it walks the 5-long segment back, and a single point has no edges.
TEST(PolygonFunctions, AreaAndLength) {
    struct Case {
        const char* name;
        Points points;
        float area;
        float openLength;
        float closedLength;
    };
    const Case cases[] = {
        {"empty", {}, 0.0f, 0.0f, 0.0f},
        {"one point", {zVec2f(3.0f, 4.0f)}, 0.0f, 0.0f, 0.0f},
        {"segment", {zVec2f(0.0f, 0.0f), zVec2f(3.0f, 4.0f)}, 0.0f, 5.0f, 10.0f},
        {"square", kSquare, 4.0f, 6.0f, 8.0f},
        {"clockwise square", {kSquare[3], kSquare[2], kSquare[1], kSquare[0]}, -4.0f, 6.0f, 8.0f},
        {"arrow head", kArrowHead, 6.0f, 5.0f * std::sqrt(5.0f), 6.0f * std::sqrt(5.0f)},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(polygonSignedArea(c.points), c.area) << c.name;
        EXPECT_FLOAT_EQ(polylineLength(c.points, false), c.openLength) << c.name;
        EXPECT_FLOAT_EQ(polylineLength(c.points, true), c.closedLength) << c.name;
    }
}

TEST(PolygonFunctions, SplittingByALine) {
    // The line x = 1: behind is x < 1.
    const zVec2f normal(1.0f, 0.0f);
    const float distance = 1.0f;
    struct Case {
        const char* name;
        Points points;
        bool closed;
        Points back;
        Points front;
    };
    // A crossing edge adds its intersection to both lists: the square is cut at (1, 0) and (1, 2),
    // which close both halves into 1 by 2 rectangles. A shape wholly on one side leaves the other
    // list empty.
    const Case cases[] = {
        {"closed square across the line",
         kSquare,
         true,
         {zVec2f(0.0f, 0.0f), zVec2f(1.0f, 0.0f), zVec2f(1.0f, 2.0f), zVec2f(0.0f, 2.0f)},
         {zVec2f(1.0f, 0.0f), zVec2f(2.0f, 0.0f), zVec2f(2.0f, 2.0f), zVec2f(1.0f, 2.0f)}},
        {"closed triangle wholly behind",
         {zVec2f(-2.0f, 0.0f), zVec2f(0.0f, 0.0f), zVec2f(0.0f, 2.0f)},
         true,
         {zVec2f(-2.0f, 0.0f), zVec2f(0.0f, 0.0f), zVec2f(0.0f, 2.0f)},
         {}},
        // The walk of an open list starts at its first point without emitting it.
        {"open line across",
         {zVec2f(0.0f, 0.0f), zVec2f(2.0f, 0.0f), zVec2f(2.0f, 1.0f)},
         false,
         {zVec2f(1.0f, 0.0f)},
         {zVec2f(1.0f, 0.0f), zVec2f(2.0f, 0.0f), zVec2f(2.0f, 1.0f)}},
        // A point on the line goes in front, and behind too when reached from behind.
        {"on the line from behind",
         {zVec2f(0.0f, 0.0f), zVec2f(1.0f, 0.0f), zVec2f(2.0f, 0.0f)},
         false,
         {zVec2f(1.0f, 0.0f)},
         {zVec2f(1.0f, 0.0f), zVec2f(2.0f, 0.0f)}},
        {"on the line from the front",
         {zVec2f(2.0f, 0.0f), zVec2f(1.0f, 0.0f), zVec2f(0.0f, 0.0f)},
         false,
         {zVec2f(0.0f, 0.0f)},
         {zVec2f(1.0f, 0.0f)}},
        {"empty", {}, true, {}, {}},
    };
    for (const Case& c : cases) {
        // Declared inside the loop so each case starts from empty lists.
        Points back, front;
        splitPolygonByLine(c.points, c.closed, normal, distance, back, front);
        expectPoints(back, c.back, std::string(c.name) + " back");
        expectPoints(front, c.front, std::string(c.name) + " front");
    }
}

TEST(PolygonFunctions, BoxesOfOrientedBoxes) {
    // s is sqrt(0.5), the cosine and sine of an eighth turn; a box with half extents 1 turned that
    // far reaches s + s, about 1.414, from its centre along each axis.
    const float s = std::sqrt(0.5f);
    struct Case {
        const char* name;
        zVec2f centre, xAxis, yAxis, halfExtents;
        zAABB2f expected;
    };
    // Axis aligned: centre (1, 2) with half extents (2, 1) spans x -1..3 and y 1..3. Quarter turn:
    // the half extent of 2 lies along y, so y spans ±2 and x spans ±1.
    const Case cases[] = {
        {"axis aligned", zVec2f(1.0f, 2.0f), zVec2f(1.0f, 0.0f), zVec2f(0.0f, 1.0f), zVec2f(2.0f, 1.0f),
         zAABB2f(-1.0f, 1.0f, 3.0f, 3.0f)},
        {"quarter turn", zVec2f(0.0f, 0.0f), zVec2f(0.0f, 1.0f), zVec2f(-1.0f, 0.0f), zVec2f(2.0f, 1.0f),
         zAABB2f(-1.0f, -2.0f, 1.0f, 2.0f)},
        {"eighth turn", zVec2f(0.0f, 0.0f), zVec2f(s, s), zVec2f(-s, s), zVec2f(1.0f, 1.0f),
         zAABB2f(-2.0f * s, -2.0f * s, 2.0f * s, 2.0f * s)},
    };
    for (const Case& c : cases) {
        const zAABB2f box = aabbOfTransformedBox(c.centre, c.xAxis, c.yAxis, c.halfExtents);
        EXPECT_NEAR(box.minX, c.expected.minX, 1e-5f) << c.name;
        EXPECT_NEAR(box.minY, c.expected.minY, 1e-5f) << c.name;
        EXPECT_NEAR(box.maxX, c.expected.maxX, 1e-5f) << c.name;
        EXPECT_NEAR(box.maxY, c.expected.maxY, 1e-5f) << c.name;
    }
    // Extending keeps what the box held.
    zAABB2f box(10.0f, 10.0f, 11.0f, 11.0f);
    // A box of half extents 1 at the origin covers -1..1; joined with 10..11 it gives -1..11,
    // whole numbers that can be compared exactly.
    extendByTransformedBox(box, zVec2f(0.0f, 0.0f), zVec2f(1.0f, 0.0f), zVec2f(0.0f, 1.0f), zVec2f(1.0f, 1.0f));
    EXPECT_EQ(box.minX, -1.0f);
    EXPECT_EQ(box.minY, -1.0f);
    EXPECT_EQ(box.maxX, 11.0f);
    EXPECT_EQ(box.maxY, 11.0f);
}

// The clockwise square has four negative turns and stays convex, while the five-point clockwise
// outline mixes its straight corner's zero turn with negative ones.
TEST(PolygonFunctions, ConcaveOnlyWhenCornersTurnBothWays) {
    const struct {
        const char* name;
        std::vector<zVec2f> points;
        bool concave;
    } cases[] = {
        {"empty", {}, false},
        {"square counter-clockwise", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, false},
        {"square clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, false},
        {"arrow head", {{0, 0}, {4, 2}, {0, 4}, {1, 2}}, true},
        // A straight corner counts as non-negative beside clockwise turns.
        {"clockwise with a straight corner", {{0, 0}, {0, 1}, {0, 2}, {1, 2}, {1, 0}}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isConcavePolygon(c.points), c.concave) << c.name;
}

} // namespace
