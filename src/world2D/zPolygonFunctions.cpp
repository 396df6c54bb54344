/*
 * Walks each run of three consecutive points around the closed outline.
 */
#include "world2D/zPolygonFunctions.h"

#include <cstddef>

bool isConcavePolygon(const std::vector<zVec2f>& points) {
    const size_t count = points.size();
    bool seenNegative = false;
    bool seenNonNegative = false;
    for (size_t i = 0; i < count; ++i) {
        const zVec2f& a = points[i];
        const zVec2f& b = points[(i + 1) % count];
        const zVec2f& c = points[(i + 2) % count];
        // For a = (0, 0), b = (1, 0), c = (1, 1) this is 1 * 1 - 0 * 0 = 1, which counts as
        // non-negative.
        const float cross = (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
        if (cross < 0.0f)
            seenNegative = true;
        else
            seenNonNegative = true;
        if (seenNegative && seenNonNegative)
            return true;
    }
    return false;
}
