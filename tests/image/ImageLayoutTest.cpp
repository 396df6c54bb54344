/*
 * Checks how zImage sizes and lays out its pixel data for each format. The tests cover bits per
 * pixel, the mip chain stored as one contiguous block level after level, the minimum sizes of
 * compressed levels, and the size ceiling that makes absurd dimensions produce an empty image.
 * They also cover the per-format pixel accessors, copying, taking over another image's data,
 * clamped reads and the registered class record. An image without data has no levels, no accessor
 * and no derived images.
 */
#include "image/zImage.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ImagePtr = std::unique_ptr<zImage>;

TEST(ImageLayout, BitsPerPixelOfEveryFormat) {
    // One entry per format index 0 to 13. Indices 6 to 9 are the compressed formats, at 2 or 4
    // bits per pixel.
    const uint32_t expected[14] = {0, 32, 32, 24, 16, 16, 2, 2, 4, 4, 8, 16, 8, 0};
    for (int32_t format = 0; format < 14; ++format)
        EXPECT_EQ(getBitsPerPixel(format), expected[format]) << "format " << format;
    // A negative format reads as 0 bits, the same as an unknown one.
    EXPECT_EQ(getBitsPerPixel(-1), 0u);
    for (int32_t format = 6; format <= 9; ++format)
        EXPECT_TRUE(isCompressedFormat(format));
    EXPECT_FALSE(isCompressedFormat(RGBA_8888));
}

TEST(ImageLayout, RgbaMipChainDownToOnePixel) {
    // Seven levels of 4-byte pixels, each level half the one before, rounded down, with 1 as the
    // minimum.
    zImage image(100, 60, RGBA_8888, 7);
    ASSERT_TRUE(image.hasData());
    // Odd sizes round down: 25 x 15 becomes 12 x 7, and 3 x 1 becomes 1 x 1.
    const int32_t sizes[7][2] = {{100, 60}, {50, 30}, {25, 15}, {12, 7}, {6, 3}, {3, 1}, {1, 1}};
    ASSERT_EQ(image.getLevelCount(), 7);
    const uint8_t* expectedStart = image.getData();
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(image.getLevel(i).width, sizes[i][0]);
        EXPECT_EQ(image.getLevel(i).height, sizes[i][1]);
        EXPECT_EQ(image.getLevel(i).size, (uint32_t)(sizes[i][0] * sizes[i][1] * 4));
        // Each level starts right where the previous one ends.
        EXPECT_EQ(image.getLevel(i).data, expectedStart);
        expectedStart += image.getLevel(i).size;
    }
    // 24000 + 6000 + 1500 + 336 + 72 + 12 + 4 = 31924 bytes.
    EXPECT_EQ(image.getDataSize(), 31924u);
    EXPECT_EQ(computeImageDataSize(100, 60, RGBA_8888, 7), 31924u);
    EXPECT_NE(image.getAccessor(), nullptr);
}

TEST(ImageLayout, PvrtcLevelsKeepTheirMinimumArea) {
    // At 4 bits per pixel, 32 x 32 is 512 bytes and 16 x 16 is 128. From 8 x 8 down every level is
    // billed as 8 x 8, which is 32 bytes.
    zImage image(32, 32, PVRTC_4BPP_RGBA, 6);
    const int32_t widths[6] = {32, 16, 8, 4, 2, 1};
    const uint32_t bytes[6] = {512, 128, 32, 32, 32, 32};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(image.getLevel(i).width, widths[i]);
        EXPECT_EQ(image.getLevel(i).size, bytes[i]);
    }
    // Compressed data has no per-pixel accessor.
    EXPECT_EQ(image.getAccessor(), nullptr);
    // 2 bpp: 16 x 8 minimum, so an 8 x 8 level takes 32 bytes.
    EXPECT_EQ(computeLevelDataSize(8, 8, PVRTC_2BPP_RGBA), 32u);
}

