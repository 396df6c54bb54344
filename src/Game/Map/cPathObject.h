#pragma once
// A named polyline of the level for patrols, convoys, trains and planes to
// follow. It never becomes active and draws nothing; followers ask it for the
// nearest segment, trains sample its spline. Its points never change.

#include "core/math/zSpline2f.h"
#include "core/math/zVec2f.h"
#include "world2D/zWorld2Obj.h"

#include <cstdint>
#include <vector>

class cPathObject : public zWorld2Obj {
    Z_DECLARE_CLASS(cPathObject)
public:
    // Points in world units; the spline runs open or closed by the flag.
    cPathObject(const std::vector<zVec2f>& points, bool closed);

    const std::vector<zVec2f>& getPoints() const { return m_points; }
    bool isClosed() const { return m_closed; }
    const zSpline2f& getSpline() const { return m_spline; }

    // The first segment strictly nearest the position: writes the closest
    // point on it and returns the index of its end point (0 for the closing
    // segment of a closed path). A path of one point answers 0 and that
    // point, an empty one 0 and the position.
    int32_t nearestSegmentEnd(const zVec2f& position, zVec2f& nearestPoint) const;

private:
    std::vector<zVec2f> m_points;
    bool m_closed;
    zSpline2f m_spline;
};
