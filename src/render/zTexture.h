#pragma once
// An image uploaded to the GPU. Every live texture has a number unique among
// the live textures.

#include "files/zAsset.h"

#include <cstdint>
#include <vector>

class zImage;
class zRenderer;
class zSprite;

class zTexture : public zAsset {
    Z_DECLARE_CLASS(zTexture)
public:
    zTexture(zRenderer* renderer, int32_t width, int32_t height, int32_t levelCount, int32_t pixelFormat,
             int32_t borderX, int32_t borderY);
    ~zTexture() override;
    zTexture(const zTexture&) = delete;
    zTexture& operator=(const zTexture&) = delete;

    // A new image of the texture's pixels, owned by the caller; null here.
    virtual zImage* getImage(int32_t pixelFormat);

    int32_t getNumber() const { return m_number; }
    int32_t getWidth() const { return m_width; }
    int32_t getHeight() const { return m_height; }
    int32_t getLevelCount() const { return m_levelCount; }
    int32_t getBorderX() const { return m_borderX; }
    int32_t getBorderY() const { return m_borderY; }
    int32_t getPixelFormat() const { return m_pixelFormat; }
    zRenderer* getRenderer() const { return m_renderer; }

    // Sprites placed on this page; made on first use by the atlas packing.
    std::vector<zWeakRef>& getSpriteList();
    bool hasSpriteList() const { return m_sprites != nullptr; }
    // The first live sprite of the list whose texture rectangle holds the
    // pixel (edges included); null outside the texture or without a list.
    zSprite* getSpriteAt(int32_t x, int32_t y) const;

    static const std::vector<zTexture*>& getLiveTextures();

private:
    static int32_t takeNextNumber();

    int32_t m_number;
    std::vector<zWeakRef>* m_sprites = nullptr;
    int32_t m_width;
    int32_t m_height;
    int32_t m_levelCount;
    int32_t m_borderX;
    int32_t m_borderY;
    int32_t m_pixelFormat;
    zRenderer* m_renderer;
};
