#include "world2D/zB2Polygon.h"

#include <box2d/b2_common.h>
#include <box2d/b2_settings.h>

#include <cmath>

namespace {

// Box2D welds points closer than half its linear slop.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// Box2D requires an area above its epsilon; a margin keeps rounding in its
// own sums (taken from another reference point) from crossing the line.
constexpr float kMinimumArea = 4.0f * b2_epsilon;

// Finite and within the bound; written so that NaN fails.
bool isWithinBounds(const b2Vec2& v) {
    return std::fabs(v.x) <= kMaxB2Coordinate && std::fabs(v.y) <= kMaxB2Coordinate;
}

} // namespace

bool isBuildableB2Polygon(const b2Vec2* points, int32_t count) {
    if (!points || count < 3 || count > b2_maxPolygonVertices)
        return false;
    b2Vec2 welded[b2_maxPolygonVertices];
    int32_t n = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!isWithinBounds(points[i]))
            return false;
        bool unique = true;
        for (int32_t j = 0; j < n; ++j)
            if (b2DistanceSquared(points[i], welded[j]) < kWeldDistance * kWeldDistance) {
                unique = false;
                break;
            }
        if (unique)
            welded[n++] = points[i];
    }
    if (n < 3)
        return false;

    // Gift wrapping from the rightmost point, as Box2D does it; a walk that
    // does not close within the vertex limit is refused rather than followed.
    int32_t first = 0;
    for (int32_t i = 1; i < n; ++i)
        if (welded[i].x > welded[first].x || (welded[i].x == welded[first].x && welded[i].y < welded[first].y))
            first = i;
    int32_t hull[b2_maxPolygonVertices];
    int32_t m = 0;
    int32_t current = first;
    for (;;) {
        if (m >= b2_maxPolygonVertices)
            return false;
        hull[m] = current;
        int32_t next = 0;
        for (int32_t j = 1; j < n; ++j) {
            if (next == current) {
                next = j;
                continue;
            }
            const b2Vec2 r = welded[next] - welded[hull[m]];
            const b2Vec2 v = welded[j] - welded[hull[m]];
            const float c = b2Cross(r, v);
            if (c < 0.0f)
                next = j;
            if (c == 0.0f && v.LengthSquared() > r.LengthSquared())
                next = j;
        }
        ++m;
        current = next;
        if (next == first)
            break;
    }
    if (m < 3)
        return false;

    b2Vec2 corners[b2_maxPolygonVertices];
    for (int32_t i = 0; i < m; ++i)
        corners[i] = welded[hull[i]];
    float area = 0.0f;
    for (int32_t i = 0; i < m; ++i) {
        const b2Vec2 edge = corners[(i + 1) % m] - corners[i];
        if (!(edge.LengthSquared() > b2_epsilon * b2_epsilon))
            return false;
        // Fan from the first corner, the reference point Box2D uses.
        area += 0.5f * b2Cross(corners[i] - corners[0], corners[(i + 1) % m] - corners[0]);
    }
    return area > kMinimumArea;
}

bool isBuildableB2Chain(const b2Vec2* points, int32_t count) {
    if (!points || count < 2)
        return false;
    for (int32_t i = 0; i < count; ++i) {
        if (!isWithinBounds(points[i]))
            return false;
        if (i > 0 && !(b2DistanceSquared(points[i - 1], points[i]) > b2_linearSlop * b2_linearSlop))
            return false;
    }
    return true;
}
