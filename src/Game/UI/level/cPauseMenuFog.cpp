// The fog over the pause screen's minimap.

#include "Game/UI/level/cPauseMenu.h"

#include "render/zMesh.h"
#include "render/zRenderEnums.h"
#include "render/zVertexFormat.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Each cell is split into two triangles of three indices.
constexpr int32_t kIndicesPerCell = 6;
constexpr size_t kTriangleCorners = 3;
const uint32_t kBlack = zRGBA(0, 0, 0, 255).toPacked();
// A cleared vertex takes this packed colour. clear and shownMesh compare against it to tell
// cleared vertices from fogged ones.
constexpr uint32_t kClear = 0;
constexpr int32_t kBlendingOn = 1;

// Vertices along one side for that extent and cell.
int32_t vertexCount(float extent, int32_t cell) { return (int32_t)extent / cell + 1; }

} // namespace

// For a 1000 × 800 layer, the cell stays at 6: 167 × 134 = 22378 vertices. A 3000 × 3000 layer
// needs 501 × 501 at cell 6, and the cell grows to 12, giving 251 × 251 = 63001.
std::unique_ptr<cPauseMenu::MapFog> cPauseMenu::MapFog::create(float mapWidth, float mapHeight,
                                                               const zAABB2f& layerBounds) {
    const float width = layerBounds.maxX - layerBounds.minX;
    const float height = layerBounds.maxY - layerBounds.minY;
    // Less than one cell either way divides by nothing: no fog.
    if (!(width >= (float)CELL) || !(height >= (float)CELL) || !std::isfinite(width) || !std::isfinite(height))
        return nullptr;
    // A larger layer takes larger cells, so that 16-bit indices reach every vertex.
    int32_t cell = CELL;
    // The product is taken in 64 bits so that a huge layer cannot overflow it.
    while ((int64_t)vertexCount(width, cell) * vertexCount(height, cell) > MAX_VERTICES)
        ++cell;
    return std::make_unique<MapFog>(mapWidth, mapHeight, layerBounds, cell);
}

// The mesh initialiser reads nx and ny, so mesh must stay declared after them.
cPauseMenu::MapFog::MapFog(float width, float height, const zAABB2f& layerBounds, int32_t cell)
    : nx(vertexCount(layerBounds.maxX - layerBounds.minX, cell)),
      ny(vertexCount(layerBounds.maxY - layerBounds.minY, cell)),
      bounds(layerBounds),
      mapWidth(width),
      mesh(new zMesh(getVertexFormat2D(), nx * ny, kIndicesPerCell * (nx - 1) * (ny - 1))),
      m_mapHeight(height) {
    const float boundsWidth = bounds.maxX - bounds.minX;
    const float boundsHeight = bounds.maxY - bounds.minY;
    // The real spacing is the extent over nx − 1 steps. For example, 1000 / 166 ≈ 6.02 rather than
    // exactly the cell size.
    worldCell = zVec2f(boundsWidth / (float)(nx - 1), boundsHeight / (float)(ny - 1));
    mapCell = zVec2f(mapWidth / boundsWidth * worldCell.x, m_mapHeight / boundsHeight * worldCell.y);
    auto* vertices = reinterpret_cast<zVertex2D*>(mesh->getVertexData());
    for (int32_t j = 0; j < ny; ++j)
        for (int32_t i = 0; i < nx; ++i)
            vertices[j * nx + i] = {(float)i * mapCell.x, (float)j * mapCell.y, kBlack, (float)i / (float)(nx - 1),
                                    1.0f - (float)j / (float)(ny - 1)};
    // Two triangles a cell, their diagonal alternating like a chequerboard.
    m_allIndices.resize((size_t)mesh->getIndexCapacity());
    uint16_t* index = m_allIndices.data();
    for (int32_t j = 0; j + 1 < ny; ++j) {
        for (int32_t i = 0; i + 1 < nx; ++i) {
            // Every index fits in 16 bits because create kept nx × ny ≤ 65535.
            const auto v = (uint16_t)(j * nx + i);
            const auto right = (uint16_t)(v + 1);
            const auto below = (uint16_t)(v + nx);
            const auto diagonal = (uint16_t)(v + nx + 1);
            const uint16_t even[kIndicesPerCell] = {v, right, diagonal, diagonal, below, v};
            const uint16_t odd[kIndicesPerCell] = {v, right, below, below, diagonal, right};
            const uint16_t* quad = (i + j) % 2 == 0 ? even : odd;
            std::copy(quad, quad + kIndicesPerCell, index);
            index += kIndicesPerCell;
        }
    }
    // At first every triangle is listed, so the whole map is fogged.
    mesh->setIndices(m_allIndices);
    // Cleared vertices are clear only with blending on.
    material.setBlendMode(BLEND_MODE_ALPHA);
    material.setRenderState(RENDER_STATE_BLEND, kBlendingOn);
}

cPauseMenu::MapFog::~MapFog() = default;

zRGBA cPauseMenu::MapFog::vertexColour(int32_t i, int32_t j) const {
    const auto* vertices = reinterpret_cast<const zVertex2D*>(mesh->getVertexData());
    return zRGBA::fromPacked(vertices[j * nx + i].colour);
}

void cPauseMenu::MapFog::clear(const zVec2f& point, float radius) {
    const float boundsWidth = bounds.maxX - bounds.minX;
    const float boundsHeight = bounds.maxY - bounds.minY;
    const float cx = (point.x - bounds.minX) / boundsWidth * (float)nx;
    const float cy = (point.y - bounds.minY) / boundsHeight * (float)ny;
    // Far outside the map (or not a number) clears nothing.
    if (!(std::fabs(cx) < 1.0e6f) || !(std::fabs(cy) < 1.0e6f))
        return;
    const int32_t c = (int32_t)cx;
    const int32_t d = (int32_t)cy;
    // The radius is converted to whole vertex steps. Radius 30, width 1000 and nx 167 give k = 5;
    // a radius under one step clears only the vertex at (c, d).
    const int32_t k = (int32_t)((float)nx * radius / boundsWidth);
    auto* vertices = reinterpret_cast<zVertex2D*>(mesh->getVertexData());
    for (int32_t j = std::max(d - k, 0); j <= std::min(d + k, ny - 1); ++j)
        for (int32_t i = std::max(c - k, 0); i <= std::min(c + k, nx - 1); ++i)
            if ((i - c) * (i - c) + (j - d) * (j - d) <= k * k && vertices[j * nx + i].colour != kClear) {
                vertices[j * nx + i].colour = kClear;
                m_changed = true;
            }
}

// Clears never restore fog, so each rebuild can only drop triangles.
zMesh* cPauseMenu::MapFog::shownMesh() {
    if (!m_changed)
        return mesh.get();
    m_changed = false;
    const auto* vertices = reinterpret_cast<const zVertex2D*>(mesh->getVertexData());
    std::vector<uint16_t> shown;
    shown.reserve(m_allIndices.size());
    for (size_t t = 0; t + kTriangleCorners <= m_allIndices.size(); t += kTriangleCorners) {
        const uint16_t* corner = &m_allIndices[t];
        // A triangle is dropped only when all three of its corners are clear. A triangle with any
        // fogged corner stays, so the fog fades in along the cleared edge.
        if (vertices[corner[0]].colour == kClear && vertices[corner[1]].colour == kClear &&
            vertices[corner[2]].colour == kClear)
            continue;
        shown.insert(shown.end(), corner, corner + kTriangleCorners);
    }
    mesh->setIndices(shown);
    return mesh.get();
}
