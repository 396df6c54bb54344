/*
 * Draws a sprite over a stored quad and keeps the renderable's bounds in step with the quad's
 * corners.
 */
#include "Game/Map/cQuadRenderable.h"

#include "gfx2d/zGfx2D.h"
#include "render/zRenderEnums.h"
#include "render/zSprite.h"

Z_DEFINE_CLASS(cQuadRenderable, zRenderable2)
Z_REGISTER_CLASS(cQuadRenderable, nullptr);

void cQuadRenderable::render(zGfx2D* gfx) {
    // Nothing is drawn until a sprite with a texture is set.
    if (!m_sprite || !m_sprite->getTexture())
        return;
    gfx->setBlendMode(BLEND_MODE_ALPHA);
    beginRender(gfx, true);
    const zSprite* normalMap = m_sprite->getNormalMap();
    // The lit path is taken only when the normal-map sprite has its own texture; otherwise the
    // quad gets a plain textured fill.
    if (normalMap && normalMap->getTexture())
        gfx->implFillPolyNrmMap(m_corners, nullptr, m_sprite->getCorners(), normalMap->getCorners(),
                                m_sprite->getTexture(), normalMap->getTexture(), kCornerCount);
    else
        gfx->implFillPolyTextured(m_corners, nullptr, m_sprite->getCorners(), m_sprite->getTexture(), kCornerCount);
    endRender(gfx, true);
}

void cQuadRenderable::setQuad(const zVec2f* corners) {
    // The box starts at the first corner and grows over all four, giving the tight box around the
    // quad; markChanged then flags the new corners.
    zAABB2f bounds(corners[0].x, corners[0].y, corners[0].x, corners[0].y);
    for (int32_t i = 0; i < kCornerCount; ++i) {
        m_corners[i] = corners[i];
        bounds.extend(corners[i]);
    }
    setLocalRect(bounds);
    markChanged();
}
