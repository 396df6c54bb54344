// The path grid: its geometry, the cost map it is drawn into, and the
// neighbour lists built from it.

#include "Game/Map/cMapPathFinding.h"

#include "Game/Map/cMapControl.h"
#include "core/math/zVec2f.h"

#include "game/Map/support/MapTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <vector>

namespace {

using maptest::costAt;
using maptest::openLevel;
using maptest::paintCell;
using maptest::rebuildAround;

struct Entry {
    int32_t x, y;
    float cost;
};

void expectNeighbours(const cMapPathFinding& grid, int32_t x, int32_t y, const std::vector<Entry>& expected) {
    const cMapGridCell& cell = grid.getCell(x, y);
    ASSERT_EQ(cell.count, expected.size()) << "cell " << x << ", " << y;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(cell.neighbours[i].state, cMapPathFinding::makeState(expected[i].x, expected[i].y))
            << "cell " << x << ", " << y << " entry " << i;
        EXPECT_FLOAT_EQ(cell.neighbours[i].cost, expected[i].cost) << "cell " << x << ", " << y << " entry " << i;
    }
}

TEST(MapPathFinding, GridSizeCellSizeAndCellsOfWorldPoints) {
    struct Case {
        int32_t widthPixels, heightPixels;
        int32_t gridWidth, gridHeight;
        float cellSize;
    } cases[] = {
        {2048, 1536, 64, 48, 1.0f},
        {1000, 800, 31, 25, 1000.0f / 31.0f / 32.0f}, // 1.0080645
        {1024, 1024, 32, 32, 1.0f},
        {100, 64, 3, 2, 100.0f / 3.0f / 32.0f},
    };
    for (const Case& c : cases) {
        cMapControl map(c.widthPixels, c.heightPixels);
        EXPECT_EQ(map.getGridWidth(), c.gridWidth) << c.widthPixels;
        EXPECT_EQ(map.getGridHeight(), c.gridHeight) << c.heightPixels;
        EXPECT_FLOAT_EQ(map.getCellSize(), c.cellSize) << c.widthPixels;
        EXPECT_FLOAT_EQ(map.getWorldWidth(), c.widthPixels / 32.0f);
        EXPECT_FLOAT_EQ(map.getWorldHeight(), c.heightPixels / 32.0f);
        ASSERT_NE(map.getCostMap(), nullptr);
        EXPECT_EQ(map.getCostMap()->getWidth(), c.gridWidth);
        EXPECT_EQ(map.getCostMap()->getHeight(), c.gridHeight);
        EXPECT_EQ(map.getCostMap()->getFormat(), L_8);
    }

    cMapControl map(2048, 1536);
    const cMapPathFinding& grid = map.getGrid();
    struct PointCase {
        zVec2f point;
        int32_t x, y;
        bool onGrid;
    } points[] = {
        {{0.0f, 0.0f}, 32, 24, true},
        {{-31.9f, -23.9f}, 0, 0, true},
        {{31.9f, 23.9f}, 63, 47, true},
        {{-32.5f, 0.0f}, 0, 24, true}, // half a cell left of the grid truncates to column 0
        {{-33.5f, 0.0f}, -1, 24, false},
        {{32.0f, 0.0f}, 64, 24, false},
        {{0.0f, 1e30f}, 32, 1 << 30, false},
        {{std::nanf(""), 0.0f}, -(1 << 30), 24, false},
    };
    for (const PointCase& c : points) {
        int32_t x = 0, y = 0;
        EXPECT_EQ(grid.worldToCell(c.point, x, y), c.onGrid) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(x, c.x) << c.point.x << ", " << c.point.y;
        EXPECT_EQ(y, c.y) << c.point.x << ", " << c.point.y;
    }
    EXPECT_FLOAT_EQ(grid.cellCentre(0, 0).x, -31.5f);
    EXPECT_FLOAT_EQ(grid.cellCentre(0, 0).y, -23.5f);
    EXPECT_FLOAT_EQ(grid.cellCentre(32, 24).x, 0.5f);
    cMapPathFinding graph(8, 8, 1.0f);
    EXPECT_FLOAT_EQ(graph.leastCostEstimate(cMapPathFinding::makeState(2, 3), cMapPathFinding::makeState(5, 1)), 5.0f);
    EXPECT_EQ(cMapPathFinding::makeState(7, 9), 7u | (9u << 16));
    EXPECT_EQ(cMapPathFinding::stateColumn(cMapPathFinding::makeState(63, 47)), 63);
    EXPECT_EQ(cMapPathFinding::stateRow(cMapPathFinding::makeState(63, 47)), 47);
}

