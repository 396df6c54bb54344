/*
 * Adds two behaviours to a prop read from a scene definition: a frame counter driven by the update
 * event and a contact handler. The counter lets the handler destroy a crate whose non-begin
 * contacts arrive in its first frames. The same handler turns vehicle impacts that are fast enough
 * into ramming damage. addSupplyCrate looks up the definition, places the crate and adds it to a
 * layer.
 */
#include "Game/Units/pickups/cSupplyCrate.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Units/pickups/cSupplyDrop.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gla/cGlaSet.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cSupplyCrate, cPropObject)
Z_REGISTER_CLASS(cSupplyCrate, nullptr);

cSupplyCrate::cSupplyCrate(cGlaScene* definition) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cSupplyCrate, zEventUpdate>(this, &cSupplyCrate::onUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cSupplyCrate, zEventContact2>(this, &cSupplyCrate::onCrateContact)));
    if (definition)
        readDefinition(*definition, nullptr);
}

// Counts updates so onCrateContact can tell the crate's first frames from later ones.
void cSupplyCrate::onUpdate(zEventUpdate*) { ++m_framesAlive; }

void cSupplyCrate::onCrateContact(zEventContact2* event) {
    if (isDeleted())
        return;
    // Within the first FIRST_FRAMES updates, any contact event other than a begin sends the crate
    // 100000 damage; begin events alone never trigger this.
    if (event->state != zEventContact2::STATE_BEGIN && m_framesAlive <= FIRST_FRAMES) {
        cEventTakeDamage crushed(SELF_DESTRUCT_DAMAGE, zVec2f(), getPosition(), cEventTakeDamage::KIND_RAMMING, 0);
        sendEvent(&crushed);
    }
    if (event->state == zEventContact2::STATE_END || !event->otherObj ||
        !event->otherObj->isKindOf(cVehicleTD::getStaticClass()) || !event->otherBody)
        return;
    auto* vehicle = static_cast<cVehicleTD*>(event->otherObj);
    const zVec2f velocity = event->otherBody->getLinearVelocity();
    // The vehicle's speed into the contact normal must exceed MIN_RAM_SPEED. A velocity of (0, -3)
    // against a normal of (0, 1) gives 3 and rams, while a vehicle sliding along the surface gives
    // about 0 and does nothing.
    if (!(-velocity.dot(event->normal) > MIN_RAM_SPEED))
        return;
    // Damage depends only on the crate's smashable class and the vehicle's ram power, not on the
    // speed; a result of zero or less means no hit.
    const float damage = ramDamageScale(smashable, vehicle->ramPower);
    if (damage > 0.0f) {
        zVec2f direction = velocity;
        direction.normalise();
        takeDamage(cEventTakeDamage(damage, direction, event->point, cEventTakeDamage::KIND_RAMMING,
                                    cEventTakeDamage::FLAG_DIRECT_HIT));
    }
}

cSupplyCrate* addSupplyCrate(zWorld2Layer& layer, const zVec2f& position, float angle, int32_t team) {
    // With no level resources or no object definitions, the crate is built from null and skips
    // readDefinition.
    cGlaSet* definitions = gLevelResources ? gLevelResources->objectsSet : nullptr;
    auto* crate = new cSupplyCrate(definitions ? definitions->findScene(cSupplyDrop::CANISTER_DEFINITION) : nullptr);
    crate->setTransform(position, angle);
    crate->setTeam(team);
    layer.addObject(crate);
    return crate;
}
