/*
 * Ties a sprite to its texture, owner and normal map through reference counts, and turns its pixel
 * rectangle into texture coordinates once, in set.
 */
#include "render/zSprite.h"

#include "render/zTexture.h"

Z_DEFINE_CLASS(zSprite, zAsset);
Z_REGISTER_CLASS(zSprite, nullptr);

zSprite::~zSprite() {
    setNormalMap(nullptr);
    if (m_texture)
        m_texture->releaseRef();
    if (m_owner)
        m_owner->releaseRef();
}

// The texture must be non-null. On a 256x128 texture, x 64, y 32, width 32 and height 16 give
// uLeft 0.25, uRight 0.375, vBottom 0.25 and vTop 0.375 (from y + height), so du is 0.125 and dv
// is -0.125.
void zSprite::set(zAsset* owner, zTexture* texture, int32_t x, int32_t y, int32_t width, int32_t height) {
    if (owner)
        owner->addRef();
    texture->addRef();
    m_owner = owner;
    m_texture = texture;
    m_x = x;
    m_y = y;
    m_width = width;
    m_height = height;
    const float textureWidth = (float)texture->getWidth();
    const float textureHeight = (float)texture->getHeight();
    m_uLeft = (float)x / textureWidth;
    m_vTop = (float)(y + height) / textureHeight;
    m_uRight = (float)(x + width) / textureWidth;
    m_vBottom = (float)y / textureHeight;
    m_corners[0].set(m_uLeft, m_vTop);
    m_corners[1].set(m_uRight, m_vTop);
    m_corners[2].set(m_uRight, m_vBottom);
    m_corners[3].set(m_uLeft, m_vBottom);
    m_du = m_uRight - m_uLeft;
    m_dv = m_vBottom - m_vTop;
}

// The new map is counted before the old one is released, so setting the same map again never drops
// its count to zero in between.
void zSprite::setNormalMap(zSprite* normalMap) {
    if (normalMap)
        normalMap->addRef();
    if (m_normalMap)
        m_normalMap->releaseRef();
    m_normalMap = normalMap;
}

bool zSprite::containsUV(float u, float v) const {
    return u >= m_uLeft && u <= m_uRight && v >= m_vBottom && v <= m_vTop;
}
