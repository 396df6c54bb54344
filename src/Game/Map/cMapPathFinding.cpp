#include "Game/Map/cMapPathFinding.h"

#include "image/zImage.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>

namespace {

const float kFarCell = (float)(1 << 30);

uint8_t costAt(const zImage& costMap, int32_t column, int32_t row) { return costMap.getRow(row)[column]; }

} // namespace

int32_t cMapPathFinding::truncToCell(float value) {
    if (!(value > -kFarCell))
        return -(1 << 30);
    if (value > kFarCell)
        return 1 << 30;
    return (int32_t)value;
}

cMapPathFinding::cMapPathFinding(int32_t gridWidth, int32_t gridHeight, float cellSize)
    : m_halfWidth(cellSize * (float)gridWidth * 0.5f),
      m_halfHeight(cellSize * (float)gridHeight * 0.5f),
      m_gridWidth(gridWidth),
      m_gridHeight(gridHeight),
      m_cellSize(cellSize),
      m_invCellSize(1.0f / cellSize),
      m_cells((size_t)gridWidth * (size_t)gridHeight, cMapGridCell{}) {
    assert(gridWidth >= 0 && gridHeight >= 0 && gridWidth <= MAX_SIDE && gridHeight <= MAX_SIDE);
    assert(cellSize > 0.0f);
}

// The search's guess of the cost still to go: the Manhattan distance in
// cells. It overestimates a diagonal route (two for a step that costs 1.414),
// so the search is not strictly optimal; in exchange it expands far fewer
// cells on open ground, and the paths it finds differ from the shortest by
// little more than a corner.
float cMapPathFinding::leastCostEstimate(uint32_t a, uint32_t b) {
    return (float)(std::abs(stateColumn(a) - stateColumn(b)) + std::abs(stateRow(a) - stateRow(b)));
}

void cMapPathFinding::adjacentCost(uint32_t state, std::vector<micropather::StateCost>* adjacent) {
    const int32_t column = stateColumn(state), row = stateRow(state);
    if (!isOnGrid(column, row))
        return;
    const cMapGridCell& from = getCell(column, row);
    for (uint16_t i = 0; i < from.count; ++i)
        adjacent->push_back(micropather::StateCost{from.neighbours[i].state, from.neighbours[i].cost});
}

bool cMapPathFinding::tryEnter(cMapGridCell& from, const cMapPathFinding& grid, const zImage& costMap,
                               int32_t column, int32_t row, float stepCost) {
    if (!grid.isInterior(column, row))
        return false;
    const uint8_t value = costAt(costMap, column, row);
    if (value == BLOCKED)
        return false;
    // A step costs its length plus the entered cell's cost map value as a
    // share of one step: rough ground (value up to 254) at most doubles a
    // step, so a route takes a detour through open ground only while the
    // detour is shorter than the rough stretch it avoids.
    from.neighbours[from.count++] = cMapGridNeighbour{makeState(column, row), stepCost + (float)value / 255.0f};
    return true;
}

void cMapPathFinding::buildNeighbours(const zImage& costMap, int32_t column, int32_t row) {
    assert(costMap.getWidth() == m_gridWidth && costMap.getHeight() == m_gridHeight);
    assert(isOnGrid(column, row));
    cMapGridCell& target = cell(column, row);
    target.cost = costAt(costMap, column, row);
    target.count = 0;
    static const int32_t kOrthogonal[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
    static const int32_t kDiagonal[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    int entered = 0;
    for (const auto& step : kOrthogonal)
        entered += tryEnter(target, *this, costMap, column + step[0], row + step[1], STRAIGHT_STEP) ? 1 : 0;
    // A diagonal step never cuts past a blocked or border cell.
    if (entered < 4)
        return;
    for (const auto& step : kDiagonal)
        tryEnter(target, *this, costMap, column + step[0], row + step[1], DIAGONAL_STEP);
}

void cMapPathFinding::buildArea(const zImage& costMap, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const int32_t x0 = std::max(left, 0), x1 = std::min(right, m_gridWidth - 1);
    const int32_t y0 = std::max(top, 0), y1 = std::min(bottom, m_gridHeight - 1);
    for (int32_t row = y0; row <= y1; ++row)
        for (int32_t column = x0; column <= x1; ++column)
            buildNeighbours(costMap, column, row);
}

void cMapPathFinding::buildAll(const zImage& costMap) { buildArea(costMap, 0, 0, m_gridWidth - 1, m_gridHeight - 1); }

bool cMapPathFinding::worldToCell(const zVec2f& point, int32_t& column, int32_t& row) const {
    column = truncToCell((m_halfWidth + point.x) * m_invCellSize);
    row = truncToCell((m_halfHeight + point.y) * m_invCellSize);
    return isOnGrid(column, row);
}

zVec2f cMapPathFinding::cellCentre(int32_t column, int32_t row) const {
    return zVec2f((float)column * m_cellSize + m_cellSize * 0.5f - m_halfWidth,
                  (float)row * m_cellSize + m_cellSize * 0.5f - m_halfHeight);
}
