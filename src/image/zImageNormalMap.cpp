// Normal colours and the bevel normal-map pattern.
#include "image/zImage.h"

#include <algorithm>
#include <cmath>

namespace {

const float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Maps a component from -1..1 to 0..255 with clamping; 0 gives 127.
uint8_t normalComponentToByte(float c) { return (uint8_t)std::clamp((c + 1.0f) * 127.5f, 0.0f, 255.0f); }

// Azimuth of a pixel on the ring whose sides lie at lo and hi.
float bevelAzimuth(int32_t x, int32_t y, int32_t lo, int32_t hi) {
    // Corners point diagonally, and the pixel next to each corner takes the half step between. The
    // rest of each side points straight out: top 0, right 90, bottom 180 and left -90 degrees.
    if (x == lo && y == lo)
        return -45.0f;
    if (x == hi && y == lo)
        return 45.0f;
    if (x == hi && y == hi)
        return 135.0f;
    if (x == lo && y == hi)
        return -135.0f;
    if (y == lo)
        return x == lo + 1 ? -22.5f : (x == hi - 1 ? 22.5f : 0.0f);
    if (x == hi)
        return y == lo + 1 ? 67.5f : (y == hi - 1 ? 112.5f : 90.0f);
    if (y == hi)
        return x == hi - 1 ? 157.5f : (x == lo + 1 ? -157.5f : 180.0f);
    return y == hi - 1 ? -112.5f : (y == lo + 1 ? -67.5f : -90.0f);
}

} // namespace

zRGBA normalToColour(float azimuthDegrees, float elevationDegrees) {
    const float a = azimuthDegrees * kDegreesToRadians;
    const float e = elevationDegrees * kDegreesToRadians;
    // The components are (cos e sin a, -cos e cos a, sin e). Azimuth 0 therefore tilts toward the
    // top (low green), and elevation 90 gives (127, 127, 255); alpha is 0.
    return zRGBA(normalComponentToByte(std::cos(e) * std::sin(a)), normalComponentToByte(-std::cos(e) * std::cos(a)),
                 normalComponentToByte(std::sin(e)), 0);
}

zImage* createBevelNormalMap() {
    const int32_t size = 9;
    static const float kRingElevation[3] = {22.5f, 45.0f, 67.5f};
    zImage* image = new zImage(size, size, RGB_888, 1);
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            // The ring is the distance to the nearest border. Rings 0 to 2 form the bevel with
            // rising elevation, the central 3x3 is flat, and the 9x9 result is then scaled up 20
            // times.
            const int32_t ring = std::min(std::min(x, y), std::min(size - 1 - x, size - 1 - y));
            if (ring >= 3)
                image->setPixel(x, y, normalToColour(0.0f, 90.0f));
            else
                image->setPixel(x, y, normalToColour(bevelAzimuth(x, y, ring, size - 1 - ring), kRingElevation[ring]));
        }
    }
    image->resizeNearest(180, 180);
    return image;
}
