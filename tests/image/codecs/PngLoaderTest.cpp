/*
 * Checks zImageLoaderPNG against files built by the pngtest helpers. The tests cover the row
 * order, the format chosen from the channel count, how bit depths are expanded or reduced,
 * palettes with transparency, and interlacing. They also check that damaged, truncated, hostile
 * and oversized files are refused, with allocationpeak confirming that little memory was
 * allocated. Every file is decoded from a memory stream named pic.png, and that name appears in
 * the log messages the tests look for.
 */
#include "files/zMemoryStream.h"
#include "image/zImage.h"
#include "image/codecs/zImageLoaderPNG.h"
#include "PngTestFiles.h"
#include "support/AllocationPeak.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace pngtest;
using ImagePtr = std::unique_ptr<zImage>;

// A fresh loader each call. position receives where the stream stopped, for checks on how far a
// refused file was read.
ImagePtr decodePng(const std::vector<uint8_t>& bytes, uint32_t* position = nullptr) {
    zMemoryStream stream(bytes.data(), (uint32_t)bytes.size());
    stream.setName(u"pic.png");
    zImageLoaderPNG loader;
    ImagePtr image(loader.load(stream));
    if (position)
        *position = stream.tell();
    return image;
}

// The top row is opaque red. The bottom row is blue with alpha 10, then green with alpha 20.
PngLayout rgbaTwoByTwo() {
    PngLayout layout;
    layout.width = 2;
    layout.height = 2;
    layout.colourType = PNG_COLOR_TYPE_RGB_ALPHA;
    layout.rows = {{255, 0, 0, 255, 255, 0, 0, 255}, {0, 0, 255, 10, 0, 255, 0, 20}};
    return layout;
}

TEST(PngLoader, RowsAreStoredBottomFirst) {
    ImagePtr image = decodePng(encodePng(rgbaTwoByTwo()));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getFormat(), RGBA_8888);
    EXPECT_EQ(image->getLevelCount(), 1);
    EXPECT_EQ(image->getAssetName(), zString(u"pic.png"));
    // Row 1 is the file's top row, because rows are stored bottom first.
    EXPECT_EQ(image->getPixel(0, 1), zRGBA(255, 0, 0, 255));
    EXPECT_EQ(image->getPixel(1, 1), zRGBA(255, 0, 0, 255));
    EXPECT_EQ(image->getPixel(0, 0), zRGBA(0, 0, 255, 10));
    EXPECT_EQ(image->getPixel(1, 0), zRGBA(0, 255, 0, 20));
    // The red row is the last in memory.
    EXPECT_EQ(image->getData()[8], 255);
    EXPECT_EQ(image->getData()[0], 0);
}

// Each case is a single row, so the decoded bytes equal the file's row unchanged.
TEST(PngLoader, ChannelCountsChooseTheFormat) {
    const struct {
        int colourType;
        int32_t format;
        std::vector<uint8_t> row;
        zRGBA firstPixel;
    } cases[] = {
        {PNG_COLOR_TYPE_GRAY, L_8, {7, 9}, zRGBA(7, 7, 7, 255)},
        {PNG_COLOR_TYPE_GRAY_ALPHA, LA_88, {7, 8, 9, 10}, zRGBA(7, 7, 7, 8)},
        {PNG_COLOR_TYPE_RGB, RGB_888, {1, 2, 3, 4, 5, 6}, zRGBA(1, 2, 3, 255)},
        {PNG_COLOR_TYPE_RGB_ALPHA, RGBA_8888, {1, 2, 3, 4, 5, 6, 7, 8}, zRGBA(1, 2, 3, 4)},
    };
    for (const auto& c : cases) {
        PngLayout layout;
        layout.width = 2;
        layout.colourType = c.colourType;
        layout.rows = {c.row};
        ImagePtr image = decodePng(encodePng(layout));
        ASSERT_TRUE(image) << c.colourType;
        EXPECT_EQ(image->getFormat(), c.format);
        EXPECT_EQ(image->getPixel(0, 0), c.firstPixel);
        EXPECT_TRUE(std::equal(c.row.begin(), c.row.end(), image->getData()));
    }
}

