/*
 * Transforms point lists in place by translation, per-component scaling, or rotation about the
 * origin with cos and sin computed once per call.
 */
#include "core/math/zPointList.h"

#include <cmath>

void offsetPoints(std::vector<zVec2f>& points, const zVec2f& offset) {
    for (zVec2f& p : points)
        p += offset;
}

void scalePoints(std::vector<zVec2f>& points, const zVec2f& scale) {
    for (zVec2f& p : points)
        p *= scale;
}

void rotatePoints(std::vector<zVec2f>& points, float angle) {
    if (points.empty())
        return;
    float c = std::cos(angle);
    float s = std::sin(angle);
    for (zVec2f& p : points)
        p = p.rotatedCosSin(c, s);
}
