/*
 * Rasterises shapes into a width-by-height buffer of Colour values and exports it as zImage.
 * Filled shapes pass a point test to shape(), which walks the pixels of their bounding box clamped
 * to the canvas. shape() turns the test into a coverage: the pixel centre alone in exact mode,
 * otherwise a 4×4 sample grid. paint() then sets the pixel outright at coverage of one half or
 * more in exact mode, or else blends the colour over it. Outside exact mode rect() computes
 * coverage from overlap area instead, and frame() builds on it. The exporters flip rows, so canvas
 * row 0 becomes the last image row.
 */
#include "Canvas.h"

#include "image/zImage.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

// A 4 × 4 grid gives 16 samples per pixel, so antialiased coverage moves in steps of 1/16.
constexpr int32_t kSamplesPerSide = 4;
// In exact mode a pixel is painted only if its coverage is at least this.
constexpr float kHalfCoverage = 0.5f;

// Projects the point onto segment ab and clamps the parameter to [0, 1], so a point past an end
// measures to that end; a zero-length segment measures to a. Example: a=(0,0), b=(2,0) and point
// (3,1) give t=1.5, clamped to 1, so the squared distance is 1.
float segmentDistanceSq(float px, float py, const zVec2f& a, const zVec2f& b) {
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float lengthSq = dx * dx + dy * dy;
    float t = lengthSq > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / lengthSq : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + dx * t - px;
    const float ey = a.y + dy * t - py;
    return ex * ex + ey * ey;
}

// A whole-pixel edge (floor or ceil already taken) held to [low, high]
// before it becomes an int, which past the int range would be undefined;
// NaN gives low.
int32_t toPixel(float edge, int32_t low, int32_t high) {
    // Written as a negated greater-than so that NaN, which fails every comparison, falls to low.
    if (!(edge > (float)low))
        return low;
    if (edge >= (float)high)
        return high;
    return (int32_t)edge;
}

} // namespace

// Blends each channel on its own and rounds; a t outside [0, 1] extrapolates and is clamped to
// 0..255. Example: 0 to 255 at t = 0.5 gives 127.5, rounded to 128.
Colour lerp(const Colour& a, const Colour& b, float t) {
    auto mix = [t](uint8_t x, uint8_t y) {
        return (uint8_t)std::clamp(std::lround((float)x + ((float)y - (float)x) * t), 0L, 255L);
    };
    return Colour{mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a)};
}

// The pixel count is multiplied in size_t, not int.
Canvas::Canvas(int32_t width, int32_t height, bool exact)
    : m_width(width), m_height(height), m_exact(exact), m_pixels((size_t)width * (size_t)height) {}

void Canvas::fill(const Colour& colour) { std::fill(m_pixels.begin(), m_pixels.end(), colour); }

void Canvas::paint(int32_t x, int32_t y, const Colour& colour, float coverage) {
    // Off-canvas pixels and zero or negative coverage are ignored.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0)
        return;
    Colour& pixel = at(x, y);
    if (m_exact) {
        if (coverage >= kHalfCoverage)
            pixel = colour;
        return;
    }
    // Straight-alpha "over".
    const float sa = (float)colour.a / 255.0f * std::min(coverage, 1.0f);
    const float da = (float)pixel.a / 255.0f;
    const float outA = sa + da * (1.0f - sa);
    // Both alphas are zero: the pixel becomes fully transparent, and the division below is
    // avoided.
    if (outA <= 0) {
        pixel = Colour{};
        return;
    }
    auto channel = [&](uint8_t s, uint8_t d) {
        const float value = ((float)s * sa + (float)d * da * (1.0f - sa)) / outA;
        return (uint8_t)std::clamp(std::lround(value), 0L, 255L);
    };
    pixel = Colour{channel(colour.r, pixel.r), channel(colour.g, pixel.g), channel(colour.b, pixel.b),
                   (uint8_t)std::clamp(std::lround(outA * 255.0f), 0L, 255L)};
}

void Canvas::shape(float x0, float y0, float x1, float y1, const std::function<bool(float, float)>& inside,
                   const Colour& colour) {
    // The bounding box is widened to whole pixels and clamped to the canvas; right and bottom are
    // exclusive.
    const int32_t left = toPixel(std::floor(x0), 0, m_width);
    const int32_t top = toPixel(std::floor(y0), 0, m_height);
    const int32_t right = toPixel(std::ceil(x1), 0, m_width);
    const int32_t bottom = toPixel(std::ceil(y1), 0, m_height);
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x) {
            if (m_exact) {
                // Exact mode tests the pixel centre once; the resulting coverage of 0 or 1 then
                // meets the half threshold in paint.
                paint(x, y, colour, inside((float)x + 0.5f, (float)y + 0.5f) ? 1.0f : 0.0f);
                continue;
            }
            int32_t hits = 0;
            // The samples sit at offsets 0.125, 0.375, 0.625 and 0.875 in each direction, never on
            // a pixel edge.
            for (int32_t sy = 0; sy < kSamplesPerSide; ++sy)
                for (int32_t sx = 0; sx < kSamplesPerSide; ++sx)
                    if (inside((float)x + ((float)sx + 0.5f) / kSamplesPerSide,
                               (float)y + ((float)sy + 0.5f) / kSamplesPerSide))
                        ++hits;
            // Example: 12 of 16 samples inside gives a coverage of 0.75.
            paint(x, y, colour, (float)hits / (float)(kSamplesPerSide * kSamplesPerSide));
        }
}

void Canvas::disc(float cx, float cy, float radius, const Colour& colour) {
    const float r2 = radius * radius;
    shape(cx - radius, cy - radius, cx + radius, cy + radius,
          [&](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r2; }, colour);
}

