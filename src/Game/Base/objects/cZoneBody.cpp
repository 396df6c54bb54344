/*
 * Helpers for a polygon zone object built from a zone element: naming and placing it, making its
 * polygon either from the element's stored triangles or by letting the shape triangulate,
 * attaching that polygon as a sensor on a new static body, and a rough containment test. The two
 * polygon makers give the shape that addZoneSensorBody takes over.
 */
#include "Game/Base/objects/cZoneBody.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "gla/cGlaElement.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

void placeAtZoneElement(cVorlashObject& zone, const cGlaElementZone& element) {
    zone.setName(element.getName());
    // Uses the position at time 0 only, so later keyframes of the element do not move the zone.
    zone.setPosition(element.position.valueAt(0));
}

zCollisionPoly2* zonePolygonAsDrawn(const cGlaElementZone& element) {
    auto* shape = new zCollisionPoly2();
    shape->setPointsAndTriangles(element.points,
                                 std::vector<int32_t>(element.triangles.begin(), element.triangles.end()),
                                 element.convex);
    // Points are used unscaled and as stored, so the element's own triangle indices stay valid.
    return shape;
}

zCollisionPoly2* zonePolygonTriangulated(const std::vector<zVec2f>& points) {
    return new zCollisionPoly2(points);
}

zRigidBody2* addZoneSensorBody(cVorlashObject& zone, zCollisionPoly2* shape) {
    auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
    // Offset zeroed so the shape sits at the zone object's position set by placeAtZoneElement.
    shape->setOffset(zVec2f());
    shape->setSensor(true);
    shape->setGroup(GROUP_SENSOR);
    body->addShape(shape);
    body->setGroup(GROUP_SENSOR);
    zone.addComponent(body);
    return body;
}

bool isInsideZoneShape(const cVorlashObject& zone, const zCollisionFixture2& shape, const cVorlashObject& other) {
    // Tests only the axis-aligned local bounds, so a point in a bounds corner outside a concave or
    // slanted outline still counts as inside.
    const zVec2f offset = other.getPosition() - zone.getPosition();
    const zAABB2f bounds = shape.getLocalBounds();
    return offset.x >= bounds.minX && offset.x <= bounds.maxX && offset.y >= bounds.minY && offset.y <= bounds.maxY;
}
