// quarnel_bench pathfind W H SEARCHES: a W x H-cell path grid with its border
// ring, blocked rectangles over about a fifth of the cells and some costly
// cells, every neighbour list built; then SEARCHES grid paths between points
// under 40 units apart (reachable, unreachable and capped searches mixed),
// and apart from them rebuilds of a 3 x 3-cell box with the solver's reset.
// A rebuild takes the box and one ring of cells around it (5 x 5 cells); its
// cost is also given per cell so taken, which stays flat across grid sizes
// when a rebuild costs what its area costs.

#include "BenchClock.h"
#include "BenchMode.h"

#include "Game/Map/cMapControl.h"
#include "Game/Map/cMapPathFinding.h"
#include "image/zImage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

constexpr unsigned kSeed = 4711u;
constexpr int32_t kMinSide = 8;
constexpr int32_t kMaxSide = 1024;
constexpr double kBlockedShare = 0.2;
constexpr double kCostlyShare = 0.05;
constexpr int32_t kMaxRectSide = 6;     // cells
constexpr float kMaxOffset = 20.0f;     // world units on each axis: under 40 apart
constexpr int32_t kRebuildBox = 3;      // cells on a side
constexpr int32_t kRebuiltCells = (kRebuildBox + 2) * (kRebuildBox + 2); // with the ring around the box
constexpr int kRebuilds = 2000;

using Clock = std::chrono::steady_clock;

// The whole level free; the border ring stays blocked.
void openGround(cMapControl& map) {
    const float halfWidth = map.getGrid().getHalfWidth(), halfHeight = map.getGrid().getHalfHeight();
    const zVec2f corners[4] = {zVec2f(-halfWidth, -halfHeight), zVec2f(halfWidth, -halfHeight),
                               zVec2f(halfWidth, halfHeight), zVec2f(-halfWidth, halfHeight)};
    map.fillPolygon(corners, 4, cMapControl::COST_FREE);
}

// Fills rectangles of cells with the cost until the share of blocked
// interior cells is reached.
void blockRectangles(cMapControl& map, std::mt19937& random) {
    const int32_t width = map.getGridWidth(), height = map.getGridHeight();
    const zImage& costs = *map.getCostMap();
    const int64_t interior = (int64_t)(width - 2) * (height - 2);
    std::uniform_int_distribution<int32_t> side(1, kMaxRectSide);
    std::uniform_int_distribution<int32_t> column(1, width - 2), row(1, height - 2);
    const float cell = map.getCellSize();
    auto blocked = [&]() {
        int64_t count = 0;
        for (int32_t y = 1; y < height - 1; ++y)
            for (int32_t x = 1; x < width - 1; ++x)
                count += costs.getRow(y)[x] == cMapControl::COST_BLOCKED ? 1 : 0;
        return count;
    };
    while ((double)blocked() < kBlockedShare * (double)interior) {
        const int32_t x = column(random), y = row(random), w = side(random), h = side(random);
        const zVec2f corner = map.getGrid().cellCentre(x, y) - zVec2f(cell * 0.5f, cell * 0.5f);
        const zVec2f points[4] = {corner, corner + zVec2f(w * cell, 0.0f), corner + zVec2f(w * cell, h * cell),
                                  corner + zVec2f(0.0f, h * cell)};
        map.fillPolygon(points, 4, cMapControl::COST_BLOCKED);
    }
}

void addCostlyCells(cMapControl& map, std::mt19937& random) {
    const int32_t width = map.getGridWidth(), height = map.getGridHeight();
    std::uniform_int_distribution<int32_t> column(1, width - 2), row(1, height - 2), cost(1, 254);
    const int64_t count = (int64_t)(kCostlyShare * (double)(width - 2) * (height - 2));
    for (int64_t i = 0; i < count; ++i) {
        const zVec2f centre = map.getGrid().cellCentre(column(random), row(random));
        const float half = map.getCellSize() * 0.5f;
        const zVec2f points[4] = {centre + zVec2f(-half, -half), centre + zVec2f(half, -half),
                                  centre + zVec2f(half, half), centre + zVec2f(-half, half)};
        map.fillPolygon(points, 4, (uint8_t)cost(random));
    }
}

