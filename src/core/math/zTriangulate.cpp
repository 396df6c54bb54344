/*
 * Clips ears from a working list of vertex indices until one triangle remains, walking the list
 * cyclically from its last vertex. For each clipped corner its three indices are appended and its
 * middle vertex is erased. A guard counts tries since the last cut and a budget counts point
 * tests; if either runs out, the output is truncated back to its starting size.
 */
#include "core/math/zTriangulate.h"

#include "core/math/zGeometry.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

const float kEarEpsilon = 1e-10f;

// Corner u, v, w of the working list is an ear when it turns counter-clockwise
// and no other vertex lies inside it. The point tests are counted.
bool isEar(const std::vector<zVec2f>& polygon, const std::vector<uint32_t>& order, int count,
           int u, int v, int w, uint64_t& tests) {
    const zVec2f& a = polygon[order[u]];
    const zVec2f& b = polygon[order[v]];
    const zVec2f& c = polygon[order[w]];
    // A corner whose cross product is below the epsilon is reflex or straight, so it is rejected
    // before the costly containment loop.
    if ((b - a).cross(c - a) < kEarEpsilon)
        return false;
    tests += (uint64_t)count;
    for (int p = 0; p < count; p++) {
        if (p == u || p == v || p == w)
            continue;
        if (pointInTriangle(a, b, c, polygon[order[p]]))
            return false;
    }
    return true;
}

bool isFinitePoint(const zVec2f& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

} // namespace

bool triangulatePolygon(const std::vector<zVec2f>& polygon, std::vector<uint32_t>& triangles) {
    int n = (int)polygon.size();
    if (n < 3 || !std::all_of(polygon.begin(), polygon.end(), isFinitePoint))
        return false;

    // Working list of vertex indices, always counter-clockwise (y up).
    std::vector<uint32_t> order(n);
    bool counterClockwise = polygonArea(polygon) > 0;
    for (int i = 0; i < n; i++)
        order[i] = counterClockwise ? i : n - 1 - i;

    std::size_t firstAppended = triangles.size();
    int count = n;
    // After 2 x count tries without a cut the search ends. Three collinear points never give an
    // ear, so the call fails after 6 tries.
    int guard = 2 * count;
    uint64_t tests = 0;
    for (int v = count - 1; count > 2;) {
        if (guard <= 0 || tests > kMaxTriangulationTests) {
            triangles.resize(firstAppended);
            return false;
        }
        guard--;
        int u = v < count ? v : 0;
        // After an erase, v indexes the vertex that followed the clipped one, so the next corner
        // starts from there.
        v = u + 1 < count ? u + 1 : 0;
        int w = v + 1 < count ? v + 1 : 0;
        if (!isEar(polygon, order, count, u, v, w, tests))
            continue;
        triangles.push_back(order[u]);
        triangles.push_back(order[v]);
        triangles.push_back(order[w]);
        order.erase(order.begin() + v);
        count--;
        guard = 2 * count;
    }
    return true;
}
