/*
 * Keeps a camera's viewport, zoom and anchor, derives the visible world region from them, and
 * converts points between world and screen. The anchor is the normalised point of the viewport
 * that sits on the camera's position. updateView recomputes the half extents, an oriented view box
 * and its enclosing AABB from the pixel viewport, which reads the host renderer each time. Setting
 * the zoom or viewport refreshes the view at once, and render refreshes it before each draw.
 */
#include "world2D/zWorld2Camera.h"

#include "core/math/zMatrix2f.h"
#include "core/math/zMatrix4f.h"
#include "gfx2d/zGfx2D.h"
#include "render/zRenderEnums.h"
#include "render/zRenderer.h"
#include "world2D/zWorld2CameraRenderer.h"
#include "world2D/zWorld2Host.h"

Z_DEFINE_CLASS(zWorld2Camera, zWorld2Obj)
Z_REGISTER_CLASS(zWorld2Camera, nullptr);

namespace {

constexpr float kHalf = 0.5f;
constexpr float kProjectionNear = -1.0f;
constexpr float kProjectionFar = 1.0f;

zVec2f turn(const zVec2f& v, float angle) {
    return zMatrix2f::fromAngle(angle).transform(v);
}

} // namespace

zWorld2Camera::zWorld2Camera() {
    updateView();
}

zWorld2Camera::~zWorld2Camera() {
    setRenderer(nullptr);
}

void zWorld2Camera::setRenderer(zWorld2CameraRenderer* renderer) {
    // Counted first: the new renderer may be the current one.
    if (renderer)
        renderer->addRef();
    if (m_renderer)
        m_renderer->releaseRef();
    m_renderer = renderer;
}

void zWorld2Camera::setZoom(float zoom) {
    m_zoom = zoom;
    updateView();
}

void zWorld2Camera::setViewport(const zAABB2f& viewport) {
    m_viewport = viewport;
    updateView();
}

void zWorld2Camera::render() {
    updateView();
    // Without a renderer the view is still refreshed.
    if (m_renderer)
        m_renderer->render(getLayer(), this);
}

zRecti zWorld2Camera::getViewport() const {
    zRenderer* renderer = zWorld2Host::getRenderer();
    if (!renderer)
        return zRecti();
    // Only the target's size is used, not its origin. Example: an 800x600 target with normalised
    // viewport {0.5, 0, 1, 1} and scale 1 gives x 400, y 0, width 400, height 600.
    const zRecti& target = renderer->getViewport();
    const float rw = (float)target.width, rh = (float)target.height;
    const zVec2f scale = zWorld2Host::getDisplayScale();
    return zRecti((int32_t)(rw * m_viewport.minX * scale.x), (int32_t)(rh * m_viewport.minY * scale.y),
                  (int32_t)(rw * (m_viewport.maxX - m_viewport.minX) * scale.x),
                  (int32_t)(rh * (m_viewport.maxY - m_viewport.minY) * scale.y));
}

void zWorld2Camera::updateView() {
    const zRecti viewport = getViewport();
    const float w = (float)viewport.width, h = (float)viewport.height;
    const float angle = getAngle();
    // Example: a viewport of 800x600 at zoom 2 gives half extents of 200 by 150 world units.
    m_halfExtents = zVec2f(w * kHalf / m_zoom, h * kHalf / m_zoom);
    // An anchor of 0.5 puts the centre on the position. An anchor of 0,0 puts the position at the
    // top-left, so the centre lies half a view right and down, turned by the angle.
    const zVec2f centre =
        getPosition() + turn(zVec2f((kHalf - m_anchor.x) * w / m_zoom, (kHalf - m_anchor.y) * h / m_zoom), angle);
    m_viewBox = zOBB2f(centre, zMatrix2f::fromAngle(-angle), m_halfExtents.x, m_halfExtents.y);
    // The box's four corners are taken into the AABB, so it bounds the turned view.
    m_viewAabb.setEmpty();
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            m_viewAabb.extend(m_viewBox.toWorld(zVec2f(sx * m_halfExtents.x, sy * m_halfExtents.y)));
}

void zWorld2Camera::applyViewTransform(zGfx2D& gfx) const {
    const zRecti viewport = getViewport();
    // Taken on points, the order runs backwards: shift by minus the position, rotate by minus the
    // angle, scale by the zoom, then move to the anchor pixel. This matches worldToScreen without
    // the viewport origin.
    gfx.translate(m_anchor.x * (float)viewport.width, m_anchor.y * (float)viewport.height);
    gfx.scale(m_zoom, m_zoom);
    gfx.rotate(-getAngle());
    gfx.translate(-getPosition().x, -getPosition().y);
}

void zWorld2Camera::applyProjection(zRenderer& renderer) const {
    const zRecti viewport = getViewport();
    zMatrix4f projection;
    // Bottom and top are swapped so that y grows downward in pixels, like the normalised viewport.
    projection.setOrtho((float)viewport.x, (float)(viewport.x + viewport.width), (float)(viewport.y + viewport.height),
                        (float)viewport.y, kProjectionNear, kProjectionFar);
    renderer.setMatrix(MATRIX_PROJECTION, projection);
}

zVec2i zWorld2Camera::worldToScreen(const zVec2f& point) const {
    const zRecti viewport = getViewport();
    const zVec2f offset = zVec2f(m_anchor.x * (float)viewport.width, m_anchor.y * (float)viewport.height) +
                          turn(point - getPosition(), -getAngle()) * m_zoom;
    // Each coordinate is truncated toward zero.
    return zVec2i((int32_t)((float)viewport.x + offset.x), (int32_t)((float)viewport.y + offset.y));
}

zVec2f zWorld2Camera::screenToWorld(const zVec2f& point) const {
    const zRecti viewport = getViewport();
    const zVec2f d = (point - zVec2f((float)viewport.x, (float)viewport.y) -
                      zVec2f(m_anchor.x * (float)viewport.width, m_anchor.y * (float)viewport.height)) *
                     (1.0f / m_zoom);
    // Inverts worldToScreen, without the truncation.
    return getPosition() + turn(d, getAngle());
}
