#include "core/math/zCatmullRom.h"

namespace {

struct Weights {
    float w0, w1, w2, w3;
};

Weights weightsAt(float t) {
    float t2 = t * t;
    float t3 = t2 * t;
    return {-t3 + 2 * t2 - t, 3 * t3 - 5 * t2 + 2, -3 * t3 + 4 * t2 + t, t3 - t2};
}

float blend(const Weights& w, float p0, float p1, float p2, float p3) {
    return 0.5f * (p0 * w.w0 + p1 * w.w1 + p2 * w.w2 + p3 * w.w3);
}

} // namespace

float catmullRom(float p0, float p1, float p2, float p3, float t) {
    return blend(weightsAt(t), p0, p1, p2, p3);
}

void catmullRomPoint(const zVec2f& p0, const zVec2f& p1, const zVec2f& p2, const zVec2f& p3,
                     zVec2f& out, float t) {
    Weights w = weightsAt(t);
    out.set(blend(w, p0.x, p1.x, p2.x, p3.x), blend(w, p0.y, p1.y, p2.y, p3.y));
}
