#pragma once
// One vertex of the water's meshes, laid out as the water effect's vertex
// attributes read it: position, colour (alpha 255 inside the outline, 0 on
// the outer shore line), the coordinate into the ground cell's image and
// the coordinate into the normal maps.

#include "render/zMeshBuilder.h"
#include "render/zVertexFormat.h"

struct cWaterVertex {
    float x, y;
    uint32_t colour;
    float u, v;
    float nu, nv;
};
static_assert(sizeof(cWaterVertex) == 28, "water vertices are 28 bytes");

using cWaterMeshBuilder = zMeshBuilderT<cWaterVertex>;

// Position (2 floats), colour (4 normalised bytes), texture coordinate sets 0
// and 1 (2 floats each); made on first use.
const zVertexFormat& getWaterVertexFormat();

// Every attribute a fraction t of the way from a to b; colour channels truncated.
cWaterVertex lerpVertex(const cWaterVertex& a, const cWaterVertex& b, float t);

// nu, nv: the offset from the cell's lower left corner over 10, so that the
// normal maps repeat every 10 world units.
constexpr float WATER_NORMAL_MAP_REPEAT = 10.0f;
template <typename TRect>
void mapNormalCoordinate(cWaterVertex& vertex, const TRect& cell) {
    vertex.nu = (vertex.x - cell.left) / WATER_NORMAL_MAP_REPEAT;
    vertex.nv = (vertex.y - cell.bottom) / WATER_NORMAL_MAP_REPEAT;
}
