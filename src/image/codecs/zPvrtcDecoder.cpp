/*
 * Decodes PVRTC data, at 2 or 4 bits a pixel, into 32-bit RGBA pixels. The data is 8-byte blocks
 * stored in twiddled order. For each pixel, decompressPvrtc finds the 2 x 2 blocks whose centres
 * surround it. When that set of blocks changes, it unpacks their two colours and their modulation
 * into a shared neighbourhood table. It then interpolates colour A and colour B bilinearly and
 * blends them by the pixel's modulation weight. twiddleBlockIndex maps block coordinates to
 * storage order, and getPvrtcLevelDataSize gives the bytes one level needs.
 */
#include "image/codecs/zPvrtcDecoder.h"

#include <algorithm>
#include <cstring>

namespace {

enum { kRed, kGreen, kBlue, kAlpha };

// Unpacked colours and modulation of a 2 x 2 block neighbourhood.
struct PvrtcNeighbourhood {
    // [block: top-left, top-right, bottom-left, bottom-right][channel]
    int32_t colourA[4][4];
    int32_t colourB[4][4];
    // Rows 0-3 hold the top blocks and rows 4-7 the bottom ones. Columns 0 to blockWidth-1 hold
    // the left blocks and the next blockWidth columns the right ones, so at 4 bpp only columns 0-7
    // are used.
    uint8_t modulationValue[8][16];
    uint8_t modulationMode[8][16];
};

bool isPowerOfTwo(int32_t v) { return v > 0 && (v & (v - 1)) == 0; }

// Little-endian 32-bit read through a byte pointer, so no alignment is needed.
uint32_t readWord(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

// Widens a 4-bit channel to 5 bits by repeating its top bit at the bottom. Example: 8 becomes 17,
// and 15 becomes 31.
int32_t widen4To5(uint32_t t) { return (int32_t)((t << 1) | (t >> 3)); }

// Unpacks a 16-bit colour into 5-bit red, green and blue, plus alpha on a 0-15 scale. Bit 15 set
// means opaque with 5 bits a channel. Clear means 4-bit red and green, a shorter blue and 3 alpha
// bits.
void unpackColour(uint32_t v, bool isColourA, int32_t out[4]) {
    if (v & 0x8000) {
        out[kRed] = (int32_t)((v >> 10) & 31);
        out[kGreen] = (int32_t)((v >> 5) & 31);
        out[kBlue] = (int32_t)(v & 31);
        // The caller cleared colour A's lowest bit, so blue has four real bits; copying its top
        // bit down fills the fifth. Example: 30 becomes 31.
        if (isColourA)
            out[kBlue] |= out[kBlue] >> 4;
        out[kAlpha] = 15;
    } else {
        out[kRed] = widen4To5((v >> 8) & 15);
        out[kGreen] = widen4To5((v >> 4) & 15);
        if (isColourA) {
            // Colour A keeps only 3 blue bits here, widened to 5. Example: 7 becomes 31, and 4
            // becomes 18.
            const uint32_t t = (v >> 1) & 7;
            out[kBlue] = (int32_t)((t << 2) | (t >> 1));
        } else {
            out[kBlue] = widen4To5(v & 15);
        }
        // Three alpha bits doubled give 0 to 14, just under the opaque 15.
        out[kAlpha] = (int32_t)(((v >> 12) & 7) << 1);
    }
}

// Modulation modes held per table position. At 4 bits per pixel the
// alternative mode is punch-through; at 2 bits per pixel it averages the four
// neighbours of each pixel without a stored value, or only two of them.
enum : uint8_t { kModeStandard, kModeAlternative, kModeHorizontalOnly, kModeVerticalOnly };

// In 2 bpp blocks with the flag set, the low bit of the first stored value
// chooses two-neighbour averaging, and then the low bit of the centre value
// (column 4, row 2) chooses vertical over horizontal.
const uint32_t kFirstValueShift = 0;
const uint32_t kCentreValueShift = 20;

// A stored 2-bit value whose low bit is a mode bit keeps its high bit only: 0 or 3.
uint32_t withHighBitDoubled(uint32_t modulation, uint32_t shift) {
    // Example: bits 10 at the shift become 11 (3), and bits 01 become 00 (0).
    const uint32_t high = (modulation >> (shift + 1)) & 1u;
    return (modulation & ~(1u << shift)) | (high << shift);
}

// Fills one block's quarter of the table: 4 rows and blockWidth columns at the given offset. At 4
// bpp each pixel takes the next 2 bits of the word in row-major order, and the block's flag as its
// mode.
void unpackModulation(PvrtcNeighbourhood& n, uint32_t modulation, uint32_t colourWord, bool twoBit, int32_t column,
                      int32_t row) {
    const uint8_t flag = (uint8_t)(colourWord & 1);
    if (!twoBit) {
        for (int32_t y = 0; y < 4; ++y) {
            for (int32_t x = 0; x < 4; ++x) {
                n.modulationMode[row + y][column + x] = flag;
                n.modulationValue[row + y][column + x] = (uint8_t)(modulation & 3);
                modulation >>= 2;
            }
        }
        return;
    }
    uint8_t mode = kModeStandard;
    // With the flag set, only pixels whose local x + y is even hold stored 2-bit values, 16 of
    // them in row-major order. The rest are set to 0 here and later derived from their neighbours.
    if (flag) {
        mode = kModeAlternative;
        if ((modulation >> kFirstValueShift) & 1u) {
            mode = ((modulation >> kCentreValueShift) & 1u) ? kModeVerticalOnly : kModeHorizontalOnly;
            modulation = withHighBitDoubled(modulation, kCentreValueShift);
        }
        modulation = withHighBitDoubled(modulation, kFirstValueShift);
    }
    for (int32_t y = 0; y < 4; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
            uint8_t& value = n.modulationValue[row + y][column + x];
            n.modulationMode[row + y][column + x] = mode;
            // With the flag clear, each of the 32 pixels takes one bit, giving weight 0 or full
            // (value 3).
            if (!flag) {
                value = (modulation & 1) ? 3 : 0;
                modulation >>= 1;
            } else if (((x + y) & 1) == 0) {
                value = (uint8_t)(modulation & 3);
                modulation >>= 2;
            } else {
                value = 0;
            }
        }
    }
}

// Interpolated colour (A or B) at a pixel, widened to 8 bits per channel.
void interpolateColour(const int32_t colours[4][4], int32_t u, int32_t v, int32_t blockWidth, bool twoBit,
                       int32_t out[4]) {
    // p, q, r and s are the top-left, top-right, bottom-left and bottom-right blocks' values. The
    // horizontal blend is scaled by blockWidth and the vertical by 4, so value carries a factor of
    // 16 at 4 bpp and 32 at 2 bpp.
    for (int32_t c = 0; c < 4; ++c) {
        const int32_t p = colours[0][c], q = colours[1][c], r = colours[2][c], s = colours[3][c];
        const int32_t top = p * blockWidth + (q - p) * u;
        const int32_t bottom = r * blockWidth + (s - r) * u;
        int32_t value = (bottom - top) * v + top * 4;
        // The shifts bring colour to 8 times its 5-bit value and alpha to 16 times its 4-bit
        // value. The final add copies top bits into the low ones. Example: 4 bpp, red 31 in all
        // four blocks: 31*4*4 = 496, shifted to 248, plus 7 gives 255; alpha 15 gives 240 plus 15.
        if (twoBit)
            value >>= (c == kAlpha) ? 1 : 2;
        else if (c != kAlpha)
            value >>= 1;
        out[c] = (c == kAlpha) ? value + (value >> 4) : value + (value >> 5);
    }
}

// Weights in eighths of the way from colour A to colour B. Punch-through makes values 1 and 2 both
// halfway.
const int32_t kWeights[4] = {0, 3, 5, 8};
const int32_t kPunchThroughWeights[4] = {0, 4, 4, 8};

int32_t modulationWeight(const PvrtcNeighbourhood& n, int32_t x, int32_t y, bool twoBit, bool& punchThrough) {
    // A pixel in the upper half of its block sits in the bottom blocks of the neighbourhood (row +
    // 4). Example: y = 4 gives row 4, and y = 6 gives row 2. Rows therefore stay within 2 to 5,
    // and 2 bpp columns within 4 to 11, so the neighbour reads below stay inside the table.
    const int32_t row = (y & 3) | ((~y & 2) << 1);
    const int32_t column = twoBit ? ((x & 7) | ((~x & 4) << 1)) : ((x & 3) | ((~x & 2) << 1));
    const int32_t value = n.modulationValue[row][column];
    const uint8_t mode = n.modulationMode[row][column];
    punchThrough = false;
    if (mode == kModeStandard)
        return kWeights[value];
    if (!twoBit) {
        // Value 2 in punch-through mode also makes the caller clear the pixel's alpha.
        punchThrough = value == 2;
        return kPunchThroughWeights[value];
    }
    // Pixels with an even x + y hold a stored value. The others average their neighbours' weights,
    // rounding to nearest, and those neighbours may lie in an adjacent block's part of the table.
    if (((x + y) & 1) == 0)
        return kWeights[value];
    const int32_t above = kWeights[n.modulationValue[row - 1][column]];
    const int32_t below = kWeights[n.modulationValue[row + 1][column]];
    const int32_t left = kWeights[n.modulationValue[row][column - 1]];
    const int32_t right = kWeights[n.modulationValue[row][column + 1]];
    switch (mode) {
    case kModeHorizontalOnly:
        return (left + right + 1) / 2;
    case kModeVerticalOnly:
        return (above + below + 1) / 2;
    default:
        // Example: weights 8, 8, 3 and 0 give (19 + 2) / 4 = 5.
        return (above + below + left + right + 2) / 4;
    }
}

} // namespace

