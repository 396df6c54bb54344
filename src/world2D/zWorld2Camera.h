#pragma once
// A world object that shows its own layer: it maps the region of the world
// around its position, turned by its angle, onto a rectangle of the render
// viewport at a zoom in pixels per world unit. It holds one reference on the
// renderer that draws the layer for it, caches its view box for culling, and
// converts points between screen pixels and world coordinates.

#include "core/math/zAABB2f.h"
#include "core/math/zOBB2f.h"
#include "core/math/zRGBA.h"
#include "core/math/zRecti.h"
#include "core/math/zVec2f.h"
#include "core/math/zVec2i.h"
#include "world2D/zWorld2Obj.h"

class zGfx2D;
class zRenderer;
class zWorld2CameraRenderer;

class zWorld2Camera : public zWorld2Obj {
    Z_DECLARE_CLASS(zWorld2Camera)
public:
    // Cornflower blue.
    static constexpr uint8_t kDefaultClearRed = 100, kDefaultClearGreen = 149, kDefaultClearBlue = 237;

    zWorld2Camera();
    // Releases the renderer.
    ~zWorld2Camera() override;

    // Updates the view, then has the renderer draw the camera's layer.
    // Without a renderer nothing is drawn.
    virtual void render();

    // Releases the current renderer (deleted at its last release) and holds
    // the new one; none is allowed.
    void setRenderer(zWorld2CameraRenderer* renderer);
    zWorld2CameraRenderer* getRenderer() const { return m_renderer; }

    // Pixels per world unit; must be positive.
    void setZoom(float zoom);
    float getZoom() const { return m_zoom; }
    // {x0, y0, x1, y1} normalised to the render viewport, y down.
    void setViewport(const zAABB2f& viewport);
    const zAABB2f& getNormalisedViewport() const { return m_viewport; }
    // Stored only: the view stays as it is until the next updateView.
    void setAnchor(float x, float y) { m_anchor = zVec2f(x, y); }
    const zVec2f& getAnchor() const { return m_anchor; }
    void setClearColour(const zRGBA& colour) { m_clearColour = colour; }
    const zRGBA& getClearColour() const { return m_clearColour; }
    void setClearEnabled(bool enabled) { m_clearEnabled = enabled; }
    bool isClearEnabled() const { return m_clearEnabled; }

    // The viewport in pixels of the renderer's current viewport times the
    // display scale, each value truncated; all 0 without a renderer.
    zRecti getViewport() const;
    // Recomputes the half extents, view box and view AABB.
    void updateView();
    const zVec2f& getHalfExtents() const { return m_halfExtents; }
    const zOBB2f& getViewBox() const { return m_viewBox; }
    const zAABB2f& getViewAabb() const { return m_viewAabb; }

    // Multiplies the gfx transform by the view transform: world points to
    // pixel offsets from the viewport's top-left corner.
    void applyViewTransform(zGfx2D& gfx) const;
    // The orthographic projection of the viewport in pixels, set on the
    // renderer as its projection matrix.
    void applyProjection(zRenderer& renderer) const;

    zVec2i worldToScreen(const zVec2f& point) const;
    zVec2f screenToWorld(const zVec2f& point) const;

private:
    float m_zoom = 1.0f;
    zAABB2f m_viewport{0.0f, 0.0f, 1.0f, 1.0f};
    zVec2f m_anchor{0.5f, 0.5f};
    zWorld2CameraRenderer* m_renderer = nullptr;
    zRGBA m_clearColour{kDefaultClearRed, kDefaultClearGreen, kDefaultClearBlue, 255};
    bool m_clearEnabled = false;
    zOBB2f m_viewBox;
    zAABB2f m_viewAabb;
    zVec2f m_halfExtents;
};
