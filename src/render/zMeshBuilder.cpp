#include "render/zMeshBuilder.h"

#include "render/zMesh.h"

#include <cstring>

void zMeshBuilder::begin(int32_t newMode) {
    mode = newMode;
    pending = 0;
    start = (int32_t)vertices.size();
}

void appendMeshVertex(const zVec2f& point, zMeshBuilder& builder) {
    builder.last = (int32_t)builder.vertices.size();
    if (builder.mode != MESH_BUILDER_STRIP && builder.mode != MESH_BUILDER_FAN)
        return;
    zVertex2D vertex = {point.x, point.y, 0xFFFFFFFFu, 0.0f, 0.0f};
    builder.vertices.push_back(vertex);
    ++builder.pending;
    if (builder.pending < 3)
        return;
    const uint16_t n = (uint16_t)builder.vertices.size();
    const uint16_t first = builder.mode == MESH_BUILDER_STRIP ? (uint16_t)(n - 3) : (uint16_t)builder.start;
    builder.indices.push_back(first);
    builder.indices.push_back((uint16_t)(n - 2));
    builder.indices.push_back((uint16_t)(n - 1));
    builder.pending = 2;
}

void setMeshVertexColours(zMeshBuilder& builder, uint32_t colour) {
    for (size_t i = (size_t)builder.last; i < builder.vertices.size(); ++i)
        builder.vertices[i].colour = colour;
}

zMesh* createMesh(const zMeshBuilder& builder) {
    zMesh* mesh = new zMesh(getVertexFormat2D(), (int32_t)builder.vertices.size(), (int32_t)builder.indices.size());
    if (builder.indices.empty()) {
        mesh->setVertexCount(0);
        mesh->setIndexCount(0);
        return mesh;
    }
    mesh->setIndices(builder.indices);
    if (!builder.vertices.empty())
        std::memcpy(mesh->getVertexData(), builder.vertices.data(), builder.vertices.size() * sizeof(zVertex2D));
    return mesh;
}
