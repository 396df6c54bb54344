/*
 * Evaluates Catmull-Rom curves by computing the four weights once for t and blending each channel
 * with them.
 */
#include "core/math/zCatmullRom.h"

float catmullRom(float p0, float p1, float p2, float p3, float t) {
    return zCatmullRomWeights(t).blend(p0, p1, p2, p3);
}

void catmullRomPoint(const zVec2f& p0, const zVec2f& p1, const zVec2f& p2, const zVec2f& p3,
                     zVec2f& out, float t) {
    const zCatmullRomWeights w(t);
    out.set(w.blend(p0.x, p1.x, p2.x, p3.x), w.blend(p0.y, p1.y, p2.y, p3.y));
}
