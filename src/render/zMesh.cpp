/*
 * Owns a mesh's vertex bytes and 16-bit indices in two heap arrays, sized once at construction and
 * freed in the destructor. Counts move only within the capacities, through the clamping setters;
 * computeBounds reads two floats at the first format element's offset in each counted vertex.
 */
#include "render/zMesh.h"

#include <algorithm>
#include <cstring>

Z_DEFINE_CLASS(zMesh, zObject);
Z_REGISTER_CLASS(zMesh, nullptr);

// Negative capacities become 0, and vertex storage is capacity times the format's stride in bytes;
// for example, 4 vertices at stride 20 give 80 bytes.
zMesh::zMesh(const zVertexFormat& format, int32_t vertexCapacity, int32_t indexCapacity)
    : m_vertexCount(std::max(0, vertexCapacity)),
      m_vertexCapacity(m_vertexCount),
      m_indexCount(std::max(0, indexCapacity)),
      m_indexCapacity(m_indexCount),
      m_vertexData(new uint8_t[(size_t)m_vertexCapacity * (size_t)format.getStride()]),
      m_indexData(new uint16_t[(size_t)m_indexCapacity]),
      m_format(format) {}

zMesh::~zMesh() {
    delete[] m_vertexData;
    delete[] m_indexData;
}

void zMesh::setIndices(const uint16_t* indices, int32_t count) {
    const int32_t copied = indices ? clampCount(count, m_indexCapacity) : 0;
    if (copied > 0)
        std::memcpy(m_indexData, indices, (size_t)copied * sizeof(uint16_t));
    m_indexCount = copied;
}

void zMesh::setIndices(const std::vector<uint16_t>& indices) {
    setIndices(indices.data(), (int32_t)std::min<size_t>(indices.size(), INT32_MAX));
}

zAABB2f zMesh::computeBounds() const {
    zAABB2f box;
    if (m_format.getElementCount() == 0)
        return box;
    const int32_t stride = m_format.getStride();
    const int32_t offset = m_format.getElement(0).offset;
    // Skips formats whose first element cannot hold two floats inside one stride, which leaves the
    // box empty.
    if (offset + (int32_t)(2 * sizeof(float)) > stride)
        return box;
    for (int32_t i = 0; i < m_vertexCount; ++i) {
        float xy[2];
        std::memcpy(xy, m_vertexData + (size_t)i * (size_t)stride + (size_t)offset, sizeof(xy));
        box.extend(zVec2f(xy[0], xy[1]));
    }
    return box;
}
