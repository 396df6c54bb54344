#include "image/support/ImageBytes.h"
#include "image/zImage.h"
#include "image/codecs/zPvrtcDecoder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Opaque colour word half: bit 15 set, 5-bit red, green and blue.
uint32_t opaque555(uint32_t r, uint32_t g, uint32_t b) { return 0x8000u | (r << 10) | (g << 5) | b; }

// Translucent half: 3-bit alpha, 4-bit red and green, 4-bit blue (3 bits for colour A).
uint32_t translucent(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return (a << 12) | (r << 8) | (g << 4) | b; }

// Colour word: A in the low half (its bit 0 is the mode flag), B in the high half.
uint32_t colourWord(uint32_t a, uint32_t b, bool modeFlag) { return (a & 0xFFFEu) | (modeFlag ? 1u : 0u) | (b << 16); }

using imagetest::putWord;

// A level whose blocks are all the same.
std::vector<uint8_t> uniformBlocks(size_t count, uint32_t modulation, uint32_t colour) {
    std::vector<uint8_t> out;
    for (size_t i = 0; i < count; ++i) {
        putWord(out, modulation);
        putWord(out, colour);
    }
    return out;
}

struct Decoded {
    int32_t width;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int32_t x, int32_t y) const { return &rgba[((size_t)y * (size_t)width + (size_t)x) * 4]; }
};

Decoded decodePvrtc(const std::vector<uint8_t>& blocks, bool twoBit, int32_t width, int32_t height) {
    Decoded out{width, std::vector<uint8_t>((size_t)width * (size_t)height * 4, 0xCD)};
    EXPECT_TRUE(decompressPvrtc(blocks.data(), blocks.size(), twoBit, width, height, out.rgba.data()));
    return out;
}

void expectPixel(const Decoded& d, int32_t x, int32_t y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const uint8_t* p = d.at(x, y);
    EXPECT_EQ(p[0], r) << "red at " << x << "," << y;
    EXPECT_EQ(p[1], g) << "green at " << x << "," << y;
    EXPECT_EQ(p[2], b) << "blue at " << x << "," << y;
    EXPECT_EQ(p[3], a) << "alpha at " << x << "," << y;
}

