/*
 * Sets the local rectangle from the sprite's size. It draws the sprite centred, with the blend
 * mode and the renderable's transform and colour, picking the normal-mapped draw when the sprite
 * has a normal map.
 */
#include "world2D/zRenderableSprite.h"

#include "gfx2d/zGfx2D.h"
#include "render/zSprite.h"

Z_DEFINE_CLASS(zRenderableSprite, zRenderable2)
Z_REGISTER_CLASS(zRenderableSprite, nullptr);

zRenderableSprite::zRenderableSprite(zSprite* sprite) {
    setSprite(sprite);
}

void zRenderableSprite::setSprite(zSprite* sprite) {
    m_sprite = sprite;
    if (!sprite)
        return;
    const float halfWidth = (float)sprite->getWidth() * 0.5f;
    const float halfHeight = (float)sprite->getHeight() * 0.5f;
    setLocalRect(zAABB2f(-halfWidth, -halfHeight, halfWidth, halfHeight));
}

void zRenderableSprite::render(zGfx2D* gfx) {
    if (!m_sprite)
        return;
    // This is set outside beginRender, so endRender leaves the blend mode changed.
    gfx->setBlendMode(m_blendMode);
    beginRender(gfx, true);
    if (m_sprite->getNormalMap())
        gfx->implDrawSpriteNrmMap(m_sprite, ALIGN_CENTRE);
    else
        gfx->implDrawSprite(m_sprite, ALIGN_CENTRE);
    endRender(gfx, true);
}
