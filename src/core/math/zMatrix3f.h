#pragma once
// 3x3 matrix stored row by row, for row vectors: v' = v x M.

#include "core/math/zVec3f.h"

class zMatrix3f {
public:
    float m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

    static zMatrix3f rotationX(float angle);
    static zMatrix3f rotationZ(float angle);

    void transform(const zVec3f& v, zVec3f& out) const;
    void transform(zVec3f& v) const { transform(zVec3f(v), v); }
};
