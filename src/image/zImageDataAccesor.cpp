/*
 * Reads and writes single pixels in level 0 of an image, with one subclass per pixel format,
 * chosen by create. Each subclass finds its bytes with pixelAddress, which treats level 0 as
 * tightly packed rows of width pixels. Reads then turn those bytes into a zRGBA; writes take a
 * packed colour with red in the lowest byte. A format outside the switch yields null, so each
 * caller must check the result before use.
 */
#include "image/zImageDataAccesor.h"

#include "image/zImage.h"
#include "image/zPixelFormat.h"

zImageDataAccesor* zImageDataAccesor::create(zImage* image, int32_t format) {
    switch (format) {
    case RGBA_8888:
        return new zImageDataAccesor_RGBA_8888(image);
    case RGB_888:
        return new zImageDataAccesor_RGB_888(image);
    case L_8:
        return new zImageDataAccesor_GreyScale_8(image);
    case LA_88:
        return new zImageDataAccesor_LumAlpha8(image);
    case P_8:
        return new zImageDataAccesor_Palette_8(image);
    default:
        return nullptr;
    }
}

uint8_t* zImageDataAccesor::pixelAddress(int32_t x, int32_t y, int32_t bytesPerPixel) const {
    const zImageLevel& level = m_image->getLevel(0);
    // The byte offset is (y * width + x) * bytesPerPixel, computed in size_t; for example x 3, y
    // 2, width 10 and 4 bytes give 92. No row padding is allowed for.
    return level.data + ((size_t)y * (size_t)level.width + (size_t)x) * (size_t)bytesPerPixel;
}

zRGBA zImageDataAccesor_RGBA_8888::getPixel(int32_t x, int32_t y) const {
    const uint8_t* p = pixelAddress(x, y, 4);
    return zRGBA(p[0], p[1], p[2], p[3]);
}

void zImageDataAccesor_RGBA_8888::setPixel(int32_t x, int32_t y, uint32_t colour) {
    uint8_t* p = pixelAddress(x, y, 4);
    // A packed 0x80FF0000 stores the bytes 00 00 FF 80, which is blue 255 with alpha 128.
    p[0] = (uint8_t)colour;
    p[1] = (uint8_t)(colour >> 8);
    p[2] = (uint8_t)(colour >> 16);
    p[3] = (uint8_t)(colour >> 24);
}

zRGBA zImageDataAccesor_RGB_888::getPixel(int32_t x, int32_t y) const {
    const uint8_t* p = pixelAddress(x, y, 3);
    // No alpha is stored, so every read comes back opaque.
    return zRGBA(p[0], p[1], p[2], 255);
}

void zImageDataAccesor_RGB_888::setPixel(int32_t x, int32_t y, uint32_t colour) {
    uint8_t* p = pixelAddress(x, y, 3);
    p[0] = (uint8_t)colour;
    p[1] = (uint8_t)(colour >> 8);
    p[2] = (uint8_t)(colour >> 16);
}

zRGBA zImageDataAccesor_GreyScale_8::getPixel(int32_t x, int32_t y) const {
    const uint8_t v = *pixelAddress(x, y, 1);
    return zRGBA(v, v, v, 255);
}

void zImageDataAccesor_GreyScale_8::setPixel(int32_t x, int32_t y, uint32_t colour) {
    *pixelAddress(x, y, 1) = (uint8_t)colour;
}

zRGBA zImageDataAccesor_LumAlpha8::getPixel(int32_t x, int32_t y) const {
    const uint8_t* p = pixelAddress(x, y, 2);
    return zRGBA(p[0], p[0], p[0], p[1]);
}

zRGBA zImageDataAccesor_Palette_8::getPixel(int32_t x, int32_t y) const {
    const uint8_t index = *pixelAddress(x, y, 1);
    const std::vector<uint32_t>& palette = m_image->getPalette();
    if (index >= palette.size())
        return zRGBA(0, 0, 0, 0);
    return zRGBA::fromPacked(palette[index]);
}
