/*
 * A pair of 32-bit coordinates compared component by component; zVec2f truncates into it.
 */
#pragma once
// Integer point.

#include <cstdint>

struct zVec2i {
    int32_t x = 0;
    int32_t y = 0;

    zVec2i() = default;
    zVec2i(int32_t x_, int32_t y_) : x(x_), y(y_) {}

    bool operator==(const zVec2i& o) const { return x == o.x && y == o.y; }
    bool operator!=(const zVec2i& o) const { return !(*this == o); }
};
