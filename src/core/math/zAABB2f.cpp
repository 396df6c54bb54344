/*
 * Implements the box operations kept out of line: resetting to the empty box, growing by points,
 * and square-based overlap and point tests.
 */
#include "core/math/zAABB2f.h"

#include "core/math/zMathUtil.h"

#include <cfloat>

void zAABB2f::setEmpty() {
    minX = minY = FLT_MAX;
    maxX = maxY = -FLT_MAX;
}

void zAABB2f::extend(const zVec2f& p) {
    minX = minFloat(minX, p.x);
    minY = minFloat(minY, p.y);
    maxX = maxFloat(maxX, p.x);
    maxY = maxFloat(maxY, p.y);
}

int zAABB2f::setFromPoints(const std::vector<zVec2f>& points) {
    // An empty list leaves the box empty, with min above max, and returns 0.
    setEmpty();
    for (const zVec2f& p : points)
        extend(p);
    return (int)points.size();
}

bool zAABB2f::overlapsCircle(const zVec2f& centre, float radius) const {
    // Corners pass too: a box with min at 0.9, 0.9 overlaps radius 1 around the origin although it
    // lies about 1.27 away.
    return minX <= centre.x + radius && minY <= centre.y + radius && maxX >= centre.x - radius &&
           maxY >= centre.y - radius;
}

bool boxContainsPoint(const zAABB2f& box, const zVec2f& p) {
    return box.minX <= p.x && p.x <= box.maxX && box.minY <= p.y && p.y <= box.maxY;
}