void Canvas::ring(float cx, float cy, float radius, float width, const Colour& colour) {
    const float outer = radius * radius;
    // A width at least as large as the radius makes the inner radius 0, so the ring becomes a full
    // disc.
    const float innerRadius = std::max(0.0f, radius - width);
    const float inner = innerRadius * innerRadius;
    shape(cx - radius, cy - radius, cx + radius, cy + radius,
          [&](float x, float y) {
              const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
              return d <= outer && d >= inner;
          },
          colour);
}

// Coverage is the part of each pixel's square inside the rectangle.
void Canvas::rect(float x, float y, float w, float h, const Colour& colour) {
    // Exact mode uses half-open bounds, so a pixel centre lying on the right or bottom edge counts
    // as outside.
    if (m_exact) {
        shape(x, y, x + w, y + h, [&](float px, float py) { return px >= x && px < x + w && py >= y && py < y + h; },
              colour);
        return;
    }
    const int32_t left = toPixel(std::floor(x), 0, m_width);
    const int32_t top = toPixel(std::floor(y), 0, m_height);
    const int32_t right = toPixel(std::ceil(x + w), 0, m_width);
    const int32_t bottom = toPixel(std::ceil(y + h), 0, m_height);
    // Returns the length of [a0, a1] inside the unit span of that pixel, never negative. Example:
    // x = 0.5 and w = 1 give 0.5 for pixel 0 and 0.5 for pixel 1.
    auto overlap = [](float a0, float a1, int32_t pixel) {
        return std::max(0.0f, std::min(a1, (float)pixel + 1.0f) - std::max(a0, (float)pixel));
    };
    for (int32_t py = top; py < bottom; ++py) {
        // Coverage is the row overlap times the column overlap, which is the area of the pixel
        // inside the rectangle.
        const float rowCoverage = overlap(y, y + h, py);
        for (int32_t px = left; px < right; ++px)
            paint(px, py, colour, rowCoverage * overlap(x, x + w, px));
    }
}

void Canvas::frame(float x, float y, float w, float h, float line, const Colour& colour) {
    // The line is capped at half the shorter side, so opposite strips cannot overlap.
    line = std::min(line, std::min(w, h) / 2.0f);
    // Top and bottom strips span the full width, and the side strips fill only the height between
    // them, so each corner is painted once.
    rect(x, y, w, line, colour);
    rect(x, y + h - line, w, line, colour);
    rect(x, y + line, line, h - 2.0f * line, colour);
    rect(x + w - line, y + line, line, h - 2.0f * line, colour);
}

void Canvas::polygon(const std::vector<zVec2f>& points, const Colour& colour) {
    if (points.size() < 3)
        return;
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (const zVec2f& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    shape(x0, y0, x1, y1,
          [&](float x, float y) {
              bool in = false;
              // Even-odd test that toggles for each edge crossed by a ray from the point toward
              // +x. The straddle check excludes horizontal edges, so the division never sees b.y
              // equal to a.y.
              for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
                  const zVec2f& a = points[i];
                  const zVec2f& b = points[j];
                  if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                      in = !in;
              }
              return in;
          },
          colour);
}

void Canvas::outline(const std::vector<zVec2f>& points, float width, const Colour& colour, bool closed) {
    if (points.size() < 2)
        return;
    const float half = width / 2.0f;
    float x0 = points[0].x, x1 = points[0].x, y0 = points[0].y, y1 = points[0].y;
    for (const zVec2f& p : points) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    // An open line has one segment fewer than it has points; closed adds the segment from the last
    // point back to the first through the modulo below.
    const size_t segments = closed ? points.size() : points.size() - 1;
    // The box grows by half the width on every side, so the stroke's sides and round ends fit
    // inside it.
    shape(x0 - half, y0 - half, x1 + half, y1 + half,
          [&](float x, float y) {
              for (size_t i = 0; i < segments; ++i)
                  if (segmentDistanceSq(x, y, points[i], points[(i + 1) % points.size()]) <= half * half)
                      return true;
              return false;
          },
          colour);
}

Canvas Canvas::crop(int32_t x, int32_t y, int32_t w, int32_t h) const {
    // Width and height are cut to what lies right of and below the start, and never go below 0.
    w = std::max(0, std::min(w, m_width - x));
    h = std::max(0, std::min(h, m_height - y));
    Canvas part(w, h, m_exact);
    for (int32_t row = 0; row < h; ++row)
        for (int32_t column = 0; column < w; ++column)
            part.at(column, row) = at(x + column, y + row);
    return part;
}

zImage* Canvas::toRgbaImage() const {
    zImage* image = new zImage(m_width, m_height, RGBA_8888, 1);
    for (int32_t y = 0; y < m_height; ++y) {
        // Canvas row y is written to image row height - 1 - y, flipping the picture vertically.
        uint8_t* row = image->getRow(m_height - 1 - y);
        for (int32_t x = 0; x < m_width; ++x) {
            const Colour& c = at(x, y);
            row[4 * x + 0] = c.r;
            row[4 * x + 1] = c.g;
            row[4 * x + 2] = c.b;
            row[4 * x + 3] = c.a;
        }
    }
    return image;
}

zImage* Canvas::toByteImage(bool palette, const std::vector<uint32_t>& paletteColours) const {
    // Only the red channel is kept, as a luminance value or a palette index.
    zImage* image = new zImage(m_width, m_height, palette ? P_8 : L_8, 1);
    for (int32_t y = 0; y < m_height; ++y) {
        uint8_t* row = image->getRow(m_height - 1 - y);
        for (int32_t x = 0; x < m_width; ++x)
            row[x] = at(x, y).r;
    }
    if (palette)
        image->setPalette(paletteColours);
    return image;
}

} // namespace content
