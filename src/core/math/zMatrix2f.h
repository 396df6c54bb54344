#pragma once
// 2x2 matrix of two columns (m[0], m[1]) and (m[2], m[3]); it maps v to
// (m0 * vx + m2 * vy, m1 * vx + m3 * vy).

#include "core/math/zVec2f.h"

class zMatrix2f {
public:
    float m[4] = {1, 0, 0, 1};

    zMatrix2f() = default;
    zMatrix2f(float m0, float m1, float m2, float m3) : m{m0, m1, m2, m3} {}
    // Rotation with the columns (cos a, sin a) and (-sin a, cos a).
    static zMatrix2f fromAngle(float angle);

    void setIdentity() { *this = zMatrix2f(); }
    zVec2f getColumn0() const { return zVec2f(m[0], m[1]); }
    zVec2f getColumn1() const { return zVec2f(m[2], m[3]); }

    zVec2f transform(const zVec2f& v) const {
        return zVec2f(m[0] * v.x + m[2] * v.y, m[1] * v.x + m[3] * v.y);
    }
    // this = this x other
    void multiply(const zMatrix2f& other);
    // this = this x rotation(angle)
    void rotate(float angle);

    bool operator==(const zMatrix2f& o) const {
        return m[0] == o.m[0] && m[1] == o.m[1] && m[2] == o.m[2] && m[3] == o.m[3];
    }
};
