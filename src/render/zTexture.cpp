/*
 * Keeps a list of live textures that each constructor joins and each destructor leaves, and gives
 * each new texture a number not used by any of them. A texture may also carry weak references to
 * the sprites placed on it, searched by pixel.
 */
#include "render/zTexture.h"

#include "render/zSprite.h"

#include <algorithm>

Z_DEFINE_ABSTRACT_CLASS(zTexture, zAsset);
Z_REGISTER_CLASS(zTexture, nullptr);

// The list is built on first use, so it does not depend on the order of static initialisation
// across files.
static std::vector<zTexture*>& liveTextures() {
    static std::vector<zTexture*> s_live;
    return s_live;
}

static int32_t s_lastNumber = -1;

const std::vector<zTexture*>& zTexture::getLiveTextures() {
    return liveTextures();
}

int32_t zTexture::takeNextNumber() {
    const std::vector<zTexture*>& live = liveTextures();
    // Starts after the last number given out, restarting at 0 once past the live count, then steps
    // over taken numbers. For example, with live numbers 0 and 2 and last 4, the candidate 5
    // exceeds 2, so 0 is tried, found taken, and 1 is returned.
    int32_t candidate = (s_lastNumber + 1) & 0xFFFF;
    if (candidate > (int32_t)live.size())
        candidate = 0;
    bool taken = true;
    while (taken) {
        taken = false;
        for (const zTexture* texture : live)
            if (texture->m_number == candidate) {
                candidate = (candidate + 1) & 0xFFFF;
                taken = true;
                break;
            }
    }
    s_lastNumber = candidate;
    return candidate;
}

zTexture::zTexture(zRenderer* renderer, int32_t width, int32_t height, int32_t levelCount, int32_t pixelFormat,
                   int32_t borderX, int32_t borderY)
    : m_number(takeNextNumber()),
      m_width(width),
      m_height(height),
      m_levelCount(levelCount),
      m_borderX(borderX),
      m_borderY(borderY),
      m_pixelFormat(pixelFormat),
      m_renderer(renderer) {
    // The texture joins the list after its number is taken, so the search never sees the texture
    // itself.
    liveTextures().push_back(this);
}

zTexture::~zTexture() {
    delete m_sprites;
    std::vector<zTexture*>& live = liveTextures();
    // Leaving the list frees the number for reuse.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

zImage* zTexture::getImage(int32_t) {
    return nullptr;
}

std::vector<zWeakRef>& zTexture::getSpriteList() {
    if (!m_sprites)
        m_sprites = new std::vector<zWeakRef>();
    return *m_sprites;
}

zSprite* zTexture::getSpriteAt(int32_t x, int32_t y) const {
    if (!m_sprites || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return nullptr;
    const float u = (float)x / (float)m_width;
    // v is flipped: pixel (64, 32) on a 256x128 texture gives u 0.25 and v 0.75. Expired weak
    // references are skipped.
    const float v = 1.0f - (float)y / (float)m_height;
    for (const zWeakRef& entry : *m_sprites) {
        zSprite* sprite = static_cast<zSprite*>(entry.get());
        if (sprite && sprite->containsUV(u, v))
            return sprite;
    }
    return nullptr;
}
