// Collision fixtures of game objects built from the zones and markers of an
// object definition scene.

#include "Game/Base/objects/cVorlashObject.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "core/zLog.h"
#include "gla/cGlaSet.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"

#include <algorithm>
#include <vector>

namespace {

// Enum property whose value of 1 or more replaces a fixture's default tag in tagOf.
const char16_t* const kWeakPointProperty = u"WeakPoint";

// Templates are built in this order, so a definition's sensor fixtures join the body before its
// solid, half-height and ground-only ones.
const cCollisionTemplate kBuildOrder[COLLISION_TEMPLATE_COUNT] = {
    cCollisionTemplate::SENSOR, cCollisionTemplate::COLLISION, cCollisionTemplate::HALF_HEIGHT,
    cCollisionTemplate::GROUND_ONLY};

// Scales each axis with no rotation; a negative scale flips that axis, e.g. (2, 3) with scaleX -1
// becomes (-2, 3).
zVec2f scaled(const zVec2f& point, const collisionBuildParams& params) {
    return zVec2f(point.x * params.scaleX, point.y * params.scaleY);
}

// A zone's points and triangles scaled. A negative x scale mirrors the
// outline, so the point order is reversed to keep its winding; the
// triangles are renumbered with it, so that each still names its own
// three points.
void scaledOutline(const cGlaElementZone& zone, const collisionBuildParams& params, std::vector<zVec2f>& points,
                   std::vector<int32_t>& triangles) {
    points.clear();
    for (const zVec2f& point : zone.points)
        points.push_back(scaled(point, params));
    triangles.assign(zone.triangles.begin(), zone.triangles.end());
    if (params.scaleX >= 0.0f)
        return;
    std::reverse(points.begin(), points.end());
    // With 4 points, index 0 becomes 3 and 3 becomes 0, matching the reversed array; the swap
    // below then undoes the flip the mirror gives each triangle's own point order.
    const int32_t last = (int32_t)points.size() - 1;
    for (int32_t& index : triangles)
        index = last - index;
    // The i + 2 bound leaves a trailing partial triple untouched rather than reading past the end.
    for (size_t i = 0; i + 2 < triangles.size(); i += 3)
        std::swap(triangles[i], triangles[i + 2]);
}

// Box2D aborts on a shape it cannot take whole, and a definition may serve
// a body of any type: each fixture is checked as if for a dynamic body
// before it joins, and a refused one is logged once, by definition and
// element, and dropped.
bool acceptDefinitionFixture(zCollisionFixture2* fixture, const cGlaElement& element) {
    // An empty fault string means the fixture passed; on refusal the fixture is deleted here, so a
    // caller must not touch it after a false answer.
    const std::string fault = fixture->findFault(true);
    if (fault.empty())
        return true;
    // An element with no state logs an empty definition name rather than failing.
    const cGlaScene* scene = element.getState() ? element.getState()->getScene() : nullptr;
    logPrintf(u"Collision element [%s] of definition [%s] refused: %s", element.getFullName().c_str(),
              (scene ? scene->getName() : zString()).c_str(), toWide(fault).c_str());
    delete fixture;
    return false;
}

// A WeakPoint of 0 keeps the default tag; a WeakPoint of 2 tags the fixture 2.
int32_t tagOf(const cGlaElement& element, int32_t defaultTag) {
    const uint32_t weakPoint = element.getEnumProp(kWeakPointProperty);
    return weakPoint >= 1 ? (int32_t)weakPoint : defaultTag;
}

} // namespace

// A body made here is static; an existing body of any type is kept. Called per element, so a
// definition with no matching zone or marker makes no body.
zRigidBody2* cVorlashObject::ensureBody() {
    if (!getBody())
        addComponent(new zRigidBody2(zRigidBody2::BODY_STATIC));
    return getBody();
}