int runPathfind(const std::vector<const char*>& args) {
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: quarnel_bench pathfind W H SEARCHES\n");
        return 2;
    }
    const int32_t width = std::atoi(args[0]), height = std::atoi(args[1]);
    const int searches = std::atoi(args[2]);
    if (width < kMinSide || height < kMinSide || width > kMaxSide || height > kMaxSide || searches <= 0) {
        std::fprintf(stderr, "pathfind: W and H must lie in %d..%d and SEARCHES be positive\n", kMinSide,
                     kMaxSide);
        return 2;
    }

    cMapControl map(width * cMapControl::PIXELS_PER_CELL, height * cMapControl::PIXELS_PER_CELL);
    std::mt19937 random(kSeed);
    openGround(map);
    blockRectangles(map, random);
    addCostlyCells(map, random);
    map.rebuildAll();

    // Start and goal pairs within the interior, the goal at most 20 units
    // from the start on each axis (drawn again when it falls outside).
    const cMapPathFinding& grid = map.getGrid();
    const float cell = map.getCellSize();
    const float lowX = -grid.getHalfWidth() + cell, highX = grid.getHalfWidth() - cell;
    const float lowY = -grid.getHalfHeight() + cell, highY = grid.getHalfHeight() - cell;
    std::uniform_real_distribution<float> x(lowX, highX), y(lowY, highY);
    std::uniform_real_distribution<float> offset(-kMaxOffset, kMaxOffset);
    std::vector<std::pair<zVec2f, zVec2f>> pairs((size_t)searches);
    for (auto& pair : pairs) {
        pair.first = zVec2f(x(random), y(random));
        do
            pair.second = pair.first + zVec2f(offset(random), offset(random));
        while (pair.second.x < lowX || pair.second.x >= highX || pair.second.y < lowY || pair.second.y >= highY);
    }

    // One untimed pass grows the node pool, fills the neighbour cache and
    // sorts the searches: found, capped by the expansion limit, unreachable
    // (open list exhausted), or answered without a search.
    std::vector<zVec2f> path;
    path.reserve(256);
    int found = 0, capped = 0, unreachable = 0, refused = 0;
    int64_t expansions = 0;
    for (const auto& pair : pairs) {
        int32_t c0, r0, c1, r1;
        map.getGrid().worldToCell(pair.first, c0, r0);
        map.getGrid().worldToCell(pair.second, c1, r1);
        const bool searched = map.isWalkable(pair.second) && (c0 != c1 || r0 != r1);
        map.findPath(pair.first, pair.second, path);
        if (searched)
            expansions += map.getSolver().getExpansions();
        if (!path.empty())
            ++found;
        else if (!searched)
            ++refused;
        else if (map.getSolver().getExpansions() >= micropather::PathSolver::MAX_EXPANSIONS)
            ++capped;
        else
            ++unreachable;
    }

    const Clock::time_point searchStart = Clock::now();
    for (const auto& pair : pairs)
        map.findPath(pair.first, pair.second, path);
    const double searchSeconds = std::chrono::duration<double>(Clock::now() - searchStart).count();

    std::uniform_int_distribution<int32_t> column(1, width - 2 - kRebuildBox), row(1, height - 2 - kRebuildBox);
    const BenchClock rebuildClock;
    for (int i = 0; i < kRebuilds; ++i) {
        const zVec2f corner = grid.cellCentre(column(random), row(random));
        map.rebuildArea(corner.x, corner.y, corner.x + (kRebuildBox - 1) * cell, corner.y + (kRebuildBox - 1) * cell);
    }
    const double rebuildUs = rebuildClock.wallMs() * 1e3 / kRebuilds;
    const double rebuildCpuUs = rebuildClock.cpuMs() * 1e3 / kRebuilds;

    std::printf("game-pathfind N=%d grid=%dx%d searches=%d searches_per_s=%.0f us_per_search=%.3f "
                "us_per_rebuild=%.3f cpu_us_per_rebuild=%.3f rebuilt_cells=%d cpu_ns_per_rebuilt_cell=%.1f\n",
                width * height, width, height, searches, searches / searchSeconds, searchSeconds * 1e6 / searches,
                rebuildUs, rebuildCpuUs, kRebuiltCells, rebuildCpuUs * 1e3 / kRebuiltCells);
    std::fprintf(stderr,
                 "pathfind: %d found, %d capped, %d unreachable, %d without a search; %.1f expansions a search\n",
                 found, capped, unreachable, refused, (double)expansions / searches);
    return 0;
}

const BenchModeRegistrar s_pathfindMode({"pathfind", "W H SEARCHES", runPathfind});

} // namespace
