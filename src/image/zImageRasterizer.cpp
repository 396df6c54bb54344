/*
 * Draws single-colour shapes, and copies of other images, into a zImage, writing each pixel
 * through the image's setPixel with the colour's packed form. Shapes given in floats mostly go
 * through m_transform before being truncated to pixels. drawLine with points, fillTriangleClipped,
 * fillTriangleSpans and the integer line, circle and image calls skip the transform. Most calls
 * keep to the half-open clip rectangle, which the constructor sets to the whole image, while
 * clear, drawRect and fillBetweenEdges only check the image bounds. Filled polygons become fans of
 * triangles whose spans come from zPolygonEdgeWalker.
 */
#include "image/zImageRasterizer.h"

#include "image/zImage.h"
#include "image/zPolygonEdgeWalker.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const float kPixelLimit = (float)(1 << 28);

// Truncation toward zero, kept within +-2^28 (NaN gives the low bound).
int32_t truncToPixel(float v) {
    if (!(v > -kPixelLimit))
        return -(1 << 28);
    if (v > kPixelLimit)
        return 1 << 28;
    // The cast truncates toward zero, so -0.7 becomes 0.
    return (int32_t)v;
}

// Products used as pixel offsets are clamped to +-1e12 before the cast, so it cannot overflow
// int64; NaN gives the low bound.
int64_t truncProduct(float a, float b) {
    const float v = a * b;
    if (!(v > -1e12f))
        return -(int64_t)1e12;
    if (v > 1e12f)
        return (int64_t)1e12;
    return (int64_t)v;
}

// Points within this distance of a clip line count as on it and are kept.
const float kOnLine = 0.00001f;

// A clip line: keeps points whose signed distance is positive.
struct ClipLine {
    bool vertical; // x = value, else y = value
    float value;
    float sign; // +1 keeps coordinates above the value, -1 below
    float distance(const zVec2f& p) const { return sign * ((vertical ? p.x : p.y) - value); }
    zVec2f intersect(const zVec2f& a, const zVec2f& b) const {
        if (vertical) {
            // Only called for a segment whose ends lie on opposite sides, so the divisor is not
            // zero.
            const float t = (value - a.x) / (b.x - a.x);
            return zVec2f(value, a.y + t * (b.y - a.y));
        }
        const float t = (value - a.y) / (b.y - a.y);
        return zVec2f(a.x + t * (b.x - a.x), value);
    }
};

// Walks each edge from the previous vertex to the current one. A kept vertex is emitted after the
// crossing point when the edge enters from outside, and an on-line vertex is emitted as is. A
// dropped vertex emits only the crossing, and only when the edge leaves from inside. Empty input
// gives empty output.
void clipPolygon(const std::vector<zVec2f>& in, const ClipLine& line, std::vector<zVec2f>& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        const zVec2f& point = in[i];
        // The first vertex pairs with the last, so the closing edge is clipped too.
        const zVec2f& previous = in[i == 0 ? in.size() - 1 : i - 1];
        const float d = line.distance(point);
        const float dPrevious = line.distance(previous);
        if (d > kOnLine) {
            if (dPrevious < -kOnLine)
                out.push_back(line.intersect(previous, point));
            out.push_back(point);
        } else if (d >= -kOnLine) {
            out.push_back(point);
        } else if (dPrevious > kOnLine) {
            out.push_back(line.intersect(previous, point));
        }
    }
}

} // namespace

zImageRasterizer::zImageRasterizer(zImage* image) : m_image(image) { resetClipRect(); }

void zImageRasterizer::setClipRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    // Without a pixel writer nothing can be drawn: the clip area stays empty.
    if (!m_image->getAccessor()) {
        m_clipX0 = m_clipX1 = m_clipY0 = m_clipY1 = 0;
        return;
    }
    // Clamped to the image, with int64 keeping x + width from overflowing. For example x -5 and
    // width 20 on a 10-wide image give columns 0 up to 10, exclusive. A negative width puts the
    // end before the start, so no pixel passes insideClip.
    m_clipX0 = std::max(x, 0);
    m_clipY0 = std::max(y, 0);
    m_clipX1 = (int32_t)std::min((int64_t)m_image->getWidth(), (int64_t)x + width);
    m_clipY1 = (int32_t)std::min((int64_t)m_image->getHeight(), (int64_t)y + height);
}

void zImageRasterizer::resetClipRect() { setClipRect(0, 0, m_image->getWidth(), m_image->getHeight()); }

void zImageRasterizer::plot(int32_t x, int32_t y) {
    if (insideClip(x, y))
        m_image->setPixel(x, y, m_colour.toPacked());
}

