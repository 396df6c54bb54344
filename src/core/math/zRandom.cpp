/*
 * Advances one shared 32-bit seed per draw and derives every integer and float value from bits 16
 * to 30 of that draw, so the same seed repeats the same sequence.
 */
#include "core/math/zRandom.h"

namespace {

uint32_t g_seed = 0;

} // namespace

void seedRandom(uint32_t seed) { g_seed = seed; }

int randomInt() {
    g_seed = g_seed * 214013u + 2531011u;
    return (int)((g_seed >> 16) & 0x7FFF);
}

int randomBelow(int n) {
    int value = randomInt();
    if (n <= 0)
        return 0;
    return value % n;
}

float randomUnit() { return (float)((double)randomInt() / 32767.0); }

float randomFloat(float max) { return randomUnit() * max; }

float randomRange(float a, float b) { return a + (b - a) * randomUnit(); }
