// Image operations that go through the pixel accessors or touch alpha.
#include "image/zImage.h"

#include "image/codecs/zPvrtcDecoder.h"
#include "image/zImageRect.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A cleared single-level image with an accessor, or null.
zImage* newPixelImage(int32_t width, int32_t height, int32_t format) {
    // The image is rejected when it has no pixel storage or its format has no accessor, so callers
    // can write through setPixel without further checks.
    zImage* image = new zImage(width, height, format, 1);
    if (!image->hasData() || !image->getAccessor()) {
        delete image;
        return nullptr;
    }
    // Cleared so that pixels a caller never writes, such as the last row and column of a normal
    // map, start from a known state.
    image->clear();
    return image;
}

// Assumes 4-byte RGBA pixels and takes the start of the row from getRow.
uint8_t* rgbaPixel(zImage& image, int32_t x, int32_t y) { return image.getRow(y) + (size_t)x * 4; }

} // namespace

// Copies pixel by pixel through zRGBA, so any format with an accessor can be converted to any
// other. Targets whose setPixel does nothing, LA_88 and P_8, come back as the cleared image.
zImage* zImage::createConverted(int32_t format) const {
    if (!m_accessor)
        return nullptr;
    zImage* image = newPixelImage(getWidth(), getHeight(), format);
    if (!image)
        return nullptr;
    for (int32_t y = 0; y < getHeight(); ++y)
        for (int32_t x = 0; x < getWidth(); ++x)
            image->setPixel(x, y, getPixel(x, y));
    return image;
}

// Asking for the current format leaves the image untouched.
void zImage::convert(int32_t format) {
    if (format != m_format)
        takeOver(createConverted(format));
}

zImage* zImage::createBlurred() const {
    if (!m_accessor)
        return nullptr;
    zImage* image = newPixelImage(getWidth(), getHeight(), m_format);
    if (!image)
        return nullptr;
    for (int32_t y = 0; y < getHeight(); ++y) {
        for (int32_t x = 0; x < getWidth(); ++x) {
            // A 3x3 box filter, with edge pixels repeated through getPixelClamped. Each channel
            // sum is at most 9 * 255 = 2295 and the division truncates, so a sum of 2294 gives
            // 254.
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int32_t dy = -1; dy <= 1; ++dy) {
                for (int32_t dx = -1; dx <= 1; ++dx) {
                    const zRGBA p = getPixelClamped(x + dx, y + dy);
                    sum[0] += p.r;
                    sum[1] += p.g;
                    sum[2] += p.b;
                    sum[3] += p.a;
                }
            }
            image->setPixel(x, y, zRGBA((uint8_t)(sum[0] / 9), (uint8_t)(sum[1] / 9), (uint8_t)(sum[2] / 9),
                                        (uint8_t)(sum[3] / 9)));
        }
    }
    return image;
}

void zImage::blur() { takeOver(createBlurred()); }

zImage* zImage::createResizedBilinear(int32_t width, int32_t height) const {
    if (!m_accessor)
        return nullptr;
    zImage* image = newPixelImage(width, height, m_format);
    if (!image)
        return nullptr;
    // A single output column or row samples the first source one.
    const float scaleX = width > 1 ? (float)getWidth() / (float)(width - 1) : 0.0f;
    const float scaleY = height > 1 ? (float)getHeight() / (float)(height - 1) : 0.0f;
    for (int32_t j = 0; j < height; ++j)
        for (int32_t i = 0; i < width; ++i)
            image->setPixel(i, j, sampleBilinear((float)i * scaleX, (float)j * scaleY));
    // The resized copy keeps the source's asset name; the other create functions in this file do
    // not set it.
    image->setAssetName(getAssetName());
    return image;
}

void zImage::resizeBilinear(int32_t width, int32_t height) { takeOver(createResizedBilinear(width, height)); }

zImage* zImage::createNormalMapFromHeight() const {
    if (!m_accessor)
        return nullptr;
    zImage* image = newPixelImage(getWidth(), getHeight(), RGBA_8888);
    // A single-row source has no vertical difference, so the cleared image is returned. The last
    // row and column are never written either.
    if (!image || getHeight() == 1)
        return image;
    for (int32_t y = 0; y < getHeight() - 1; ++y) {
        for (int32_t x = 0; x < getWidth() - 1; ++x) {
            // Red is the height. Forward differences to the right and below give the slope, and
            // the normal (-dx, -dy, 1) is normalised, then mapped from -1..1 to 0..255. A flat
            // area gives (127, 127, 255) with alpha 0.
            const float h0 = getPixel(x, y).r;
            const float dx = (getPixel(x + 1, y).r - h0) / 255.0f;
            const float dy = (getPixel(x, y + 1).r - h0) / 255.0f;
            const float length = std::sqrt(dx * dx + dy * dy + 1.0f);
            const float n[3] = {-dx / length, -dy / length, 1.0f / length};
            uint8_t c[3];
            for (int i = 0; i < 3; ++i)
                c[i] = (uint8_t)std::clamp((n[i] + 1.0f) * 127.5f, 0.0f, 255.0f);
            image->setPixel(x, y, zRGBA(c[0], c[1], c[2], 0));
        }
    }
    return image;
}

