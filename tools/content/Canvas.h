#pragma once
// A picture being drawn by an image recipe: RGBA pixels, top row first, in
// picture coordinates (x right, y down, pixel centres at +0.5). Shapes cover
// pixels by 4 x 4 samples and blend over what is there; an exact canvas
// (the 8-bit pictures whose values are data) takes each pixel's centre only
// and writes the colour as it is.

#include "core/math/zVec2f.h"

#include <cstdint>
#include <functional>
#include <vector>

class zImage;

namespace content {

// Packed as red in byte 0 ... alpha in byte 3.
struct Colour {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    static Colour fromPacked(uint32_t packed) {
        return Colour{(uint8_t)packed, (uint8_t)(packed >> 8), (uint8_t)(packed >> 16), (uint8_t)(packed >> 24)};
    }
    uint32_t packed() const { return (uint32_t)r | (uint32_t)g << 8 | (uint32_t)b << 16 | (uint32_t)a << 24; }
    bool operator==(const Colour& other) const { return packed() == other.packed(); }
};

Colour lerp(const Colour& a, const Colour& b, float t);

class Canvas {
public:
    Canvas(int32_t width, int32_t height, bool exact);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    bool exact() const { return m_exact; }
    Colour& at(int32_t x, int32_t y) { return m_pixels[(size_t)y * (size_t)m_width + (size_t)x]; }
    const Colour& at(int32_t x, int32_t y) const { return m_pixels[(size_t)y * (size_t)m_width + (size_t)x]; }

    void fill(const Colour& colour);
    // Blends colour over the pixel with its alpha times coverage (exact: sets it from half coverage on).
    void paint(int32_t x, int32_t y, const Colour& colour, float coverage);

    // Covers the pixels of the box [x0, x1) x [y0, y1) for which inside(point) holds.
    void shape(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
               const Colour& colour);
    void disc(float cx, float cy, float radius, const Colour& colour);
    // The band between radius - width and radius.
    void ring(float cx, float cy, float radius, float width, const Colour& colour);
    void rect(float x, float y, float w, float h, const Colour& colour);
    // The band of the given width inside the rectangle's edge.
    void frame(float x, float y, float w, float h, float line, const Colour& colour);
    // Filled, even-odd.
    void polygon(const std::vector<zVec2f>& points, const Colour& colour);
    // The closed outline of the points, width pixels wide.
    void outline(const std::vector<zVec2f>& points, float width, const Colour& colour, bool closed = true);

    // A part of the canvas (clamped to it).
    Canvas crop(int32_t x, int32_t y, int32_t w, int32_t h) const;

    // RGBA_8888 with row 0 the bottom row, as the engine's images are stored.
    zImage* toRgbaImage() const;
    // L_8 or P_8 from the red channel.
    zImage* toByteImage(bool palette, const std::vector<uint32_t>& paletteColours) const;

private:
    int32_t m_width;
    int32_t m_height;
    bool m_exact;
    std::vector<Colour> m_pixels;
};

} // namespace content
