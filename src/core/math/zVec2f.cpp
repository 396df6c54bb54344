/*
 * Length, normalisation, rotation, angle and integer conversion for zVec2f.
 */
#include "core/math/zVec2f.h"

#include "core/math/zMathUtil.h"

#include <cmath>

float zVec2f::length() const { return std::sqrt(x * x + y * y); }

void zVec2f::normalise() {
    float inverse = 1.0f / length();
    x *= inverse;
    y *= inverse;
}

zVec2f zVec2f::normalised() const {
    zVec2f v = *this;
    v.normalise();
    return v;
}

bool zVec2f::normaliseSafe() {
    // The negated test also rejects NaN lengths.
    if (!(lengthSq() > 0))
        return false;
    normalise();
    return true;
}

void zVec2f::rotate(float angle) {
    zVec2f out;
    rotated(angle, out);
    *this = out;
}

void zVec2f::rotated(float angle, zVec2f& out) const {
    out = rotatedCosSin(std::cos(angle), std::sin(angle));
}

float zVec2f::angle() const {
    if (!(lengthSq() > 0))
        return 0;
    zVec2f n = normalised();
    // acos(-y) measures the angle from up, and a negative x mirrors it, so (1, 0) gives pi/2 and
    // (-1, 0) gives 3pi/2. The clamp keeps rounding past 1 out of acos.
    float a = std::acos(clampFloat(-n.y, -1, 1));
    if (x < 0)
        return Z_TWO_PI - a;
    return a;
}

zVec2i zVec2f::toIntPoint() const {
    return zVec2i(truncateToInt(x), truncateToInt(y));
}
