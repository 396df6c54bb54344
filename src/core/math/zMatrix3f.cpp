/*
 * Builds rotation matrices about the x and z axes and applies a matrix to a row vector as v' = v x
 * M.
 */
#include "core/math/zMatrix3f.h"

#include <cmath>

zMatrix3f zMatrix3f::rotationX(float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    zMatrix3f r;
    r.m[4] = c;
    r.m[5] = s;
    r.m[7] = -s;
    r.m[8] = c;
    return r;
}

zMatrix3f zMatrix3f::rotationZ(float angle) {
    float c = std::cos(angle);
    float s = std::sin(angle);
    zMatrix3f r;
    r.m[0] = c;
    r.m[1] = s;
    r.m[3] = -s;
    r.m[4] = c;
    return r;
}

void zMatrix3f::transform(const zVec3f& v, zVec3f& out) const {
    // The result is built in a temporary before it is assigned, so out may be v itself.
    zVec3f result(v.x * m[0] + v.y * m[3] + v.z * m[6], v.x * m[1] + v.y * m[4] + v.z * m[7],
                  v.x * m[2] + v.y * m[5] + v.z * m[8]);
    out = result;
}
