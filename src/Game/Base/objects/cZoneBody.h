#pragma once
// The pieces every polygon zone of a level builds from its zone element:
// its name and place, and a static body holding one sensor polygon in the
// sensor collision group.

#include "core/math/zVec2f.h"

#include <vector>

class cGlaElementZone;
class cVorlashObject;
class zCollisionFixture2;
class zCollisionPoly2;
class zRigidBody2;

// The element's name and its position at time 0.
void placeAtZoneElement(cVorlashObject& zone, const cGlaElementZone& element);
// The element's outline with its own triangles and convex flag.
zCollisionPoly2* zonePolygonAsDrawn(const cGlaElementZone& element);
// The outline triangulated by the shape.
zCollisionPoly2* zonePolygonTriangulated(const std::vector<zVec2f>& points);
// A new static body added to the zone, holding the shape as a sensor at
// offset (0, 0); shape and body in the sensor group. Answers the body.
zRigidBody2* addZoneSensorBody(cVorlashObject& zone, zCollisionPoly2* shape);
// Whether the other object's offset from the zone, unrotated, lies in the
// shape's local bounds (edges included).
bool isInsideZoneShape(const cVorlashObject& zone, const zCollisionFixture2& shape, const cVorlashObject& other);
