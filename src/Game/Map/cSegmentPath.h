#pragma once
// The line a wall follows while it is built: straight segments through the
// points, or a smooth open spline through them. Sampled by the fraction of
// its length, 0 at the first point and 1 at the last. Consecutive equal
// points are taken once, so no segment has zero length; a path of fewer than
// two distinct points has length 0.

#include "core/math/zSpline2f.h"
#include "core/math/zVec2f.h"

#include <cstddef>
#include <vector>

class cSegmentPath {
public:
    void setPoints(const std::vector<zVec2f>& points, bool smooth);

    float getLength() const;
    zVec2f getPointAtFraction(float fraction) const;
    // The straight form blends the normals of a segment's two ends without
    // renormalising; the smooth form gives the spline's unit normal.
    zVec2f getNormalAtFraction(float fraction) const;

    bool isSmooth() const { return m_smooth; }
    const std::vector<zVec2f>& getPoints() const { return m_points; }

private:
    // The segment that holds the fraction and the blend t inside it; false
    // at or past the end.
    bool locate(float fraction, size_t& segment, float& t) const;

    bool m_smooth = false;
    zSpline2f m_spline;
    std::vector<zVec2f> m_points;
    // Of each point: the unit normal (dy, -dx) of the segment it starts; the
    // last point takes the one before it.
    std::vector<zVec2f> m_normals;
    std::vector<float> m_segmentLengths;
    float m_totalLength = 0.0f;
};
