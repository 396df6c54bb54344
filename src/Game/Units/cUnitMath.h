#pragma once
// Small vector steps shared by the units.

#include "core/math/zVec2f.h"

// The vector turned by the angle (radians); (0, -1) turned by a is (sin a, -cos a).
inline zVec2f turnedBy(const zVec2f& v, float angle) {
    zVec2f out;
    v.rotated(angle, out);
    return out;
}

// The angle brought into [0, 2 pi]: above 2 pi by the remainder, below 0 by
// the remainder plus 2 pi; 2 pi itself stays.
float wrapAnglePositive(float angle);
