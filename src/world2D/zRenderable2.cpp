/*
 * Keeps a renderable's offset, scale and rotation. A change to any of them, or to the local
 * rectangle, stales the oriented bounds and notifies the owning object; updateBounds later
 * rebuilds them by mapping the local rectangle through scale, rotation and offset. beginRender and
 * endRender bracket a subclass's drawing, saving and restoring the batcher's state around the
 * renderable's own.
 */
#include "world2D/zRenderable2.h"

#include "core/zScriptScope.h"
#include "gfx2d/zGfx2D.h"
#include "world2D/zWorld2Obj.h"

#include <utility>

Z_DEFINE_ABSTRACT_CLASS(zRenderable2, zComponent2)

static void bindRenderable2Class(zClass* record) {
    getScriptScope().subclass(record, u"zComponent2");
}
Z_REGISTER_CLASS(zRenderable2, bindRenderable2Class);

zRenderable2::zRenderable2() = default;

void zRenderable2::setOffset(float x, float y) {
    // Exact comparison: setting the same value again neither stales the bounds nor notifies the
    // owner.
    if (m_offset.x == x && m_offset.y == y)
        return;
    m_offset = zVec2f(x, y);
    markChanged();
}

void zRenderable2::setScale(float x, float y) {
    if (m_scale.x == x && m_scale.y == y)
        return;
    m_scale = zVec2f(x, y);
    // Lets updateBounds skip the multiply at unit scale.
    setFlag(FLAG_SCALED, !(x == 1.0f && y == 1.0f));
    markChanged();
}

void zRenderable2::setRotation(float radians) {
    if (m_rotation == radians)
        return;
    m_rotation = radians;
    markChanged();
}

void zRenderable2::markChanged() {
    setFlag(FLAG_BOUNDS_STALE, true);
    if (zWorld2Obj* owner = getWorldObj())
        owner->notifyRenderablesChanged();
}

void zRenderable2::setLocalRect(const zAABB2f& rect) {
    m_localRect = rect;
    setFlag(FLAG_NO_LOCAL_RECT, false);
    markChanged();
}

void zRenderable2::clearLocalRect() {
    setFlag(FLAG_NO_LOCAL_RECT, true);
    markChanged();
}

void zRenderable2::updateBounds() {
    setFlag(FLAG_BOUNDS_STALE, false);
    float x0 = m_localRect.minX, y0 = m_localRect.minY, x1 = m_localRect.maxX, y1 = m_localRect.maxY;
    if (m_flags & FLAG_SCALED) {
        x0 *= m_scale.x;
        x1 *= m_scale.x;
        // A negative scale mirrors the rectangle: for x from -2 to 4 and scale -1 the ends become
        // 2 and -4, and the swap puts them back in order as -4 and 2.
        if (x1 < x0)
            std::swap(x0, x1);
        y0 *= m_scale.y;
        y1 *= m_scale.y;
        if (y1 < y0)
            std::swap(y0, y1);
    }
    m_bounds.halfWidth = (x1 - x0) * 0.5f;
    m_bounds.halfHeight = (y1 - y0) * 0.5f;
    // Zero rotation takes the default-constructed matrix rather than one built from the angle.
    m_bounds.axes = m_rotation == 0.0f ? zMatrix2f() : zMatrix2f::fromAngle(m_rotation);
    // Drawn as translate, rotate, scale: the rectangle's centre turns with
    // the renderable about its offset.
    const zVec2f centre((x0 + x1) * 0.5f, (y0 + y1) * 0.5f);
    m_bounds.centre = m_offset + m_bounds.axes.transform(centre);
}

zVec2f zRenderable2::getWorldPosition() const {
    const zWorld2Obj* owner = getWorldObj();
    return owner ? owner->localToWorld(m_offset) : m_offset;
}

void zRenderable2::beginRender(zGfx2D* gfx, bool withColour) const {
    // Saves first, then assigns; endRender pops in the reverse order.
    gfx->pushLayer();
    if (withColour)
        gfx->pushColour();
    gfx->pushTransform();
    gfx->layer = m_layer;
    gfx->translate(m_offset.x, m_offset.y);
    gfx->rotate(m_rotation);
    gfx->scale(m_scale.x, m_scale.y);
    if (withColour)
        gfx->colour = m_colour;
}

void zRenderable2::endRender(zGfx2D* gfx, bool withColour) const {
    gfx->popTransform();
    if (withColour)
        gfx->popColour();
    gfx->popLayer();
}
