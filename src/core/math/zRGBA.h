#pragma once
// 8-bit colour. Packed into 32 bits, red is the lowest byte and alpha the
// highest. The default colour is opaque white.

#include <cstdint>

// Hue, saturation and lightness, each in 0 to 1.
struct zHSL {
    float h = 0;
    float s = 0;
    float l = 0;
};

class zRGBA {
public:
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;

    zRGBA() = default;
    zRGBA(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_ = 255) : r(r_), g(g_), b(b_), a(a_) {}

    static zRGBA fromPacked(uint32_t packed);
    uint32_t toPacked() const;

    // Every channel, alpha included: truncate(a * (1 - t) + b * t).
    static zRGBA lerp(const zRGBA& from, const zRGBA& to, float t);
    // Each channel a * b / 255, truncated (so a white operand gives the other).
    static zRGBA modulate(const zRGBA& a, const zRGBA& b);
    // r, g, b times 0.7; alpha kept.
    zRGBA darker() const;
    // r, g, b divided by 0.7, black going to (3, 3, 3); alpha kept.
    zRGBA brighter() const;
    // Alpha 255.
    static zRGBA fromHSL(float h, float s, float l);

    bool isWhite() const { return r == 255 && g == 255 && b == 255 && a == 255; }
    bool operator==(const zRGBA& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const zRGBA& o) const { return !(*this == o); }
};

// Alpha ignored.
zHSL rgbaToHSL(const zRGBA& colour);

static_assert(sizeof(zRGBA) == 4, "zRGBA is four packed bytes");
