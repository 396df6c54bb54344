/*
 * Builds a line that can be sampled from a list of points. setPoints drops consecutive duplicates,
 * then either gives the points to a spline or works out each straight segment's length and unit
 * normal. The fraction getters ask the spline, or find the segment and blend within it through
 * locate. A path of fewer than two points answers its first point, or zero.
 */
#include "Game/Map/cSegmentPath.h"

#include <cmath>

void cSegmentPath::setPoints(const std::vector<zVec2f>& points, bool smooth) {
    m_smooth = smooth;
    m_spline = zSpline2f();
    m_points.clear();
    m_normals.clear();
    m_segmentLengths.clear();
    m_totalLength = 0.0f;
    // Only consecutive repeats are dropped: A,A,B keeps A,B, but A,B,A keeps all three.
    for (const zVec2f& point : points)
        if (m_points.empty() || !(point == m_points.back()))
            m_points.push_back(point);
    if (m_points.size() < 2)
        return;

    if (smooth) {
        m_spline.setPoints(m_points);
        // In smooth mode the segment vectors stay empty and m_totalLength stays 0, so every getter
        // must go to the spline.
        m_spline.build(false);
        return;
    }
    for (size_t i = 0; i + 1 < m_points.size(); ++i) {
        const zVec2f d = m_points[i + 1] - m_points[i];
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        m_segmentLengths.push_back(length);
        m_normals.push_back(zVec2f(d.y / length, -d.x / length));
        m_totalLength += length;
    }
    // The last point repeats the last segment's normal, so blending entry i with entry i+1 stays
    // in range for the last segment.
    m_normals.push_back(m_normals.back());
}

float cSegmentPath::getLength() const {
    if (m_points.size() < 2)
        return 0.0f;
    return m_smooth ? m_spline.getTotalLength() : m_totalLength;
}

bool cSegmentPath::locate(float fraction, size_t& segment, float& t) const {
    const float along = fraction * m_totalLength;
    float before = 0.0f;
    for (size_t i = 0; i < m_segmentLengths.size(); ++i) {
        // With lengths 3 and 1 and fraction 0.5, along is 2, and segment 0 holds it at t = 2/3.
        // Fraction 1 fails along < total, so the callers use the last point.
        if (before + m_segmentLengths[i] >= along && along < m_totalLength) {
            segment = i;
            t = (along - before) / m_segmentLengths[i];
            return true;
        }
        before += m_segmentLengths[i];
    }
    return false;
}

zVec2f cSegmentPath::getPointAtFraction(float fraction) const {
    if (m_points.size() < 2)
        return m_points.empty() ? zVec2f() : m_points.front();
    if (m_smooth)
        return m_spline.getPoint(fraction);
    size_t segment = 0;
    float t = 0.0f;
    if (!locate(fraction, segment, t))
        return m_points.back();
    return m_points[segment] + (m_points[segment + 1] - m_points[segment]) * t;
}

zVec2f cSegmentPath::getNormalAtFraction(float fraction) const {
    if (m_points.size() < 2)
        return zVec2f();
    if (m_smooth)
        return m_spline.getNormal(fraction);
    size_t segment = 0;
    float t = 0.0f;
    if (!locate(fraction, segment, t))
        return m_normals.back();
    return m_normals[segment] + (m_normals[segment + 1] - m_normals[segment]) * t;
}
