#pragma once
// The result of one atlas build: weak references to its sprites and to its
// page and own textures. Each sprite counts the set as its owner, so the set
// and its pages live exactly as long as some sprite of it is held.

#include "files/zAsset.h"

#include <vector>

class zSprite;
class zTexture;

class zSpriteSet : public zAsset {
    Z_DECLARE_CLASS(zSpriteSet)
public:
    zSpriteSet() = default;
    zSpriteSet(const zSpriteSet&) = delete;
    zSpriteSet& operator=(const zSpriteSet&) = delete;

    // The first sprite whose asset name equals the name, or null.
    zSprite* findSprite(const zString& name) const;
    // Called by a named build once the pages are written; does nothing.
    virtual void onBuilt(const zString& name);

    void setSpriteSlotCount(size_t count) { m_sprites.resize(count); }
    void setSpriteSlot(size_t slot, zSprite* sprite);
    void addTexture(zTexture* texture);
    const std::vector<zWeakRefT<zSprite>>& getSprites() const { return m_sprites; }
    const std::vector<zWeakRefT<zTexture>>& getTextures() const { return m_textures; }

private:
    std::vector<zWeakRefT<zSprite>> m_sprites;
    std::vector<zWeakRefT<zTexture>> m_textures;
};
