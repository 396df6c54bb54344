/*
 * Answers where a follower should head along a found path: either the path's last point or a point
 * two segments past the nearest one.
 */
#include "Game/Map/cPathTask.h"

#include "core/math/zGeometry.h"

#include <cfloat>

Z_DEFINE_CLASS(cPathTask, zObject)
Z_REGISTER_CLASS(cPathTask, nullptr);

zVec2f cPathTask::getLastPoint() const { return m_path.empty() ? m_end : m_path.back(); }

zVec2f cPathTask::lookAhead(const zVec2f& position) const {
    if (m_path.empty())
        return position;
    const size_t segments = m_path.size() - 1;
    size_t nearest = 0;
    float nearestT = 0.0f;
    float nearestDistanceSq = FLT_MAX;
    for (size_t i = 0; i < segments; ++i) {
        zVec2f closest;
        const float t = closestPointOnSegment(m_path[i], m_path[i + 1], position, closest);
        const float distanceSq = (position - closest).lengthSq();
        if (distanceSq < nearestDistanceSq) {
            nearestDistanceSq = distanceSq;
            nearest = i;
            nearestT = t;
        }
    }
    // The steering point keeps the nearest segment's parameter. On a six-point path (five
    // segments), halfway along segment 1 steers halfway along segment 3. From segment 3 on, the
    // result is the last point.
    const size_t ahead = nearest + LOOK_AHEAD_SEGMENTS;
    if (ahead < segments)
        return m_path[ahead] + (m_path[ahead + 1] - m_path[ahead]) * nearestT;
    return m_path.back();
}