TEST(PngLoader, OneBitGreyKeepsItsSampleRange) {
    PngLayout layout;
    layout.width = 10;
    layout.height = 2;
    layout.colourType = PNG_COLOR_TYPE_GRAY;
    layout.bitDepth = 1;
    layout.rows = {{0xA0, 0x40}, {0xFF, 0xC0}};
    // Samples stay 0 or 1 rather than being scaled to 255. The top row 0xA0, 0x40 unpacks to
    // 1,0,1,0,0,0,0,0 and then 0,1, and the bottom row is all ones.
    ImagePtr image = decodePng(encodePng(layout));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getFormat(), L_8);
    const uint8_t top[10] = {1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    for (int32_t x = 0; x < 10; ++x) {
        EXPECT_EQ(image->getRow(1)[x], top[x]) << x;
        EXPECT_EQ(image->getRow(0)[x], 1) << x;
    }
}

TEST(PngLoader, PaletteWithTransparencyEntries) {
    PngLayout layout;
    layout.width = 3;
    layout.colourType = PNG_COLOR_TYPE_PALETTE;
    layout.bitDepth = 4;
    layout.palette = {{10, 20, 30}, {40, 50, 60}, {70, 80, 90}, {100, 110, 120}, {130, 140, 150}};
    layout.transparency = {0, 128, 200};
    // 0x41 and 0x20 give indices 4, 1 and 2. The last nibble is padding for the 3-pixel row.
    layout.rows = {{0x41, 0x20}};
    ImagePtr image = decodePng(encodePng(layout));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getFormat(), P_8);
    ASSERT_EQ(image->getPalette().size(), 5u);
    // Entries without a transparency value, 3 and 4, get alpha 255.
    const uint8_t alphas[5] = {0, 128, 200, 255, 255};
    for (size_t i = 0; i < 5; ++i) {
        const zRGBA entry = zRGBA::fromPacked(image->getPalette()[i]);
        EXPECT_EQ(entry, zRGBA(layout.palette[i].red, layout.palette[i].green, layout.palette[i].blue, alphas[i]));
    }
    EXPECT_EQ(image->getData()[0], 4);
    EXPECT_EQ(image->getData()[1], 1);
    EXPECT_EQ(image->getData()[2], 2);
    EXPECT_EQ(image->getPixel(1, 0), zRGBA(40, 50, 60, 128));
}

TEST(PngLoader, SixteenBitSamplesKeepTheirHighByte) {
    PngLayout layout;
    layout.width = 1;
    layout.colourType = PNG_COLOR_TYPE_RGB;
    layout.bitDepth = 16;
    layout.rows = {{0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00}};
    ImagePtr image = decodePng(encodePng(layout));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getFormat(), RGB_888);
    // 0x1234, 0xABCD and 0xFF00 keep 0x12, 0xAB and 0xFF.
    EXPECT_EQ(image->getPixel(0, 0), zRGBA(0x12, 0xAB, 0xFF, 255));
}

TEST(PngLoader, InterlacedFilesDecodeLikePlainOnes) {
    PngLayout layout;
    layout.width = 9;
    layout.height = 7;
    layout.colourType = PNG_COLOR_TYPE_RGB;
    for (uint32_t y = 0; y < layout.height; ++y) {
        std::vector<uint8_t> row;
        for (uint32_t x = 0; x < layout.width * 3; ++x)
            row.push_back((uint8_t)(x * 11 + y * 29));
        layout.rows.push_back(row);
    }
    ImagePtr plain = decodePng(encodePng(layout));
    layout.interlaced = true;
    ImagePtr interlaced = decodePng(encodePng(layout));
    ASSERT_TRUE(plain && interlaced);
    EXPECT_TRUE(std::equal(plain->getData(), plain->getData() + plain->getDataSize(), interlaced->getData()));
    // Row 0 holds the file's last row, 6.
    EXPECT_EQ(plain->getRow(0)[4], layout.rows[6][4]);
}

TEST(PngLoader, NotAPngIsRefusedAfterEightBytes) {
    std::vector<uint8_t> bytes = encodePng(rgbaTwoByTwo());
    bytes[1] = 'Q';
    uint32_t position = 0;
    EXPECT_FALSE(decodePng(bytes, &position));
    // Only the 8-byte signature is read before the file is refused. A 3-byte file, too short for a
    // signature, is refused as well.
    EXPECT_EQ(position, 8u);
    EXPECT_FALSE(decodePng({0x89, 'P', 'N'}));
}

