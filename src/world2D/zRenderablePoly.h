#pragma once
// A renderable that fills a convex polygon, textured when a texture is set.
// Derived classes fill the texture coordinates and colours; either may stay
// empty (no coordinates, or the renderable's colour on every point).

#include "world2D/zRenderable2.h"

#include <vector>

class zTexture;

class zRenderablePoly : public zRenderable2 {
    Z_DECLARE_CLASS(zRenderablePoly)
public:
    zRenderablePoly() = default;
    ~zRenderablePoly() override;

    // The local rectangle becomes the points' bounding box (inverted, that is
    // empty, for no points).
    void setPoints(const std::vector<zVec2f>& points);
    // Counts the new texture and releases the old one.
    void setTexture(zTexture* texture);

    const std::vector<zVec2f>& getPoints() const { return m_points; }
    zTexture* getTexture() const { return m_texture; }

    void render(zGfx2D* gfx) override;

protected:
    // One entry per point; shorter arrays are not drawn from.
    std::vector<zVec2f>& textureCoordinates() { return m_uvs; }
    std::vector<zRGBA>& colours() { return m_colours; }

private:
    std::vector<zVec2f> m_points;
    std::vector<zVec2f> m_uvs;
    std::vector<zRGBA> m_colours;
    zTexture* m_texture = nullptr; // counted
};
