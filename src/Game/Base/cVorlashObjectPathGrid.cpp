// Game objects drawn into the level's path grid: every polygon and circle of
// the body, blocked or free, except the ground-only and no-player marks.

#include "Game/Base/cVorlashObject.h"

#include "Game/Base/cCollisionGroups.h"
#include "Game/Base/cPathGridLink.h"
#include "image/zImageRasterizer.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

namespace {

const zRGBA kBlocked(255, 255, 255, 255);
const zRGBA kFree(0, 0, 0, 255);
// Circles are drawn this much larger than their shape.
constexpr float kCircleMargin = 1.0f;

void drawPolygon(zImageRasterizer& rasterizer, const zTransform2f& objectTransform, const zCollisionPoly2& poly) {
    if (poly.tag == TAG_GROUND_ONLY || poly.tag == TAG_NO_PLAYER_ZONE)
        return;
    zTransform2f transform = objectTransform;
    transform.translate(poly.getOffset().x, poly.getOffset().y);
    transform.matrix.rotate(poly.getAngle());
    rasterizer.setTransform(transform);
    const std::vector<zVec2f>& points = poly.getPoints();
    const std::vector<int32_t>& triangles = poly.getTriangles();
    if (triangles.empty()) {
        rasterizer.fillPolygon(points.data(), (int32_t)points.size());
        return;
    }
    const auto inRange = [&points](int32_t index) { return index >= 0 && (size_t)index < points.size(); };
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        if (inRange(triangles[i]) && inRange(triangles[i + 1]) && inRange(triangles[i + 2]))
            rasterizer.fillTriangle(points[(size_t)triangles[i]], points[(size_t)triangles[i + 1]],
                                    points[(size_t)triangles[i + 2]]);
    }
}

void drawCircle(zImageRasterizer& rasterizer, const zTransform2f& objectTransform,
                const zCollisionSphere2& circle) {
    if (circle.tag == TAG_GROUND_ONLY)
        return;
    rasterizer.setTransform(objectTransform);
    rasterizer.fillCircle(circle.getOffset(), circle.getRadius() + kCircleMargin);
}

} // namespace

void cVorlashObject::addToPathGrid(cMapControl* map, bool blocked) {
    zRigidBody2* body = getBody();
    cPathGridLink* link = cPathGridLink::get();
    zImageRasterizer* rasterizer = body && map && link ? link->getGridRasterizer(map) : nullptr;
    if (!rasterizer)
        return;
    const zTransform2f gridTransform = rasterizer->getTransform();
    const zRGBA gridColour = rasterizer->getColour();
    rasterizer->setColour(blocked ? kBlocked : kFree);
    zTransform2f objectTransform = gridTransform;
    objectTransform.translate(getPosition().x, getPosition().y);
    objectTransform.matrix.rotate(getAngle());
    for (zCollisionFixture2* fixture : body->getShapes()) {
        if (fixture->isKindOf(zCollisionPoly2::getStaticClass()))
            drawPolygon(*rasterizer, objectTransform, *static_cast<zCollisionPoly2*>(fixture));
        else if (fixture->isKindOf(zCollisionSphere2::getStaticClass()))
            drawCircle(*rasterizer, objectTransform, *static_cast<zCollisionSphere2*>(fixture));
    }
    rasterizer->setTransform(gridTransform);
    rasterizer->setColour(gridColour);
}