TEST(PngLoader, CorruptAndTruncatedFilesGiveNothing) {
    const std::vector<uint8_t> good = encodePng(rgbaTwoByTwo());
    ASSERT_TRUE(decodePng(good));
    // Every cut short of the end chunk's start.
    for (size_t length = 8; length + 12 < good.size(); ++length)
        EXPECT_FALSE(decodePng(std::vector<uint8_t>(good.begin(), good.begin() + (long)length))) << length;
    // A damaged byte in each chunk breaks its checksum.
    for (size_t offset : {size_t(16), size_t(40), good.size() - 20}) {
        std::vector<uint8_t> bad = good;
        bad[offset] ^= 0x5A;
        EXPECT_FALSE(decodePng(bad)) << offset;
    }
}

// The cases are: huge sizes, a zero width or height, bit depth 3, colour type 9, and a palette
// type with no palette chunk.
TEST(PngLoader, HostileHeadersGiveNothing) {
    const struct {
        uint32_t width, height;
        uint8_t bitDepth, colourType;
    } cases[] = {
        {0x7FFFFFFF, 0x7FFFFFFF, 8, 6}, {0xFFFFFFFF, 1, 8, 2}, {0, 1, 8, 2},   {1, 0, 8, 2},
        {60000, 60000, 8, 6},           {4, 4, 3, 2},          {4, 4, 8, 9},   {4, 4, 8, 3},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(decodePng(handMadePng(c.width, c.height, c.bitDepth, c.colourType, {0x78, 0x9C, 0x03, 0x00})))
            << c.width << "x" << c.height;
}

// The 41-byte file found by fuzzing: a 1 x 1 header, then a text chunk that
// declares 2 GiB and holds nothing.
std::vector<uint8_t> hugeTextChunkPng() {
    // 8 signature bytes, a 25-byte header chunk, and an 8-byte chunk start with no data or
    // checksum: 41 bytes.
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    appendChunk(out, "IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, PNG_COLOR_TYPE_RGB, 0, 0, 0});
    appendBigEndian(out, 0x7FFFFFFFu);
    out.insert(out.end(), {'t', 'E', 'X', 't'});
    return out;
}

TEST(PngLoader, HugeTextChunkIsNeverAllocated) {
    const std::vector<uint8_t> hostile = hugeTextChunkPng();
    ASSERT_EQ(hostile.size(), 41u);
    allocationpeak::Watch watch;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(decodePng(hostile));
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("Image pic.png not loaded: "), std::string::npos) << log;
    // The small peak shows the declared 2 GiB length was never allocated.
    EXPECT_LT(watch.largestAllocation(), allocationpeak::kSmallAllocation);
}

TEST(PngLoader, ChunksTheEngineDoesNotReadAreSkipped) {
    // A long text chunk and an unknown one between header and data change
    // nothing, and the text is not held in memory.
    const size_t textBytes = 100000;
    const std::vector<uint8_t> good = encodePng(rgbaTwoByTwo());
    const size_t afterHeader = 8 + 25;
    std::vector<uint8_t> text = {'k', 0};
    text.resize(textBytes, 'v');
    std::vector<uint8_t> extra;
    appendChunk(extra, "tEXt", text);
    appendChunk(extra, "quAk", std::vector<uint8_t>(5000, 7));
    std::vector<uint8_t> file(good.begin(), good.begin() + afterHeader);
    file.insert(file.end(), extra.begin(), extra.end());
    file.insert(file.end(), good.begin() + afterHeader, good.end());
    allocationpeak::Watch watch;
    ImagePtr image = decodePng(file);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->getPixel(0, 1), zRGBA(255, 0, 0, 255));
    // The peak stays below the text length, so the text chunk is never held whole.
    EXPECT_LT(watch.largestAllocation(), textBytes);
}

TEST(PngLoader, ImagesBeyondTheCeilingAreRefusedBeforeAllocating) {
    const struct {
        uint32_t width, height;
        uint8_t colourType;
    } cases[] = {
        {16385, 1, PNG_COLOR_TYPE_GRAY}, {1, 16385, PNG_COLOR_TYPE_GRAY}, {8193, 8192, PNG_COLOR_TYPE_RGB_ALPHA},
        {16384, 16384, PNG_COLOR_TYPE_GRAY_ALPHA},
    };
    for (const auto& c : cases) {
        allocationpeak::Watch watch;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(decodePng(handMadePng(c.width, c.height, 8, c.colourType, {0x78, 0x9C, 0x03, 0x00})));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("lie outside the image limits (1 to 16384 pixels a side, 32 levels, 256 MiB)"), std::string::npos) << log;
        EXPECT_LT(watch.largestAllocation(), allocationpeak::kSmallAllocation) << c.width << "x" << c.height;
    }
}

} // namespace
