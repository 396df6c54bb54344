#pragma once
// Vertices in a declared format plus 16-bit indices, in client memory.

#include "core/zObject.h"
#include "core/math/zAABB2f.h"
#include "render/zVertexFormat.h"

#include <cstdint>
#include <vector>

class zMesh : public zObject {
    Z_DECLARE_CLASS(zMesh)
public:
    // Both counts start equal to the capacities; the storage is not cleared.
    zMesh(const zVertexFormat& format, int32_t vertexCapacity, int32_t indexCapacity);
    ~zMesh() override;
    zMesh(const zMesh&) = delete;
    zMesh& operator=(const zMesh&) = delete;

    // Counts are kept within 0 and the capacity, so nothing reads past the storage.
    void setVertexCount(int32_t count) { m_vertexCount = clampCount(count, m_vertexCapacity); }
    void setIndexCount(int32_t count) { m_indexCount = clampCount(count, m_indexCapacity); }
    // Copies as many indices as fit and makes that the index count.
    void setIndices(const uint16_t* indices, int32_t count);
    void setIndices(const std::vector<uint16_t>& indices);

    // Box of the first vertex-count positions; inverted (empty) when there are none.
    zAABB2f computeBounds() const;

    int32_t getVertexCount() const { return m_vertexCount; }
    int32_t getVertexCapacity() const { return m_vertexCapacity; }
    int32_t getIndexCount() const { return m_indexCount; }
    int32_t getIndexCapacity() const { return m_indexCapacity; }
    uint8_t* getVertexData() { return m_vertexData; }
    const uint8_t* getVertexData() const { return m_vertexData; }
    uint16_t* getIndexData() { return m_indexData; }
    const uint16_t* getIndexData() const { return m_indexData; }
    const zVertexFormat& getVertexFormat() const { return m_format; }

private:
    static int32_t clampCount(int32_t count, int32_t capacity) {
        return count < 0 ? 0 : (count > capacity ? capacity : count);
    }

    int32_t m_vertexCount;
    int32_t m_vertexCapacity;
    int32_t m_indexCount;
    int32_t m_indexCapacity;
    uint8_t* m_vertexData;
    uint16_t* m_indexData;
    zVertexFormat m_format;
};