// Interleaves row bits into the even positions and column bits into the odd positions, for as many
// bits as the smaller dimension needs. The rest of the longer dimension's coordinate goes above
// them. Example: 4 blocks down, 8 across, row 1, column 5: the first two bits give 3, then 5 >> 2
// = 1 lands at bit 4, giving 19.
uint32_t twiddleBlockIndex(uint32_t blocksDown, uint32_t blocksAcross, uint32_t row, uint32_t column) {
    const uint32_t smaller = std::min(blocksDown, blocksAcross);
    const uint32_t leftover = blocksDown < blocksAcross ? column : row;
    uint32_t index = 0;
    uint32_t bit = 0;
    // The 16-bit cap keeps every shift below 32.
    for (; bit < 16 && (1u << bit) < smaller; ++bit) {
        index |= ((row >> bit) & 1u) << (2 * bit);
        index |= ((column >> bit) & 1u) << (2 * bit + 1);
    }
    if (bit >= 16)
        return index;
    return index | ((leftover >> bit) << (2 * bit));
}

// At least 2 x 2 blocks of 8 bytes each, even for tiny levels. Example: 4 bpp at 8 x 8 needs 2 x 2
// blocks, 32 bytes; 2 bpp at 64 x 32 needs 8 x 8 blocks, 512 bytes.
uint64_t getPvrtcLevelDataSize(bool twoBit, int32_t width, int32_t height) {
    const int32_t blockWidth = twoBit ? 8 : 4;
    const uint64_t across = (uint64_t)std::max(2, width / blockWidth);
    const uint64_t down = (uint64_t)std::max(2, height / 4);
    return across * down * 8;
}

