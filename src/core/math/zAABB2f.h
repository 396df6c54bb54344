#pragma once
// Axis-aligned box. The empty box has min = +FLT_MAX and max = -FLT_MAX, so
// extending it by any point gives that point.

#include "core/math/zVec2f.h"

#include <vector>

class zAABB2f {
public:
    float minX, minY, maxX, maxY;

    zAABB2f() { setEmpty(); }
    zAABB2f(float minX_, float minY_, float maxX_, float maxY_)
        : minX(minX_), minY(minY_), maxX(maxX_), maxY(maxY_) {}

    void setEmpty();
    void extend(const zVec2f& p);
    void merge(const zAABB2f& other) {
        minX = minX < other.minX ? minX : other.minX;
        minY = minY < other.minY ? minY : other.minY;
        maxX = maxX > other.maxX ? maxX : other.maxX;
        maxY = maxY > other.maxY ? maxY : other.maxY;
    }
    // The empty box extended by every point; returns the number of points.
    int setFromPoints(const std::vector<zVec2f>& points);
    zVec2f getSize() const { return zVec2f(maxX - minX, maxY - minY); }
    // Touching counts.
    bool intersects(const zAABB2f& other) const {
        return other.maxX >= minX && other.maxY >= minY && other.minX <= maxX && other.minY <= maxY;
    }
    // Tests against the square of side 2 * radius around the centre.
    bool overlapsCircle(const zVec2f& centre, float radius) const;
};

// Edges inside.
bool boxContainsPoint(const zAABB2f& box, const zVec2f& p);
