// Thinning closed outlines within a tolerance: runs of points along a line
// collapse to their ends, points on straight corners go, and an outline left
// with fewer than three points gives nothing.

#include "core/math/zPolygonSimplifier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Points = std::vector<zVec2f>;

// The outline of the box from (0, 0) to (size, size), counter-clockwise from
// the origin, one point every step.
Points squareOutline(float size, float step) {
    Points points;
    const int perSide = (int)std::lround(size / step);
    for (int i = 0; i < perSide; ++i)
        points.emplace_back(step * (float)i, 0.0f);
    for (int i = 0; i < perSide; ++i)
        points.emplace_back(size, step * (float)i);
    for (int i = 0; i < perSide; ++i)
        points.emplace_back(size - step * (float)i, size);
    for (int i = 0; i < perSide; ++i)
        points.emplace_back(0.0f, size - step * (float)i);
    return points;
}

void expectSimplifiedPoints(const Points& actual, const Points& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << what << " point " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << what << " point " << i;
    }
}

TEST(MathPolygonSimplifier, StraightRunsKeepOnlyTheirEnds) {
    zPolygonSimplifier simplifier;
    simplifier.setTolerance(0.21875f);
    simplifier.simplify(squareOutline(4.0f, 0.5f));
    expectSimplifiedPoints(simplifier.getResult(), {{0, 0}, {4, 0}, {4, 4}, {0, 4}}, "32-point square");

    // An open run drawn there and back is a straight line: nothing is left.
    Points line;
    for (int i = 0; i <= 10; ++i)
        line.emplace_back((float)i, 2.0f);
    for (int i = 9; i > 0; --i)
        line.emplace_back((float)i, 2.0f);
    simplifier.simplify(line);
    EXPECT_TRUE(simplifier.getResult().empty());
}

TEST(MathPolygonSimplifier, ToleranceDecidesWhetherABumpStays) {
    // A bump of 0.3 in the middle of the bottom edge of a 4 x 2 box.
    const Points bumped = {{0, 0}, {1, 0}, {2, -0.3f}, {3, 0}, {4, 0}, {4, 2}, {0, 2}};
    struct Case {
        float tolerance;
        Points expected;
    } cases[] = {
        {0.35f, {{0, 0}, {4, 0}, {4, 2}, {0, 2}}},
        {0.1f, {{0, 0}, {1, 0}, {2, -0.3f}, {3, 0}, {4, 0}, {4, 2}, {0, 2}}},
    };
    for (const Case& c : cases) {
        zPolygonSimplifier simplifier;
        simplifier.setTolerance(c.tolerance);
        EXPECT_FLOAT_EQ(simplifier.getToleranceSq(), c.tolerance * c.tolerance);
        simplifier.simplify(bumped);
        expectSimplifiedPoints(simplifier.getResult(), c.expected, "tolerance " + std::to_string(c.tolerance));
    }
    EXPECT_FLOAT_EQ(zPolygonSimplifier().getToleranceSq(), 1.0f) << "the default before a tolerance is set";
}

TEST(MathPolygonSimplifier, RepeatedPointsGiveFinitePoints) {
    // Coinciding points i and i + k: their "line" is a point, whose distance counts.
    struct Case {
        const char* what;
        Points outline;
        Points expected;
    } cases[] = {
        {"repeated corners", {{0, 0}, {0, 0}, {2, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 2}},
         {{0, 0}, {2, 0}, {2, 2}, {0, 2}}},
        // A whisker out of the top edge and back to the same point: a fold
        // that the straight-corner pass takes away.
        {"whisker", {{0, 0}, {4, 0}, {4, 4}, {2, 4}, {2, 6}, {2, 4}, {0, 4}}, {{0, 0}, {4, 0}, {4, 4}, {0, 4}}},
    };
    for (const Case& c : cases) {
        zPolygonSimplifier simplifier;
        simplifier.setTolerance(0.21875f);
        simplifier.simplify(c.outline);
        for (const zVec2f& point : simplifier.getResult())
            EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << c.what;
        expectSimplifiedPoints(simplifier.getResult(), c.expected, c.what);
    }
}

TEST(MathPolygonSimplifier, FewerThanThreePointsGiveNothing) {
    const Points cases[] = {{}, {{1, 1}}, {{0, 0}, {3, 1}}, {{0, 0}, {1, 1}, {2, 2}}, {{5, 5}, {5, 5}, {5, 5}}};
    for (const Points& outline : cases) {
        zPolygonSimplifier simplifier;
        simplifier.setTolerance(0.21875f);
        simplifier.simplify({{9, 9}, {10, 9}, {10, 10}});
        ASSERT_EQ(simplifier.getResult().size(), 3u) << "a triangle survives";
        simplifier.simplify(outline);
        EXPECT_TRUE(simplifier.getResult().empty()) << outline.size() << " points";
    }
}

} // namespace
