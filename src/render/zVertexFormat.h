#pragma once
// Vertex layout: elements described by descriptor words, packed in order.

#include "core/zArray.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum zVertexType : int32_t {
    VERTEX_TYPE_FLOAT = 0,
    VERTEX_TYPE_INT = 1,
    VERTEX_TYPE_SHORT = 2,
    VERTEX_TYPE_BYTE = 3,
    VERTEX_TYPE_UNSIGNED_INT = 4,
    VERTEX_TYPE_UNSIGNED_SHORT = 5,
    VERTEX_TYPE_UNSIGNED_BYTE = 6,
};

enum zVertexUsage : int32_t {
    VERTEX_USAGE_POSITION = 0,
    VERTEX_USAGE_NORMAL = 1,
    VERTEX_USAGE_COLOUR = 2,
    VERTEX_USAGE_TEXCOORD = 3,
    VERTEX_USAGE_TANGENT = 4,
    VERTEX_USAGE_SPARE = 5,
    VERTEX_USAGE_COUNT = 6,
};

// Descriptor word, from its lowest byte: component type, component count,
// usage; highest byte: usage index (bits 0-6) and normalised flag (bit 7).
struct zVertexElement {
    uint32_t descriptor = 0;
    int32_t offset = 0;

    int32_t getType() const { return (int32_t)(descriptor & 0xFF); }
    int32_t getCount() const { return (int32_t)((descriptor >> 8) & 0xFF); }
    int32_t getUsage() const { return (int32_t)((descriptor >> 16) & 0xFF); }
    int32_t getUsageIndex() const { return (int32_t)((descriptor >> 24) & 0x7F); }
    bool isNormalised() const { return (descriptor & 0x80000000u) != 0; }
};

uint32_t makeVertexDescriptor(int32_t type, int32_t count, int32_t usage, int32_t usageIndex, bool normalised);
// Bytes of one component; 0 for unknown type codes.
int32_t getVertexComponentSize(int32_t type);

class zVertexFormat {
public:
    static constexpr uint8_t NO_ELEMENT = 255;

    zVertexFormat();
    zVertexFormat(uint32_t first, uint32_t second);
    zVertexFormat(uint32_t first, uint32_t second, uint32_t third);

    void addAttribute(uint32_t descriptor);

    int32_t getStride() const { return m_stride; }
    int32_t getElementCount() const { return (int32_t)m_elements.size(); }
    const zVertexElement& getElement(int32_t index) const { return m_elements[(size_t)index]; }
    // Index of the first element of a usage, NO_ELEMENT when there is none.
    uint8_t getFirstElement(int32_t usage) const { return m_firstByUsage[(uint32_t)usage]; }
    // The element of a usage with the given usage index, or null.
    const zVertexElement* findElement(int32_t usage, int32_t usageIndex) const;

private:
    int32_t m_stride = 0;
    std::vector<zVertexElement> m_elements;
    zArray<uint8_t, VERTEX_USAGE_COUNT> m_firstByUsage;
};

// Position (two floats), colour (four normalised bytes), texture coordinate 0
// (two floats): stride 20. Made on first use.
const zVertexFormat& getVertexFormat2D();

// One vertex of the shared 2D format.
struct zVertex2D {
    float x, y;
    uint32_t colour;
    float u, v;
};
static_assert(sizeof(zVertex2D) == 20, "2D vertices are 20 bytes");
