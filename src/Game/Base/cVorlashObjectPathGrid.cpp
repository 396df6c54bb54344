// Game objects drawn into the level's path grid: every polygon and circle of
// the body, blocked or free, except the ground-only and no-player marks and
// the sensors, which block nothing.

#include "Game/Base/cVorlashObject.h"

#include "Game/Base/cCollisionGroups.h"
#include "Game/Base/cPathGridLink.h"
#include "core/math/zTransform2f.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <vector>

namespace {

// Circles are drawn this much larger than their shape.
constexpr float kCircleMargin = 1.0f;
// Points per triangle in the index lists of polygon fixtures.
constexpr int32_t kTriangle = 3;

void drawPolygon(cPathGridLink& grid, const zTransform2f& objectTransform, const zCollisionPoly2& poly,
                 uint8_t cost) {
    // Ground-only and no-player polygons leave the grid untouched, whatever the cost.
    if (poly.tag == TAG_GROUND_ONLY || poly.tag == TAG_NO_PLAYER_ZONE)
        return;
    // Applies the polygon's own offset and angle on top of the object's placement, so its local
    // points map straight to world units.
    zTransform2f transform = objectTransform;
    transform.translate(poly.getOffset().x, poly.getOffset().y);
    transform.matrix.rotate(poly.getAngle());
    std::vector<zVec2f> world;
    for (const zVec2f& point : poly.getPoints())
        world.push_back(transform.transform(point));
    // Triangle indices come in threes into the point list. Without them the whole outline is
    // filled as one polygon, which the grid requires to be convex.
    const std::vector<int32_t>& triangles = poly.getTriangles();
    if (triangles.empty()) {
        grid.fillPolygon(world.data(), (int32_t)world.size(), cost);
        return;
    }
    const auto inRange = [&world](int32_t index) { return index >= 0 && (size_t)index < world.size(); };
    // A trailing group of fewer than three indices is dropped: seven indices give the triangles
    // starting at 0 and 3 and ignore the seventh. A triangle with any index outside the points is
    // skipped.
    for (size_t i = 0; i + 2 < triangles.size(); i += kTriangle) {
        if (!inRange(triangles[i]) || !inRange(triangles[i + 1]) || !inRange(triangles[i + 2]))
            continue;
        const zVec2f triangle[kTriangle] = {world[(size_t)triangles[i]], world[(size_t)triangles[i + 1]],
                                            world[(size_t)triangles[i + 2]]};
        grid.fillPolygon(triangle, kTriangle, cost);
    }
}

void drawCircle(cPathGridLink& grid, const zTransform2f& objectTransform, const zCollisionSphere2& circle,
                uint8_t cost) {
    // Circles skip only the ground-only tag.
    if (circle.tag == TAG_GROUND_ONLY)
        return;
    // Only the centre goes through the object transform. A circle of radius 2 is filled with
    // radius 3.
    grid.fillCircle(objectTransform.transform(circle.getOffset()), circle.getRadius() + kCircleMargin, cost);
}

} // namespace

void cVorlashObject::addToPathGrid(cMapControl* map, bool blocked) {
    zRigidBody2* body = getBody();
    cPathGridLink* grid = cPathGridLink::get();
    // With no body, no map or no installed grid, nothing is drawn.
    if (!body || !map || !grid)
        return;
    // Blocked objects write 255 and free ones 0, so the same call can also clear an area.
    const uint8_t cost = blocked ? cPathGridLink::COST_BLOCKED : cPathGridLink::COST_FREE;
    zTransform2f objectTransform;
    objectTransform.translate(getPosition().x, getPosition().y);
    objectTransform.matrix.rotate(getAngle());
    // Sensor fixtures are skipped, and fixtures that are neither polygons nor circles are ignored.
    for (zCollisionFixture2* fixture : body->getShapes()) {
        if (fixture->isSensor())
            continue;
        if (fixture->isKindOf(zCollisionPoly2::getStaticClass()))
            drawPolygon(*grid, objectTransform, *static_cast<zCollisionPoly2*>(fixture), cost);
        else if (fixture->isKindOf(zCollisionSphere2::getStaticClass()))
            drawCircle(*grid, objectTransform, *static_cast<zCollisionSphere2*>(fixture), cost);
    }
}
