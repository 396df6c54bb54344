/*
 * Predicates and lookups the test player uses to sort objects and powers. They tell whether an
 * object is alive or standing, whether only a bomb hurts it, and which of its parts must be
 * destroyed. They also tell how many uses of a power the current tank has and whether the HUD's
 * bar offers it. The ones that read global state (gPlayerStats, gHud) return false or 0 when it is
 * absent.
 */
#include "ObjectKinds.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "Game/Units/vehicles/cVehicleBit.h"

namespace testplayer {

namespace {

// The standing parts that take a building's hits (a depot's fuel tanks).
std::vector<cVorlashObject*> buildingParts(cVorlashObject* building) {
    std::vector<cVorlashObject*> parts;
    // Only children that are game objects and still alive count, so the list shrinks as the
    // depot's fuel tanks fall.
    for (zWorld2Obj* child : building->getChildren())
        if (child->isKindOf(cVorlashObject::getStaticClass()) && alive(static_cast<cVorlashObject*>(child)))
            parts.push_back(static_cast<cVorlashObject*>(child));
    return parts;
}

} // namespace

bool alive(const cVorlashObject* object) {
    // Unlike standing, this also needs hit points above zero.
    return object && !object->isDeleted() && !object->destroyed && object->hitPoints > 0.0f;
}

bool standing(const cVorlashObject* object) { return object && !object->isDeleted() && !object->destroyed; }

float distance(const zVec2f& a, const zVec2f& b) { return (a - b).length(); }

bool gunProof(const cVorlashObject* object) {
    // Only buildings and vehicle parts carry the bombOnly flag; any other kind, and null, is never
    // gun-proof.
    if (object && object->isKindOf(cBuildingBit::getStaticClass()))
        return static_cast<const cBuildingBit*>(object)->bombOnly;
    if (object && object->isKindOf(cVehicleBit::getStaticClass()))
        return static_cast<const cVehicleBit*>(object)->bombOnly;
    return false;
}

bool bombKind(int32_t power) {
    return power == cPickupMenu::POWER_BOMB || power == cPickupMenu::POWER_BUNKER_BUSTER;
}

int32_t bombKindOfPickup(int32_t pickupType) {
    switch (pickupType) {
    case PICKUP_EXTRA_BOMB:
        return cPickupMenu::POWER_BOMB;
    case PICKUP_EXTRA_BUNKER_BUSTER:
        return cPickupMenu::POWER_BUNKER_BUSTER;
    default:
        return -1;
    }
}

int32_t usesLeft(int32_t power) {
    const cPlayerTankRecord* tank = gPlayerStats ? gPlayerStats->currentTank : nullptr;
    // Counts are indexed by power; a negative power, one past the end of itemCounts, or no current
    // tank gives zero uses.
    return tank && power >= 0 && (size_t)power < tank->itemCounts.size() ? tank->itemCounts[(size_t)power] : 0;
}

bool barOffers(int32_t power) {
    if (!gHud || !gHud->slotBar)
        return false;
    // Any slot with the power counts, whatever its uses left.
    for (const cPickupSlot& slot : gHud->slotBar->barSlots)
        if (slot.powerType == power)
            return true;
    return false;
}


std::vector<cVorlashObject*> targetParts(cVorlashObject* target) {
    std::vector<cVorlashObject*> parts;
    const cConvoyManager* convoy = asConvoy(target);
    if (!convoy) {
        // A unit's children are its guns, not parts to destroy.
        parts = target && !target->isUnit ? buildingParts(target) : parts;
        if (parts.empty())
            parts.push_back(target);
        return parts;
    }
    std::vector<zWorld2Obj*> vehicles;
    // A convoy gives only its living vehicles; once none are left the list is empty.
    convoy->collectLivingVehicles(vehicles);
    for (zWorld2Obj* vehicle : vehicles)
        if (vehicle->isKindOf(cVorlashObject::getStaticClass()))
            parts.push_back(static_cast<cVorlashObject*>(vehicle));
    return parts;
}

} // namespace testplayer
