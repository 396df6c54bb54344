#pragma once
// Integer rectangle.

#include <cstdint>

struct zRecti {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    zRecti() = default;
    zRecti(int32_t x_, int32_t y_, int32_t width_, int32_t height_)
        : x(x_), y(y_), width(width_), height(height_) {}

    // Right and bottom edges outside. Computed in 64 bits so no sum overflows.
    bool contains(int32_t px, int32_t py) const {
        return x <= px && (int64_t)px < (int64_t)x + width && y <= py &&
               (int64_t)py < (int64_t)y + height;
    }

    bool operator==(const zRecti& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const zRecti& o) const { return !(*this == o); }
};
