#pragma once
// The ground map's cells as the water and the overhangs see them: meshes cut
// along the cells' edges, so that each piece lies over one cell's image, and
// the mapping of a point inside a cell to that cell's texture coordinates.
// Cells are laid out around the world origin at 32 pixels to the unit;
// cell k = row x columns + column.

#include "gfx2d/zMultiSprite.h"
#include "render/zMeshBuilder.h"
#include "render/zSprite.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace cGroundCells {

// The right edge of column c and the lower edge of row r toward row r + 1,
// in world units, each step kept in single precision. Column widths come from
// row 0 and row heights from column 0.
float columnEdge(const zMultiSprite& ground, int32_t column);
float rowEdge(const zMultiSprite& ground, int32_t row);

// The cell's world rectangle from its sprite's pixel size and centre (pixels).
struct CellRect {
    float left, right, bottom, top;
};
CellRect cellRect(const zSprite& sprite, const zVec2f& centre);

// The texture coordinate of a world point inside the cell: the cell's
// rectangle spans the sprite's texture rectangle, its lower edge on the
// sprite's row (y + height).
zVec2f textureCoordinate(const zSprite& sprite, const CellRect& rect, float x, float y);

template <typename TVertex>
using Grid = std::vector<std::vector<zMeshBuilderT<TVertex>>>;

// One builder per cell, indexed [column][row], of the source's triangles cut
// along the column lines, then each column along the row lines. The source
// is consumed.
template <typename TVertex>
Grid<TVertex> slice(zMeshBuilderT<TVertex>& source, const zMultiSprite& ground) {
    const int32_t columns = ground.getColumns(), rows = ground.getRows();
    Grid<TVertex> cells((size_t)columns, std::vector<zMeshBuilderT<TVertex>>((size_t)rows));
    if (columns <= 0 || rows <= 0)
        return cells;
    std::vector<zMeshBuilderT<TVertex>> byColumn((size_t)columns);
    zMeshBuilderT<TVertex> remainder = std::move(source);
    zMeshBuilderT<TVertex> next;
    for (int32_t column = 0; column + 1 < columns; ++column) {
        next.clear();
        splitByLine(remainder, zVec3f(1.0f, 0.0f, columnEdge(ground, column)), byColumn[(size_t)column], next);
        std::swap(remainder, next);
    }
    byColumn[(size_t)columns - 1] = std::move(remainder);
    source.clear();

    for (int32_t column = 0; column < columns; ++column) {
        std::vector<zMeshBuilderT<TVertex>>& cellsOfColumn = cells[(size_t)column];
        zMeshBuilderT<TVertex> rest = std::move(byColumn[(size_t)column]);
        for (int32_t row = 0; row + 1 < rows; ++row) {
            next.clear();
            splitByLine(rest, zVec3f(0.0f, 1.0f, rowEdge(ground, row)), cellsOfColumn[(size_t)row], next);
            std::swap(rest, next);
        }
        cellsOfColumn[(size_t)rows - 1] = std::move(rest);
    }
    return cells;
}

} // namespace cGroundCells

namespace cGroundCells {

// The shared 2D vertex has no normal-map coordinate.
inline void mapNormalCoordinate(zVertex2D&, const CellRect&) {}

// Writes every vertex's texture coordinate into the cell's image (and, for
// vertices that have one, its normal-map coordinate).
template <typename TVertex>
void mapToCell(zMesh& mesh, const zSprite& sprite, const zVec2f& centre) {
    const CellRect rect = cellRect(sprite, centre);
    auto* vertices = reinterpret_cast<TVertex*>(mesh.getVertexData());
    for (int32_t i = 0; i < mesh.getVertexCount(); ++i) {
        TVertex& vertex = vertices[i];
        const zVec2f uv = textureCoordinate(sprite, rect, vertex.x, vertex.y);
        vertex.u = uv.x;
        vertex.v = uv.y;
        mapNormalCoordinate(vertex, rect);
    }
}

} // namespace cGroundCells