TEST(PvrtcDecoder, TwiddledBlockOrder) {
    const uint32_t cases[][5] = {
        // down, across, row, column, index
        {2, 8, 1, 5, 11}, {8, 2, 5, 1, 11}, {4, 4, 0, 1, 2}, {4, 4, 1, 0, 1}, {4, 4, 1, 1, 3},
        {4, 4, 2, 0, 4},  {4, 4, 3, 3, 15}, {2, 2, 1, 1, 3}, {2, 4, 0, 3, 6}, {1, 1, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(twiddleBlockIndex(c[0], c[1], c[2], c[3]), c[4]) << c[0] << "x" << c[1] << " " << c[2] << "," << c[3];
}

TEST(PvrtcDecoder, OneOpaqueColourEverywhereWhateverTheModulation) {
    // Red 31, green 16, blue 31 in both colours; A's blue keeps 4 bits plus the flag.
    const uint32_t colour = colourWord(opaque555(31, 16, 30), opaque555(31, 16, 31), false);
    const struct {
        bool twoBit;
        int32_t width, height;
        size_t blocks;
    } cases[] = {{false, 8, 8, 4}, {false, 4, 4, 4}, {false, 16, 8, 8}, {true, 16, 8, 4}, {true, 8, 4, 4}, {false, 1, 1, 4}};
    for (const auto& c : cases) {
        const Decoded d = decodePvrtc(uniformBlocks(c.blocks, 0x9C3A5E71u, colour), c.twoBit, c.width, c.height);
        for (int32_t y = 0; y < c.height; ++y)
            for (int32_t x = 0; x < c.width; ++x)
                expectPixel(d, x, y, 255, 132, 255, 255);
    }
}

TEST(PvrtcDecoder, FourBitModulationWeightsAndPunchThrough) {
    // Per-pixel values of the block's first row: 0, 2, 3, 1.
    const uint32_t modulation = (2u << 2) | (3u << 4) | (1u << 6);
    const uint32_t black = opaque555(0, 0, 0), white = opaque555(31, 31, 31);

    const Decoded punch = decodePvrtc(uniformBlocks(4, modulation, colourWord(black, white, true)), false, 8, 8);
    expectPixel(punch, 0, 0, 0, 0, 0, 255);
    expectPixel(punch, 1, 0, 127, 127, 127, 0);
    expectPixel(punch, 2, 0, 255, 255, 255, 255);
    expectPixel(punch, 3, 0, 127, 127, 127, 255);
    expectPixel(punch, 5, 4, 127, 127, 127, 0);

    const Decoded plain = decodePvrtc(uniformBlocks(4, modulation, colourWord(black, white, false)), false, 8, 8);
    expectPixel(plain, 0, 0, 0, 0, 0, 255);
    expectPixel(plain, 1, 0, 159, 159, 159, 255);
    expectPixel(plain, 2, 0, 255, 255, 255, 255);
    expectPixel(plain, 3, 0, 95, 95, 95, 255);
}

TEST(PvrtcDecoder, TranslucentColoursWiden) {
    // Colour A: alpha 3, red 8, green 4, 3-bit blue 5; colour B: alpha 7, red 15.
    const uint32_t a = translucent(3, 8, 4, 5 << 1);
    const uint32_t b = translucent(7, 15, 0, 0);
    const uint32_t modulation = 3u << 2; // pixel (1, 0) all B, the rest all A
    const Decoded d = decodePvrtc(uniformBlocks(4, modulation, colourWord(a, b, false)), false, 8, 8);
    expectPixel(d, 0, 0, 140, 66, 181, 102);
    expectPixel(d, 1, 0, 255, 0, 0, 238);
}

TEST(PvrtcDecoder, ColoursBlendBetweenNeighbouringBlocksAndWrap) {
    // Four blocks in twiddled order: (0,0), (1,0), (0,1), (1,1); only block (0,0) is red.
    std::vector<uint8_t> blocks;
    for (int i = 0; i < 4; ++i) {
        putWord(blocks, 0);
        const uint32_t c = i == 0 ? opaque555(31, 0, 0) : opaque555(0, 0, 0);
        putWord(blocks, colourWord(c, c, false));
    }
    const Decoded d = decodePvrtc(blocks, false, 8, 8);
    EXPECT_EQ(d.at(2, 2)[0], 255);
    EXPECT_EQ(d.at(4, 2)[0], 127);
    EXPECT_EQ(d.at(4, 4)[0], 63);
    EXPECT_EQ(d.at(0, 0)[0], 63);
    EXPECT_EQ(d.at(6, 6)[0], 0);
    EXPECT_EQ(d.at(2, 6)[0], 0);
    EXPECT_EQ(d.at(2, 4)[0], 127);
}

TEST(PvrtcDecoder, TwoBitModulation) {
    const uint32_t black = opaque555(0, 0, 0), white = opaque555(31, 31, 31);
    // Flag clear: one bit per pixel, bit (row * 8 + column); pixel (3, 1) only.
    const Decoded direct = decodePvrtc(uniformBlocks(4, 1u << 11, colourWord(black, white, false)), true, 16, 8);
    expectPixel(direct, 3, 1, 255, 255, 255, 255);
    expectPixel(direct, 11, 5, 255, 255, 255, 255);
    expectPixel(direct, 2, 1, 0, 0, 0, 255);
    expectPixel(direct, 3, 0, 0, 0, 0, 255);

    // Flag set: 2-bit values on the even pixels (value 5 is pixel (3, 1));
    // the odd ones average their four neighbours.
    const Decoded interpolated = decodePvrtc(uniformBlocks(4, 3u << 10, colourWord(black, white, true)), true, 16, 8);
    expectPixel(interpolated, 3, 1, 255, 255, 255, 255);
    for (const auto& p : {std::pair<int, int>{2, 1}, {4, 1}, {3, 0}, {3, 2}})
        expectPixel(interpolated, p.first, p.second, 63, 63, 63, 255);
    expectPixel(interpolated, 1, 1, 0, 0, 0, 255);
    expectPixel(interpolated, 6, 3, 0, 0, 0, 255);
}

TEST(PvrtcDecoder, TwoBitModesChosenByTheStoredValues) {
    // 16 x 8 pixels of four equal blocks, A black and B white, so every pixel
    // is weight w of B: (w * 255) >> 3, w = 0, 2, 3, 5, 8 giving 0, 63, 95, 159, 255.
    // With the flag set, 2-bit values are stored on the pixels whose
    // (x + y) is even, row by row: bits 0-7 row 0 (x = 0, 2, 4, 6), bits 8-15
    // row 1 (x = 1, 3, 5, 7), bits 16-23 row 2, bits 24-31 row 3.
    // Around pixel (2, 1), which has no stored value: left (1, 1) = bits 8-9,
    // right (3, 1) = bits 10-11, above (2, 0) = bits 2-3, below (2, 2) = bits 18-19.
    // They hold 3, 3, 0 and 1, weights 8, 8, 0 and 3:
    //   all four: (8 + 8 + 0 + 3 + 2) / 4 = 5; horizontal: (8 + 8 + 1) / 2 = 8;
    //   vertical: (0 + 3 + 1) / 2 = 2.
    // Bit 0, the low bit of pixel (0, 0), chooses two-neighbour averaging and is
    // no value: pixel (0, 0) is bit 1 doubled (0 or 3). With bit 0 set, bit 20,
    // the low bit of the centre pixel (4, 2), chooses vertical, and the centre
    // pixel is bit 21 doubled.
    const uint32_t neighbours = (3u << 8) | (3u << 10) | (1u << 18);
    const uint32_t twoNeighbours = 1u << 0, firstValueHigh = 1u << 1;
    const uint32_t vertical = 1u << 20, centreValueHigh = 1u << 21;
    const struct {
        const char* name;
        uint32_t modulation;
        uint8_t between, first, centre;
    } cases[] = {
        {"four neighbours", neighbours, 159, 0, 0},
        {"four neighbours, first value 3", neighbours | firstValueHigh, 159, 255, 0},
        {"horizontal only", neighbours | twoNeighbours, 255, 0, 0},
        {"horizontal only, first value 3", neighbours | twoNeighbours | firstValueHigh, 255, 255, 0},
        {"vertical only", neighbours | twoNeighbours | vertical, 63, 0, 0},
        {"vertical only, centre value 3", neighbours | twoNeighbours | vertical | centreValueHigh, 63, 0, 255},
    };
    const uint32_t black = opaque555(0, 0, 0), white = opaque555(31, 31, 31);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Decoded d = decodePvrtc(uniformBlocks(4, c.modulation, colourWord(black, white, true)), true, 16, 8);
        expectPixel(d, 2, 1, c.between, c.between, c.between, 255);
        expectPixel(d, 0, 0, c.first, c.first, c.first, 255);
        expectPixel(d, 4, 2, c.centre, c.centre, c.centre, 255);
        // The same block repeats 8 pixels along and 4 down.
        expectPixel(d, 10, 5, c.between, c.between, c.between, 255);
    }
}

TEST(PvrtcDecoder, RefusesBadSizesAndShortData) {
    const std::vector<uint8_t> blocks = uniformBlocks(4, 0, 0);
    std::vector<uint8_t> out(12 * 8 * 4);
    EXPECT_FALSE(decompressPvrtc(blocks.data(), blocks.size(), false, 12, 8, out.data()));
    EXPECT_FALSE(decompressPvrtc(blocks.data(), blocks.size(), false, 0, 8, out.data()));
    EXPECT_FALSE(decompressPvrtc(blocks.data(), blocks.size() - 1, false, 8, 8, out.data()));
    EXPECT_FALSE(decompressPvrtc(blocks.data(), blocks.size(), false, 16, 8, out.data()));
    EXPECT_EQ(getPvrtcLevelDataSize(false, 1, 1), 32u);
    EXPECT_EQ(getPvrtcLevelDataSize(true, 32, 16), 128u);
}

TEST(PvrtcDecoder, ImageDecodesEveryLevelAndKeepsTheBorder) {
    zImage image(8, 8, PVRTC_4BPP_RGBA, 4);
    const std::vector<uint8_t> blocks =
        uniformBlocks(image.getDataSize() / 8, 0, colourWord(opaque555(0, 31, 0), opaque555(0, 31, 0), false));
    std::copy(blocks.begin(), blocks.end(), image.getData());
    image.setBorder(4, 4);
    image.setAssetName(u"tex");
    std::unique_ptr<zImage> decoded(image.decompressPvrtc());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->getFormat(), RGBA_8888);
    EXPECT_EQ(decoded->getLevelCount(), 4);
    EXPECT_EQ(decoded->getBorderX(), 4);
    for (int32_t level = 0; level < 4; ++level) {
        const zImageLevel& l = decoded->getLevel(level);
        EXPECT_EQ(l.width, 8 >> level);
        for (int32_t i = 0; i < l.width * l.height; ++i) {
            EXPECT_EQ(l.data[i * 4 + 0], 0);
            EXPECT_EQ(l.data[i * 4 + 1], 255);
        }
    }
    image.decompressPvrtcInPlace();
    EXPECT_EQ(image.getFormat(), RGBA_8888);
    EXPECT_EQ(image.getAssetName(), zString(u"tex"));
    EXPECT_EQ(image.getPixel(7, 7), zRGBA(0, 255, 0, 255));

    zImage oddSize(12, 8, PVRTC_4BPP_RGBA, 1);
    oddSize.clear();
    EXPECT_EQ(oddSize.decompressPvrtc(), nullptr);
}

} // namespace
