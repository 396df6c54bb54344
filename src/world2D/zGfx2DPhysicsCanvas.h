#pragma once
// The physics debug view drawn through a 2D batcher: each shape in its colour
// under the batcher's current transform.

#include "world2D/zPhysicsDebugDraw.h"

class zGfx2D;

class zGfx2DPhysicsCanvas : public zPhysicsDebugCanvas {
public:
    explicit zGfx2DPhysicsCanvas(zGfx2D& gfx) : m_gfx(gfx) {}

    void drawLine(const zVec2f& from, const zVec2f& to, const zRGBA& colour) override;
    void fillPolygon(const std::vector<zVec2f>& points, const zRGBA& colour) override;
    void drawCircle(const zVec2f& centre, float radius, const zRGBA& colour) override;
    void fillCircle(const zVec2f& centre, float radius, const zRGBA& colour) override;
    // A square of that many screen pixels, measured through the transform's scale.
    void drawPoint(const zVec2f& point, float size, const zRGBA& colour) override;
    // The batcher's current font, centred.
    void drawText(const zVec2f& centre, float scale, const zString& text, const zRGBA& colour) override;

private:
    zGfx2D& m_gfx;
};
