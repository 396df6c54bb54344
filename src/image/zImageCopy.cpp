// Byte-copying image operations: blit, rectangle copy, edges, border, flip, nearest resize.
#include "image/zImage.h"

#include "image/zImageRect.h"

#include <cstring>

namespace {

// A new single-level image, or null when it could not be allocated.
zImage* newImage(int32_t width, int32_t height, int32_t format) {
    // The constructor signals a zero or negative side, or a size beyond the ceiling, by leaving no
    // data; this turns that into null.
    zImage* image = new zImage(width, height, format, 1);
    if (!image->hasData()) {
        delete image;
        return nullptr;
    }
    return image;
}

zRecti bounds(const zImage& image) { return zRecti(0, 0, image.getWidth(), image.getHeight()); }

// Rows of two images never share bytes; rows of one image may. memcpy is
// also far cheaper than memmove under AddressSanitizer, whose memmove copies
// byte by byte.
void copyRowBytes(uint8_t* to, const uint8_t* from, size_t bytes, bool sameImage) {
    if (sameImage)
        memmove(to, from, bytes);
    else
        memcpy(to, from, bytes);
}

} // namespace

// Byte copies need the same format, whole bytes per pixel and data on both sides. Every operation
// here works on level 0 rows only.
bool zImage::canCopyBytesFrom(const zImage& other) const {
    return m_format == other.m_format && m_bitsPerPixel % 8 == 0 && m_data && other.m_data;
}

void zImage::blit(const zImage& source, int32_t x, int32_t y) {
    if (!canCopyBytesFrom(source))
        return;
    // Example: a 4 x 4 source placed at (-1, 2) in a 3 x 3 image clips to columns 0..2 of row 2,
    // read from source row 0 starting at column 1.
    const zRecti target = intersectRecti(zRecti(x, y, source.getWidth(), source.getHeight()), bounds(*this));
    if (isEmptyRecti(target))
        return;
    const size_t bpp = getBytesPerPixel();
    for (int32_t row = 0; row < target.height; ++row) {
        const uint8_t* from = source.getRow(target.y - y + row) + (size_t)(target.x - x) * bpp;
        uint8_t* to = getRow(target.y + row) + (size_t)target.x * bpp;
        // Blitting an image into itself takes the overlap-safe path.
        copyRowBytes(to, from, (size_t)target.width * bpp, &source == this);
    }
}

void zImage::clearRect(const zRecti& area) {
    if (!m_data || m_bitsPerPixel % 8 != 0)
        return;
    const zRecti target = intersectRecti(area, bounds(*this));
    if (isEmptyRecti(target))
        return;
    const size_t bpp = getBytesPerPixel();
    for (int32_t row = 0; row < target.height; ++row)
        memset(getRow(target.y + row) + (size_t)target.x * bpp, 0, (size_t)target.width * bpp);
}

void zImage::copyRect(const zRecti& sourceRect, const zImage& source, const zRecti& targetRect) {
    if (!canCopyBytesFrom(source))
        return;
    // Sizes must match before clipping. After it, the copy covers the smaller clipped width and
    // height, starting at each rectangle's clipped corner.
    if (sourceRect.width != targetRect.width || sourceRect.height != targetRect.height)
        return;
    const zRecti from = intersectRecti(sourceRect, bounds(source));
    const zRecti to = intersectRecti(targetRect, bounds(*this));
    if (isEmptyRecti(from) || isEmptyRecti(to))
        return;
    const int32_t rows = std::min(from.height, to.height);
    const size_t bytes = (size_t)std::min(from.width, to.width) * getBytesPerPixel();
    const size_t bpp = getBytesPerPixel();
    for (int32_t row = 0; row < rows; ++row)
        copyRowBytes(getRow(to.y + row) + (size_t)to.x * bpp, source.getRow(from.y + row) + (size_t)from.x * bpp, bytes,
                     &source == this);
}

void zImage::extendEdges(const zRecti& rect) {
    const int32_t x = rect.x, y = rect.y, w = rect.width, h = rect.height;
    // The two columns are copied first, so the following row copies, w + 2 wide, also fill the
    // four corner pixels.
    copyRect(zRecti(x, y, 1, h), *this, zRecti(x - 1, y, 1, h));
    copyRect(zRecti(x + w - 1, y, 1, h), *this, zRecti(x + w, y, 1, h));
    copyRect(zRecti(x - 1, y, w + 2, 1), *this, zRecti(x - 1, y - 1, w + 2, 1));
    copyRect(zRecti(x - 1, y + h - 1, w + 2, 1), *this, zRecti(x - 1, y + h, w + 2, 1));
}

zImage* zImage::createBordered() const {
    // Compressed pixels cannot be copied one by one.
    if (isCompressed() || !m_data)
        return nullptr;
    // Example: a 4 x 4 image becomes 6 x 6, with the picture at (1, 1) and a one-pixel ring
    // repeating its edges.
    zImage* image = newImage(getWidth() + 2, getHeight() + 2, m_format);
    if (!image)
        return nullptr;
    image->blit(*this, 1, 1);
    image->extendEdges(zRecti(1, 1, getWidth(), getHeight()));
    image->setAssetName(getAssetName());
    image->setBorder(1, 1);
    return image;
}

zImage* zImage::createFlipped() const {
    if (isCompressed() || !m_data)
        return nullptr;
    zImage* image = newImage(getWidth(), getHeight(), m_format);
    if (!image)
        return nullptr;
    const int32_t height = getHeight();
    for (int32_t row = 0; row < height; ++row)
        memcpy(image->getRow(height - 1 - row), getRow(row), getRowBytes());
    return image;
}

zImage* zImage::createResizedNearest(int32_t width, int32_t height) const {
    if (isCompressed() || !m_data)
        return nullptr;
    // A same-size request returns clone, which keeps every level.
    if (width == getWidth() && height == getHeight())
        return clone();
    // Allocation runs before the step division, so a zero width or height returns null here and
    // never divides by zero.
    zImage* image = newImage(width, height, m_format);
    if (!image)
        return nullptr;
    // Steps are source pixels per target pixel in 16.16 fixed point. For example, 5 to 2 gives
    // 163840 (2.5), so target columns 0 and 1 read source columns 0 and 2.
    const uint64_t stepX = ((uint64_t)getWidth() << 16) / (uint64_t)width;
    const uint64_t stepY = ((uint64_t)getHeight() << 16) / (uint64_t)height;
    const size_t bpp = getBytesPerPixel();
    for (int32_t j = 0; j < height; ++j) {
        const uint8_t* sourceRow = getRow((int32_t)(((uint64_t)j * stepY) >> 16));
        uint8_t* targetRow = image->getRow(j);
        for (int32_t i = 0; i < width; ++i) {
            const size_t sourceX = (size_t)(((uint64_t)i * stepX) >> 16);
            memcpy(targetRow + (size_t)i * bpp, sourceRow + sourceX * bpp, bpp);
        }
    }
    image->setAssetName(getAssetName());
    return image;
}

// A refused or failed create passes null, which takeOver ignores, so the image stays as it was.
void zImage::addBorder() { takeOver(createBordered()); }

void zImage::flipVertical() { takeOver(createFlipped()); }

void zImage::resizeNearest(int32_t width, int32_t height) { takeOver(createResizedNearest(width, height)); }
