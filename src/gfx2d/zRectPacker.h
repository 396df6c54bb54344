#pragma once
// One node of the binary packing tree: a free rectangle that splits in two
// around each item placed in it. Items never rotate.

#include "core/math/zRecti.h"

#include <cstdint>
#include <memory>
#include <vector>

struct zSpriteSetEntry;

class zRectPacker {
public:
    zRectPacker(int32_t x, int32_t y, int32_t width, int32_t height)
        : m_x(x), m_y(y), m_width(width), m_height(height) {}

    // The leaf that now holds the entry at its packed size, or null when it
    // does not fit.
    zRectPacker* insert(zSpriteSetEntry* entry);

    int32_t getX() const { return m_x; }
    int32_t getY() const { return m_y; }
    int32_t getWidth() const { return m_width; }
    int32_t getHeight() const { return m_height; }
    zSpriteSetEntry* getEntry() const { return m_entry; }
    // Appends the leaves that hold no entry: with the entries' places they
    // cover the node's rectangle exactly once.
    void collectFreeAreas(std::vector<zRecti>& areas) const;

private:
    int32_t m_x;
    int32_t m_y;
    int32_t m_width;
    int32_t m_height;
    std::unique_ptr<zRectPacker> m_first;
    std::unique_ptr<zRectPacker> m_second;
    zSpriteSetEntry* m_entry = nullptr;
};
