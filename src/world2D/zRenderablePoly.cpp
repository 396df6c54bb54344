/*
 * Stores the points, optional per-point texture coordinates and colours, and a counted texture. It
 * fills the polygon in one call under the renderable's transform and colour.
 */
#include "world2D/zRenderablePoly.h"

#include "gfx2d/zGfx2D.h"
#include "render/zTexture.h"

Z_DEFINE_CLASS(zRenderablePoly, zRenderable2)
Z_REGISTER_CLASS(zRenderablePoly, nullptr);

zRenderablePoly::~zRenderablePoly() {
    // Releases the texture through the same path that swaps it.
    setTexture(nullptr);
}

void zRenderablePoly::setPoints(const std::vector<zVec2f>& points) {
    m_points = points;
    zAABB2f box;
    box.setFromPoints(points);
    setLocalRect(box);
}

void zRenderablePoly::setTexture(zTexture* texture) {
    if (texture == m_texture)
        return;
    if (texture)
        texture->addRef();
    if (m_texture)
        m_texture->releaseRef();
    m_texture = texture;
}

void zRenderablePoly::render(zGfx2D* gfx) {
    if (m_points.empty())
        return;
    const size_t count = m_points.size();
    // Four points with three colours pass no per-point colours.
    const zRGBA* colours = m_colours.size() >= count ? m_colours.data() : nullptr;
    const zVec2f* uvs = m_uvs.size() >= count ? m_uvs.data() : nullptr;
    beginRender(gfx, true);
    gfx->implFillPolyTextured(m_points.data(), colours, uvs, m_texture, (int32_t)count);
    endRender(gfx, true);
}