TEST(ImageLayout, AbsurdSizesGiveAnImageWithoutData) {
    // Each row is width, height, format and levels: zero or negative sides, 0 or 33 levels, sides
    // past 16384, and 8193 x 8192 x 4 bytes past 256 MiB.
    const int32_t cases[][4] = {
        {0, 10, RGBA_8888, 1}, {10, -1, RGBA_8888, 1}, {10, 10, RGBA_8888, 0},
        {10, 10, RGBA_8888, 33}, {0x7FFFFFFF, 0x7FFFFFFF, RGBA_8888, 1}, {70000, 70000, RGBA_8888, 1},
        {16385, 1, L_8, 1},      {8193, 8192, RGBA_8888, 1},
    };
    for (const auto& c : cases) {
        zImage image(c[0], c[1], c[2], c[3]);
        EXPECT_FALSE(image.hasData());
        EXPECT_EQ(image.getLevelCount(), 0);
        EXPECT_EQ(image.getAccessor(), nullptr);
        EXPECT_EQ(image.createFlipped(), nullptr);
        EXPECT_EQ(image.createBordered(), nullptr);
    }
}

// The ceiling allows 16384 pixels a side, 32 levels, and 256 MiB in total.
TEST(ImageLayout, CeilingIsSixteenThousandPixelsASideAnd256MiB) {
    // Sides and levels are 64-bit, so the size check works on values that do not fit the
    // constructor's 32-bit ints.
    const struct {
        uint64_t width, height;
        int32_t format;
        uint64_t levels;
        bool fits;
    } cases[] = {
        {16384, 1, RGBA_8888, 1, true},   {16385, 1, L_8, 1, false},         {8192, 8192, RGBA_8888, 1, true},
        {8192, 8192, RGBA_8888, 2, false}, {16384, 16384, L_8, 1, true},      {16384, 16384, LA_88, 1, false},
        {16384, 16384, PVRTC_4BPP_RGBA, 15, true}, {4, 4, RGBA_8888, 32, true}, {4, 4, RGBA_8888, 33, false},
        {0, 4, RGBA_8888, 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zImage::fitsCeiling(c.width, c.height, c.format, c.levels), c.fits)
            << c.width << "x" << c.height << " format " << c.format << " levels " << c.levels;
}

TEST(ImageLayout, AccessorsReadAndWriteTheirFormat) {
    zImage rgba(2, 2, RGBA_8888, 1);
    rgba.setPixel(1, 1, zRGBA(1, 2, 3, 4));
    EXPECT_EQ(rgba.getPixel(1, 1), zRGBA(1, 2, 3, 4));
    // Pixel (1, 1) of a 2-wide image starts at byte (1 * 2 + 1) * 4 = 12, with red first and alpha
    // at byte 15.
    EXPECT_EQ(rgba.getData()[12], 1);
    EXPECT_EQ(rgba.getData()[15], 4);

    zImage rgb(2, 1, RGB_888, 1);
    rgb.setPixel(1, 0, zRGBA(10, 20, 30, 40));
    // Three bytes are stored, so alpha is dropped and reads back as 255; pixel 1 starts at byte 3.
    EXPECT_EQ(rgb.getPixel(1, 0), zRGBA(10, 20, 30, 255));
    EXPECT_EQ(rgb.getData()[3], 10);

    zImage grey(2, 1, L_8, 1);
    grey.setPixel(0, 0, zRGBA(77, 1, 2, 3));
    // Only red is stored, and it reads back as grey with full alpha.
    EXPECT_EQ(grey.getPixel(0, 0), zRGBA(77, 77, 77, 255));

    zImage la(1, 1, LA_88, 1);
    la.getData()[0] = 9;
    la.getData()[1] = 8;
    la.setPixel(0, 0, zRGBA(1, 1, 1, 1));
    EXPECT_EQ(la.getPixel(0, 0), zRGBA(9, 9, 9, 8));

    zImage palette(2, 1, P_8, 1);
    palette.setPalette({zRGBA(5, 6, 7, 8).toPacked()});
    palette.getData()[0] = 0;
    palette.getData()[1] = 200;
    palette.setPixel(0, 0, zRGBA(1, 1, 1, 1));
    EXPECT_EQ(palette.getPixel(0, 0), zRGBA(5, 6, 7, 8));
    EXPECT_EQ(palette.getData()[0], 0);
    // An index past the palette reads as transparent black.
    EXPECT_EQ(palette.getPixel(1, 0), zRGBA(0, 0, 0, 0));

    // Packed 16-bit, raw and compressed formats have no accessor.
    for (int32_t format : {RAW_32, RGB_565, RGBA_5551, PVRTC_2BPP_RGB})
        EXPECT_EQ(zImage(8, 8, format, 1).getAccessor(), nullptr) << format;
}

TEST(ImageLayout, CopyKeepsPixelsBorderAndLayoutButNotNameOrPalette) {
    // Two levels of palette indices, cleared so only byte 4 differs.
    zImage image(3, 2, P_8, 2);
    image.clear();
    image.getData()[4] = 42;
    image.setBorder(2, 3);
    image.setAssetName(u"picture");
    image.setPalette({1, 2, 3});
    ImagePtr copy(image.clone());
    EXPECT_EQ(copy->getFormat(), P_8);
    EXPECT_EQ(copy->getLevelCount(), 2);
    EXPECT_EQ(copy->getDataSize(), image.getDataSize());
    EXPECT_NE(copy->getData(), image.getData());
    EXPECT_EQ(copy->getData()[4], 42);
    EXPECT_EQ(copy->getBorderX(), 2);
    EXPECT_EQ(copy->getBorderY(), 3);
    EXPECT_TRUE(copy->getAssetName().empty());
    EXPECT_TRUE(copy->getPalette().empty());
    // The copy's second level sits right after its first, in its own buffer.
    EXPECT_EQ(copy->getLevel(1).data, copy->getData() + copy->getLevel(0).size);
}

TEST(ImageLayout, TakeOverMovesDataAndKeepsTheName) {
    zImage image(4, 4, RGBA_8888, 1);
    image.setAssetName(u"keep");
    // A different size, format, level count, border and palette, so every one of them can be seen
    // moving across.
    zImage* other = new zImage(2, 3, RGB_888, 2);
    other->setBorder(1, 1);
    other->setPalette({7});
    uint8_t* data = other->getData();
    image.takeOver(other);
    // The buffer pointer itself moves across; nothing is copied.
    EXPECT_EQ(image.getData(), data);
    EXPECT_EQ(image.getFormat(), RGB_888);
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 3);
    EXPECT_EQ(image.getLevelCount(), 2);
    EXPECT_EQ(image.getBorderX(), 1);
    EXPECT_EQ(image.getPalette().size(), 1u);
    EXPECT_EQ(image.getAssetName(), zString(u"keep"));
    // The accessor follows the new format: a 3-byte pixel at (1, 2) in a 2 x 3 image.
    image.setPixel(1, 2, zRGBA(1, 2, 3));
    EXPECT_EQ(image.getPixel(1, 2), zRGBA(1, 2, 3));
}

TEST(ImageLayout, ClampedReadsStayInside) {
    zImage image(2, 2, RGBA_8888, 1);
    image.setPixel(0, 0, zRGBA(1, 0, 0, 0));
    image.setPixel(1, 1, zRGBA(2, 0, 0, 0));
    // Coordinates are clamped to the nearest edge on each axis: (-5, -5) reads (0, 0) and (9, 9)
    // reads (1, 1).
    EXPECT_EQ(image.getPixelClamped(-5, -5).r, 1);
    EXPECT_EQ(image.getPixelClamped(9, 9).r, 2);
}

TEST(ImageLayout, ClassRecordIsRegisteredByName) {
    // A default-constructed image has its class record but no data and no size.
    zImage image;
    EXPECT_EQ(image.getClass()->getName(), zString(u"zImage"));
    EXPECT_FALSE(image.hasData());
    EXPECT_EQ(image.getWidth(), 0);
}

} // namespace
