#pragma once
// Engine pixel-format codes shared by images, codecs, textures and sprite sets.

#include <cstdint>

enum zPixelFormat : int32_t {
    PIXEL_FORMAT_NONE = 0,
    RGBA_8888 = 1,
    RAW_32 = 2,
    RGB_888 = 3,
    RGB_565 = 4,
    RGBA_5551 = 5,
    PVRTC_2BPP_RGB = 6,
    PVRTC_2BPP_RGBA = 7,
    PVRTC_4BPP_RGB = 8,
    PVRTC_4BPP_RGBA = 9,
    L_8 = 10,
    LA_88 = 11,
    P_8 = 12,
};

// 0 for codes outside the table.
uint32_t getBitsPerPixel(int32_t format);
// Compressed formats hold no whole bytes per pixel.
bool isCompressedFormat(int32_t format);
bool isTwoBitPvrtc(int32_t format);

// Smallest stored level of a format (PVRTC blocks need a minimum area).
void getMinimumLevelSize(int32_t format, int32_t& minWidth, int32_t& minHeight);
uint64_t computeLevelDataSize(int32_t width, int32_t height, int32_t format);
// Sum of the level sizes, each level halving (minimum 1) from the given size.
uint64_t computeImageDataSize(int32_t width, int32_t height, int32_t format, int32_t levels);
