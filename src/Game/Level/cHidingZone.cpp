/*
 * Builds an invisible hiding zone from a zone element: it copies and triangulates the outline and
 * gives the object a sensor body on the enemy team with structure collision. Each contact goes to
 * applyHidingContact, whose result is dropped.
 */
#include "Game/Level/cHidingZone.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/objects/cZoneBody.h"
#include "Game/Level/cHiding.h"
#include "core/math/zTriangulate.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaElement.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"

Z_DEFINE_CLASS(cHidingZone, cVorlashObject)
Z_REGISTER_CLASS(cHidingZone, nullptr);

cHidingZone::cHidingZone(const cGlaElementZone& element) : hideValue(HIDE_VALUE), points(element.points) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cHidingZone, zEventContact2>(this, &cHidingZone::onContact)));
    // Only the position, taken at time 0, is applied; the zone is not rotated.
    setPosition(element.position.valueAt(0));
    triangulatePolygon(points, triangles);
    setTeam(TEAM_ENEMY);
    collisionKind = COLLISION_KIND_STRUCTURE;
    addZoneSensorBody(*this, zonePolygonTriangulated(points));
}

void cHidingZone::onContact(zEventContact2* event) { applyHidingContact(*this, *event, hideValue); }
