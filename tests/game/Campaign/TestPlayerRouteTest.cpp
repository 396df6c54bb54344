// The test player's route search on a small level's path grid (20 x 12
// cells of one world unit): it finds a way round walls, props and closed
// areas, comes as close as it can to a goal it cannot reach, and drives out
// of an obstacle it stands in.

#include "support/player/Route.h"

#include "Game/Map/cMapControl.h"

#include "game/Map/support/MapTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace {

using testplayer::Route;

// 640 x 384 pixels: 20 x 12 cells.
constexpr int32_t kWidthPixels = 640;
constexpr int32_t kHeightPixels = 384;
constexpr float kReach = 0.5f;
// Neighbouring cells' centres lie at most a diagonal step apart.
constexpr float kMostStep = 1.42f;

struct RouteCase {
    const char* what;
    std::pair<int32_t, int32_t> start, goal;
    // Cost-map walls: columns x0..x1, rows y0..y1.
    std::vector<std::array<int32_t, 4>> walls;
    Route::Obstacles obstacles;
    // Whether the route must end within reach of the goal.
    bool reaches;
    // Holds for every point of the route.
    std::function<bool(const zVec2f&)> clear;
    // Holds for some point of the route.
    std::function<bool(const zVec2f&)> passes;
};

float distance(const zVec2f& a, const zVec2f& b) { return (a - b).length(); }

// The case's walls painted on the opened level, its route: ending within
// reach or not as the case says, in steps to neighbouring cells, clear
// everywhere and passing where the case says.
void expectTheRoute(cMapControl& map, const RouteCase& c) {
    const cMapPathFinding& grid = map.getGrid();
    maptest::openLevel(map);
    for (const auto& wall : c.walls)
        maptest::paintCells(map, wall[0], wall[1], wall[2], wall[3], cMapControl::COST_BLOCKED);
    map.rebuildAll();
    const zVec2f start = grid.cellCentre(c.start.first, c.start.second);
    const zVec2f goal = grid.cellCentre(c.goal.first, c.goal.second);
    const std::vector<zVec2f> route = Route::find(grid, c.obstacles, start, goal, kReach);
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(distance(route.back(), goal) <= kReach, c.reaches) << "ends " << distance(route.back(), goal);
    zVec2f last = start;
    bool passed = false;
    for (const zVec2f& point : route) {
        EXPECT_LE(distance(last, point), kMostStep) << "a jump to " << point.x << ", " << point.y;
        EXPECT_TRUE(c.clear(point)) << "through " << point.x << ", " << point.y;
        passed = passed || c.passes(point);
        last = point;
    }
    EXPECT_TRUE(passed) << "not the way expected";
}

TEST(TestPlayerRoute, LeadsAroundWhatBlocksItOrAsCloseAsTheGroundAllows) {
    cMapControl map(kWidthPixels, kHeightPixels);
    const cMapPathFinding& grid = map.getGrid();
    const auto at = [&](int32_t column, int32_t row) { return grid.cellCentre(column, row); };
    const zVec2f disc = at(10, 5);
    const Route::Area box{{at(8, 2), at(12, 2), at(12, 9), at(8, 9)}, 0.5f};
    const auto inBox = [&](const zVec2f& p) {
        return p.x >= at(8, 2).x - 0.5f && p.x <= at(12, 2).x + 0.5f && p.y >= at(8, 2).y - 0.5f &&
               p.y <= at(8, 9).y + 0.5f;
    };
    const auto any = [](const zVec2f&) { return true; };
    const RouteCase cases[] = {
        {"open ground", {3, 5}, {16, 5}, {}, {}, true, any, any},
        {"a wall with a gap in row 9",
         {3, 5},
         {16, 5},
         {{10, 0, 10, 8}, {10, 10, 10, 11}},
         {},
         true,
         [&](const zVec2f& p) { return distance(p, at(10, 5)) > 0.1f; },
         [&](const zVec2f& p) { return distance(p, at(10, 9)) < 0.1f; }},
        {"a wall across the level: the nearest cell on this side",
         {3, 5},
         {16, 5},
         {{10, 0, 10, 11}},
         {},
         false,
         [&](const zVec2f& p) { return p.x < at(10, 5).x; },
         [&](const zVec2f& p) { return distance(p, at(9, 5)) < 0.1f; }},
        {"a prop on the straight way",
         {3, 5},
         {16, 5},
         {},
         {{{disc, 2.0f}}, {}},
         true,
         [&](const zVec2f& p) { return distance(p, disc) > 2.0f; },
         any},
        {"an area closed to the player",
         {3, 5},
         {16, 5},
         {},
         {{}, {box}},
         true,
         [&](const zVec2f& p) { return !inBox(p); },
         any},
        {"starting inside a prop's disc (its own wreck)",
         {10, 5},
         {16, 5},
         {},
         {{{disc, 2.0f}}, {}},
         true,
         any,
         any},
    };
    for (const RouteCase& c : cases) {
        SCOPED_TRACE(c.what);
        expectTheRoute(map, c);
    }
}

TEST(TestPlayerRoute, IsEmptyWhenTheGoalIsWithinReachOrTheStartOffTheGrid) {
    cMapControl map(kWidthPixels, kHeightPixels);
    maptest::openLevel(map);
    const cMapPathFinding& grid = map.getGrid();
    const zVec2f here = grid.cellCentre(5, 5);
    EXPECT_TRUE(Route::find(grid, {}, here, here + zVec2f(0.3f, 0.0f), kReach).empty());
    EXPECT_TRUE(Route::find(grid, {}, zVec2f(100.0f, 100.0f), here, kReach).empty());
    EXPECT_FALSE(Route::find(grid, {}, here, grid.cellCentre(8, 5), kReach).empty());
}

} // namespace
