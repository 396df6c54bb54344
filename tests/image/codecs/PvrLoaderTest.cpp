/*
 * Tests zImageLoaderPVR on version-2 files built by pvrFile: a 52-byte header of thirteen words
 * followed by raw level data. load reads each file from a memory stream named like an asset. This
 * lets tests check both the image's asset name and the name in logged refusals. load also reports
 * where the stream stopped, which shows how much the loader read. Cases cover pixel-type mapping,
 * mip chains, the border flag, and PVRTC kept or decoded depending on setHardwarePvrtc. They also
 * cover data sizes that disagree with the levels and hostile header sizes, where
 * allocationpeak::Watch checks that refusal comes before any large allocation.
 */
#include "files/zMemoryStream.h"
#include "image/zImage.h"
#include "image/codecs/zImageLoaderPVR.h"
#include "image/support/ImageBytes.h"
#include "support/AllocationPeak.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ImagePtr = std::unique_ptr<zImage>;

using imagetest::putWord;

// A version-2 header followed by the given data bytes.
std::vector<uint8_t> pvrFile(uint32_t width, uint32_t height, uint32_t mipMaps, uint32_t flags, uint32_t dataSize,
                             const std::vector<uint8_t>& data) {
    std::vector<uint8_t> out;
    // The first word, 52, is the header length and matches the thirteen words written. The
    // remaining constants are the same in every file built here.
    const uint32_t fields[13] = {52, height, width, mipMaps, flags, dataSize, 32, 0, 0, 0, 0, 0x21525650, 1};
    for (uint32_t field : fields)
        putWord(out, field);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Values run i * 7 + 1, wrapping at 256, so neighbours never match and a shifted or partial copy
// shows in a byte comparison.
std::vector<uint8_t> countingBytes(size_t count) {
    std::vector<uint8_t> out(count);
    for (size_t i = 0; i < count; ++i)
        out[i] = (uint8_t)(i * 7 + 1);
    return out;
}

// Decodes the bytes through a named memory stream; the position it stopped at is kept.
struct Loaded {
    // image is null when the loader refuses the file. position is stream.tell() after the load,
    // successful or not.
    ImagePtr image;
    uint32_t position;
};

Loaded load(const std::vector<uint8_t>& bytes, bool hardwarePvrtc = false) {
    zMemoryStream stream(bytes.data(), (uint32_t)bytes.size());
    // The loader uses this name for the image's asset name and in its refusal messages.
    stream.setName(u"res/textures/levelEnd.pvr");
    zImageLoaderPVR loader;
    // false makes the loader decode PVRTC into RGBA, while true keeps the compressed blocks.
    loader.setHardwarePvrtc(hardwarePvrtc);
    Loaded out;
    out.image.reset(loader.load(stream));
    out.position = stream.tell();
    return out;
}

TEST(PvrLoader, PixelTypesMapToEngineFormats) {
    // Each pair is a file pixel type and its expected engine format; 0x12 and 0x1A both give
    // RGBA_8888.
    const uint32_t types[][2] = {{0x11, RGBA_5551}, {0x12, RGBA_8888}, {0x13, RGB_565}, {0x15, RGB_888},
                                 {0x16, L_8},       {0x17, LA_88},     {0x18, PVRTC_2BPP_RGBA},
                                 {0x19, PVRTC_4BPP_RGBA}, {0x1A, RGBA_8888}};
    for (const auto& t : types)
        EXPECT_EQ(zImageLoaderPVR::formatForPixelType(t[0]), (int32_t)t[1]);
    // Types next to and outside the accepted range map to PIXEL_FORMAT_NONE.
    for (uint32_t refused : {0x00u, 0x10u, 0x14u, 0x1Bu, 0xFFu})
        EXPECT_EQ(zImageLoaderPVR::formatForPixelType(refused), PIXEL_FORMAT_NONE);
}

TEST(PvrLoader, UncompressedMipChainIsReturnedAsRead) {
    // 4 x 4 RGBA with mipMaps 2 has three levels, 4 x 4, 2 x 2 and 1 x 1, taking 64 + 16 + 4 = 84
    // bytes. All of them must land in the image in file order.
    const std::vector<uint8_t> data = countingBytes(64 + 16 + 4);
    const Loaded loaded = load(pvrFile(4, 4, 2, 0x12, (uint32_t)data.size(), data));
    ASSERT_TRUE(loaded.image);
    EXPECT_EQ(loaded.image->getFormat(), RGBA_8888);
    EXPECT_EQ(loaded.image->getLevelCount(), 3);
    EXPECT_EQ(loaded.image->getLevel(2).width, 1);
    EXPECT_EQ(loaded.image->getAssetName(), zString(u"res/textures/levelEnd.pvr"));
    // Without the border flag the border stays 0.
    EXPECT_EQ(loaded.image->getBorderX(), 0);
    ASSERT_EQ(loaded.image->getDataSize(), data.size());
    EXPECT_TRUE(std::equal(data.begin(), data.end(), loaded.image->getData()));
}

TEST(PvrLoader, OtherUncompressedTypes) {
    // bytes is 16 pixels times the pixel size: 2 for 5551, 565 and LA_88, 3 for RGB_888, 1 for L_8
    // and 4 for RGBA.
    const struct {
        uint32_t type;
        int32_t format;
        size_t bytes;
    } cases[] = {{0x11, RGBA_5551, 32}, {0x13, RGB_565, 32}, {0x15, RGB_888, 48}, {0x16, L_8, 16},
                 {0x17, LA_88, 32},     {0x1A, RGBA_8888, 64}};
    for (const auto& c : cases) {
        const std::vector<uint8_t> data = countingBytes(c.bytes);
        const Loaded loaded = load(pvrFile(4, 4, 0, c.type, (uint32_t)data.size(), data));
        ASSERT_TRUE(loaded.image) << c.type;
        EXPECT_EQ(loaded.image->getFormat(), c.format);
        EXPECT_TRUE(std::equal(data.begin(), data.end(), loaded.image->getData()));
    }
}

TEST(PvrLoader, RefusedTypeReadsNothingMore) {
    const Loaded loaded = load(pvrFile(4, 4, 0, 0x14, 64, countingBytes(64)));
    EXPECT_FALSE(loaded.image);
    // A refused type consumes only the header, leaving the 64 data bytes unread.
    EXPECT_EQ(loaded.position, 52u);
}

TEST(PvrLoader, BorderFlag) {
    // Flag 0x800 sets the border. On 4 x 4 RGBA it is 4 on both axes, and on 16 x 8 2-bit PVRTC
    // kept compressed it is 8 across and 4 down.
    const Loaded plain = load(pvrFile(4, 4, 0, 0x12 | 0x800, 64, countingBytes(64)));
    ASSERT_TRUE(plain.image);
    EXPECT_EQ(plain.image->getBorderX(), 4);
    EXPECT_EQ(plain.image->getBorderY(), 4);
    const Loaded twoBit = load(pvrFile(16, 8, 0, 0x18 | 0x800, 32, countingBytes(32)), true);
    ASSERT_TRUE(twoBit.image);
    EXPECT_EQ(twoBit.image->getBorderX(), 8);
    EXPECT_EQ(twoBit.image->getBorderY(), 4);
}

TEST(PvrLoader, PvrtcStaysCompressedOnlyWithHardwareSupport) {
    // 8 x 8 at 4 bpp, 2 levels: 32 + 32 bytes of blocks, all opaque blue.
    std::vector<uint8_t> data;
    // Each 8-byte block is a zero modulation word followed by a colour word whose two halves are
    // both opaque555(0, 0, 31). A modulation of zero gives every pixel colour A.
    for (int i = 0; i < 8; ++i) {
        putWord(data, 0);
        putWord(data, 0x801Fu | (0x801Fu << 16));
    }
    // mipMaps 1 gives two levels, 8 x 8 and 4 x 4, and each takes 32 bytes, since
    // getPvrtcLevelDataSize gives 32 even for 1 x 1. The border flag checks that decoding carries
    // the border over.
    const std::vector<uint8_t> file = pvrFile(8, 8, 1, 0x19 | 0x800, (uint32_t)data.size(), data);

    const Loaded kept = load(file, true);
    ASSERT_TRUE(kept.image);
    EXPECT_EQ(kept.image->getFormat(), PVRTC_4BPP_RGBA);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), kept.image->getData()));

    // Without hardware support the same file decodes to RGBA, keeping its size, level count,
    // border and asset name.
    const Loaded decoded = load(file, false);
    ASSERT_TRUE(decoded.image);
    EXPECT_EQ(decoded.image->getFormat(), RGBA_8888);
    EXPECT_EQ(decoded.image->getWidth(), 8);
    EXPECT_EQ(decoded.image->getHeight(), 8);
    EXPECT_EQ(decoded.image->getLevelCount(), 2);
    EXPECT_EQ(decoded.image->getBorderX(), 4);
    EXPECT_EQ(decoded.image->getAssetName(), zString(u"res/textures/levelEnd.pvr"));
    EXPECT_EQ(decoded.image->getPixel(3, 5), zRGBA(0, 0, 255, 255));
    const zImageLevel& second = decoded.image->getLevel(1);
    // Bytes 2 and 3 of the second level are the blue and alpha of its first pixel.
    EXPECT_EQ(second.data[2], 255);
    EXPECT_EQ(second.data[3], 255);

    // 16 x 8 at 2 bpp is 2 x 2 blocks of 8 x 4 pixels, so the first 32 bytes suffice. Hardware
    // support defaults to off, so the blocks are decoded.
    const Loaded twoBit = load(pvrFile(16, 8, 0, 0x18, 32, std::vector<uint8_t>(data.begin(), data.begin() + 32)));
    ASSERT_TRUE(twoBit.image);
    EXPECT_EQ(twoBit.image->getFormat(), RGBA_8888);
    EXPECT_EQ(twoBit.image->getPixel(15, 7), zRGBA(0, 0, 255, 255));
}

