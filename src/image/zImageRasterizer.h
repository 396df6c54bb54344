#pragma once
// Flat-coloured shapes drawn pixel by pixel into an image through its accessor.

#include "core/math/zRGBA.h"
#include "core/math/zTransform2f.h"

#include <cstdint>

class zImage;

// A segment between two integer points.
struct zRasterEdge {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

class zImageRasterizer {
public:
    // The image is not owned and must outlive the rasterizer.
    explicit zImageRasterizer(zImage* image);

    zTransform2f& getTransform() { return m_transform; }
    void setTransform(const zTransform2f& transform) { m_transform = transform; }
    const zRGBA& getColour() const { return m_colour; }
    void setColour(const zRGBA& colour) { m_colour = colour; }

    void setClipRect(int32_t x, int32_t y, int32_t width, int32_t height);
    void resetClipRect();
    int32_t getClipX0() const { return m_clipX0; }
    int32_t getClipX1() const { return m_clipX1; }
    int32_t getClipY0() const { return m_clipY0; }
    int32_t getClipY1() const { return m_clipY1; }

    // Not clipped (drawRect and fillBetweenEdges still stay inside the image).
    void clear();
    void drawRect(float x, float y, float width, float height);
    void fillBetweenEdges(const zRasterEdge& a, const zRasterEdge& b);

    void drawLine(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
    // Truncated, not transformed.
    void drawLine(const zVec2f& a, const zVec2f& b);
    void drawLineTransformed(const zVec2f& a, const zVec2f& b);
    void drawPolygon(const zVec2f* points, int32_t count);

    void fillCircle(const zVec2f& centre, float radius);
    void fillCircleInt(int32_t cx, int32_t cy, int32_t radius);
    // Convex polygons, filled as a fan of triangles.
    void fillPolygon(const zVec2f* points, int32_t count);
    void fillTriangle(const zVec2f& a, const zVec2f& b, const zVec2f& c);
    void fillQuad(const zVec2f& a, const zVec2f& b, const zVec2f& c, const zVec2f& d);
    void fillRect(float x, float y, float width, float height);
    void fillRect(int32_t x, int32_t y, int32_t width, int32_t height);
    // Points not transformed; clipped against the closed clip rectangle.
    void fillTriangleClipped(const zVec2f& a, const zVec2f& b, const zVec2f& c);
    // Scan-converts points already transformed.
    void fillTriangleSpans(const zVec2f* points, int32_t count);

    void drawImage(int32_t x, int32_t y, const zImage& source);

private:
    zVec2f apply(const zVec2f& p) const { return m_transform.transform(p); }
    bool insideClip(int32_t x, int32_t y) const {
        return x >= m_clipX0 && x < m_clipX1 && y >= m_clipY0 && y < m_clipY1;
    }
    void plot(int32_t x, int32_t y);
    void plotInImage(int32_t x, int32_t y);
    void drawSpan(int32_t y, int32_t x0, int32_t x1);
    void drawClampedRow(int32_t y, int64_t x0, int64_t x1);

    zImage* m_image;
    zTransform2f m_transform;
    zRGBA m_colour = zRGBA(255, 255, 255, 255);
    int32_t m_clipX0 = 0, m_clipX1 = 0, m_clipY0 = 0, m_clipY1 = 0;
};
