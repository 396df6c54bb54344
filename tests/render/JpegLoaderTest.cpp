/*
 * Tests the JPEG loader by encoding small images in memory with libjpeg and decoding them back
 * through a named memory stream. encodeJpeg builds the input, decode wraps it and hands the
 * loader's result to a unique_ptr, and isNear allows for lossy compression. The cases cover row
 * order, format and name, greyscale input, long comment markers, input that is not a JPEG,
 * truncation and single damaged bytes. Each case expects either no image or a well-formed one.
 */
#include "files/zMemoryStream.h"
#include "gfx2d/zImage.h"
#include "render/codecs/zImageLoaderJPEG.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include <jpeglib.h>

namespace {

using ImagePtr = std::unique_ptr<zImage>;

// Compresses rows given top first; a comment marker of the given size goes after the header.
std::vector<uint8_t> encodeJpeg(int width, int height, int components, const std::vector<uint8_t>& pixels,
                                size_t commentBytes = 0) {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // jpeg_mem_dest allocates and grows the output buffer itself; the bytes are copied out before
    // the buffer is released with free.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = (JDIMENSION)width;
    info.image_height = (JDIMENSION)height;
    info.input_components = components;
    info.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // jpeg_set_defaults reads in_color_space, so the colour space has to be set before it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    jpeg_start_compress(&info, TRUE);
    // The marker must be written after jpeg_start_compress and before the first scanline, which
    // places it just after the header.
    if (commentBytes) {
        const std::vector<uint8_t> comment(commentBytes, 'c');
        jpeg_write_marker(&info, JPEG_COM, comment.data(), (unsigned int)commentBytes);
    }
    while (info.next_scanline < info.image_height) {
        // Row y starts at y * width * components; for example, row 2 of the 16-wide RGB image
        // starts at byte 96.
        JSAMPROW row = const_cast<JSAMPROW>(&pixels[(size_t)info.next_scanline * (size_t)(width * components)]);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::vector<uint8_t> out(buffer, buffer + size);
    free(buffer);
    return out;
}

// 16 x 8: the top four rows red, the bottom four blue.
std::vector<uint8_t> redOverBlue() {
    std::vector<uint8_t> pixels;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.insert(pixels.end(), {(uint8_t)(y < 4 ? 255 : 0), 0, (uint8_t)(y < 4 ? 0 : 255)});
    return pixels;
}

ImagePtr decode(const std::vector<uint8_t>& bytes) {
    // The stream's name is passed on to the decoded image, as the colour test checks.
    zMemoryStream stream(bytes.data(), (uint32_t)bytes.size());
    stream.setName(u"photo.jpg");
    zImageLoaderJPEG loader;
    return ImagePtr(loader.load(stream));
}

// Quality 95 leaves small colour errors, so each channel may differ by up to 12 from the encoded
// value.
bool isNear(uint8_t value, int expected) { return std::abs((int)value - expected) <= 12; }

TEST(JpegLoader, ColourFileStoresTheTopScanlineLast) {
    ImagePtr image = decode(encodeJpeg(16, 8, 3, redOverBlue()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getFormat(), RGB_888);
    EXPECT_EQ(image->getWidth(), 16);
    EXPECT_EQ(image->getHeight(), 8);
    EXPECT_EQ(image->getLevelCount(), 1);
    EXPECT_EQ(image->getName(), zString(u"photo.jpg"));
    // The loader stores rows bottom first, so y = 7 holds the red top row and y = 0 holds the blue
    // bottom row.
    const zRGBA top = image->getPixel(5, 7);
    EXPECT_TRUE(isNear(top.r, 255) && isNear(top.g, 0) && isNear(top.b, 0));
    const zRGBA bottom = image->getPixel(5, 0);
    EXPECT_TRUE(isNear(bottom.r, 0) && isNear(bottom.g, 0) && isNear(bottom.b, 255));
}

TEST(JpegLoader, GreyscaleFileGivesNothing) {
    // A one-component file yields no image rather than a converted one.
    EXPECT_FALSE(decode(encodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 128))));
}

TEST(JpegLoader, SkippedMarkersAreSteppedOver) {
    // A comment longer than the source buffer is skipped through the stream.
    ImagePtr image = decode(encodeJpeg(16, 8, 3, redOverBlue(), 20000));
    ASSERT_TRUE(image);
    EXPECT_TRUE(isNear(image->getPixel(0, 7).r, 255));
}

TEST(JpegLoader, NotAJpegGivesNothing) {
    EXPECT_FALSE(decode({}));
    EXPECT_FALSE(decode({'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'}));
}

TEST(JpegLoader, TruncatedFilesGiveNothingOrAWholeSizedImage) {
    // Each byte is i * 13 truncated to eight bits, which gives varied pixels and so scan data long
    // enough for many cut points.
    const std::vector<uint8_t> good = encodeJpeg(32, 16, 3, [] {
        std::vector<uint8_t> pixels;
        for (int i = 0; i < 32 * 16 * 3; ++i)
            pixels.push_back((uint8_t)(i * 13));
        return pixels;
    }());
    int partial = 0;
    // Every seventh prefix, starting from empty, is decoded; any prefix that gives an image must
    // still report the full 32 x 16 size.
    for (size_t length = 0; length < good.size(); length += 7) {
        ImagePtr image = decode(std::vector<uint8_t>(good.begin(), good.begin() + (long)length));
        if (image) {
            ++partial;
            EXPECT_EQ(image->getWidth(), 32);
            EXPECT_EQ(image->getHeight(), 16);
        }
    }
    // Cuts inside the scan data still decode, the missing part filled in.
    EXPECT_GT(partial, 0);
    // Cut inside a long comment: the skip reaches the end and stops.
    const std::vector<uint8_t> commented = encodeJpeg(16, 8, 3, redOverBlue(), 20000);
    // A 9000-byte prefix ends inside the 20000-byte comment, before any image data.
    EXPECT_FALSE(decode(std::vector<uint8_t>(commented.begin(), commented.begin() + 9000)));
}

TEST(JpegLoader, DamagedBytesNeverBreakTheDecoder) {
    const std::vector<uint8_t> good = encodeJpeg(16, 8, 3, redOverBlue());
    // Offsets start at 2 so that the two-byte start-of-image marker stays intact. Each copy flips
    // one byte, and any image returned must still be RGB with a positive width.
    for (size_t offset = 2; offset < good.size(); offset += 5) {
        std::vector<uint8_t> bad = good;
        bad[offset] ^= 0xA5;
        ImagePtr image = decode(bad);
        if (image) {
            EXPECT_GT(image->getWidth(), 0);
            EXPECT_EQ(image->getFormat(), RGB_888);
        }
    }
}

} // namespace
