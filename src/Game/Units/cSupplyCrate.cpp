/*
 * Builds a crate from its definition and registers its handlers. onUpdate counts frames. onContact
 * turns touches in the first frames into self-destruction and vehicle rams into ramming damage.
 * onDestroy drops the crate's pickups and deletes it. addSupplyCrate builds one from the level's
 * canister definition and adds it to a layer.
 */
#include "Game/Units/cSupplyCrate.h"

#include "Game/Base/Events/cDamageEvents.h"
#include "Game/Base/cLevelResources.h"
#include "Game/Units/cUnitHooks.h"
#include "Game/Units/cSupplyDrop.h"
#include "Game/Units/cVehicleTD.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cSupplyCrate, cVorlashObject)
Z_REGISTER_CLASS(cSupplyCrate, nullptr);

namespace {

constexpr int32_t kCollisionKindProp = 2;

} // namespace

cSupplyCrate::cSupplyCrate(cGlaScene* definition) {
    // The handlers are registered before the definition check, so a crate without a definition
    // still counts frames, takes damage and drops its items when destroyed.
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cSupplyCrate, zEventUpdate>(this, &cSupplyCrate::onUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cSupplyCrate, zEventContact2>(this, &cSupplyCrate::onContact)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cSupplyCrate, cEventTakeDamage>(this, &cVorlashObject::onTakeDamage)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cSupplyCrate, cEventDestroy>(this, &cSupplyCrate::onDestroy)));
    if (!definition)
        return;
    look = new zGlaAnimRenderable(definition);
    addComponent(look);
    // Armour sets both the current and the maximum hit points.
    hitPoints = maxHitPoints = (float)definition->getIntProp(u"Armour");
    smashable = definition->getIntProp(u"Smashable");
    pickupDrop.readFromDef(*definition, false);
    auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    body->setLinearDamping(DAMPING);
    body->setAngularDamping(DAMPING);
    addComponent(body);
    // Collision is built from the first state only; without states, the body gets no collision
    // from here.
    if (!definition->getStates().empty())
        buildCollision(definition->getStates().front().get(), kCollisionKindProp);
}

void cSupplyCrate::onUpdate(zEventUpdate*) { ++framesAlive; }

void cSupplyCrate::onContact(zEventContact2* event) {
    if (isDeleted())
        return;
    // Any contact other than a beginning one, while framesAlive is 0 to FIRST_FRAMES, sends damage
    // large enough to destroy the crate.
    if (event->state != zEventContact2::STATE_BEGIN && framesAlive <= FIRST_FRAMES) {
        cEventTakeDamage crushed(SELF_DESTRUCT_DAMAGE, zVec2f(), getPosition(), cEventTakeDamage::KIND_RAMMING, 0);
        sendEvent(&crushed);
    }
    if (event->state == zEventContact2::STATE_END || !event->otherObj ||
        !event->otherObj->isKindOf(cVehicleTD::getStaticClass()) || !event->otherBody)
        return;
    auto* vehicle = static_cast<cVehicleTD*>(event->otherObj);
    const zVec2f velocity = event->otherBody->getLinearVelocity();
    // Only the speed into the crate counts: the vehicle's velocity against the contact normal,
    // negated. Example: velocity (0,-2) and normal (0,1) give 2, above MIN_RAM_SPEED.
    if (!(-velocity.dot(event->normal) > MIN_RAM_SPEED))
        return;
    const float damage = ramDamageScale(smashable, vehicle->ramPower);
    // When ramDamageScale gives no damage for this size class and ram power, no hit is taken.
    if (damage > 0.0f) {
        zVec2f direction = velocity;
        direction.normalise();
        takeDamage(cEventTakeDamage(damage, direction, event->point, cEventTakeDamage::KIND_RAMMING,
                                    cEventTakeDamage::FLAG_DIRECT_HIT));
    }
}

void cSupplyCrate::onDestroy(cEventDestroy*) {
    // A destroy event after deletion drops nothing more.
    if (isDeleted())
        return;
    destroyed = true;
    dropUnitPickups(*this, pickupDrop);
    deleteObject();
}

cSupplyCrate* addSupplyCrate(zWorld2Layer& layer, const zVec2f& position, float angle, int32_t team) {
    cGlaSet* definitions = gLevelResources ? gLevelResources->objectsSet : nullptr;
    // Without level resources or the definition, the crate is inert but is still placed and added.
    auto* crate = new cSupplyCrate(definitions ? definitions->findScene(cSupplyDrop::CANISTER_DEFINITION) : nullptr);
    crate->setTransform(position, angle);
    crate->setTeam(team);
    layer.addObject(crate);
    return crate;
}