// Checks the image bounds only and ignores the clip rectangle.
void zImageRasterizer::plotInImage(int32_t x, int32_t y) {
    if (m_image->getAccessor() && x >= 0 && y >= 0 && x < m_image->getWidth() && y < m_image->getHeight())
        m_image->setPixel(x, y, m_colour.toPacked());
}

void zImageRasterizer::clear() {
    if (!m_image->getAccessor())
        return;
    for (int32_t y = 0; y < m_image->getHeight(); ++y)
        for (int32_t x = 0; x < m_image->getWidth(); ++x)
            m_image->setPixel(x, y, m_colour.toPacked());
}

void zImageRasterizer::drawRect(float x, float y, float width, float height) {
    const zVec2f a = apply(zVec2f(x, y));
    // Subtracting one makes the corners inclusive, so x 2 and width 3 cover columns 2 to 4. Only
    // the two corners are transformed, so the outline is always the axis-aligned box between them.
    const zVec2f b = apply(zVec2f(x + width - 1.0f, y + height - 1.0f));
    const int32_t x0 = truncToPixel(a.x), y0 = truncToPixel(a.y);
    const int32_t x1 = truncToPixel(b.x), y1 = truncToPixel(b.y);
    // Only the part over the image is visited.
    for (int32_t px = std::max(x0, -1); px <= std::min(x1, m_image->getWidth()); ++px) {
        plotInImage(px, y0);
        plotInImage(px, y1);
    }
    for (int32_t py = std::max(y0, -1); py <= std::min(y1, m_image->getHeight()); ++py) {
        plotInImage(x0, py);
        plotInImage(x1, py);
    }
}

void zImageRasterizer::fillBetweenEdges(const zRasterEdge& a, const zRasterEdge& b) {
    // Nothing is filled when either edge is horizontal or b runs upward; edge a may run either
    // way.
    if (a.y0 == a.y1 || b.y0 == b.y1 || b.y0 >= b.y1)
        return;
    const float stepA = 1.0f / (float)((int64_t)a.y1 - a.y0);
    const float stepB = 1.0f / (float)((int64_t)b.y1 - b.y0);
    // Both edges are interpolated by row fraction, with a starting at b's first row. For example,
    // a from row 0 to 10 and b starting at row 5 give ta 0.5.
    float ta = (float)((int64_t)b.y0 - a.y0) * stepA;
    float tb = 0.0f;
    const int32_t lastRow = std::min(b.y1, m_image->getHeight());
    int32_t y = b.y0;
    // Rows above the image are stepped over at once.
    if (y < 0) {
        ta += stepA * (float)-(int64_t)y;
        tb += stepB * (float)-(int64_t)y;
        y = 0;
    }
    for (; y < lastRow; ++y, ta += stepA, tb += stepB) {
        const int64_t xa = a.x0 + truncProduct(ta, (float)((int64_t)a.x1 - a.x0));
        const int64_t xb = b.x0 + truncProduct(tb, (float)((int64_t)b.x1 - b.x0));
        // The filled columns run from the left edge up to, but not including, the right edge, kept
        // within the image.
        const int64_t from = std::max<int64_t>(std::min(xa, xb), 0);
        const int64_t to = std::min<int64_t>(std::max(xa, xb), m_image->getWidth());
        for (int64_t x = from; x < to; ++x)
            plotInImage((int32_t)x, y);
    }
}

// Draws the inclusive span x0..x1 trimmed to the clip rectangle; rows outside it are dropped.
void zImageRasterizer::drawClampedRow(int32_t y, int64_t x0, int64_t x1) {
    if (y < m_clipY0 || y >= m_clipY1)
        return;
    x0 = std::max<int64_t>(x0, m_clipX0);
    x1 = std::min<int64_t>(x1, (int64_t)m_clipX1 - 1);
    for (int64_t x = x0; x <= x1; ++x)
        m_image->setPixel((int32_t)x, y, m_colour.toPacked());
}

