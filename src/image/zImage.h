#pragma once
// A picture in main memory: one block holding every mip level of one pixel
// format. Row 0 is the bottom row of the picture.

#include "files/zAsset.h"
#include "image/zImageDataAccesor.h"
#include "core/math/zRGBA.h"
#include "core/math/zRecti.h"
#include "image/zPixelFormat.h"

#include <cstdint>
#include <vector>

struct zImageLevel {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t size = 0;
    uint8_t* data = nullptr;
};

class zImage : public zAsset {
    Z_DECLARE_CLASS(zImage)

public:
    // The ceiling on every image, decoded ones included: requests beyond it
    // give an image without data or levels (see hasData).
    static constexpr int32_t kMaxSide = 16384;
    static constexpr uint64_t kMaxDataSize = 256ull << 20;
    static constexpr int32_t kMaxLevels = 32;
    // True when an image of that size, format and level count stays within the ceiling.
    static bool fitsCeiling(uint64_t width, uint64_t height, int32_t format, uint64_t levels);

    zImage() = default;
    // Data not cleared.
    zImage(int32_t width, int32_t height, int32_t format, int32_t levels);
    // Copies format, layout, border and pixels; not the palette or the name.
    zImage(const zImage& other);
    zImage& operator=(const zImage&) = delete;
    ~zImage() override;

    bool hasData() const { return m_data != nullptr; }
    int32_t getFormat() const { return m_format; }
    uint32_t getBitsPerPixel() const { return m_bitsPerPixel; }
    uint32_t getBytesPerPixel() const { return m_bitsPerPixel / 8; }
    bool isCompressed() const { return m_bitsPerPixel % 8 != 0; }
    uint32_t getDataSize() const { return m_dataSize; }
    uint8_t* getData() { return m_data; }
    const uint8_t* getData() const { return m_data; }
    int32_t getLevelCount() const { return (int32_t)m_levels.size(); }
    const zImageLevel& getLevel(int32_t index) const { return m_levels[(size_t)index]; }
    // Size of level 0 (0 without levels).
    int32_t getWidth() const { return m_levels.empty() ? 0 : m_levels[0].width; }
    int32_t getHeight() const { return m_levels.empty() ? 0 : m_levels[0].height; }
    // Start of a row of level 0.
    uint8_t* getRow(int32_t y) { return m_levels[0].data + (size_t)y * getRowBytes(); }
    const uint8_t* getRow(int32_t y) const { return m_levels[0].data + (size_t)y * getRowBytes(); }
    size_t getRowBytes() const { return (size_t)getWidth() * getBytesPerPixel(); }
    zImageDataAccesor* getAccessor() const { return m_accessor; }

    int32_t getBorderX() const { return m_borderX; }
    int32_t getBorderY() const { return m_borderY; }
    void setBorder(int32_t x, int32_t y) {
        m_borderX = x;
        m_borderY = y;
    }
    const std::vector<uint32_t>& getPalette() const { return m_palette; }
    void setPalette(const std::vector<uint32_t>& palette) { m_palette = palette; }

    void setLevels(int32_t width, int32_t height, int32_t format, int32_t levels);
    void createAccessor();
    void clear();

    // Forward to the accessor without checks.
    zRGBA getPixel(int32_t x, int32_t y) const { return m_accessor->getPixel(x, y); }
    void setPixel(int32_t x, int32_t y, uint32_t colour) { m_accessor->setPixel(x, y, colour); }
    void setPixel(int32_t x, int32_t y, const zRGBA& colour) { m_accessor->setPixel(x, y, colour.toPacked()); }
    // Clamped into level 0; transparent black for images without an accessor.
    zRGBA getPixelClamped(int32_t x, int32_t y) const;
    zRGBA sampleBilinear(float x, float y) const;

    // Through the image codec registries (null / false without them).
    static zImage* load(const zString& path);
    bool save(const zString& path) const;

    // New images, owned by the caller (no reference taken); null when refused.
    zImage* clone() const override;
    zImage* createBordered() const;
    zImage* createConverted(int32_t format) const;
    zImage* createBlurred() const;
    zImage* createFlipped() const;
    zImage* createResizedBilinear(int32_t width, int32_t height) const;
    zImage* createResizedNearest(int32_t width, int32_t height) const;
    zImage* decompressPvrtc() const;
    zImage* createNormalMapFromHeight() const;

    // In-place forms: compute the new image, then take it over.
    void addBorder();
    void convert(int32_t format);
    void blur();
    void flipVertical();
    void resizeBilinear(int32_t width, int32_t height);
    void resizeNearest(int32_t width, int32_t height);
    void decompressPvrtcInPlace();

    void blit(const zImage& source, int32_t x, int32_t y);
    // Zeroes the bytes of the area's pixels (clipped to the image).
    void clearRect(const zRecti& area);
    void copyRect(const zRecti& sourceRect, const zImage& source, const zRecti& targetRect);
    void extendEdges(const zRecti& rect);

    // Alpha operations act on RGBA_8888 only.
    void setAlpha(uint8_t value);
    void copyAlphaFrom(const zImage& mask);
    void premultiplyAlpha();
    void bleedTransparentColours();
    // The same for the transparent pixels inside the area only; neighbours
    // are read wherever they are. Only opaque pixels are read and only
    // transparent ones written, so areas may overlap and come in any order.
    void bleedTransparentColours(const zRecti& area);

    // Takes the other's pixels, format, border and palette, then deletes it (null: nothing).
    void takeOver(zImage* other);

private:
    bool canCopyBytesFrom(const zImage& other) const;

    std::vector<zImageLevel> m_levels;
    uint32_t m_bitsPerPixel = 0;
    uint32_t m_dataSize = 0;
    int32_t m_borderX = 0;
    int32_t m_borderY = 0;
    int32_t m_format = PIXEL_FORMAT_NONE;
    uint8_t* m_data = nullptr;
    zImageDataAccesor* m_accessor = nullptr;
    std::vector<uint32_t> m_palette;
};

// Unit normal of an azimuth and elevation in degrees as a colour (alpha 0).
zRGBA normalToColour(float azimuthDegrees, float elevationDegrees);
// A 180 x 180 RGB bevel pattern of 9 x 9 cells.
zImage* createBevelNormalMap();
