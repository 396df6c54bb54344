/*
 * Owns one heap block holding every mip level back to back. The constructors size it after
 * fitsCeiling, setLevels lays the level table over it, and createAccessor builds the per-format
 * accessor that getPixel, getPixelClamped and sampleBilinear read through. A refusal or failed
 * allocation leaves the image without data, levels or accessor. takeOver moves another image's
 * block into this one and deletes the other; the in-place operations replace pixels this way.
 */
#include "image/zImage.h"

#include <algorithm>
#include <cstring>
#include <new>

Z_DEFINE_CLASS(zImage, zAsset)
Z_REGISTER_CLASS(zImage, nullptr);

zImage::zImage(int32_t width, int32_t height, int32_t format, int32_t levels)
    : m_bitsPerPixel(::getBitsPerPixel(format)), m_format(format) {
    // On refusal the format and bits per pixel are still recorded, but hasData stays false.
    if (width < 1 || height < 1 || levels < 1 ||
        !fitsCeiling((uint64_t)width, (uint64_t)height, format, (uint64_t)levels))
        return;
    const uint64_t size = computeImageDataSize(width, height, format, levels);
    m_data = new (std::nothrow) uint8_t[size];
    if (!m_data)
        return;
    m_dataSize = (uint32_t)size;
    setLevels(width, height, format, levels);
    createAccessor();
}

bool zImage::fitsCeiling(uint64_t width, uint64_t height, int32_t format, uint64_t levels) {
    // The range checks run before the int32 casts below, so oversized uint64 values cannot wrap
    // into valid-looking sides; a computed size of 0 is refused too.
    if (width < 1 || height < 1 || width > (uint64_t)kMaxSide || height > (uint64_t)kMaxSide || levels < 1 ||
        levels > (uint64_t)kMaxLevels)
        return false;
    const uint64_t size = computeImageDataSize((int32_t)width, (int32_t)height, format, (int32_t)levels);
    return size != 0 && size <= kMaxDataSize;
}

zImage::zImage(const zImage& other)
    : zAsset(),
      m_bitsPerPixel(other.m_bitsPerPixel),
      m_borderX(other.m_borderX),
      m_borderY(other.m_borderY),
      m_format(other.m_format) {
    if (!other.m_data)
        return;
    m_data = new (std::nothrow) uint8_t[other.m_dataSize];
    if (!m_data)
        return;
    m_dataSize = other.m_dataSize;
    memcpy(m_data, other.m_data, m_dataSize);
    setLevels(other.getWidth(), other.getHeight(), m_format, other.getLevelCount());
    createAccessor();
}

zImage::~zImage() {
    delete m_accessor;
    delete[] m_data;
}

void zImage::setLevels(int32_t width, int32_t height, int32_t format, int32_t levels) {
    // Example: 5 x 3 with 3 levels gives 5 x 3, 2 x 1 and 1 x 1, each halving rounded down and
    // kept at least 1. The levels sit one after another from offset 0; without data their pointers
    // are null.
    m_levels.resize((size_t)std::max(levels, 0));
    uint64_t offset = 0;
    for (zImageLevel& level : m_levels) {
        level.width = width;
        level.height = height;
        level.size = (uint32_t)computeLevelDataSize(width, height, format);
        level.data = m_data ? m_data + offset : nullptr;
        offset += level.size;
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
}

void zImage::createAccessor() {
    delete m_accessor;
    m_accessor = m_data ? zImageDataAccesor::create(this, m_format) : nullptr;
}

void zImage::clear() {
    if (m_data)
        memset(m_data, 0, m_dataSize);
}

namespace {

// Truncation toward zero, safe for any float (NaN gives 0).
int32_t truncToIndex(float v) {
    const float limit = (float)(1 << 30);
    // Catches NaN and values at or below -2^30 together, since every comparison with NaN is false.
    // For example, -3.7 becomes -3.
    if (!(v > -limit))
        return v != v ? 0 : -(1 << 30);
    return v > limit ? (1 << 30) : (int32_t)v;
}

} // namespace

zRGBA zImage::getPixelClamped(int32_t x, int32_t y) const {
    if (!m_accessor)
        return zRGBA(0, 0, 0, 0);
    x = std::clamp(x, 0, getWidth() - 1);
    y = std::clamp(y, 0, getHeight() - 1);
    return getPixel(x, y);
}

zRGBA zImage::sampleBilinear(float x, float y) const {
    if (!m_accessor)
        return zRGBA(0, 0, 0, 0);
    const int32_t width = getWidth();
    const int32_t height = getHeight();
    const int32_t ix = std::clamp(truncToIndex(x), 0, width - 1);
    const int32_t iy = std::clamp(truncToIndex(y), 0, height - 1);
    // Outside the picture the edge pixels hold: the fractions stay within 0..1.
    const float fx = std::clamp(x - (float)ix, 0.0f, 1.0f);
    const float fy = std::clamp(y - (float)iy, 0.0f, 1.0f);
    const bool hasBelow = iy < height - 1;
    const zRGBA p00 = getPixel(ix, iy);
    zRGBA p10 = p00, p01 = p00, p11 = p00;
    // At the last column or row the missing neighbours repeat the edge pixels, so reads stay
    // inside level 0.
    if (ix < width - 1) {
        p10 = getPixel(ix + 1, iy);
        if (hasBelow) {
            p01 = getPixel(ix, iy + 1);
            p11 = getPixel(ix + 1, iy + 1);
        } else {
            p01 = p00;
            p11 = p10;
        }
    } else if (hasBelow) {
        p01 = p11 = getPixel(ix, iy + 1);
    }
    return zRGBA::lerp(zRGBA::lerp(p00, p10, fx), zRGBA::lerp(p01, p11, fx), fy);
}

zImage* zImage::clone() const { return new zImage(*this); }

void zImage::takeOver(zImage* other) {
    if (!other || other == this)
        return;
    // setLevels must come after m_data is assigned, so that the level table points into the taken
    // block.
    delete m_accessor;
    m_accessor = nullptr;
    delete[] m_data;
    m_format = other->m_format;
    m_bitsPerPixel = other->m_bitsPerPixel;
    m_dataSize = other->m_dataSize;
    m_data = other->m_data;
    m_borderX = other->m_borderX;
    m_borderY = other->m_borderY;
    m_palette = other->m_palette;
    setLevels(other->getWidth(), other->getHeight(), m_format, other->getLevelCount());
    createAccessor();
    // The other gives up its block and levels before it is deleted, so its destructor frees only
    // its accessor.
    other->m_data = nullptr;
    other->m_dataSize = 0;
    other->m_levels.clear();
    delete other;
}
