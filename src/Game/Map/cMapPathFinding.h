#pragma once
// The level's cost grid as the graph the A* solver searches. Each cell keeps
// a precomputed list of the cells that can be entered from it and the cost of
// entering each, built from the cost map (one byte per cell: 0 free, 1-254
// extra cost, 255 blocked). The outermost ring of cells is never entered.
// A state is a cell: column | row << 16. World (0, 0) is the grid's centre.

#include "Game/Map/micropather/Graph.h"
#include "core/math/zVec2f.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class zImage;

struct cMapGridNeighbour {
    uint32_t state;
    float cost;
};

struct cMapGridCell {
    static constexpr int32_t MAX_NEIGHBOURS = 8;
    uint16_t cost;  // the cell's own cost-map value
    uint16_t count; // entries of neighbours in use
    cMapGridNeighbour neighbours[MAX_NEIGHBOURS];
};

class cMapPathFinding : public micropather::Graph {
public:
    static constexpr uint8_t BLOCKED = 255;
    static constexpr float STRAIGHT_STEP = 1.0f;
    static constexpr float DIAGONAL_STEP = 1.414f;
    // States keep the column and the row in 16 bits each.
    static constexpr int32_t MAX_SIDE = 65535;

    // Truncation toward zero, kept within +-2^30 (not a number gives the low
    // bound): a value that far off any grid stands for every farther one.
    static int32_t truncToCell(float value);

    static uint32_t makeState(int32_t column, int32_t row) { return (uint32_t)column | ((uint32_t)row << 16); }
    static int32_t stateColumn(uint32_t state) { return (int32_t)(state & 0xFFFFu); }
    static int32_t stateRow(uint32_t state) { return (int32_t)(state >> 16); }

    // Cells zeroed: no cell lists a neighbour until built.
    cMapPathFinding(int32_t gridWidth, int32_t gridHeight, float cellSize);

    // Manhattan distance in cells.
    float leastCostEstimate(uint32_t a, uint32_t b) override;
    void adjacentCost(uint32_t state, std::vector<micropather::StateCost>* adjacent) override;
    void printStateInfo(uint32_t) override {}

    // Rebuilds one cell's list from the cost map (gridWidth x gridHeight, one
    // byte per cell, row y at y x gridWidth).
    void buildNeighbours(const zImage& costMap, int32_t column, int32_t row);
    // The cells of columns left..right and rows top..bottom (inclusive),
    // clamped to the grid; rows outer, columns inner.
    void buildArea(const zImage& costMap, int32_t left, int32_t top, int32_t right, int32_t bottom);
    void buildAll(const zImage& costMap);

    // The cell of a world point, truncated toward zero; true when it lies on
    // the grid. Points too far away for an int (or not numbers) give a cell
    // far off the grid.
    bool worldToCell(const zVec2f& point, int32_t& column, int32_t& row) const;
    zVec2f cellCentre(int32_t column, int32_t row) const;
    bool isOnGrid(int32_t column, int32_t row) const {
        return column >= 0 && row >= 0 && column < m_gridWidth && row < m_gridHeight;
    }
    // Inside the border ring: the cells that may be entered when not blocked.
    bool isInterior(int32_t column, int32_t row) const {
        return column >= 1 && row >= 1 && column <= m_gridWidth - 2 && row <= m_gridHeight - 2;
    }

    const cMapGridCell& getCell(int32_t column, int32_t row) const {
        return m_cells[(size_t)row * (size_t)m_gridWidth + (size_t)column];
    }
    int32_t getGridWidth() const { return m_gridWidth; }
    int32_t getGridHeight() const { return m_gridHeight; }
    float getCellSize() const { return m_cellSize; }
    float getHalfWidth() const { return m_halfWidth; }
    float getHalfHeight() const { return m_halfHeight; }

private:
    cMapGridCell& cell(int32_t column, int32_t row) {
        return m_cells[(size_t)row * (size_t)m_gridWidth + (size_t)column];
    }
    // Appends (column, row) to the list when it may be entered.
    static bool tryEnter(cMapGridCell& from, const cMapPathFinding& grid, const zImage& costMap, int32_t column,
                         int32_t row, float stepCost);

    float m_halfWidth;
    float m_halfHeight;
    int32_t m_gridWidth;
    int32_t m_gridHeight;
    float m_cellSize;
    float m_invCellSize;
    std::vector<cMapGridCell> m_cells;
};
