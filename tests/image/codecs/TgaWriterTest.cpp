/*
 * Tests for the TGA image writer. Each test encodes a zImage into a fixed-size memory buffer
 * through writeTga, then checks the success flag and the exact bytes the stream took. A good file
 * is an 18-byte header followed by uncompressed pixels in blue-green-red(-alpha) order, with rows
 * in stored order. The listed other formats must fail, as must an empty image, a width too large
 * for the header and a buffer too small for the whole file. Refused formats must leave the stream
 * untouched.
 */
#include "files/zMemoryStream.h"
#include "image/zImage.h"
#include "image/codecs/zImageWriterTGA.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Encodes into a buffer of the given room; the bytes the stream took are returned.
struct TgaWritten {
    bool ok;
    std::vector<uint8_t> bytes;
};

// The buffer is cut back to stream.tell() even when the write fails, so a partial write shows up
// in bytes; room defaults to 4096, enough for every image here.
TgaWritten writeTga(const zImage& image, size_t room = 4096) {
    std::vector<uint8_t> buffer(room);
    zMemoryStream stream(buffer.data(), (uint32_t)buffer.size());
    zImageWriterTGA writer;
    TgaWritten out;
    out.ok = writer.write(image, stream);
    buffer.resize(stream.tell());
    out.bytes = buffer;
    return out;
}

TEST(TgaWriter, RgbaPixelsAreWrittenBlueGreenRedAlpha) {
    zImage image(2, 1, RGBA_8888, 1);
    image.setPixel(0, 0, zRGBA(255, 0, 0, 128));
    image.setPixel(1, 0, zRGBA(0, 255, 0, 255));
    const TgaWritten written = writeTga(image);
    EXPECT_TRUE(written.ok);
    // Byte 2 is 2, the uncompressed true-color type. Bytes 12-15 are the width 2 and the height 1,
    // lowest byte first. Byte 16 gives 32 bits per pixel, and byte 17 is 8: eight alpha bits, with
    // the origin bits clear. Then pixel (255,0,0,128) is stored as 0,0,255,128.
    const std::vector<uint8_t> expected = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 0, 1, 0, 32, 8,
                                           0, 0, 255, 128, 0, 255, 0, 255};
    EXPECT_EQ(written.bytes, expected);
}

TEST(TgaWriter, RgbRowsGoFirstStoredRowFirst) {
    zImage image(3, 2, RGB_888, 1);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 3; ++x)
            image.setPixel(x, y, zRGBA((uint8_t)(10 * y + x), 100, 200));
    const TgaWritten written = writeTga(image);
    EXPECT_TRUE(written.ok);
    // The size is 18 header bytes plus 3 x 2 pixels at 3 bytes each: 18 + 18 = 36.
    ASSERT_EQ(written.bytes.size(), 36u);
    // The width 3 sits at byte 12 and the height 2 at byte 14. Byte 16 gives 24 bits per pixel,
    // and descriptor 0 means no alpha bits.
    EXPECT_EQ(written.bytes[12], 3);
    EXPECT_EQ(written.bytes[14], 2);
    EXPECT_EQ(written.bytes[16], 24);
    EXPECT_EQ(written.bytes[17], 0);
    // Pixel (x, 0) has red x, green 100 and blue 200, so it is stored as 200, 100, x.
    const std::vector<uint8_t> firstRow = {200, 100, 0, 200, 100, 1, 200, 100, 2};
    EXPECT_TRUE(std::equal(firstRow.begin(), firstRow.end(), written.bytes.begin() + 18));
    // The second row starts at 18 + 9; its first pixel's red byte is at offset 2, with red 10 * 1
    // + 0 = 10.
    EXPECT_EQ(written.bytes[18 + 9 + 2], 10);
}

TEST(TgaWriter, OtherFormatsAreRefusedWithoutWriting) {
    // None of these formats is written, whatever the pixel data; bytes stays empty, so nothing
    // reaches the stream before the refusal.
    for (int32_t format : {LA_88, RGB_565, RGBA_5551, L_8, P_8, PVRTC_4BPP_RGBA}) {
        zImage image(8, 8, format, 1);
        image.clear();
        const TgaWritten written = writeTga(image);
        EXPECT_FALSE(written.ok) << format;
        EXPECT_TRUE(written.bytes.empty());
    }
    EXPECT_FALSE(writeTga(zImage()).ok);
    // 70000 does not fit the 16-bit width field of the header, whose largest value is 65535.
    EXPECT_FALSE(writeTga(zImage(70000, 1, RGB_888, 1)).ok);
}

TEST(TgaWriter, AStreamWithoutRoomIsAFailure) {
    zImage image(4, 4, RGBA_8888, 1);
    image.clear();
    // A 4x4 RGBA image needs 18 + 16 * 4 = 82 bytes. Ten bytes cannot hold the header, and 18 + 16
    // + 3 holds the header but not all the pixels. Only the exact 82 succeeds.
    EXPECT_FALSE(writeTga(image, 10).ok);
    EXPECT_FALSE(writeTga(image, 18 + 16 + 3).ok);
    EXPECT_TRUE(writeTga(image, 18 + 64).ok);
}

} // namespace
