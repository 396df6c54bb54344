#pragma once
// The drawable component of a world object. The camera renderer of the
// object's layer calls render with its deferred 2D list, the batcher's
// transform already that of the object (or of the camera alone for a
// world-space renderable). Every render restores what it changes on the
// batcher. The owner combines the renderables' oriented bounds into its
// render box; bounds are recomputed lazily once a change marks them stale.

#include "core/math/zAABB2f.h"
#include "core/math/zOBB2f.h"
#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"
#include "core/zComponent2.h"

#include <cstdint>

class zGfx2D;

class zRenderable2 : public zComponent2 {
    Z_DECLARE_CLASS(zRenderable2)
public:
    enum Flags : uint32_t {
        FLAG_SCALED = 4,        // the scale is not (1, 1)
        FLAG_BOUNDS_STALE = 8,  // bounds out of date
        FLAG_NO_LOCAL_RECT = 16, // nothing to bound
    };

    zRenderable2();

    virtual void render(zGfx2D* gfx) = 0;

    // Changes that move the drawing mark the bounds stale and tell the owner.
    void setOffset(float x, float y);
    void setScale(float x, float y);
    void setScale(float factor) { setScale(factor, factor); }
    void setRotation(float radians);
    // Does not touch the bounds.
    void setColour(const zRGBA& colour) { m_colour = colour; }
    void setSortLayer(int32_t layer) { m_layer = layer; }
    void setVisible(bool visible) { m_visible = visible; }
    void setWorldSpace(bool worldSpace) { m_worldSpace = worldSpace; }

    const zVec2f& getOffset() const { return m_offset; }
    const zVec2f& getScale() const { return m_scale; }
    float getRotation() const { return m_rotation; }
    const zRGBA& getColour() const { return m_colour; }
    // The batcher's layer while drawing; a larger one is drawn further back.
    int32_t getSortLayer() const { return m_layer; }
    bool isVisible() const { return m_visible; }
    bool isWorldSpace() const { return m_worldSpace; }
    uint32_t getFlags() const { return m_flags; }
    const zAABB2f& getLocalRect() const { return m_localRect; }
    // In the owner's space (the layer's for a world-space renderable), as of
    // the last updateBounds.
    const zOBB2f& getBounds() const { return m_bounds; }

    // Sets the stale flag and, when attached, tells the owner.
    void markChanged();
    // The local rectangle scaled, rotated and moved as render draws it.
    void updateBounds();
    // The offset in the world; the offset itself while detached.
    zVec2f getWorldPosition() const;

protected:
    // The local rectangle of the drawing; clears the no-rectangle flag and
    // marks the bounds stale.
    void setLocalRect(const zAABB2f& rect);
    // Nothing to bound until the next setLocalRect.
    void clearLocalRect();
    // Saves layer, transform (and colour when asked) on the batcher, then
    // applies the renderable's layer, offset, rotation, scale (and colour).
    void beginRender(zGfx2D* gfx, bool withColour) const;
    // Restores what beginRender saved.
    void endRender(zGfx2D* gfx, bool withColour) const;

private:
    void setFlag(uint32_t flag, bool on) { m_flags = on ? (m_flags | flag) : (m_flags & ~flag); }

    bool m_visible = true;
    bool m_worldSpace = false;
    uint32_t m_flags = FLAG_NO_LOCAL_RECT;
    zVec2f m_offset;
    zVec2f m_scale{1.0f, 1.0f};
    float m_rotation = 0.0f;
    int32_t m_layer = 0;
    zRGBA m_colour;
    zAABB2f m_localRect{0.0f, 0.0f, 0.0f, 0.0f};
    zOBB2f m_bounds;
};