TEST(MapPathFinding, LevelsWithoutRoomForAGridGetNoneAndAnswerNothing) {
    for (const auto& size : {std::make_pair(31, 640), std::make_pair(640, 0), std::make_pair(-64, 64),
                             std::make_pair(1 << 20, 1 << 20)}) {
        cMapControl map(size.first, size.second);
        EXPECT_FALSE(map.hasGrid()) << size.first << " x " << size.second;
        EXPECT_FALSE(map.isWalkable(zVec2f(0.0f, 0.0f)));
        EXPECT_FALSE(map.isFreeOnMap(zVec2f(0.0f, 0.0f)));
        std::vector<zVec2f> path = {zVec2f(1.0f, 1.0f)};
        map.findPath(zVec2f(0.0f, 0.0f), zVec2f(1.0f, 0.0f), path);
        EXPECT_TRUE(path.empty());
        map.rebuildAll();
        map.rebuildArea(-1.0f, -1.0f, 1.0f, 1.0f);
        const zVec2f square[4] = {zVec2f(-1, -1), zVec2f(1, -1), zVec2f(1, 1), zVec2f(-1, 1)};
        map.fillPolygon(square, 4, 0);
        map.fillCircle(zVec2f(0, 0), 2.0f, 0);
    }
}

TEST(MapPathFinding, TheCostMapStartsBlockedAndDrawingStaysInsideTheBorderRing) {
    cMapControl map(320, 256); // 10 x 8 cells
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 10; ++x)
            ASSERT_EQ(costAt(map, x, y), 255) << x << ", " << y;
    openLevel(map);
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 10; ++x) {
            const bool border = x == 0 || y == 0 || x == 9 || y == 7;
            EXPECT_EQ(costAt(map, x, y), border ? 255 : 0) << x << ", " << y;
        }
    // Drawing goes in world units: a circle of radius 1.5 around the centre
    // of cell (5, 4), then a triangle.
    map.fillCircle(map.getGrid().cellCentre(5, 4), 1.5f, 77);
    EXPECT_EQ(costAt(map, 5, 4), 77);
    EXPECT_EQ(costAt(map, 6, 4), 77);
    EXPECT_EQ(costAt(map, 5, 2), 0);
    const zVec2f triangle[3] = {map.getGrid().cellCentre(1, 1), map.getGrid().cellCentre(3, 1),
                                map.getGrid().cellCentre(1, 3)};
    map.fillPolygon(triangle, 3, 200);
    EXPECT_EQ(costAt(map, 1, 1), 200);
    EXPECT_EQ(costAt(map, 2, 1), 200);
    EXPECT_EQ(costAt(map, 4, 4), 77);
    EXPECT_EQ(costAt(map, 3, 3), 0);
}