void zImageRasterizer::drawLine(int32_t ix0, int32_t iy0, int32_t ix1, int32_t iy1) {
    int64_t x0 = ix0, y0 = iy0, x1 = ix1, y1 = iy1;
    if (x0 > x1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
    }
    if (x0 >= m_clipX1 || x1 < m_clipX0)
        return;
    // Horizontal and vertical lines are clipped as spans directly, and both endpoints are drawn.
    if (y0 == y1) {
        drawClampedRow((int32_t)y0, x0, x1);
        return;
    }
    if (x0 == x1) {
        if (x0 < m_clipX0)
            return;
        if (y0 > y1)
            std::swap(y0, y1);
        const int64_t from = std::max<int64_t>(y0, m_clipY0);
        const int64_t to = std::min<int64_t>(y1, (int64_t)m_clipY1 - 1);
        for (int64_t y = from; y <= to; ++y)
            m_image->setPixel((int32_t)x0, (int32_t)y, m_colour.toPacked());
        return;
    }
    const int64_t dx = x1 - x0;
    const int64_t dy = y1 - y0;
    const float k = (float)dy / (float)dx;
    const float m = (float)dx / (float)dy;
    // Clipping slides an endpoint along the line. For example, (-4, 0) to (6, 5) with the clip
    // starting at column 0 gives k 0.5, so the start becomes (0, 2).
    if (x0 < m_clipX0) {
        y0 += truncProduct(k, (float)(m_clipX0 - x0));
        x0 = m_clipX0;
    }
    if (x1 >= m_clipX1) {
        y1 -= truncProduct(k, (float)(x1 - m_clipX1 + 1));
        x1 = (int64_t)m_clipX1 - 1;
    }
    // If, after the x clipping, both ends are above or both are below the clip area, nothing is
    // visible.
    if (y0 < m_clipY0) {
        if (y1 < m_clipY0)
            return;
        x0 += truncProduct(m, (float)(m_clipY0 - y0));
        y0 = m_clipY0;
    } else if (y0 >= m_clipY1) {
        if (y1 >= m_clipY1)
            return;
        x0 += truncProduct(m, (float)(m_clipY1 - y0 - 1));
        y0 = (int64_t)m_clipY1 - 1;
    }
    // The end moves back toward the start along the line.
    if (y1 < m_clipY0) {
        x1 -= truncProduct(std::fabs(m), (float)(m_clipY0 - y1));
        y1 = m_clipY0;
    } else if (y1 >= m_clipY1) {
        x1 -= truncProduct(std::fabs(m), (float)(y1 - m_clipY1 + 1));
        y1 = (int64_t)m_clipY1 - 1;
    }
    const int64_t stepY = dy > 0 ? 1 : -1;
    float accumulator = 0.0f;
    // The longer axis advances one pixel per step, and the other moves once the accumulated ratio
    // reaches 1. For example, dx 1 and dy 4 move x after every fourth row; plot still checks the
    // clip for each pixel.
    if (dx < std::llabs(dy)) {
        const float increment = std::fabs(m);
        int64_t x = x0;
        for (int64_t y = y0; stepY > 0 ? y <= y1 : y >= y1; y += stepY) {
            plot((int32_t)x, (int32_t)y);
            accumulator += increment;
            if (accumulator >= 1.0f) {
                accumulator -= 1.0f;
                ++x;
            }
        }
    } else {
        const float increment = std::fabs(k);
        int64_t y = y0;
        for (int64_t x = x0; x <= x1; ++x) {
            plot((int32_t)x, (int32_t)y);
            accumulator += increment;
            if (accumulator >= 1.0f) {
                accumulator -= 1.0f;
                y += stepY;
            }
        }
    }
}

void zImageRasterizer::drawLine(const zVec2f& a, const zVec2f& b) {
    drawLine(truncToPixel(a.x), truncToPixel(a.y), truncToPixel(b.x), truncToPixel(b.y));
}

void zImageRasterizer::drawLineTransformed(const zVec2f& a, const zVec2f& b) { drawLine(apply(a), apply(b)); }

// Draws a closed outline in which the last point joins the first; a single point draws one pixel,
// as a line to itself.
void zImageRasterizer::drawPolygon(const zVec2f* points, int32_t count) {
    if (count < 1)
        return;
    std::vector<zVec2f> transformed(points, points + count);
    for (zVec2f& p : transformed)
        p = apply(p);
    for (int32_t i = 0; i < count; ++i)
        drawLine(transformed[(size_t)i], transformed[(size_t)((i + 1) % count)]);
}

void zImageRasterizer::fillCircle(const zVec2f& centre, float radius) {
    const zVec2f c = apply(centre);
    // The radius is scaled only by the length of (m[0], m[1]) of the transform matrix.
    const float scale = std::sqrt(m_transform.matrix.m[0] * m_transform.matrix.m[0] +
                                  m_transform.matrix.m[1] * m_transform.matrix.m[1]);
    fillCircleInt(truncToPixel(c.x), truncToPixel(c.y), truncToPixel(radius * scale));
}

void zImageRasterizer::fillCircleInt(int32_t cx, int32_t cy, int32_t radius) {
    // Each step fills rows cy +- s with half-width k and rows cy +- k with half-width s, so some
    // rows are filled more than once. For radius 2, d starts at -1: the rows cy +- 2 first get one
    // pixel and row cy gets five. Next, the rows cy +- 2 get three and cy +- 1 get five, then s
    // drops to 1, ending the loop. A negative radius draws nothing.
    int64_t d = 3 - 2 * (int64_t)radius;
    int64_t k = 0;
    int64_t s = radius;
    while (k <= s) {
        const int64_t rows[4] = {cy - s, cy + s, cy - k, cy + k};
        const int64_t halfWidths[4] = {k, k, s, s};
        for (int i = 0; i < 4; ++i) {
            const int64_t y = rows[i];
            if (y < m_clipY0 || y >= m_clipY1)
                continue;
            drawClampedRow((int32_t)y, cx - halfWidths[i], cx + halfWidths[i]);
        }
        if (d < 0) {
            d += 4 * k + 6;
        } else {
            d += 4 * (k - s) + 10;
            --s;
        }
        ++k;
    }
}

