/*
 * Holds the target bookkeeping and the shot placement used by both the artillery zones and the
 * watchtowers. The contact state alone decides the target.
 */
#include "Game/Units/artillery/cArtilleryTargeting.h"

#include "Game/Units/artillery/cDistanceArtilleryShot.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zRandom.h"
#include "core/zDynamicCast.h"
#include "world2D/zEventContact2.h"
#include "world2D/zWorld2Layer.h"

void cArtilleryTarget::onContact(const cVorlashObject& caller, const zEventContact2& contact) {
    cVehicleTD* other = zDynamicCast<cVehicleTD>(contact.otherObj);
    // Contacts with anything that isn't a vehicle are ignored, and so are contacts with vehicles
    // on the caller's own team.
    if (!other || other->getTeam() == caller.getTeam())
        return;
    if (contact.state == zEventContact2::STATE_BEGIN || contact.state == zEventContact2::STATE_PERSIST) {
        vehicle = other;
        inRange = true;
    } else if (contact.state == zEventContact2::STATE_END) {
        // An end contact from any enemy vehicle clears the target, even while another enemy
        // vehicle is still inside; that one becomes the target again on its next persist contact.
        vehicle = nullptr;
        inRange = false;
    }
}

// With 2 and 5 and a randomUnit() of 0.5, the result is 3.5.
float randomBetween(float low, float high) { return low + (high - low) * randomUnit(); }

cDistanceArtilleryShot* placeArtilleryShot(cVorlashObject& caller, const zVec2f& point, float flightTime) {
    zWorld2Layer* layer = caller.getLayer();
    if (!layer)
        return nullptr;
    auto* shot = new cDistanceArtilleryShot(flightTime);
    shot->setPosition(point);
    layer->addObject(shot);
    return shot;
}