TEST(MapPathFinding, NeighbourListsInOrderWithTheCostOfTheCellEntered) {
    cMapControl map(2048, 1536);
    openLevel(map);
    const cMapPathFinding& grid = map.getGrid();
    const float d = cMapPathFinding::DIAGONAL_STEP;

    expectNeighbours(grid, 10, 10,
                     {{11, 10, 1.0f}, {10, 11, 1.0f}, {9, 10, 1.0f}, {10, 9, 1.0f},
                      {11, 11, d}, {9, 11, d}, {9, 9, d}, {11, 9, d}});
    // Border cells are never entered; a border cell lists its interior neighbours.
    expectNeighbours(grid, 0, 5, {{1, 5, 1.0f}});
    expectNeighbours(grid, 5, 47, {{5, 46, 1.0f}});
    expectNeighbours(grid, 0, 0, {});
    expectNeighbours(grid, 1, 1, {{2, 1, 1.0f}, {1, 2, 1.0f}});
    for (int32_t y = 0; y < grid.getGridHeight(); ++y)
        for (int32_t x = 0; x < grid.getGridWidth(); ++x) {
            const cMapGridCell& cell = grid.getCell(x, y);
            const bool border = !grid.isInterior(x, y);
            EXPECT_EQ(cell.cost, border ? 255 : 0) << x << ", " << y;
            for (uint16_t i = 0; i < cell.count; ++i) {
                const uint32_t state = cell.neighbours[i].state;
                EXPECT_TRUE(grid.isInterior(cMapPathFinding::stateColumn(state), cMapPathFinding::stateRow(state)))
                    << x << ", " << y << " lists a border cell";
            }
        }

    // Entering a cell of value 102 costs 1.4 straight and 1.814 diagonally; 51 costs 1.2 and 1.614.
    paintCell(map, 11, 10, 102);
    paintCell(map, 11, 11, 102);
    paintCell(map, 9, 9, 51);
    paintCell(map, 10, 9, 51);
    rebuildAround(map, 10, 10);
    expectNeighbours(grid, 10, 10,
                     {{11, 10, 1.4f}, {10, 11, 1.0f}, {9, 10, 1.0f}, {10, 9, 1.2f},
                      {11, 11, 1.814f}, {9, 11, d}, {9, 9, 1.614f}, {11, 9, d}});
    EXPECT_EQ(grid.getCell(11, 10).cost, 102);
}

TEST(MapPathFinding, ABlockedNeighbourTakesTheDiagonalsAwayUntilItIsFreedAndRebuilt) {
    cMapControl map(2048, 1536);
    openLevel(map);
    const cMapPathFinding& grid = map.getGrid();

    paintCell(map, 10, 9, 255);
    // Drawing alone changes nothing until the area is rebuilt.
    EXPECT_EQ(grid.getCell(10, 10).count, 8);
    EXPECT_TRUE(map.isWalkable(grid.cellCentre(10, 9)));
    EXPECT_FALSE(map.isFreeOnMap(grid.cellCentre(10, 9)));
    rebuildAround(map, 10, 9);
    expectNeighbours(grid, 10, 10, {{11, 10, 1.0f}, {10, 11, 1.0f}, {9, 10, 1.0f}});
    EXPECT_FALSE(map.isWalkable(grid.cellCentre(10, 9)));
    // The blocked cell keeps its own list, so a path may start on it.
    expectNeighbours(grid, 10, 9, {{11, 9, 1.0f}, {10, 10, 1.0f}, {9, 9, 1.0f}, {10, 8, 1.0f},
                                   {11, 10, 1.414f}, {9, 10, 1.414f}, {9, 8, 1.414f}, {11, 8, 1.414f}});
    for (int32_t y = 8; y <= 10; ++y)
        for (int32_t x = 9; x <= 11; ++x)
            for (uint16_t i = 0; i < grid.getCell(x, y).count; ++i)
                EXPECT_NE(grid.getCell(x, y).neighbours[i].state, cMapPathFinding::makeState(10, 9));

    // A search fills the solver's cache; freeing the cell and rebuilding
    // brings the diagonals back and empties the cache.
    std::vector<zVec2f> path;
    map.findPath(grid.cellCentre(12, 12), grid.cellCentre(8, 7), path);
    EXPECT_FALSE(path.empty());
    EXPECT_GT(map.getSolver().getCacheSize(), 0);
    paintCell(map, 10, 9, 0);
    rebuildAround(map, 10, 9);
    EXPECT_EQ(grid.getCell(10, 10).count, 8);
    EXPECT_EQ(grid.getCell(9, 10).count, 8);
    EXPECT_EQ(map.getSolver().getCacheSize(), 0);
    EXPECT_EQ(map.getSolver().getFrame(), 0);
}

