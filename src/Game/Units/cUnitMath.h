#pragma once
// Small vector steps shared by the units.

#include "core/math/zVec2f.h"

// The vector turned by the angle (radians); (0, -1) turned by a is (sin a, -cos a).
inline zVec2f turnedBy(const zVec2f& v, float angle) {
    zVec2f out;
    v.rotated(angle, out);
    return out;
}
