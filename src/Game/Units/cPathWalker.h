#pragma once
// The route bookkeeping the soldier's and the vehicle's drivers share: grid
// paths from the map control toward a destination that may move, patrol
// paths walked point by point, and the debug arrows of one update.

#include "Game/Map/cPathTask.h"
#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"
#include "core/zObject.h"

#include <cstdint>
#include <vector>

class cMapControl;
class cPathObject;
class zGfx2D;

class cPathWalker {
public:
    // A destination that moved farther than this on either axis asks for a new path.
    static constexpr float REPATH_DISTANCE = 5.0f;
    static const zRGBA PATH_COLOUR;

    struct Arrow {
        zVec2f vector;
        zRGBA colour;
    };

    zVec2f destination;
    zVec2f requestedDestination;
    zWeakRefT<cMapControl> mapControl;
    cPathTask pathTask;
    zWeakRefT<cPathObject> patrolPath;
    int32_t pathIndex = 0;
    std::vector<Arrow> debugArrows;

protected:
    enum RouteStep : int32_t {
        // Nothing to steer by this update.
        ROUTE_WAIT,
        // Steer along the offset given.
        ROUTE_HEAD,
        // The stretch is over: the patrol path proper starts.
        ROUTE_ON_PATROL,
        // The patrol is over: stop.
        ROUTE_END,
    };

    cPathWalker() = default;
    ~cPathWalker() = default;
    cPathWalker(const cPathWalker&) = delete;
    cPathWalker& operator=(const cPathWalker&) = delete;

    // Asks for a grid path from the point to the patrol path's nearest
    // segment end, where the walk along it begins.
    void requestPatrolStart(cPathObject& path, const zVec2f& from);
    // Asks anew for a path from the point to the destination when none is
    // answered or the destination moved on since the last question.
    void refreshPath(const zVec2f& from);
    // While reaching the patrol path: the offset to the grid path's end until
    // within the radius (taken against the squared distance).
    RouteStep stepToPatrol(const zVec2f& from, float radius, zVec2f& apart) const;
    // Along the patrol path: the offset to the next point; a point within the
    // tolerance on both axes counts as passed (the index moves on, a closed
    // path starts again).
    RouteStep stepAlongPatrol(const zVec2f& from, const zVec2f& tolerance, zVec2f& apart);
    // The answered grid path, then the arrows from the point (when given).
    void drawRoute(zGfx2D& gfx, const zVec2f* from) const;
};
