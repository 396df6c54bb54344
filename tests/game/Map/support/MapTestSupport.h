#pragma once
// Drawing cost-map values cell by cell and reading them back, for tests
// that build a level's path grid in code.

#include "Game/Map/cMapControl.h"
#include "image/zImage.h"

#include <gtest/gtest.h>

#include <vector>

namespace maptest {

// Fills the cells of columns x0..x1 and rows y0..y1 with the cost, through
// the path-grid drawing in world units (a rectangle a little inside them).
inline void paintCells(cMapControl& map, int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint8_t cost) {
    const float inset = map.getCellSize() * 0.4f;
    const zVec2f a = map.getGrid().cellCentre(x0, y0) - zVec2f(inset, inset);
    const zVec2f b = map.getGrid().cellCentre(x1, y1) + zVec2f(inset, inset);
    const zVec2f corners[4] = {a, zVec2f(b.x, a.y), b, zVec2f(a.x, b.y)};
    map.fillPolygon(corners, 4, cost);
}

inline void paintCell(cMapControl& map, int32_t x, int32_t y, uint8_t cost) { paintCells(map, x, y, x, y, cost); }

// Opens the whole level (the border ring stays blocked), then builds every cell.
inline void openLevel(cMapControl& map) {
    const float halfWidth = map.getGrid().getHalfWidth(), halfHeight = map.getGrid().getHalfHeight();
    const zVec2f corners[4] = {zVec2f(-halfWidth, -halfHeight), zVec2f(halfWidth, -halfHeight),
                               zVec2f(halfWidth, halfHeight), zVec2f(-halfWidth, halfHeight)};
    map.fillPolygon(corners, 4, cMapControl::COST_FREE);
    map.rebuildAll();
}

// Rebuilds the cells around one cell.
inline void rebuildAround(cMapControl& map, int32_t x, int32_t y) {
    const zVec2f centre = map.getGrid().cellCentre(x, y);
    map.rebuildArea(centre.x, centre.y, centre.x, centre.y);
}

inline uint8_t costAt(const cMapControl& map, int32_t x, int32_t y) { return map.getCostMap()->getRow(y)[x]; }

inline std::vector<zVec2f> centres(const cMapControl& map, const std::vector<std::pair<int32_t, int32_t>>& cells) {
    std::vector<zVec2f> points;
    for (const auto& cell : cells)
        points.push_back(map.getGrid().cellCentre(cell.first, cell.second));
    return points;
}

inline void expectPoints(const std::vector<zVec2f>& actual, const std::vector<zVec2f>& expected,
                         const std::string& what) {
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x) << what << " point " << i;
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y) << what << " point " << i;
    }
}

} // namespace maptest
