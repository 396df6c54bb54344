#pragma once
// Traces the outlines of the pixels of one value in an image of one byte per
// pixel (grey or palette) into closed polygons, by marching squares over the
// cells between pixel centres. The image's outer border never counts, so
// every outline closes. A traced point (px, py) in pixel coordinates is
// stored as (scale.x * px + offset.x, scale.y * py + offset.y).

#include "core/math/zVec2f.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class zImage;

class zBitmapContourTracer {
public:
    static constexpr size_t kReservedPolygons = 1024;
    // Smaller images in either direction have no inner pixels to trace.
    static constexpr int32_t kMinimumSide = 3;

    zBitmapContourTracer() { m_polygons.reserve(kReservedPolygons); }

    void setScale(const zVec2f& scale) { m_scale = scale; }
    void setOffset(const zVec2f& offset) { m_offset = offset; }

    // Whether trace reads the image: one byte per pixel (grey or palette).
    static bool canTrace(const zImage& image);
    // Replaces the polygons with the outlines of the value's pixels; none for
    // an image that cannot be traced or is too small.
    void trace(const zImage& image, uint8_t value);
    const std::vector<std::vector<zVec2f>>& getPolygons() const { return m_polygons; }

private:
    enum Direction : int32_t { UP = 0, DOWN = 1, RIGHT = 2, LEFT = 3 };

    // Top-left x 8 + top-right x 4 + bottom-right x 2 + bottom-left x 1.
    int32_t cellCase(int32_t x, int32_t y) const;
    void traceFrom(int32_t x, int32_t y);
    zVec2f toOutput(float px, float py) const;

    std::vector<std::vector<zVec2f>> m_polygons;
    // Per pixel and per cell while a trace runs.
    std::vector<uint8_t> m_mask;
    std::vector<uint8_t> m_visited;
    int32_t m_width = 0;
    int32_t m_height = 0;
    zVec2f m_scale{1.0f, 1.0f};
    zVec2f m_offset;
};
