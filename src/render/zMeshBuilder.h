#pragma once
// Collects 2D vertices and the indices of a triangle strip or fan, then makes a mesh.

#include "core/math/zVec2f.h"
#include "render/zVertexFormat.h"

#include <cstdint>
#include <vector>

class zMesh;

enum zMeshBuilderMode : int32_t {
    MESH_BUILDER_STRIP = 1,
    MESH_BUILDER_FAN = 2,
};

struct zMeshBuilder {
    std::vector<zVertex2D> vertices;
    std::vector<uint16_t> indices;
    int32_t mode = 0;
    // Vertices seen since the strip or fan began, at most 2 between appends.
    int32_t pending = 0;
    // The fan's centre vertex.
    int32_t start = 0;
    // Where the latest append began.
    int32_t last = 0;

    // Starts a strip or fan whose first vertex is the next one appended.
    void begin(int32_t newMode);
};

void appendMeshVertex(const zVec2f& point, zMeshBuilder& builder);
void setMeshVertexColours(zMeshBuilder& builder, uint32_t colour);
// A new mesh in the shared 2D format; the caller owns it.
zMesh* createMesh(const zMeshBuilder& builder);
