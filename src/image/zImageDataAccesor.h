#pragma once
// Per-format pixel readers and writers of an image's level 0 (no bounds checks).

#include "core/math/zRGBA.h"

#include <cstdint>

class zImage;

class zImageDataAccesor {
public:
    explicit zImageDataAccesor(zImage* image) : m_image(image) {}
    virtual ~zImageDataAccesor() = default;
    zImageDataAccesor(const zImageDataAccesor&) = delete;
    zImageDataAccesor& operator=(const zImageDataAccesor&) = delete;

    virtual zRGBA getPixel(int32_t x, int32_t y) const = 0;
    // Colour packed with red in the lowest byte.
    virtual void setPixel(int32_t x, int32_t y, uint32_t colour) = 0;

    // The accessor for a format, or null when it has none.
    static zImageDataAccesor* create(zImage* image, int32_t format);

protected:
    uint8_t* pixelAddress(int32_t x, int32_t y, int32_t bytesPerPixel) const;

    zImage* m_image;
};

class zImageDataAccesor_RGBA_8888 : public zImageDataAccesor {
public:
    using zImageDataAccesor::zImageDataAccesor;
    zRGBA getPixel(int32_t x, int32_t y) const override;
    void setPixel(int32_t x, int32_t y, uint32_t colour) override;
};

class zImageDataAccesor_RGB_888 : public zImageDataAccesor {
public:
    using zImageDataAccesor::zImageDataAccesor;
    zRGBA getPixel(int32_t x, int32_t y) const override;
    void setPixel(int32_t x, int32_t y, uint32_t colour) override;
};

class zImageDataAccesor_GreyScale_8 : public zImageDataAccesor {
public:
    using zImageDataAccesor::zImageDataAccesor;
    zRGBA getPixel(int32_t x, int32_t y) const override;
    void setPixel(int32_t x, int32_t y, uint32_t colour) override;
};

// Read only: setPixel does nothing.
class zImageDataAccesor_LumAlpha8 : public zImageDataAccesor {
public:
    using zImageDataAccesor::zImageDataAccesor;
    zRGBA getPixel(int32_t x, int32_t y) const override;
    void setPixel(int32_t, int32_t, uint32_t) override {}
};

// Read only: setPixel does nothing. Indices past the palette read as transparent black.
class zImageDataAccesor_Palette_8 : public zImageDataAccesor {
public:
    using zImageDataAccesor::zImageDataAccesor;
    zRGBA getPixel(int32_t x, int32_t y) const override;
    void setPixel(int32_t, int32_t, uint32_t) override {}
};
