/*
 * Draws the window icon by testing one pixel centre at a time against a tank made of shapes on a
 * 32 x 32 grid, so every size is scaled from one drawing. In colourAt the first shape that matches
 * wins, so the barrel covers the turret.
 */
#include "platform/zWindowIcon.h"

#include <cstddef>

namespace {

struct Colour {
    uint8_t r, g, b, a;
};

const Colour kClear = {0, 0, 0, 0};
const Colour kTrack = {48, 48, 44, 255};
const Colour kTread = {88, 88, 78, 255};
const Colour kHull = {98, 122, 58, 255};
const Colour kTurret = {72, 94, 42, 255};
const Colour kTurretRim = {42, 54, 26, 255};
const Colour kBarrel = {36, 44, 22, 255};

// The drawing lives on a 32 x 32 grid; u, v are grid coordinates, v down.
Colour colourAt(float u, float v) {
    if (u >= 15.0f && u < 17.0f && v >= 1.0f && v < 14.0f)
        return kBarrel;
    float du = u - 16.0f, dv = v - 19.0f;
    float distanceSquared = du * du + dv * dv;
    // Within radius 5 of the turret centre (16, 19) is turret; the ring out to radius 6.5 (6.5
    // squared is 42.25) is rim.
    if (distanceSquared < 25.0f)
        return kTurret;
    if (distanceSquared < 42.25f)
        return kTurretRim;
    bool leftTrack = u >= 4.0f && u < 10.0f;
    bool rightTrack = u >= 22.0f && u < 28.0f;
    if ((leftTrack || rightTrack) && v >= 6.0f && v < 30.0f)
        return ((int)v % 3 == 0) ? kTread : kTrack;
    if (u >= 10.0f && u < 22.0f && v >= 8.0f && v < 28.0f)
        return kHull;
    return kClear;
}

} // namespace

std::vector<uint8_t> drawWindowIcon(int32_t size) {
    std::vector<uint8_t> pixels;
    if (size < 1)
        return pixels;
    pixels.reserve((size_t)size * (size_t)size * 4);
    const float scale = 32.0f / (float)size;
    for (int32_t y = 0; y < size; ++y) {
        for (int32_t x = 0; x < size; ++x) {
            // At size 16 the scale is 2, so pixel 0 samples grid point 1.
            Colour c = colourAt(((float)x + 0.5f) * scale, ((float)y + 0.5f) * scale);
            pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
        }
    }
    return pixels;
}
