#include "world2D/zPolygonFunctions.h"

#include <gtest/gtest.h>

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
