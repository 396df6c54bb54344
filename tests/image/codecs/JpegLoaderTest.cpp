#include "files/zMemoryStream.h"
#include "image/zImage.h"
#include "image/codecs/zImageLoaderJPEG.h"
#include "JpegTestFiles.h"
#include "support/AllocationPeak.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace jpegtest;
using ImagePtr = std::unique_ptr<zImage>;

// A 16 x 8 colour file of the given pixels.
std::vector<uint8_t> colourJpeg(const std::vector<uint8_t>& pixels, size_t commentBytes = 0) {
    JpegLayout layout;
    layout.pixels = pixels;
    layout.commentBytes = commentBytes;
    return encodeJpeg(layout);
}

ImagePtr decodeJpeg(const std::vector<uint8_t>& bytes) {
    zMemoryStream stream(bytes.data(), (uint32_t)bytes.size());
    stream.setName(u"photo.jpg");
    zImageLoaderJPEG loader;
    return ImagePtr(loader.load(stream));
}

bool isNear(uint8_t value, int expected) { return std::abs((int)value - expected) <= 12; }

TEST(JpegLoader, ColourFileStoresTheTopScanlineLast) {
    ImagePtr image = decodeJpeg(colourJpeg(redOverBlue()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getFormat(), RGB_888);
    EXPECT_EQ(image->getWidth(), 16);
    EXPECT_EQ(image->getHeight(), 8);
    EXPECT_EQ(image->getLevelCount(), 1);
    EXPECT_EQ(image->getAssetName(), zString(u"photo.jpg"));
    const zRGBA top = image->getPixel(5, 7);
    EXPECT_TRUE(isNear(top.r, 255) && isNear(top.g, 0) && isNear(top.b, 0));
    const zRGBA bottom = image->getPixel(5, 0);
    EXPECT_TRUE(isNear(bottom.r, 0) && isNear(bottom.g, 0) && isNear(bottom.b, 255));
}

TEST(JpegLoader, GreyscaleFileGivesNothing) {
    JpegLayout grey;
    grey.width = 8;
    grey.components = 1;
    grey.pixels.assign(64, 128);
    EXPECT_FALSE(decodeJpeg(encodeJpeg(grey)));
}

TEST(JpegLoader, SkippedMarkersAreSteppedOver) {
    // A comment longer than the source buffer is skipped through the stream.
    ImagePtr image = decodeJpeg(colourJpeg(redOverBlue(), 20000));
    ASSERT_TRUE(image);
    EXPECT_TRUE(isNear(image->getPixel(0, 7).r, 255));
}

TEST(JpegLoader, NotAJpegGivesNothing) {
    EXPECT_FALSE(decodeJpeg({}));
    EXPECT_FALSE(decodeJpeg({'n', 'o', 't', ' ', 'j', 'p', 'e', 'g'}));
}

TEST(JpegLoader, TruncatedFilesGiveNothing) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 32 * 16 * 3; ++i)
        pixels.push_back((uint8_t)(i * 13));
    for (bool progressive : {false, true}) {
        JpegLayout layout;
        layout.width = 32;
        layout.height = 16;
        layout.pixels = pixels;
        layout.progressive = progressive;
        const std::vector<uint8_t> good = encodeJpeg(layout);
        ASSERT_TRUE(decodeJpeg(good));
        // Every cut short of the end marker, inside the scan data too, ends in failure.
        for (size_t length = 0; length + 2 <= good.size(); length += 7)
            EXPECT_FALSE(decodeJpeg(std::vector<uint8_t>(good.begin(), good.begin() + (long)length)))
                << length << (progressive ? " progressive" : "");
    }
    // Cut inside a long comment: the skip reaches the end and stops.
    const std::vector<uint8_t> commented = colourJpeg(redOverBlue(), 20000);
    EXPECT_FALSE(decodeJpeg(std::vector<uint8_t>(commented.begin(), commented.begin() + 9000)));
}

TEST(JpegLoader, HugeTruncatedProgressiveFileIsRefusedAfterItsHeader) {
    const std::vector<uint8_t> hostile = truncatedHugeProgressiveJpeg();
    ASSERT_EQ(hostile.size(), 258u);
    allocationpeak::Watch watch;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(decodeJpeg(hostile));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Image photo.jpg not loaded: 16000 x 20000 pixels"), std::string::npos) << log;
    EXPECT_LT(watch.largestAllocation(), allocationpeak::kSmallAllocation);
}

TEST(JpegLoader, LibjpegBuffersStayWithinTheCeiling) {
    // 9000 x 9000 fits the image ceiling as RGB (243 MB), but a progressive
    // file's coefficients for it (2 bytes a sample, 486 MB) do not: libjpeg
    // gives up before allocating them, and before reading the cut data.
    std::vector<uint8_t> file = truncatedHugeProgressiveJpeg();
    const size_t frame = 71; // the progressive frame marker follows the quantisation table
    ASSERT_EQ(file[frame + 1], 0xC2);
    file[frame + 5] = 0x23, file[frame + 6] = 0x28, file[frame + 7] = 0x23, file[frame + 8] = 0x28;
    allocationpeak::Watch watch;
    EXPECT_FALSE(decodeJpeg(file));
    EXPECT_LE(watch.totalAllocated(), zImage::kMaxDataSize);
}

TEST(JpegLoader, DamagedBytesNeverBreakTheDecoder) {
    const std::vector<uint8_t> good = colourJpeg(redOverBlue());
    for (size_t offset = 2; offset < good.size(); offset += 5) {
        std::vector<uint8_t> bad = good;
        bad[offset] ^= 0xA5;
        ImagePtr image = decodeJpeg(bad);
        if (image) {
            EXPECT_GT(image->getWidth(), 0);
            EXPECT_EQ(image->getFormat(), RGB_888);
        }
    }
}

} // namespace
