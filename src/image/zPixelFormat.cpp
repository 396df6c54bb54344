/*
 * Maps pixel-format codes to bit counts and derives storage sizes from them. A level's size is its
 * clamped width times its height times its bits per pixel, rounded up to whole bytes, and an
 * image's size adds up its halving levels.
 */
#include "image/zPixelFormat.h"

#include <algorithm>

uint32_t getBitsPerPixel(int32_t format) {
    switch (format) {
    case RGBA_8888:
    case RAW_32:
        return 32;
    case RGB_888:
        return 24;
    case RGB_565:
    case RGBA_5551:
    case LA_88:
        return 16;
    case PVRTC_2BPP_RGB:
    case PVRTC_2BPP_RGBA:
        return 2;
    case PVRTC_4BPP_RGB:
    case PVRTC_4BPP_RGBA:
        return 4;
    case L_8:
    case P_8:
        return 8;
    default:
        return 0;
    }
}

// Only the PVRTC codes give 2 or 4 bits. An unknown code gives 0, which divides by 8, so it counts
// as uncompressed.
bool isCompressedFormat(int32_t format) { return getBitsPerPixel(format) % 8 != 0; }

bool isTwoBitPvrtc(int32_t format) { return format == PVRTC_2BPP_RGB || format == PVRTC_2BPP_RGBA; }

void getMinimumLevelSize(int32_t format, int32_t& minWidth, int32_t& minHeight) {
    if (isTwoBitPvrtc(format)) {
        minWidth = 16;
        minHeight = 8;
    } else if (format == PVRTC_4BPP_RGB || format == PVRTC_4BPP_RGBA) {
        minWidth = 8;
        minHeight = 8;
    } else {
        minWidth = 1;
        minHeight = 1;
    }
}

uint64_t computeLevelDataSize(int32_t width, int32_t height, int32_t format) {
    int32_t minWidth, minHeight;
    getMinimumLevelSize(format, minWidth, minHeight);
    // Negative sizes clamp to 0 and then up to the format's minimum. For example, a 4x4 PVRTC 4bpp
    // level is stored as 8x8, which takes (8*4*8+7)/8 = 32 bytes.
    const uint64_t w = (uint64_t)std::max(std::max(width, 0), minWidth);
    const uint64_t h = (uint64_t)std::max(std::max(height, 0), minHeight);
    return (w * getBitsPerPixel(format) * h + 7) / 8;
}

uint64_t computeImageDataSize(int32_t width, int32_t height, int32_t format, int32_t levels) {
    uint64_t total = 0;
    for (int32_t i = 0; i < levels; ++i) {
        total += computeLevelDataSize(width, height, format);
        // Halving stops at 1, so a 5x2 image's levels run 5x2, 2x1, 1x1. Each level is still
        // raised to the format's minimum inside computeLevelDataSize.
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    return total;
}
