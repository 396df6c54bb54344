/*
 * Finds a route over the path grid with a cheapest-first (Dijkstra) search. blockedCells marks the
 * cells the tank cannot enter, and clearances counts each cell's steps to the nearest of them.
 * find pops cells in order of cost, charging extra near walls, until it pops a cell within reach
 * of the goal. The route is then read back through the predecessor links and reversed into
 * start-to-end order.
 */
#include "Route.h"

#include "Game/Map/cMapPathFinding.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <queue>

namespace testplayer {

namespace {

constexpr float kUnreached = std::numeric_limits<float>::max();
constexpr int32_t kNone = -1;
constexpr size_t kTriangle = 3;
// Cells this near a blocked cell (in steps) cost more to enter, so that a
// route keeps the tank's body clear of walls and corners.
constexpr int32_t kClearance = 3;
// Indexed by clearance: a cell one step from a blocked cell costs 8 more to enter, two steps 3
// more, three or more nothing; index 0 is unused because blocked cells are never entered.
constexpr float kCrowdedCost[kClearance] = {0.0f, 8.0f, 3.0f};

struct Open {
    float cost;
    int32_t cell;
    // With std::greater this turns the priority queue into a min-heap on cost.
    bool operator>(const Open& other) const { return cost > other.cost; }
};

// Distance from the point to the segment a-b.
float segmentDistance(const zVec2f& point, const zVec2f& a, const zVec2f& b) {
    const zVec2f along = b - a;
    const float lengthSq = along.x * along.x + along.y * along.y;
    const zVec2f offset = point - a;
    // t is the point's projection onto the segment, clamped to its ends; a zero-length segment
    // measures to a.
    const float t = lengthSq > 0.0f ? std::clamp((offset.x * along.x + offset.y * along.y) / lengthSq, 0.0f, 1.0f) : 0.0f;
    return (point - (a + along * t)).length();
}

// Inside the polygon (even-odd), or within margin of its edges.
bool inArea(const zVec2f& point, const Route::Area& area) {
    bool inside = false;
    const size_t count = area.points.size();
    // j trails i by one, starting at the last point, so every edge, the closing one included, is
    // visited once.
    for (size_t i = 0, j = count - 1; i < count; j = i++) {
        const zVec2f& a = area.points[i];
        const zVec2f& b = area.points[j];
        if (segmentDistance(point, a, b) <= area.margin)
            return true;
        // Ray-casting test: an edge that straddles the point's y and crosses to its right flips
        // inside; the straddle check keeps b.y - a.y from being zero in the division.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Marks the grid's cells in the box (world corners) for which the test holds.
template <typename Test>
void markCells(const cMapPathFinding& grid, const zVec2f& low, const zVec2f& high, std::vector<bool>& blocked,
               const Test& test) {
    const int32_t width = grid.getGridWidth(), height = grid.getGridHeight();
    int32_t left, top, right, bottom;
    grid.worldToCell(low, left, top);
    grid.worldToCell(high, right, bottom);
    // The box's cells are clamped to the grid, so a box partly off the map marks only its on-grid
    // part.
    for (int32_t r = std::max(0, top); r <= std::min(height - 1, bottom); ++r)
        for (int32_t c = std::max(0, left); c <= std::min(width - 1, right); ++c)
            if (test(grid.cellCentre(c, r)))
                blocked[(size_t)(r * width + c)] = true;
}

// The cells the tank cannot enter: blocked or off the interior of the grid,
// or under an obstacle that the start is not in.
std::vector<bool> blockedCells(const cMapPathFinding& grid, const Route::Obstacles& obstacles, const zVec2f& start) {
    const int32_t width = grid.getGridWidth(), height = grid.getGridHeight();
    std::vector<bool> blocked((size_t)width * (size_t)height, false);
    for (int32_t r = 0; r < height; ++r)
        for (int32_t c = 0; c < width; ++c)
            blocked[(size_t)(r * width + c)] =
                !grid.isInterior(c, r) || grid.getCell(c, r).cost == cMapPathFinding::BLOCKED;
    // A cell is covered when its centre lies within radius plus half a cell of the disc's centre,
    // which widens each disc by half a cell.
    const float halfCell = grid.getCellSize() * 0.5f;
    for (const Route::Disc& disc : obstacles.discs) {
        // One the tank stands in (its own wreck where it respawned) does not hold it.
        if ((start - disc.centre).length() < disc.radius)
            continue;
        const zVec2f corner(disc.radius, disc.radius);
        markCells(grid, disc.centre - corner, disc.centre + corner, blocked, [&](const zVec2f& centre) {
            return (centre - disc.centre).length() <= disc.radius + halfCell;
        });
    }
    for (const Route::Area& area : obstacles.areas) {
        // Polygons with fewer than three points are ignored, and one the start lies in (tested
        // without margin) is passed through.
        if (area.points.size() < kTriangle || inArea(start, Route::Area{area.points, 0.0f}))
            continue;
        // The box is the polygon's bounds widened by the margin on every side, so every cell the
        // margin reaches falls inside it.
        zVec2f low = area.points.front(), high = area.points.front();
        for (const zVec2f& point : area.points) {
            low = zVec2f(std::min(low.x, point.x), std::min(low.y, point.y));
            high = zVec2f(std::max(high.x, point.x), std::max(high.y, point.y));
        }
        const zVec2f margin(area.margin, area.margin);
        markCells(grid, low - margin, high + margin, blocked,
                  [&](const zVec2f& centre) { return inArea(centre, area); });
    }
    return blocked;
}

// Steps from each cell to the nearest blocked cell, up to kClearance.
std::vector<int32_t> clearances(const cMapPathFinding& grid, const std::vector<bool>& blocked) {
    const int32_t width = grid.getGridWidth();
    // Breadth-first search from every blocked cell at once over eight neighbours; cells farther
    // than kClearance - 1 steps keep kClearance.
    std::vector<int32_t> steps(blocked.size(), kClearance);
    std::vector<int32_t> front;
    for (size_t i = 0; i < blocked.size(); ++i)
        if (blocked[i]) {
            steps[i] = 0;
            front.push_back((int32_t)i);
        }
    // With kClearance 3 only distances 1 and 2 are filled: a cell touching a wall, diagonally too,
    // gets 1, and the next ring gets 2.
    for (int32_t distance = 1; distance < kClearance && !front.empty(); ++distance) {
        std::vector<int32_t> next;
        for (int32_t index : front)
            for (int32_t dr = -1; dr <= 1; ++dr)
                for (int32_t dc = -1; dc <= 1; ++dc) {
                    const int32_t c = index % width + dc, r = index / width + dr;
                    // A cell already at this distance or nearer is left alone, so each cell keeps
                    // its first, smallest distance.
                    if (!grid.isOnGrid(c, r) || steps[(size_t)(r * width + c)] <= distance)
                        continue;
                    steps[(size_t)(r * width + c)] = distance;
                    next.push_back(r * width + c);
                }
        front.swap(next);
    }
    return steps;
}

} // namespace

std::vector<zVec2f> Route::find(const cMapPathFinding& grid, const Obstacles& obstacles, const zVec2f& start,
                                const zVec2f& goal, float reach) {
    std::vector<zVec2f> route;
    int32_t column = 0, row = 0;
    // No route when the start is off the grid, or when the goal is already within reach of the
    // start.
    if (!grid.worldToCell(start, column, row) || (goal - start).length() <= reach)
        return route;
    const int32_t width = grid.getGridWidth();
    const std::vector<bool> blocked = blockedCells(grid, obstacles, start);
    const std::vector<int32_t> clear = clearances(grid, blocked);
    std::vector<float> cost(blocked.size(), kUnreached);
    std::vector<int32_t> from(blocked.size(), kNone);
    std::priority_queue<Open, std::vector<Open>, std::greater<Open>> open;
    const int32_t first = row * width + column;
    cost[(size_t)first] = 0.0f;
    open.push({0.0f, first});
    int32_t best = first;
    // best starts at the start cell, so when nothing nearer the goal is reachable the route comes
    // back empty.
    float bestMiss = (grid.cellCentre(column, row) - goal).length();
    while (!open.empty()) {
        const Open here = open.top();
        open.pop();
        // An entry pushed before a cheaper path to its cell was found is stale and dropped.
        if (here.cost > cost[(size_t)here.cell])
            continue;
        const int32_t c = here.cell % width, r = here.cell / width;
        const float miss = (grid.cellCentre(c, r) - goal).length();
        if (miss <= reach) {
            // Costs come in rising order: the first cell within reach is the cheapest.
            best = here.cell;
            break;
        }
        // Keeps the reachable cell nearest the goal as the fallback end in case no cell comes
        // within reach.
        if (miss < bestMiss) {
            bestMiss = miss;
            best = here.cell;
        }
        const cMapGridCell& cell = grid.getCell(c, r);
        for (uint16_t i = 0; i < cell.count; ++i) {
            const cMapGridNeighbour& next = cell.neighbours[i];
            // A neighbour's state holds its row and column; this rebuilds the flat index.
            const int32_t index =
                cMapPathFinding::stateRow(next.state) * width + cMapPathFinding::stateColumn(next.state);
            if (blocked[(size_t)index])
                continue;
            const int32_t room = clear[(size_t)index];
            // Entering a cell costs the neighbour's step cost plus that cell's crowding charge: a
            // step of cost 10 into a cell one step from a wall totals 18.
            const float total = here.cost + next.cost + (room < kClearance ? kCrowdedCost[room] : 0.0f);
            if (total < cost[(size_t)index]) {
                cost[(size_t)index] = total;
                from[(size_t)index] = here.cell;
                open.push({total, index});
            }
        }
    }
    // Follows the predecessor links back toward the start, which is not itself added.
    for (int32_t at = best; at != first && at != kNone; at = from[(size_t)at])
        route.push_back(grid.cellCentre(at % width, at / width));
    std::reverse(route.begin(), route.end());
    return route;
}

} // namespace testplayer
