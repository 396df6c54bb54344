/*
 * Square-root length and in-place normalisation for zVec3f.
 */
#include "core/math/zVec3f.h"

#include <cmath>

float zVec3f::length() const { return std::sqrt(lengthSq()); }

void zVec3f::normalise() {
    float inverse = 1.0f / length();
    x *= inverse;
    y *= inverse;
    z *= inverse;
}