TEST(MapPathFinding, RebuildingABoxTouchesItsCellsAndOneRingAroundThem) {
    cMapControl map(640, 640); // 20 x 20
    openLevel(map);
    const cMapPathFinding& grid = map.getGrid();
    // Block a 5 x 5 area without rebuilding, then rebuild a box over cell
    // (10, 10): cells 9..11 take the change, cells outside keep their lists.
    maptest::paintCells(map, 8, 8, 12, 12, 255);
    rebuildAround(map, 10, 10);
    for (int32_t y = 7; y <= 13; ++y)
        for (int32_t x = 7; x <= 13; ++x) {
            const bool rebuilt = x >= 9 && x <= 11 && y >= 9 && y <= 11;
            EXPECT_EQ(grid.getCell(x, y).cost, rebuilt ? 255 : 0) << x << ", " << y;
        }
    // A box over the corner of the grid is clamped to it.
    map.rebuildArea(-100.0f, -100.0f, map.getGrid().cellCentre(0, 0).x, map.getGrid().cellCentre(0, 0).y);
    expectNeighbours(grid, 1, 1, {{2, 1, 1.0f}, {1, 2, 1.0f}});
    // rebuildAll takes in everything.
    map.rebuildAll();
    EXPECT_EQ(grid.getCell(8, 8).cost, 255);
    EXPECT_EQ(grid.getCell(7, 8).count, 3);
}

// A rebuild of a small area on a big grid, after searches have filled the
// solver, answers every search as a grid built fresh from the same cost map.
TEST(MapPathFinding, ASmallRebuildOnABigGridSearchesAsAFreshGrid) {
    constexpr int32_t kSide = 256 * cMapControl::PIXELS_PER_CELL; // 256 x 256 cells
    using Paint = std::function<void(cMapControl&)>;
    // A wall across the searches, then a gap opened in it, then the gap
    // closed again and a block put beside it.
    const Paint wall = [](cMapControl& map) { maptest::paintCells(map, 120, 100, 121, 140, 255); };
    const Paint gap = [](cMapControl& map) { maptest::paintCells(map, 120, 118, 121, 120, 0); };
    const Paint block = [](cMapControl& map) {
        maptest::paintCells(map, 120, 118, 121, 120, 255);
        maptest::paintCells(map, 124, 110, 126, 112, 90);
    };
    struct Stage {
        std::vector<Paint> paints; // in order, from the open level
        int32_t left, top, right, bottom; // the cells the change touched
    } stages[] = {
        {{wall, gap}, 120, 118, 121, 120},
        {{wall, gap, block}, 120, 110, 126, 120},
    };
    std::vector<std::pair<zVec2f, zVec2f>> searches;
    cMapControl used(kSide, kSide);
    openLevel(used);
    wall(used);
    used.rebuildAll();
    const cMapPathFinding& grid = used.getGrid();
    for (int32_t y = 104; y <= 136; y += 4)
        for (int32_t dx : {8, 14, 20})
            searches.emplace_back(grid.cellCentre(120 - dx, y), grid.cellCentre(121 + dx, y + 3));
    auto run = [&searches](cMapControl& map) {
        std::vector<std::vector<zVec2f>> paths(searches.size());
        for (size_t i = 0; i < searches.size(); ++i)
            map.findPath(searches[i].first, searches[i].second, paths[i]);
        return paths;
    };
    run(used);
    for (const Stage& stage : stages) {
        stage.paints.back()(used);
        const zVec2f low = grid.cellCentre(stage.left, stage.top), high = grid.cellCentre(stage.right, stage.bottom);
        used.rebuildArea(low.x, low.y, high.x, high.y);
        cMapControl fresh(kSide, kSide);
        openLevel(fresh);
        for (const Paint& paint : stage.paints)
            paint(fresh);
        fresh.rebuildAll();
        const auto usedPaths = run(used), freshPaths = run(fresh);
        size_t found = 0;
        for (size_t i = 0; i < searches.size(); ++i) {
            EXPECT_EQ(usedPaths[i], freshPaths[i]) << "search " << i << " after " << stage.paints.size() << " paints";
            found += freshPaths[i].empty() ? 0 : 1;
        }
        // Far searches end at the expansion limit; the near ones find a way.
        EXPECT_GE(found, 2u);
        // Searched twice: the second time from the warm solver.
        EXPECT_EQ(run(used), freshPaths);
    }
}

} // namespace
