/*
 * Stamps a game object's collision shapes into the map's cost grid. addToPathGrid builds the
 * object's world transform from its position and angle, walks the body's fixtures and skips
 * sensors. It passes each polygon and circle to drawPolygon or drawCircle, which fill cells
 * through the map control with one cost, either blocked or free. A polygon with a triangle list is
 * filled triangle by triangle; one without is filled as a whole outline.
 */
#include "Game/Map/cPathGridDraw.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Map/cMapControl.h"
#include "core/math/zTransform2f.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <vector>

namespace {

// Circles are drawn this much larger than their shape.
constexpr float kCircleMargin = 1.0f;
constexpr int32_t kTriangle = 3;

void drawPolygon(cMapControl& grid, const zTransform2f& objectTransform, const zCollisionPoly2& poly,
                 uint8_t cost) {
    // Ground-only and no-player-zone polygons leave the grid untouched, while circles skip only
    // the ground-only tag.
    if (poly.tag == TAG_GROUND_ONLY || poly.tag == TAG_NO_PLAYER_ZONE)
        return;
    // The polygon's own offset and angle are applied after the object's, so its points go from
    // shape space through object space into world space.
    zTransform2f transform = objectTransform;
    transform.translate(poly.getOffset().x, poly.getOffset().y);
    transform.matrix.rotate(poly.getAngle());
    std::vector<zVec2f> world;
    for (const zVec2f& point : poly.getPoints())
        world.push_back(transform.transform(point));
    const std::vector<int32_t>& triangles = poly.getTriangles();
    if (triangles.empty()) {
        grid.fillPolygon(world.data(), (int32_t)world.size(), cost);
        return;
    }
    // A triangle with any index outside the point list is skipped, not read out of bounds. A
    // trailing group of fewer than three indices fails the i + 2 test, so 7 indices fill only
    // triangles 0-2 and 3-5.
    const auto inRange = [&world](int32_t index) { return index >= 0 && (size_t)index < world.size(); };
    for (size_t i = 0; i + 2 < triangles.size(); i += kTriangle) {
        if (!inRange(triangles[i]) || !inRange(triangles[i + 1]) || !inRange(triangles[i + 2]))
            continue;
        const zVec2f triangle[kTriangle] = {world[(size_t)triangles[i]], world[(size_t)triangles[i + 1]],
                                            world[(size_t)triangles[i + 2]]};
        grid.fillPolygon(triangle, kTriangle, cost);
    }
}

void drawCircle(cMapControl& grid, const zTransform2f& objectTransform, const zCollisionSphere2& circle,
                uint8_t cost) {
    if (circle.tag == TAG_GROUND_ONLY)
        return;
    // Only the object's transform moves the circle's centre. The margin widens the disc, so a
    // shape of radius 2 fills radius 3.
    grid.fillCircle(objectTransform.transform(circle.getOffset()), circle.getRadius() + kCircleMargin, cost);
}

} // namespace

void addToPathGrid(cMapControl* map, cVorlashObject& object, bool blocked) {
    zRigidBody2* body = object.getBody();
    if (!body || !map)
        return;
    // With blocked false the same footprint is written as COST_FREE, overwriting whatever those
    // cells held.
    const uint8_t cost = blocked ? cMapControl::COST_BLOCKED : cMapControl::COST_FREE;
    zTransform2f objectTransform;
    objectTransform.translate(object.getPosition().x, object.getPosition().y);
    objectTransform.matrix.rotate(object.getAngle());
    for (zCollisionFixture2* fixture : body->getShapes()) {
        if (fixture->isSensor())
            continue;
        if (fixture->isKindOf(zCollisionPoly2::getStaticClass()))
            drawPolygon(*map, objectTransform, *static_cast<zCollisionPoly2*>(fixture), cost);
        else if (fixture->isKindOf(zCollisionSphere2::getStaticClass()))
            drawCircle(*map, objectTransform, *static_cast<zCollisionSphere2*>(fixture), cost);
    }
}