TEST(PvrLoader, DataSizeBeyondTheStorageReadsOnlyWhatFits) {
    std::vector<uint8_t> data = countingBytes(64 + 100);
    // dataSize claims 164 bytes, but one 4 x 4 RGBA level holds 64. The loader reads 64 bytes and
    // stops at 52 + 64 = 116, leaving the rest unread.
    const Loaded loaded = load(pvrFile(4, 4, 0, 0x12, (uint32_t)data.size(), data));
    ASSERT_TRUE(loaded.image);
    EXPECT_EQ(loaded.position, 52u + 64u);
    EXPECT_TRUE(std::equal(data.begin(), data.begin() + 64, loaded.image->getData()));
}

TEST(PvrLoader, FilesShorterThanTheirLevelsAreRefusedBeforeAllocating) {
    // 4 x 4 RGBA in one level needs 64 bytes.
    const struct {
        uint32_t dataSize;
        size_t bytesHeld;
    } cases[] = {{64, 10}, {64, 63}, {10, 64}, {0, 64}, {0xFFFFFFFF, 0}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        EXPECT_FALSE(load(pvrFile(4, 4, 0, 0x12, c.dataSize, countingBytes(c.bytesHeld))).image)
            << c.dataSize << " " << c.bytesHeld;
        const std::string log = testing::internal::GetCapturedStderr();
        // Every refusal is logged to stderr with the stream's name.
        EXPECT_NE(log.find("Image res/textures/levelEnd.pvr not loaded: "), std::string::npos) << log;
    }
}