bool decompressPvrtc(const uint8_t* source, uint64_t sourceSize, bool twoBit, int32_t width, int32_t height,
                     uint8_t* destination) {
    // Powers of two are required because block coordinates wrap with masks such as width - 1.
    if (!source || !destination || !isPowerOfTwo(width) || !isPowerOfTwo(height))
        return false;
    if (sourceSize < getPvrtcLevelDataSize(twoBit, width, height))
        return false;
    const int32_t blockWidth = twoBit ? 8 : 4;
    const int32_t across = std::max(2, width / blockWidth);
    const int32_t down = std::max(2, height / 4);

    PvrtcNeighbourhood n;
    memset(&n, 0, sizeof(n));
    // The all-ones start differs from the first pixel's indices, so the table loads on the first
    // pixel. After that it reloads only when one of the four indices changes.
    uint32_t previous[4] = {~0u, ~0u, ~0u, ~0u};

    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) {
            // left and top are the blocks whose centres lie at or before the pixel, wrapping
            // around the edges. Example: 4 bpp, width 8, x = 0: (0 - 2) & 7 = 6, so left is block
            // 1 and right wraps to block 0.
            const int32_t left = ((x - blockWidth / 2) & (width - 1)) / blockWidth;
            const int32_t top = ((y - 2) & (height - 1)) / 4;
            const int32_t right = (left + 1) & (across - 1);
            const int32_t bottom = (top + 1) & (down - 1);
            const uint32_t blocks[4] = {
                twiddleBlockIndex((uint32_t)down, (uint32_t)across, (uint32_t)top, (uint32_t)left),
                twiddleBlockIndex((uint32_t)down, (uint32_t)across, (uint32_t)top, (uint32_t)right),
                twiddleBlockIndex((uint32_t)down, (uint32_t)across, (uint32_t)bottom, (uint32_t)left),
                twiddleBlockIndex((uint32_t)down, (uint32_t)across, (uint32_t)bottom, (uint32_t)right),
            };
            if (memcmp(blocks, previous, sizeof(blocks)) != 0) {
                // Table offsets: the right blocks start at column blockWidth, and the bottom
                // blocks at row 4.
                static const int32_t kOffsetColumn[4] = {0, 1, 0, 1};
                static const int32_t kOffsetRow[4] = {0, 0, 4, 4};
                for (int32_t k = 0; k < 4; ++k) {
                    const uint8_t* block = source + (size_t)blocks[k] * 8;
                    const uint32_t modulation = readWord(block);
                    const uint32_t colour = readWord(block + 4);
                    // The low 16 bits are colour A, with its lowest bit, the mode flag, masked
                    // off; the high 16 bits are colour B. The flag reaches unpackModulation
                    // through the whole word.
                    unpackColour(colour & 0xFFFE, true, n.colourA[k]);
                    unpackColour(colour >> 16, false, n.colourB[k]);
                    unpackModulation(n, modulation, colour, twoBit, kOffsetColumn[k] * blockWidth, kOffsetRow[k]);
                }
                memcpy(previous, blocks, sizeof(blocks));
            }
            // u and v are the pixel's offset from the left and top blocks' centres. Example: 4
            // bpp, x = 0 gives u = 2, two pixels past the centre of the wrapped left block.
            const int32_t u = (x + blockWidth / 2) % blockWidth;
            const int32_t v = (y + 2) % 4;
            int32_t a[4], b[4];
            interpolateColour(n.colourA, u, v, blockWidth, twoBit, a);
            interpolateColour(n.colourB, u, v, blockWidth, twoBit, b);
            bool punchThrough = false;
            const int32_t w = modulationWeight(n, x, y, twoBit, punchThrough);
            // Output is row-major from destination, 4 bytes a pixel in red, green, blue, alpha
            // order, with no row padding.
            uint8_t* out = destination + ((size_t)y * (size_t)width + (size_t)x) * 4;
            for (int32_t c = 0; c < 4; ++c)
                out[c] = (uint8_t)((a[c] * 8 + w * (b[c] - a[c])) >> 3);
            if (punchThrough)
                out[kAlpha] = 0;
        }
    }
    return true;
}
