#pragma once
// Texture options: filter and two address modes, read from a ".ztex" side file.

#include "core/zString.h"

#include <cstdint>

enum zTextureFilter : int32_t {
    TEXTURE_FILTER_NEAREST = 1,
    TEXTURE_FILTER_LINEAR = 2,
    TEXTURE_FILTER_TRILINEAR = 3,
};

enum zTextureAddress : int32_t {
    TEXTURE_ADDRESS_CLAMP = 1,
    TEXTURE_ADDRESS_REPEAT = 2,
};

struct zTextureCreation {
    int32_t filter = TEXTURE_FILTER_LINEAR;
    int32_t addressU = TEXTURE_ADDRESS_REPEAT;
    int32_t addressV = TEXTURE_ADDRESS_REPEAT;

    // Reads the side file's "zTextureCreation" section; a missing file or
    // section leaves the record as it was.
    bool load(const zString& path);
    // The texts of the three keys, compared exactly. An unknown filter text
    // leaves the filter as it was; any address text but "WRAP" clamps.
    void applyTexts(const zString& filterText, const zString& addressUText, const zString& addressVText);
};
