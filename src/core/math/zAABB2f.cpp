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

void zAABB2f::merge(const zAABB2f& other) {
    minX = minFloat(minX, other.minX);
    minY = minFloat(minY, other.minY);
    maxX = maxFloat(maxX, other.maxX);
    maxY = maxFloat(maxY, other.maxY);
}

int zAABB2f::setFromPoints(const std::vector<zVec2f>& points) {
    setEmpty();
    for (const zVec2f& p : points)
        extend(p);
    return (int)points.size();
}

bool zAABB2f::intersects(const zAABB2f& other) const {
    return other.maxX >= minX && other.maxY >= minY && other.minX <= maxX && other.minY <= maxY;
}

bool zAABB2f::overlapsCircle(const zVec2f& centre, float radius) const {
    return minX <= centre.x + radius && minY <= centre.y + radius && maxX >= centre.x - radius &&
           maxY >= centre.y - radius;
}

bool boxContainsPoint(const zAABB2f& box, const zVec2f& p) {
    return box.minX <= p.x && p.x <= box.maxX && box.minY <= p.y && p.y <= box.maxY;
}