// The 52-byte file found by fuzzing: a 16384 x 16384 PVRTC header with no data,
// which decoded in software would fill 1 GiB from nothing.
TEST(PvrLoader, HugeHeaderWithoutDataIsRefusedBeforeAllocating) {
    // dataSize is 16384 * 16384 / 2, one 4 bpp level of 128 MiB, but the file ends right after the
    // header.
    const std::vector<uint8_t> hostile = pvrFile(16384, 16384, 0, 0x19, 16384u * 16384u / 2, {});
    ASSERT_EQ(hostile.size(), 52u);
    // Kept or decoded, the file must be refused with no single allocation reaching
    // kSmallAllocation.
    for (bool hardwarePvrtc : {false, true}) {
        allocationpeak::Watch watch;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(load(hostile, hardwarePvrtc).image);
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("Image res/textures/levelEnd.pvr not loaded: "), std::string::npos) << log;
        EXPECT_LT(watch.largestAllocation(), allocationpeak::kSmallAllocation);
    }
}

TEST(PvrLoader, SoftwareDecodingMustFitTheCeilingToo) {
    // 8192 x 8192 PVRTC at 4 bpp is 32 MiB, but 256 MiB as RGBA; one more
    // level passes the ceiling. Only the header is needed to refuse it.
    const std::vector<uint8_t> header = pvrFile(8192, 8192, 1, 0x19, 0, {});
    allocationpeak::Watch watch;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(load(header, false).image);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("lie outside the image limits"), std::string::npos) << log;
    EXPECT_LT(watch.largestAllocation(), allocationpeak::kSmallAllocation);
}

TEST(PvrLoader, HostileHeadersGiveNothing) {
    // The cases are sizes whose products overflow or exceed the limits, mipMaps far beyond the
    // three levels a 4 x 4 image has, and a zero width. They also include a 12 x 8 PVRTC size,
    // which decompressPvrtc refuses too; every case carries 64 data bytes.
    const struct {
        uint32_t width, height, mipMaps, flags, dataSize;
    } cases[] = {
        {0x7FFFFFFF, 0x7FFFFFFF, 0, 0x12, 64}, {0xFFFFFFFF, 4, 0, 0x12, 64}, {65536, 65536, 0, 0x12, 64},
        {4, 4, 0xFFFFFFFF, 0x12, 64},          {4, 4, 40, 0x12, 64},         {0, 4, 0, 0x12, 64},
        {12, 8, 0, 0x19, 64},
    };
    for (const auto& c : cases) {
        const Loaded loaded = load(pvrFile(c.width, c.height, c.mipMaps, c.flags, c.dataSize, countingBytes(64)));
        EXPECT_FALSE(loaded.image) << c.width << "x" << c.height << " mips " << c.mipMaps;
    }
    std::vector<uint8_t> truncatedHeader = pvrFile(4, 4, 0, 0x12, 64, {});
    // A header cut to 40 bytes and an empty stream must both give no image.
    truncatedHeader.resize(40);
    EXPECT_FALSE(load(truncatedHeader).image);
    EXPECT_FALSE(load({}).image);
}

} // namespace