// Properties are set before the fault check because the check looks at the finished fixture and
// may delete it; filtering and attaching happen only for accepted ones. Only the sensor template
// moves the whole body to GROUP_SENSOR; params.sensor alone marks just the fixture.
void cVorlashObject::finishFixture(zCollisionFixture2* fixture, const collisionBuildParams& params,
                                   cCollisionTemplate kind, const cGlaElement& element, int32_t defaultTag) {
    const bool sensorTemplate = kind == cCollisionTemplate::SENSOR;
    fixture->friction = params.friction;
    fixture->setRestitution(params.restitution);
    fixture->density = params.density;
    fixture->setSensor(params.sensor || sensorTemplate);
    fixture->tag = tagOf(element, defaultTag);
    if (!acceptDefinitionFixture(fixture, element))
        return;
    applyCollisionFilter(fixture);
    // Not null: both callers run ensureBody before building the fixture.
    zRigidBody2* body = getBody();
    body->addShape(fixture);
    if (sensorTemplate)
        body->setGroup(GROUP_SENSOR);
}

void cVorlashObject::addZoneFixtures(const collisionBuildParams& params, cCollisionTemplate kind,
                                     int32_t defaultTag) {
    std::vector<cGlaElement*> zones;
    params.definition->collectZonesByHash(zones, getCollisionTemplateHash(kind));
    std::vector<zVec2f> points;
    std::vector<int32_t> triangles;
    for (cGlaElement* element : zones) {
        // Relies on collectZonesByHash answering only zone elements.
        const auto* zone = static_cast<const cGlaElementZone*>(element);
        ensureBody();
        auto* fixture = new zCollisionPoly2();
        // Offset is the zone's time-0 position, scaled like its outline.
        fixture->setOffset(scaled(zone->position.valueAt(0), params));
        // The point and triangle vectors are reused across zones; scaledOutline clears and refills
        // them each time.
        scaledOutline(*zone, params, points, triangles);
        fixture->setPointsAndTriangles(points, triangles, zone->convex);
        finishFixture(fixture, params, kind, *zone, defaultTag);
    }
}

void cVorlashObject::addMarkerFixtures(const collisionBuildParams& params, cCollisionTemplate kind,
                                       int32_t defaultTag) {
    std::vector<cGlaElement*> markers;
    params.definition->collectMarkersByHash(markers, getCollisionTemplateHash(kind));
    for (cGlaElement* element : markers) {
        const auto* marker = static_cast<const cGlaElementMarker*>(element);
        ensureBody();
        // Radius is the marker's time-0 x scale, not multiplied by the params' scale.
        auto* fixture = new zCollisionSphere2(marker->scaleTrack.valueAt(0).x);
        fixture->setOffset(scaled(marker->position.valueAt(0), params));
        finishFixture(fixture, params, kind, *marker, defaultTag);
    }
}

void cVorlashObject::addFixturesOfKind(const collisionBuildParams& params, cCollisionTemplate kind,
                                       int32_t defaultTag) {
    // Without a definition nothing is built and no body is made.
    if (!params.definition)
        return;
    addZoneFixtures(params, kind, defaultTag);
    addMarkerFixtures(params, kind, defaultTag);
}

void cVorlashObject::buildCollisionFromScene(const collisionBuildParams& params, int32_t kind) {
    // The kind is recorded even when the definition yields no fixture.
    collisionKind = kind;
    for (cCollisionTemplate each : kBuildOrder)
        addFixturesOfKind(params, each, getCollisionTemplateTag(each));
}

void cVorlashObject::buildPhysicsFromScene(const collisionBuildParams& params, int32_t bodyGroup) {
    buildCollisionFromScene(params, COLLISION_KIND_STRUCTURE);
    // Set after building, so it overrides the GROUP_SENSOR a sensor-template fixture gave the
    // body; no body exists when the definition had no matching zone or marker.
    if (zRigidBody2* body = getBody())
        body->setGroup(bodyGroup);
}

void cVorlashObject::buildStaticPhysics(cGlaSceneState* definition) {
    // Params made from the definition alone, for the static body group.
    buildPhysicsFromScene(collisionBuildParams(definition), STATIC_BODY_GROUP);
}

void cVorlashObject::buildCollision(cGlaSceneState* definition, int32_t kind) {
    buildCollisionFromScene(collisionBuildParams(definition), kind);
}
