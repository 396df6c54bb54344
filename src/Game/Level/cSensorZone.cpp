/*
 * Builds a sensor zone from a zone element, placed and shaped as drawn, with a sensor body and an
 * optional script component. Contacts from that body go to onContact. onContact turns beginning
 * and ending contacts with the player's tank or a convoy into entered and left events sent to the
 * zone's own handlers.
 */
#include "Game/Level/cSensorZone.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Base/objects/cZoneBody.h"
#include "Game/Units/player/cPlayerTank.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaElement.h"
#include "scripting/zScriptComponent.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"

Z_DEFINE_CLASS(cSensorZone, cVorlashObject)
Z_REGISTER_CLASS(cSensorZone, nullptr);

namespace {

const zString kScriptProperty = u"Script";

template <typename TPlayerEvent, typename TConvoyEvent>
void tellAbout(zWorld2Obj& zone, zWorld2Obj& other) {
    // The player tank is checked first, so an object matching both checks sends only the player
    // event; any other object sends nothing.
    if (other.isKindOf(cPlayerTank::getStaticClass())) {
        TPlayerEvent event;
        zone.sendEvent(&event);
    } else if (asConvoy(&other)) {
        TConvoyEvent event;
        zone.sendEvent(&event);
    }
}

} // namespace

cSensorZone::cSensorZone(const cGlaElementZone& element) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cSensorZone, zEventContact2>(this, &cSensorZone::onContact)));
    placeAtZoneElement(*this, element);
    collisionKind = COLLISION_KIND_NONE;
    addZoneSensorBody(*this, zonePolygonAsDrawn(element));
    if (zScript* script = element.getScriptProp(kScriptProperty))
        addComponent(new zScriptComponent(script));
}

void cSensorZone::onContact(zEventContact2* event) {
    if (!event->otherObj)
        return;
    // Contact states other than begin and end are ignored.
    if (event->state == zEventContact2::STATE_BEGIN)
        tellAbout<cEventPlayerEnteredZone, cEventConvoyEnteredZone>(*this, *event->otherObj);
    else if (event->state == zEventContact2::STATE_END)
        tellAbout<cEventPlayerLeftZone, cEventConvoyLeftZone>(*this, *event->otherObj);
}