zImage* zImage::decompressPvrtc() const {
    if (!isCompressed() || !m_data)
        return nullptr;
    // The copy has the same size and level count but is RGBA_8888. Each source level is decoded
    // into the matching level, whose width, height and buffer come from the new image.
    zImage* image = new zImage(getWidth(), getHeight(), RGBA_8888, getLevelCount());
    if (!image->hasData()) {
        delete image;
        return nullptr;
    }
    const bool twoBit = isTwoBitPvrtc(m_format);
    for (int32_t i = 0; i < getLevelCount(); ++i) {
        const zImageLevel& from = m_levels[(size_t)i];
        const zImageLevel& to = image->getLevel(i);
        // If any level fails to decode, the whole result is discarded.
        if (!::decompressPvrtc(from.data, from.size, twoBit, to.width, to.height, to.data)) {
            delete image;
            return nullptr;
        }
    }
    image->setBorder(m_borderX, m_borderY);
    return image;
}

void zImage::decompressPvrtcInPlace() { takeOver(decompressPvrtc()); }

void zImage::setAlpha(uint8_t value) {
    // Only RGBA_8888 images with data are changed; images in other formats are left as they are.
    if (m_format != RGBA_8888 || !m_data)
        return;
    for (int32_t y = 0; y < getHeight(); ++y)
        for (int32_t x = 0; x < getWidth(); ++x)
            rgbaPixel(*this, x, y)[3] = value;
}

void zImage::copyAlphaFrom(const zImage& mask) {
    // The mask must be uncompressed, the same size, and in a format with a byte size per pixel.
    // The first byte of each mask pixel becomes the alpha, for example the grey of an L_8 mask or
    // the red of an RGBA_8888 one.
    if (m_format != RGBA_8888 || !m_data || !mask.m_data || mask.isCompressed() || mask.getBytesPerPixel() == 0)
        return;
    if (mask.getWidth() != getWidth() || mask.getHeight() != getHeight())
        return;
    const size_t step = mask.getBytesPerPixel();
    for (int32_t y = 0; y < getHeight(); ++y)
        for (int32_t x = 0; x < getWidth(); ++x)
            rgbaPixel(*this, x, y)[3] = mask.getRow(y)[(size_t)x * step];
}

void zImage::premultiplyAlpha() {
    if (m_format != RGBA_8888 || !m_data)
        return;
    for (int32_t y = 0; y < getHeight(); ++y) {
        for (int32_t x = 0; x < getWidth(); ++x) {
            uint8_t* p = rgbaPixel(*this, x, y);
            // Each colour channel is scaled by alpha / 255 with truncation; for example 200 at
            // alpha 128 gives 25600 / 255 = 100.
            for (int i = 0; i < 3; ++i)
                p[i] = (uint8_t)((uint32_t)p[i] * p[3] / 255);
        }
    }
}

void zImage::bleedTransparentColours() {
    bleedTransparentColours(zRecti(0, 0, getWidth(), getHeight()));
}

void zImage::bleedTransparentColours(const zRecti& area) {
    if (m_format != RGBA_8888 || !m_data)
        return;
    static const int32_t kNeighbours[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                              {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    const int32_t width = getWidth();
    const int32_t height = getHeight();
    const zRecti clipped = intersectRecti(area, zRecti(0, 0, width, height));
    if (isEmptyRecti(clipped))
        return;
    // Addressed from the first row: this loop visits every pixel of the area
    // and its neighbours.
    uint8_t* const first = getRow(0);
    const size_t rowBytes = getRowBytes();
    auto pixel = [first, rowBytes](int32_t x, int32_t y) { return first + (size_t)y * rowBytes + (size_t)x * 4; };
    for (int32_t y = clipped.y; y < clipped.y + clipped.height; ++y) {
        for (int32_t x = clipped.x; x < clipped.x + clipped.width; ++x) {
            uint8_t* p = pixel(x, y);
            // Only fully transparent pixels change, and only their colour. Each one takes the mean
            // colour of its up to eight neighbours with non-zero alpha, which may lie outside the
            // area but must lie inside the image.
            if (p[3] != 0)
                continue;
            uint32_t sum[3] = {0, 0, 0};
            uint32_t count = 0;
            for (const auto& offset : kNeighbours) {
                const int32_t nx = x + offset[0], ny = y + offset[1];
                if (nx < 0 || ny < 0 || nx >= width || ny >= height)
                    continue;
                const uint8_t* q = pixel(nx, ny);
                // Pixels filled earlier in this pass still have alpha 0, so they are skipped here,
                // and colour spreads by at most one pixel per call.
                if (q[3] == 0)
                    continue;
                for (int i = 0; i < 3; ++i)
                    sum[i] += q[i];
                ++count;
            }
            // A transparent pixel with no visible neighbour keeps its colour.
            if (count > 0)
                for (int i = 0; i < 3; ++i)
                    p[i] = (uint8_t)(sum[i] / count);
        }
    }
}
