#pragma once
// Catmull-Rom interpolation through four control values: p1 at t = 0, p2 at t = 1.

#include "core/math/zVec2f.h"

// The four control values' weights at t, for curves that blend several
// channels at the same t.
struct zCatmullRomWeights {
    float w0, w1, w2, w3;

    explicit zCatmullRomWeights(float t) {
        const float t2 = t * t, t3 = t2 * t;
        w0 = -t3 + 2 * t2 - t;
        w1 = 3 * t3 - 5 * t2 + 2;
        w2 = -3 * t3 + 4 * t2 + t;
        w3 = t3 - t2;
    }
    float blend(float p0, float p1, float p2, float p3) const {
        return 0.5f * (p0 * w0 + p1 * w1 + p2 * w2 + p3 * w3);
    }
};

float catmullRom(float p0, float p1, float p2, float p3, float t);
void catmullRomPoint(const zVec2f& p0, const zVec2f& p1, const zVec2f& p2, const zVec2f& p3,
                     zVec2f& out, float t);
