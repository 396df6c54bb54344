/*
 * Packs colours, blends them channel by channel, darkens and brightens them, and converts to and
 * from HSL. Every float or double result goes back into a byte through channelFrom, which
 * truncates and clamps.
 */
#include "core/math/zRGBA.h"

#include <cmath>

namespace {

// The single-precision 0.7 (0.699999988), used in double products.
const double kDarkFactor = (double)0.7f;

// Truncates toward zero, limited to a byte.
uint8_t channelFrom(double value) {
    // The negated test also sends NaN to 0, along with negatives.
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    return (uint8_t)value;
}

uint8_t lerpChannel(uint8_t from, uint8_t to, float oneMinusT, float t) {
    return channelFrom((double)from * oneMinusT + (double)to * t);
}

uint8_t brighterChannel(uint8_t channel) {
    // Channels of 1 and 2 are first raised to 3, because 1 / 0.7 and 2 / 0.7 truncate back to 1
    // and 2, while 3 / 0.7 = 4.28 gives 4.
    if (channel >= 1 && channel <= 2)
        channel = 3;
    return channelFrom(channel / kDarkFactor);
}

float hueToChannel(float p, float q, float t) {
    if (t < 1.0f / 6.0f)
        return p + (q - p) * 6.0f * t;
    if (t < 0.5f)
        return q;
    if (t < 2.0f / 3.0f)
        return p + (q - p) * (2.0f / 3.0f - t) * 6.0f;
    return p;
}

} // namespace

zRGBA zRGBA::fromPacked(uint32_t packed) {
    return zRGBA((uint8_t)packed, (uint8_t)(packed >> 8), (uint8_t)(packed >> 16),
                 (uint8_t)(packed >> 24));
}

uint32_t zRGBA::toPacked() const {
    return (uint32_t)r | ((uint32_t)g << 8) | ((uint32_t)b << 16) | ((uint32_t)a << 24);
}

zRGBA zRGBA::modulate(const zRGBA& a, const zRGBA& b) {
    // The products are computed in int, so 255 * 255 = 65025 does not overflow, and 65025 / 255 =
    // 255.
    return zRGBA((uint8_t)(a.r * b.r / 255), (uint8_t)(a.g * b.g / 255), (uint8_t)(a.b * b.b / 255),
                 (uint8_t)(a.a * b.a / 255));
}

zRGBA zRGBA::lerp(const zRGBA& from, const zRGBA& to, float t) {
    float oneMinusT = 1.0f - t;
    return zRGBA(lerpChannel(from.r, to.r, oneMinusT, t), lerpChannel(from.g, to.g, oneMinusT, t),
                 lerpChannel(from.b, to.b, oneMinusT, t), lerpChannel(from.a, to.a, oneMinusT, t));
}

zRGBA zRGBA::darker() const {
    // The factor is just under 0.7, so 100 * 0.699999988 = 69.99999 truncates to 69, not 70.
    return zRGBA(channelFrom(r * kDarkFactor), channelFrom(g * kDarkFactor),
                 channelFrom(b * kDarkFactor), a);
}

zRGBA zRGBA::brighter() const {
    if (r == 0 && g == 0 && b == 0)
        return zRGBA(3, 3, 3, a);
    return zRGBA(brighterChannel(r), brighterChannel(g), brighterChannel(b), a);
}

zRGBA zRGBA::fromHSL(float h, float s, float l) {
    float red = l, green = l, blue = l;
    // Zero saturation leaves a grey in which every channel equals the lightness.
    if (s != 0) {
        float q = l < 0.5f ? l * (1 + s) : l + s - l * s;
        float p = 2 * l - q;
        float third = 1.0f / 3.0f;
        // The red and blue hue positions are shifted by a third and wrapped into 0 to 1; green
        // uses h itself.
        float tr = h + third;
        if (tr > 1)
            tr -= 1;
        float tb = h - third;
        if (tb < 0)
            tb += 1;
        red = hueToChannel(p, q, tr);
        green = hueToChannel(p, q, h);
        blue = hueToChannel(p, q, tb);
    }
    return zRGBA(channelFrom(red * 255.0), channelFrom(green * 255.0), channelFrom(blue * 255.0),
                 255);
}

zHSL rgbaToHSL(const zRGBA& colour) {
    float red = colour.r / 255.0f;
    float green = colour.g / 255.0f;
    float blue = colour.b / 255.0f;
    float max = std::fmax(red, std::fmax(green, blue));
    float min = std::fmin(red, std::fmin(green, blue));
    zHSL hsl;
    // A grey returns hue and saturation 0, with lightness equal to any of its channels.
    if (max == min) {
        hsl.l = red;
        return hsl;
    }
    hsl.l = (max + min) / 2;
    float d = max - min;
    hsl.s = hsl.l < 0.5f ? d / (max + min) : d / (2 - max - min);
    float hue;
    if (max == red)
        hue = (green - blue) / d;
    else if (max == green)
        hue = (blue - red) / d + 2;
    else
        hue = (red - green) / d + 4;
    hue /= 6;
    // A hue from the red sector can be negative. For (255, 0, 128), (0 - 0.502) / 1 / 6 = -0.084
    // becomes 0.916.
    if (hue < 0)
        hue += 1;
    hsl.h = hue;
    return hsl;
}
