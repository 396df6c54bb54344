/*
 * Draws the physics debug view through a 2D batcher. Each canvas call sets the batcher's colour
 * and draws in world units under the current transform. Circle and text calls push and pop the
 * transform around their translation, so it does not leak into later calls.
 * zPhysicsSystem2::drawDebug sets the debug font, a lowered sort layer and additive blending, then
 * hands a canvas to the generic debug draw. Afterwards it flushes and restores alpha blending and
 * white.
 */
#include "world2D/zGfx2DPhysicsCanvas.h"

#include "gfx2d/zGfx2D.h"
#include "gfx2d/zGfx2DHost.h"
#include "world2D/zPhysicsSystem2.h"

#include <cmath>

namespace {

// The debug view lies below what the layer draws at the same sort layer.
constexpr int32_t kDebugLayerOffset = 1000;

} // namespace

void zGfx2DPhysicsCanvas::drawLine(const zVec2f& from, const zVec2f& to, const zRGBA& colour) {
    m_gfx.colour = colour;
    m_gfx.drawLine(from.x, from.y, to.x, to.y);
}

void zGfx2DPhysicsCanvas::fillPolygon(const std::vector<zVec2f>& points, const zRGBA& colour) {
    m_gfx.colour = colour;
    m_gfx.implFillPoly(points.data(), nullptr, (int32_t)points.size());
}

void zGfx2DPhysicsCanvas::drawCircle(const zVec2f& centre, float radius, const zRGBA& colour) {
    m_gfx.colour = colour;
    m_gfx.pushTransform();
    m_gfx.translate(centre.x, centre.y);
    m_gfx.drawCircle(radius);
    m_gfx.popTransform();
}

void zGfx2DPhysicsCanvas::fillCircle(const zVec2f& centre, float radius, const zRGBA& colour) {
    m_gfx.colour = colour;
    m_gfx.pushTransform();
    m_gfx.translate(centre.x, centre.y);
    m_gfx.fillCircle(radius);
    m_gfx.popTransform();
}

void zGfx2DPhysicsCanvas::drawPoint(const zVec2f& point, float size, const zRGBA& colour) {
    const float* m = m_gfx.getTransform().matrix.m;
    // The square root of the determinant of the transform's 2x2 part is its uniform scale. At 4
    // pixels per unit, a size of 8 gives a side of 2 units, which the transform draws as 8 pixels.
    const float pixelsPerUnit = std::sqrt(std::fabs(m[0] * m[3] - m[1] * m[2]));
    // A zero or NaN scale fails this test, so nothing is drawn instead of dividing by it.
    if (!(pixelsPerUnit > 0.0f))
        return;
    const float side = size / pixelsPerUnit;
    m_gfx.colour = colour;
    m_gfx.fillRectAt(point.x, point.y, side, side, ALIGN_CENTRE);
}

void zGfx2DPhysicsCanvas::drawText(const zVec2f& centre, float scale, const zString& text, const zRGBA& colour) {
    m_gfx.colour = colour;
    m_gfx.pushTransform();
    m_gfx.translate(centre.x, centre.y);
    m_gfx.scale(scale, scale);
    m_gfx.drawText(ALIGN_CENTRE, text);
    m_gfx.popTransform();
}

void zPhysicsSystem2::drawDebug(zGfx2D& gfx, const zAABB2f& view) const {
    zGfx2DHost* host = zGfx2DHost::getInstance();
    gfx.setFont(host ? host->getDebugFont() : nullptr);
    gfx.pushLayer();
    gfx.layer -= kDebugLayerOffset;
    gfx.pushTransform();
    gfx.setBlendMode(BLEND_MODE_ADDITIVE);

    zGfx2DPhysicsCanvas canvas(gfx);
    drawDebug(canvas, view);

    gfx.popTransform();
    // Flushes while the debug layer and additive blend are still set, so the queued shapes are
    // drawn with them before the state is restored.
    gfx.flush();
    gfx.popLayer();
    gfx.setBlendMode(BLEND_MODE_ALPHA);
    gfx.colour = zRGBA(); // white
}
