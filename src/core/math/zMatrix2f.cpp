/*
 * Builds rotations and composes matrices by columns: multiply maps each column of the other matrix
 * through this one, which yields this times other.
 */
#include "core/math/zMatrix2f.h"

#include <cmath>

zMatrix2f zMatrix2f::fromAngle(float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    return zMatrix2f(c, s, -s, c);
}

void zMatrix2f::multiply(const zMatrix2f& other) {
    zVec2f column0 = transform(other.getColumn0());
    zVec2f column1 = transform(other.getColumn1());
    *this = zMatrix2f(column0.x, column0.y, column1.x, column1.y);
}

void zMatrix2f::rotate(float angle) { multiply(fromAngle(angle)); }
