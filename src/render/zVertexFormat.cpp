/*
 * Packs vertex element descriptions into 32-bit words and lays the elements out one after another,
 * each at the running byte offset. Each usage keeps the index of its first element to shorten
 * lookups.
 */
#include "render/zVertexFormat.h"

// Each field is masked to its width. For example, float, 2 components, texture coordinate, index 1
// and not normalised give 0x01030200.
uint32_t makeVertexDescriptor(int32_t type, int32_t count, int32_t usage, int32_t usageIndex, bool normalised) {
    return ((uint32_t)type & 0xFF) | (((uint32_t)count & 0xFF) << 8) | (((uint32_t)usage & 0xFF) << 16) |
           (((uint32_t)usageIndex & 0x7F) << 24) | (normalised ? 0x80000000u : 0u);
}

int32_t getVertexComponentSize(int32_t type) {
    switch (type) {
    case VERTEX_TYPE_FLOAT:
    case VERTEX_TYPE_INT:
    case VERTEX_TYPE_UNSIGNED_INT:
        return 4;
    case VERTEX_TYPE_SHORT:
    case VERTEX_TYPE_UNSIGNED_SHORT:
        return 2;
    case VERTEX_TYPE_BYTE:
    case VERTEX_TYPE_UNSIGNED_BYTE:
        return 1;
    default:
        return 0;
    }
}

zVertexFormat::zVertexFormat() {
    for (uint32_t i = 0; i < m_firstByUsage.size(); ++i)
        m_firstByUsage[i] = NO_ELEMENT;
}

zVertexFormat::zVertexFormat(uint32_t first, uint32_t second) : zVertexFormat() {
    addAttribute(first);
    addAttribute(second);
}

zVertexFormat::zVertexFormat(uint32_t first, uint32_t second, uint32_t third) : zVertexFormat() {
    addAttribute(first);
    addAttribute(second);
    addAttribute(third);
}

// The offset is the stride so far. A descriptor with a usage at or above VERTEX_USAGE_COUNT is not
// added, and an unknown type adds 0 bytes.
void zVertexFormat::addAttribute(uint32_t descriptor) {
    zVertexElement element;
    element.descriptor = descriptor;
    element.offset = m_stride;
    uint8_t& first = m_firstByUsage[(uint32_t)element.getUsage()];
    if (element.getUsage() >= VERTEX_USAGE_COUNT)
        return;
    if (first == NO_ELEMENT)
        first = (uint8_t)m_elements.size();
    m_elements.push_back(element);
    // For the 2D format: position sits at 0 (8 bytes), colour at 8 (4 bytes) and the texture
    // coordinate at 12 (8 bytes), giving a stride of 20.
    m_stride += element.getCount() * getVertexComponentSize(element.getType());
}

const zVertexElement* zVertexFormat::findElement(int32_t usage, int32_t usageIndex) const {
    if (usage < 0 || usage >= VERTEX_USAGE_COUNT)
        return nullptr;
    const uint8_t first = m_firstByUsage[(uint32_t)usage];
    if (first == NO_ELEMENT)
        return nullptr;
    // Starts at the usage's first element and returns the first element matching both usage and
    // index; elements of other usages in between are passed over.
    for (size_t i = first; i < m_elements.size(); ++i) {
        const zVertexElement& e = m_elements[i];
        if (e.getUsage() == usage && e.getUsageIndex() == usageIndex)
            return &e;
    }
    return nullptr;
}

const zVertexFormat& getVertexFormat2D() {
    static const zVertexFormat s_format(
        makeVertexDescriptor(VERTEX_TYPE_FLOAT, 2, VERTEX_USAGE_POSITION, 0, false),
        makeVertexDescriptor(VERTEX_TYPE_UNSIGNED_BYTE, 4, VERTEX_USAGE_COLOUR, 0, true),
        makeVertexDescriptor(VERTEX_TYPE_FLOAT, 2, VERTEX_USAGE_TEXCOORD, 0, false));
    return s_format;
}
