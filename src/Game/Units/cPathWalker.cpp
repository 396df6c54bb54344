/*
 * Keeps the path state that a driver polls each update. refreshPath and requestPatrolStart hand
 * pathTask to the map control, which answers it later. stepToPatrol and stepAlongPatrol turn the
 * answered path or patrolPath into a RouteStep plus an offset to steer by. pathIndex is shared:
 * requestPatrolStart sets it to the nearest segment end, and stepAlongPatrol moves it on.
 */
#include "Game/Units/cPathWalker.h"

#include "Game/Map/cMapControl.h"
#include "Game/Map/cPathObject.h"
#include "gfx2d/zGfx2D.h"

#include <cmath>

const zRGBA cPathWalker::PATH_COLOUR(0, 128, 255, 255);

void cPathWalker::requestPatrolStart(cPathObject& path, const zVec2f& from) {
    zVec2f nearest;
    // The walk along the patrol begins at the segment end nearest the point, and the grid path
    // leads there first.
    pathIndex = path.nearestSegmentEnd(from, nearest);
    pathTask.clearFlags();
    pathTask.setStart(from);
    pathTask.setEnd(nearest);
    if (cMapControl* map = mapControl.get())
        map->requestPath(&pathTask);
}

void cPathWalker::refreshPath(const zVec2f& from) {
    // Example: with a path asked for (0,0) and a destination now at (6,1), 6 > 5 clears the
    // answer, so a new request follows below.
    if (pathTask.isDone() && (std::fabs(destination.x - requestedDestination.x) > REPATH_DISTANCE ||
                              std::fabs(destination.y - requestedDestination.y) > REPATH_DISTANCE))
        pathTask.clearFlags();
    if (pathTask.isDone())
        return;
    cMapControl* map = mapControl.get();
    // A question still pending is not asked again, and without a map control nothing is asked.
    if (!map || pathTask.isPending())
        return;
    // Later moves of the destination are measured against this copy.
    requestedDestination = destination;
    pathTask.setStart(from);
    pathTask.setEnd(destination);
    map->requestPath(&pathTask);
}

cPathWalker::RouteStep cPathWalker::stepToPatrol(const zVec2f& from, float radius, zVec2f& apart) const {
    if (!pathTask.isDone())
        return ROUTE_WAIT;
    if (!pathTask.hasPath())
        return ROUTE_ON_PATROL;
    apart = pathTask.getLastPoint() - from;
    // The radius against the squared distance, as the game compares them.
    return radius > apart.lengthSq() ? ROUTE_ON_PATROL : ROUTE_HEAD;
}

cPathWalker::RouteStep cPathWalker::stepAlongPatrol(const zVec2f& from, const zVec2f& tolerance, zVec2f& apart) {
    const cPathObject* path = patrolPath.get();
    // A path gone, or one without points, has nowhere to lead.
    if (!path || path->getPoints().empty())
        return ROUTE_END;
    const std::vector<zVec2f>& points = path->getPoints();
    if (pathIndex < 0 || pathIndex >= (int32_t)points.size())
        pathIndex = 0;
    apart = points[(size_t)pathIndex] - from;
    if (!(std::fabs(apart.x) < tolerance.x && std::fabs(apart.y) < tolerance.y))
        return ROUTE_HEAD;
    // Passing a point returns ROUTE_WAIT for this update, and the next call steers toward the next
    // point.
    if (++pathIndex < (int32_t)points.size())
        return ROUTE_WAIT;
    if (!path->isClosed())
        return ROUTE_END;
    pathIndex = 0;
    return ROUTE_WAIT;
}

void cPathWalker::drawRoute(zGfx2D& gfx, const zVec2f* from) const {
    gfx.pushColour();
    if (pathTask.isDone()) {
        const std::vector<zVec2f>& path = pathTask.getPath();
        gfx.colour = PATH_COLOUR;
        for (size_t i = 1; i < path.size(); ++i)
            gfx.drawLine(path[i - 1].x, path[i - 1].y, path[i].x, path[i].y);
    }
    if (from)
        for (const Arrow& arrow : debugArrows) {
            gfx.colour = arrow.colour;
            gfx.drawLine(from->x, from->y, from->x + arrow.vector.x, from->y + arrow.vector.y);
        }
    gfx.popColour();
}
