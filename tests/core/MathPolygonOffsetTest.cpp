// Outline offsets: moved edges joined at their crossings, the point count
// kept, parallel neighbours and empty edges.

#include "core/math/zPolygonOffset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using Points = std::vector<zVec2f>;

// Checks the counts first, so a size mismatch stops this helper before it indexes past the shorter
// list. It then compares each point within 1e-5 and labels every failure with the case name and
// the point index.
void expectOffsetPoints(const Points& actual, const Points& expected, const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5f) << what << " point " << i;
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5f) << what << " point " << i;
    }
}

// Positive distances grow this counter-clockwise rectangle. For example, corner (4,0) is where the
// bottom edge, moved to y = -0.5, crosses the right edge, moved to x = 4.5, giving (4.5,-0.5).
// With the clockwise square, the same positive distance carries each edge across the square, so
// every point lands on the opposite corner.
TEST(PolygonOffset, EdgesMoveAlongTheirRightHandNormalsAndJoinWhereTheyCross) {
    const Points rectangle = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    const Points square = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const struct {
        const char* what;
        Points points;
        float distance;
        Points expected;
    } cases[] = {
        {"grown", rectangle, 0.5f, {{-0.5f, -0.5f}, {4.5f, -0.5f}, {4.5f, 2.5f}, {-0.5f, 2.5f}}},
        {"shrunk", rectangle, -0.5f, {{0.5f, 0.5f}, {3.5f, 0.5f}, {3.5f, 1.5f}, {0.5f, 1.5f}}},
        {"unit square", square, 1.0f, {{-1, -1}, {2, -1}, {2, 2}, {-1, 2}}},
        {"clockwise square folds inward", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f, {{1, 1}, {1, 0}, {0, 0}, {0, 1}}},
        {"no distance", {{0, 0}, {3, 1}, {1, 4}}, 0.0f, {{0, 0}, {3, 1}, {1, 4}}},
        {"a collinear point moves with its edges", {{0, 0}, {2, 0}, {4, 0}, {4, 2}, {0, 2}}, 1.0f,
         {{-1, -1}, {2, -1}, {5, -1}, {5, 3}, {-1, 3}}},
        {"a collinear point on a slanted edge", {{0, 0}, {1, 1}, {3, 3}, {0, 3}}, 0.0f,
         {{0, 0}, {1, 1}, {3, 3}, {0, 3}}},
        {"a spike that doubles back", {{0, 0}, {2, 0}, {0, 0.0f + 0.0f}, {0, 2}}, 0.0f,
         {{0, 0}, {2, 0}, {0, 0}, {0, 2}}},
    };
    // Each case gets a fresh zPolygonOffset, so no normals, edges or outline carry over from the
    // previous case.
    for (const auto& c : cases) {
        zPolygonOffset offset;
        offsetPolygon(offset, c.points, c.distance);
        expectOffsetPoints(offset.outline, c.expected, c.what);
    }
}

TEST(PolygonOffset, KeepsOneNormalAndTwoMovedPointsPerEdge) {
    zPolygonOffset offset;
    offsetPolygon(offset, {{0, 0}, {4, 0}, {4, 2}, {0, 2}}, 0.5f);
    expectOffsetPoints(offset.normals, {{0, -1}, {1, 0}, {0, 1}, {-1, 0}}, "normals");
    expectOffsetPoints(offset.edges,
                 {{0, -0.5f}, {4, -0.5f}, {4.5f, 0}, {4.5f, 2}, {4, 2.5f}, {0, 2.5f}, {-0.5f, 2}, {-0.5f, 0}},
                 "edges");
}

// In all three cases the empty edge takes the normal of the edge before it. For edge 0 that is the
// last edge, so a repeated first point gets (-1,0) from the closing edge (0,2)->(0,0).
TEST(PolygonOffset, AnEdgeOfNoLengthBorrowsItsNeighboursNormal) {
    const struct {
        const char* what;
        Points points;
        Points normals;
    } cases[] = {
        {"repeated second point", {{0, 0}, {4, 0}, {4, 0}, {4, 2}, {0, 2}}, {{0, -1}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}}},
        {"first point repeated last", {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {0, 0}}, {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, 0}}},
        {"repeated first point", {{0, 0}, {0, 0}, {4, 0}, {4, 2}, {0, 2}}, {{-1, 0}, {0, -1}, {1, 0}, {0, 1}, {-1, 0}}},
    };
    for (const auto& c : cases) {
        zPolygonOffset offset;
        offsetPolygon(offset, c.points, 1.0f);
        expectOffsetPoints(offset.normals, c.normals, c.what);
        // The outline keeps one point per input point, and none may be NaN or infinite, even where
        // an empty edge has the same normal as its neighbour.
        ASSERT_EQ(offset.outline.size(), c.points.size()) << c.what;
        for (const zVec2f& point : offset.outline)
            EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y)) << c.what;
    }
    // The expected (5,-1) is where the bottom edge, moved to y = -1, crosses the right edge, moved
    // to x = 5. The empty edge in between does not stop that join.
    zPolygonOffset offset;
    offsetPolygon(offset, {{0, 0}, {4, 0}, {4, 0}, {4, 2}, {0, 2}}, 1.0f);
    EXPECT_NEAR(offset.outline[1].x, 5.0f, 1e-5f) << "the corner before the repeat still mitres";
    EXPECT_NEAR(offset.outline[1].y, -1.0f, 1e-5f);

    // When no edge has a length, the expected outline is the input unchanged.
    zPolygonOffset allEmpty;
    offsetPolygon(allEmpty, {{1, 1}, {1, 1}, {1, 1}}, 1.0f);
    expectOffsetPoints(allEmpty.outline, {{1, 1}, {1, 1}, {1, 1}}, "no edge has a length");
}

} // namespace
