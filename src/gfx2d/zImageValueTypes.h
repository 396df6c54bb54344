#pragma once
// Colour, rectangle, vector and transform values used by images and the
// rasterizer. Kept minimal here until the engine's math types are shared.

#include <algorithm>
#include <cstdint>

struct zRGBA {
    uint8_t r = 255, g = 255, b = 255, a = 255;

    zRGBA() = default;
    zRGBA(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) : r(red), g(green), b(blue), a(alpha) {}

    // Red in the lowest byte, alpha in the highest.
    uint32_t toPacked() const { return (uint32_t)r | ((uint32_t)g << 8) | ((uint32_t)b << 16) | ((uint32_t)a << 24); }
    static zRGBA fromPacked(uint32_t v) {
        return zRGBA((uint8_t)v, (uint8_t)(v >> 8), (uint8_t)(v >> 16), (uint8_t)(v >> 24));
    }
    bool operator==(const zRGBA& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const zRGBA& o) const { return !(*this == o); }

    static zRGBA lerp(const zRGBA& from, const zRGBA& to, float t) {
        const float s = 1.0f - t;
        return zRGBA((uint8_t)(from.r * s + to.r * t), (uint8_t)(from.g * s + to.g * t),
                     (uint8_t)(from.b * s + to.b * t), (uint8_t)(from.a * s + to.a * t));
    }
};

struct zRecti {
    int32_t x = 0, y = 0, width = 0, height = 0;

    zRecti() = default;
    zRecti(int32_t px, int32_t py, int32_t w, int32_t h) : x(px), y(py), width(w), height(h) {}

    bool isEmpty() const { return width < 1 || height < 1; }
    // Width or height may come out 0 or negative: empty.
    static zRecti intersect(const zRecti& a, const zRecti& b) {
        zRecti out;
        out.x = std::max(a.x, b.x);
        out.y = std::max(a.y, b.y);
        out.width = std::min(a.x + a.width, b.x + b.width) - out.x;
        out.height = std::min(a.y + a.height, b.y + b.height) - out.y;
        return out;
    }
};

struct zVec2f {
    float x = 0.0f, y = 0.0f;

    zVec2f() = default;
    zVec2f(float px, float py) : x(px), y(py) {}
};

// Two columns (m0, m1) and (m2, m3).
struct zMatrix2f {
    float m0 = 1.0f, m1 = 0.0f, m2 = 0.0f, m3 = 1.0f;
};

// Maps v to matrix * v + position.
struct zTransform2f {
    float x = 0.0f, y = 0.0f;
    zMatrix2f matrix;

    zVec2f apply(const zVec2f& v) const {
        return zVec2f(matrix.m0 * v.x + matrix.m2 * v.y + x, matrix.m1 * v.x + matrix.m3 * v.y + y);
    }
};
