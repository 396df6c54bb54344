/*
 * Holds a level path's points and a spline built from them once at construction, and finds the
 * polyline segment that lies nearest a position.
 */
#include "Game/Map/cPathObject.h"

#include "core/math/zGeometry.h"

#include <cfloat>

Z_DEFINE_CLASS(cPathObject, zWorld2Obj)
Z_REGISTER_CLASS(cPathObject, nullptr);

cPathObject::cPathObject(const std::vector<zVec2f>& points, bool closed) : m_points(points), m_closed(closed) {
    m_spline.setPoints(m_points);
    m_spline.build(m_closed);
    setActivationMode(ACTIVATION_NEVER);
}

int32_t cPathObject::nearestSegmentEnd(const zVec2f& position, zVec2f& nearestPoint) const {
    const size_t count = m_points.size();
    if (count < 2) {
        nearestPoint = count == 1 ? m_points.front() : position;
        return 0;
    }
    // A closed path adds the segment from the last point back to the first, so n points give n
    // segments, against n - 1 for an open path.
    const size_t segments = m_closed ? count : count - 1;
    size_t nearestEnd = 1;
    float nearestDistanceSq = FLT_MAX;
    for (size_t i = 0; i < segments; ++i) {
        const size_t end = (i + 1) % count;
        const float distanceSq = pointSegmentDistanceSq(m_points[i], m_points[end], position);
        if (distanceSq < nearestDistanceSq) {
            nearestDistanceSq = distanceSq;
            nearestEnd = end;
        }
    }
    // The start of the winning segment is recovered from its end, where end 0 means the closing
    // segment from the last point, and the closest point is computed again on that segment alone.
    const size_t start = nearestEnd == 0 ? count - 1 : nearestEnd - 1;
    closestPointOnSegment(m_points[start], m_points[nearestEnd], position, nearestPoint);
    return (int32_t)nearestEnd;
}
