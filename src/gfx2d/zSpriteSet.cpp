/*
 * Keeps the result of one atlas build as weak references: the builder fills the sprite slots one
 * by one, and sprites can then be looked up by asset name.
 */
#include "gfx2d/zSpriteSet.h"

#include "render/zSprite.h"
#include "render/zTexture.h"

Z_DEFINE_CLASS(zSpriteSet, zAsset);
Z_REGISTER_CLASS(zSpriteSet, nullptr);

zSprite* zSpriteSet::findSprite(const zString& name) const {
    for (const zWeakRefT<zSprite>& sprite : m_sprites)
        if (sprite && sprite->getAssetName() == name)
            return sprite.get();
    return nullptr;
}

void zSpriteSet::onBuilt(const zString&) {}

void zSpriteSet::setSpriteSlot(size_t slot, zSprite* sprite) {
    // Slots past the count set by setSpriteSlotCount are ignored.
    if (slot < m_sprites.size())
        m_sprites[slot] = sprite;
}

void zSpriteSet::addTexture(zTexture* texture) {
    m_textures.emplace_back(texture);
}
