#include "core/math/zPolygonOffset.h"

#include "core/math/zGeometry.h"

#include <cmath>
#include <cstddef>

namespace {

// Normals this close to parallel (cross product) have no useful mitre point.
constexpr float kParallelLimit = 0.000001f;

// (d.y, -d.x) / |d|; false for an edge of no length.
bool edgeNormal(const zVec2f& from, const zVec2f& to, zVec2f& normal) {
    const float dx = to.x - from.x, dy = to.y - from.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0f))
        return false;
    normal.set(dy / length, -dx / length);
    return true;
}

// Fills the normals of empty edges from the nearest edge before them that
// has one, wrapping; when no edge has one they stay zero.
void borrowNormals(std::vector<zVec2f>& normals, const std::vector<bool>& known) {
    const size_t n = normals.size();
    size_t firstKnown = n;
    for (size_t i = 0; i < n && firstKnown == n; ++i)
        if (known[i])
            firstKnown = i;
    if (firstKnown == n)
        return;
    zVec2f last = normals[firstKnown];
    for (size_t step = 1; step < n; ++step) {
        const size_t i = (firstKnown + step) % n;
        if (known[i])
            last = normals[i];
        else
            normals[i] = last;
    }
}

// The first edge with a length from the index on, forwards or backwards
// (wrapping); n when none has one.
size_t findKnown(const std::vector<bool>& known, size_t from, bool forwards) {
    const size_t n = known.size();
    for (size_t step = 0; step < n; ++step) {
        const size_t i = forwards ? (from + step) % n : (from + n - step % n) % n;
        if (known[i])
            return i;
    }
    return n;
}

} // namespace

void offsetPolygon(zPolygonOffset& result, const std::vector<zVec2f>& points, float distance) {
    const size_t n = points.size();
    if (n == 0)
        return;
    std::vector<zVec2f> normals(n);
    std::vector<bool> known(n, false);
    for (size_t i = 0; i < n; ++i)
        known[i] = edgeNormal(points[i], points[(i + 1) % n], normals[i]);
    borrowNormals(normals, known);

    const size_t firstEdge = result.edges.size();
    for (size_t i = 0; i < n; ++i) {
        result.normals.push_back(normals[i]);
        result.edges.push_back(points[i] + normals[i] * distance);
        result.edges.push_back(points[(i + 1) % n] + normals[i] * distance);
    }
    const size_t edgeWithLength = findKnown(known, 0, true);
    for (size_t j = 0; j < n; ++j) {
        zVec2f point = points[j] + normals[j] * distance;
        if (edgeWithLength < n) {
            // The edges met at point j, passing over edges of no length.
            const size_t after = findKnown(known, j, true);
            const size_t before = findKnown(known, j + n - 1, false);
            const zVec2f* edge = &result.edges[firstEdge + 2 * after];
            const zVec2f* earlier = &result.edges[firstEdge + 2 * before];
            const float turn = normals[after].x * normals[before].y - normals[after].y * normals[before].x;
            zVec2f crossing;
            if (std::fabs(turn) > kParallelLimit && intersectLines(edge[0], edge[1], earlier[0], earlier[1], crossing))
                point = crossing;
            else
                point = points[j] + normals[after] * distance;
        }
        result.outline.push_back(point);
    }
}
