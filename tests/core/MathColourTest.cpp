/*
 * Tests the byte RGBA colour: its default, packing into a 32-bit word, darker and brighter
 * variants, per-channel interpolation and multiplication, and conversion to and from HSL with each
 * component in 0..1.
 */
#include "core/math/zRGBA.h"

#include <gtest/gtest.h>

namespace {

void expectColour(const zRGBA& actual, const zRGBA& expected) {
    EXPECT_EQ(actual.r, expected.r);
    EXPECT_EQ(actual.g, expected.g);
    EXPECT_EQ(actual.b, expected.b);
    EXPECT_EQ(actual.a, expected.a);
}

TEST(MathColourTest, DefaultAndPacking) {
    // The default colour is opaque white.
    expectColour(zRGBA(), zRGBA(255, 255, 255, 255));
    zRGBA c(0x11, 0x22, 0x33, 0x44);
    // Red sits in the lowest byte and alpha in the highest.
    EXPECT_EQ(c.toPacked(), 0x44332211u);
    expectColour(zRGBA::fromPacked(0x44332211u), c);
}

TEST(MathColourTest, DarkerUsesSinglePrecisionFactor) {
    // The results fit a factor just below 0.7 with truncation: 100 gives 69 rather than 70, and
    // 255 gives 178. Alpha is kept.
    expectColour(zRGBA(10, 100, 255, 77).darker(), zRGBA(6, 69, 178, 77));
    expectColour(zRGBA(0, 1, 2, 0).darker(), zRGBA(0, 0, 1, 0));
}

TEST(MathColourTest, Brighter) {
    // A zero channel stays zero unless all three are zero, in which case each becomes 3; 200
    // saturates at 255, 70 becomes 100, and alpha is kept.
    expectColour(zRGBA(1, 0, 0, 9).brighter(), zRGBA(4, 0, 0, 9));
    expectColour(zRGBA(0, 0, 0, 9).brighter(), zRGBA(3, 3, 3, 9));
    expectColour(zRGBA(200, 200, 200).brighter(), zRGBA(255, 255, 255));
    expectColour(zRGBA(2, 3, 70).brighter(), zRGBA(4, 4, 100));
}

TEST(MathColourTest, LerpBlendsEveryChannel) {
    zRGBA a(0, 100, 200, 0), b(255, 50, 0, 255);
    expectColour(zRGBA::lerp(a, b, 0), a);
    expectColour(zRGBA::lerp(a, b, 1), b);
    // Halfway from 0 to 255 gives 127, because the fraction is truncated. At t = 2, green 100 -
    // 100 and blue 200 - 400 both end at 0.
    expectColour(zRGBA::lerp(a, b, 0.5f), zRGBA(127, 75, 100, 127));
    // Outside 0..1 the channels are limited to a byte.
    expectColour(zRGBA::lerp(a, b, 2), zRGBA(255, 0, 0, 255));
}

TEST(MathColourTest, ModulateMultipliesChannelsTruncated) {
    const struct {
        zRGBA a, b, expected;
    } cases[] = {
        {zRGBA(255, 255, 255, 255), zRGBA(10, 20, 30, 40), zRGBA(10, 20, 30, 40)},
        {zRGBA(10, 20, 30, 40), zRGBA(255, 255, 255, 255), zRGBA(10, 20, 30, 40)},
        {zRGBA(128, 128, 128, 255), zRGBA(255, 0, 100, 200), zRGBA(128, 0, 50, 200)},
        {zRGBA(254, 1, 0, 128), zRGBA(254, 254, 255, 128), zRGBA(253, 0, 0, 64)},
    };
    // Each channel is a * b / 255, truncated: 128 * 100 / 255 = 50.2 gives 50, 254 * 254 / 255 =
    // 253.0 gives 253, and 128 * 128 / 255 gives 64.
    for (const auto& c : cases)
        EXPECT_EQ(zRGBA::modulate(c.a, c.b), c.expected);
}

TEST(MathColourTest, HSLRoundTrip) {
    struct Case {
        float h, s, l;
        zRGBA rgb;
    } cases[] = {
        {0, 0, 0.5f, zRGBA(127, 127, 127)},
        {0, 1, 0.5f, zRGBA(255, 0, 0)},
        {1.0f / 3.0f, 1, 0.5f, zRGBA(0, 255, 0)},
        {2.0f / 3.0f, 1, 0.5f, zRGBA(0, 0, 255)},
        {0, 0, 1, zRGBA(255, 255, 255)},
        {0.5f, 1, 0.25f, zRGBA(0, 127, 127)},
    };
    // Truncation makes round trips differ by up to one per channel; for example, grey at lightness
    // 0.5 gives 127.
    for (const Case& c : cases) {
        expectColour(zRGBA::fromHSL(c.h, c.s, c.l), c.rgb);
        zHSL hsl = rgbaToHSL(c.rgb);
        zRGBA back = zRGBA::fromHSL(hsl.h, hsl.s, hsl.l);
        EXPECT_NEAR(back.r, c.rgb.r, 1);
        EXPECT_NEAR(back.g, c.rgb.g, 1);
        EXPECT_NEAR(back.b, c.rgb.b, 1);
    }
    zHSL red = rgbaToHSL(zRGBA(255, 0, 0, 3));
    // Hue is a fraction of a full turn.
    EXPECT_FLOAT_EQ(red.h, 0);
    EXPECT_FLOAT_EQ(red.s, 1);
    EXPECT_FLOAT_EQ(red.l, 0.5f);
    zHSL magenta = rgbaToHSL(zRGBA(255, 0, 255));
    EXPECT_NEAR(magenta.h, 5.0f / 6.0f, 1e-6f); // negative hue wrapped by +1
    zHSL grey = rgbaToHSL(zRGBA(51, 51, 51));
    // Grey has no saturation and its hue is reported as 0; its lightness is 51 / 255 = 0.2.
    EXPECT_EQ(grey.h, 0);
    EXPECT_EQ(grey.s, 0);
    EXPECT_FLOAT_EQ(grey.l, 0.2f);
}

} // namespace
