#pragma once
// The profile screen: the profiler's tree of the finished frame, one row per
// node with its milliseconds, a bar of 10 units per millisecond, its peak
// mark, and the lines of 60 and 30 frames per second.

#include "gfx2d/debug/zDbgOverlay.h"

#include <cstdint>

class zProfileNode;

class zDbgProfileScreen : public zDbgOverlay {
public:
    // Bar units per millisecond, and the nanoseconds of one unit.
    static constexpr int32_t UNITS_PER_MS = 10;
    static constexpr uint64_t NS_PER_UNIT = 100000;
    static constexpr uint64_t NS_PER_MS = 1000000;
    // The scale's ticks, every 10 ms up to 30.
    static constexpr int32_t SCALE_STEP_MS = 10;
    static constexpr int32_t SCALE_TICKS = 4;
    // The frame times of 60 and 30 frames per second, in units.
    static constexpr float LINE_60FPS = 166.0f;
    static constexpr float LINE_30FPS = 333.0f;
    static constexpr float BAR_AREA_WIDTH = 334.0f;
    // Each depth indents by this many blanks.
    static constexpr int32_t INDENT_BLANKS = 4;

    // Draws the profiler's tree; 0 without a profiler or root.
    float draw(zGfx2D& gfx, uint32_t flags) override;

    float getWidth() const { return m_width; }
    float getHeight() const { return m_height; }
    const zVec2f& getOffset() const { return m_offset; }
    float getBarOrigin() const { return m_barOrigin; }

private:
    float nameColumnWidth(const zGfx2D& gfx, const zProfileNode& node, int32_t depth, float blank) const;
    void drawRows(zGfx2D& gfx, const zProfileNode& node, int32_t depth, float blank, float cell) const;

    float m_width = 0.0f;
    float m_height = 0.0f;
    zVec2f m_offset;
    float m_barOrigin = 0.0f;
};
