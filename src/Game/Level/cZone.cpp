/*
 * A kill zone adds one weak entry each time a contact with its sensor body begins and removes one
 * each time a contact ends. killAll uses these entries to send the plain destroy event to the
 * soldiers and vehicles still touching it. The free functions build that event from the object's
 * position and send it either to the object alone or to its family.
 */
#include "Game/Level/cZone.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cZoneBody.h"
#include "Game/Units/soldiers/cSoldier.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/zEventHandlerT.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"

Z_DEFINE_CLASS(cZone, cVorlashObject)
Z_REGISTER_CLASS(cZone, nullptr);

namespace {

constexpr int32_t kPlainDestroyKind = 1;
cEventDestroy plainDestroyOf(const zWorld2Obj& object) {
    return cEventDestroy(zVec2f(), object.getPosition(), kPlainDestroyKind, false);
}

bool isSoldierOrVehicle(const zObject& object) {
    return object.isKindOf(cVehicleTD::getStaticClass()) || object.isKindOf(cSoldier::getStaticClass());
}

} // namespace

void sendPlainDestroy(zWorld2Obj& object) {
    cEventDestroy event = plainDestroyOf(object);
    object.sendEvent(&event);
}

void sendPlainDestroyToFamily(zWorld2Obj& object) {
    cEventDestroy event = plainDestroyOf(object);
    object.sendEventToFamily(&event);
}

cZone::cZone(const cGlaElementZone& element) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cZone, zEventContact2>(this, &cZone::onContact)));
    placeAtZoneElement(*this, element);
    zCollisionPoly2* shape = zonePolygonAsDrawn(element);
    shape->friction = FRICTION;
    shape->setRestitution(RESTITUTION);
    shape->density = DENSITY;
    addZoneSensorBody(*this, shape);
}

void cZone::onContact(zEventContact2* event) {
    // Contacts without another object are ignored, whether they begin or end.
    if (!event->otherObj)
        return;
    if (event->state == zEventContact2::STATE_BEGIN) {
        contacts.emplace_back(event->otherObj);
    } else if (event->state == zEventContact2::STATE_END) {
        // Only the first matching entry is removed, so an object touching with two shapes needs
        // two ends before it leaves the list.
        for (auto it = contacts.begin(); it != contacts.end(); ++it)
            if (it->get() == event->otherObj) {
                contacts.erase(it);
                break;
            }
    }
}

void cZone::killAll() {
    // The destroyed may end contacts of their own: walk a copy.
    const std::vector<zWeakRefT<zWorld2Obj>> entries = contacts;
    for (const zWeakRefT<zWorld2Obj>& entry : entries) {
        // An entry whose object is gone reads as null and is skipped.
        zWorld2Obj* object = entry.get();
        if (object && isSoldierOrVehicle(*object))
            sendPlainDestroy(*object);
    }
}
