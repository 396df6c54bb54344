#pragma once
// The light record: ten 32-bit words.

#include "core/math/zRGBA.h"

#include <cstdint>

struct zLight {
    uint32_t reserved[4] = {0, 0, 0, 0};  // kept with the record, not read
    float directionX = 0.0f;
    float directionY = 0.0f;
    float directionZ = 0.0f;
    zRGBA ambient = zRGBA(0, 0, 0, 0);
    zRGBA diffuse = zRGBA(0, 0, 0, 0);
    zRGBA specular = zRGBA(0, 0, 0, 0);
};
static_assert(sizeof(zLight) == 40, "a light record is ten 32-bit words");
