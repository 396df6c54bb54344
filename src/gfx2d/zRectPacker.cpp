/*
 * Places entries by guillotine splits: a leaf holds one entry or is free, and a split node tries
 * its first child, then its second.
 */
#include "gfx2d/zRectPacker.h"

#include "gfx2d/zSpriteSetBuilder.h"

zRectPacker* zRectPacker::insert(zSpriteSetEntry* entry) {
    const int32_t width = entry->width;
    const int32_t height = entry->height;
    if (m_first) {
        zRectPacker* placed = m_first->insert(entry);
        return placed ? placed : m_second->insert(entry);
    }
    if (m_entry || m_width < width || m_height < height)
        return nullptr;
    if (m_width == width && m_height == height) {
        m_entry = entry;
        return this;
    }
    const int32_t leftoverWidth = m_width - width;
    const int32_t leftoverHeight = m_height - height;
    // The cut runs across the larger leftover: a 30 x 40 entry in a 100 x 50 leaf leaves 70 and
    // 10, giving 30 x 50 and 70 x 50; the retry cuts 30 x 40 from the 30 x 50 and fills it
    // exactly.
    if (leftoverWidth > leftoverHeight) {
        m_first.reset(new zRectPacker(m_x, m_y, width, m_height));
        m_second.reset(new zRectPacker(m_x + width, m_y, leftoverWidth, m_height));
    } else {
        m_first.reset(new zRectPacker(m_x, m_y, m_width, height));
        m_second.reset(new zRectPacker(m_x, m_y + height, m_width, leftoverHeight));
    }
    return m_first->insert(entry);
}

void zRectPacker::collectFreeAreas(std::vector<zRecti>& areas) const {
    if (m_first) {
        m_first->collectFreeAreas(areas);
        m_second->collectFreeAreas(areas);
        return;
    }
    if (!m_entry && m_width > 0 && m_height > 0)
        areas.emplace_back(m_x, m_y, m_width, m_height);
}
