/*
 * Turns the tank's contacts with the zone's sensor into wake and leave events for the registered
 * planes. The constructor hooks onContact and builds the sensor from the element's triangulated
 * polygon; addPlane appends a weak reference, and onContact picks the event by whether the tank's
 * position lies in the body.
 */
#include "Game/Units/planes/cPlaneAttackZone.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/objects/cZoneBody.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaElement.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"

Z_DEFINE_CLASS(cPlaneAttackZone, cVorlashObject)
Z_REGISTER_CLASS(cPlaneAttackZone, nullptr);

cPlaneAttackZone::cPlaneAttackZone(const cGlaElementZone& element) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cPlaneAttackZone, zEventContact2>(this, &cPlaneAttackZone::onContact)));
    placeAtZoneElement(*this, element);
    collisionKind = COLLISION_KIND_NONE;
    addZoneSensorBody(*this, zonePolygonTriangulated(element.points));
}

void cPlaneAttackZone::addPlane(cPlane* plane) { planes.emplace_back(plane); }

template <typename Event>
void cPlaneAttackZone::tellPlanes(Event& event, bool active) {
    // i moves on only when nothing was erased, so the plane shifted into slot i is checked next:
    // with [gone, A], A lands in slot 0 and is still told.
    for (size_t i = 0; i < planes.size();) {
        cPlane* plane = planes[i].get();
        if (!plane) {
            planes.erase(planes.begin() + (std::ptrdiff_t)i);
            continue;
        }
        if (plane->isActive() == active)
            plane->sendEvent(&event);
        ++i;
    }
}

// Only the player's own tank counts, not a class derived from it; its first
// touch says nothing, as the test of its position needs the contact held.
void cPlaneAttackZone::onContact(zEventContact2* event) {
    zWorld2Obj* other = event->otherObj;
    if (!other || other->getClass() != cPlayerTank::getStaticClass())
        return;
    if (event->state != zEventContact2::STATE_PERSIST && event->state != zEventContact2::STATE_END)
        return;
    const zRigidBody2* body = getBody();
    // No body counts as outside.
    const bool inside = body && body->testPoint(other->getPosition());
    // An ending contact with the tank still inside sends nothing.
    if (inside && event->state == zEventContact2::STATE_PERSIST) {
        cEventPlayerEnteredAttackZone entered(other->getPosition());
        tellPlanes(entered, false);
    } else if (!inside) {
        cEventPlayerLeftAttackZone left;
        tellPlanes(left, true);
    }
}
