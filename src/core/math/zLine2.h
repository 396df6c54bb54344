#pragma once
// Line a * x + b * y = c.

#include "core/math/zVec2f.h"

struct zLine2 {
    float a = 0;
    float b = 0;
    float c = 0;

    zLine2() = default;
    zLine2(float a_, float b_, float c_) : a(a_), b(b_), c(c_) {}

    // -1 below the line, 1 above, 0 within 0.00001 of it.
    int side(const zVec2f& p) const {
        float value = a * p.x + b * p.y - c;
        if (value < -0.00001f)
            return -1;
        if (value > 0.00001f)
            return 1;
        return 0;
    }
};