void zImageRasterizer::fillTriangleSpans(const zVec2f* points, int32_t count) {
    zPolygonEdgeWalker walker(points, count, m_clipX0, m_clipY0, m_clipX1, m_clipY1);
    int32_t y;
    float xl, xr;
    while (walker.nextSpan(y, xl, xr)) {
        // Each span covers the columns from floor(xl) up to the rounded-up xr, exclusive.
        const int32_t from = (int32_t)std::floor(xl);
        const int32_t to = (int32_t)std::ceil((float)((double)xr + 0.00000001));
        for (int32_t x = from; x < to; ++x)
            m_image->setPixel(x, y, m_colour.toPacked());
    }
}

void zImageRasterizer::fillPolygon(const zVec2f* points, int32_t count) {
    if (count < 3)
        return;
    std::vector<zVec2f> transformed(points, points + count);
    for (zVec2f& p : transformed)
        p = apply(p);
    // A fan from the first vertex: n points give n - 2 triangles, so a quad gives (0,1,2) and
    // (0,2,3).
    for (int32_t i = 1; i + 1 < count; ++i) {
        const zVec2f triangle[3] = {transformed[0], transformed[(size_t)i], transformed[(size_t)i + 1]};
        fillTriangleSpans(triangle, 3);
    }
}

void zImageRasterizer::fillTriangle(const zVec2f& a, const zVec2f& b, const zVec2f& c) {
    const zVec2f points[3] = {a, b, c};
    fillPolygon(points, 3);
}

void zImageRasterizer::fillQuad(const zVec2f& a, const zVec2f& b, const zVec2f& c, const zVec2f& d) {
    const zVec2f points[4] = {a, b, c, d};
    fillPolygon(points, 4);
}

void zImageRasterizer::fillRect(float x, float y, float width, float height) {
    fillQuad(zVec2f(x, y), zVec2f(x + width, y), zVec2f(x + width, y + height), zVec2f(x, y + height));
}

void zImageRasterizer::fillRect(int32_t x, int32_t y, int32_t width, int32_t height) {
    fillRect((float)x, (float)y, (float)width, (float)height);
}

void zImageRasterizer::fillTriangleClipped(const zVec2f& a, const zVec2f& b, const zVec2f& c) {
    // Clips against the left, bottom, right and top lines in turn, each keeping the side toward
    // the clip interior. The result can have up to seven vertices, or none when the triangle lies
    // outside, and is then filled as a fan.
    const ClipLine lines[4] = {
        {true, (float)m_clipX0, 1.0f},
        {false, (float)m_clipY1, -1.0f},
        {true, (float)m_clipX1, -1.0f},
        {false, (float)m_clipY0, 1.0f},
    };
    std::vector<zVec2f> polygon = {a, b, c};
    std::vector<zVec2f> clipped;
    for (const ClipLine& line : lines) {
        clipPolygon(polygon, line, clipped);
        polygon.swap(clipped);
    }
    for (size_t i = 1; i + 1 < polygon.size(); ++i) {
        const zVec2f triangle[3] = {polygon[0], polygon[i], polygon[i + 1]};
        fillTriangleSpans(triangle, 3);
    }
}

void zImageRasterizer::drawImage(int32_t x, int32_t y, const zImage& source) {
    if (!source.getAccessor())
        return;
    // Copies the overlap of the clip rectangle and the placed source one to one, overwriting
    // without blending. For example, x -3 with a 10-wide source and the clip starting at 0 writes
    // columns 0 to 6 from source columns 3 to 9.
    const int64_t x0 = std::max<int64_t>(m_clipX0, x);
    const int64_t x1 = std::min<int64_t>(m_clipX1, (int64_t)x + source.getWidth());
    const int64_t y0 = std::max<int64_t>(m_clipY0, y);
    const int64_t y1 = std::min<int64_t>(m_clipY1, (int64_t)y + source.getHeight());
    if (x1 - x0 <= 0 || y1 - y0 <= 0)
        return;
    for (int64_t row = y0; row < y1; ++row)
        for (int64_t column = x0; column < x1; ++column)
            m_image->setPixel((int32_t)column, (int32_t)row,
                              source.getPixel((int32_t)(column - x), (int32_t)(row - y)).toPacked());
}
