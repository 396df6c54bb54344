// What happens to a vehicle when it is hit, rams or is rammed, loses parts
// and is destroyed.

#include "Game/Units/vehicles/cVehicleTD.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cHitSounds.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Effects/cScrollingGlowRenderable.h"
#include "Game/Effects/fragments/cFragmentManager.h"
#include "Game/Effects/ground/cTankTrackDecal.h"
#include "Game/Effects/ground/cTankTrackDecalFading.h"
#include "Game/Units/cUnitTestSeam.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/math/zRandom.h"
#include "gla/cGlaSet.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <vector>

namespace {

// Ramming deals half of this vehicle's ram power before scaling by the other vehicle's size class.
constexpr float kRamShare = 0.5f;
constexpr float kAnimationSpeed = 0.5f;

zSound* randomSound(const std::vector<zSound*>& list) { return randomElement(list); }

} // namespace

// Forwards the event to the virtual takeDamage so that subclasses can override it.
void cVehicleTD::onTakeDamageEvent(cEventTakeDamage* event) { takeDamage(event); }

void cVehicleTD::takeDamage(cEventTakeDamage* event) {
    // A destruction outside a layer deletes the vehicle at once.
    zWeakRefT<cVehicleTD> self(this);
    const float applied = cVorlashObject::takeDamage(*event);
    // The hit sound plays only if the vehicle survived the damage call.
    if (self)
        playHitSound(event->damageKind, applied, HIT_SOUND_PRIORITY);
}

void cVehicleTD::playHitSound(int32_t damageKind, float applied, int32_t priority) {
    const cLevelResources* resources = gLevelResources;
    // Fire damage and missing level resources play nothing. Bullets pick a random whoosh; other
    // kinds get a graded sound chosen by the amount applied.
    if (!resources || damageKind == cEventTakeDamage::KIND_FIRE)
        return;
    cGradedHitSound hit;
    if (damageKind == cEventTakeDamage::KIND_BULLET)
        hit.sound = randomSound(resources->bulletWhooshSounds);
    else
        hit = chooseGradedHitSound(applied);
    const float pitch = randomHitPitch();
    if (hit.sound)
        spawnSoundObject(hit.sound, priority, hit.volume, pitch, true);
}

void cVehicleTD::onContact(zEventContact2* event) {
    // Only a contact that has just begun, with another vehicle, can ram.
    if (event->state != zEventContact2::STATE_BEGIN || !event->otherObj ||
        !event->otherObj->isKindOf(cVehicleTD::getStaticClass()))
        return;
    const zRigidBody2* body = getBody();
    if (!body)
        return;
    const zVec2f velocity = body->getLinearVelocity();
    // The negated form also rejects a NaN speed. Only a closing speed along the normal above 0.5
    // counts.
    if (!(velocity.dot(event->normal) > MIN_RAM_SPEED))
        return;
    auto* other = static_cast<cVehicleTD*>(event->otherObj);
    // With ramPower 5, the share 2.5 is scaled by the struck vehicle's size class.
    const float amount = ramDamageScale(other->sizeClass, ramPower * kRamShare);
    if (!(amount > 0.0f))
        return;
    cEventTakeDamage ram(amount, velocity.normalised(), event->point, cEventTakeDamage::KIND_RAMMING,
                         cEventTakeDamage::FLAG_DIRECT_HIT);
    // The damage goes to the other vehicle, pointing along this vehicle's velocity.
    other->sendEvent(&ram);
}

void cVehicleTD::onPartDestroyed(cEventBuildingBitDestroyed*) {
    ++partsDestroyed;
    // Fires only when the count equals partCount exactly, and never while the flag is off.
    if (partsDestroyed == partCount && m_destroyWhenPartsDestroyed) {
        cEventDestroy destroy(zVec2f(), getPosition(), cEventTakeDamage::KIND_EXPLOSION, false);
        sendEvent(&destroy);
    }
}

void cVehicleTD::onDestroy(cEventDestroy* event) {
    // The destroyed flag makes a second destroy event do nothing.
    if (destroyed)
        return;
    cEventObjectDestroyed announced;
    sendEvent(&announced);
    destroyed = true;
    createUnitExplosion(m_explosionSize, *this, explosionType, event->critical);
    if (fragmentsState && gFragmentManager)
        gFragmentManager->createFragments(this, fragmentsState, event->direction);
    // The player tank drops no pickups.
    if (!isKindOf(cPlayerTank::getStaticClass()))
        dropUnitPickups(*this, m_pickupDrop);
    // Iterates over a copy, because children handling the event may change the child list.
    for (zWorld2Obj* child : std::vector<zWorld2Obj*>(getChildren()))
        child->sendEventRecursive(event);
    leaveFadingTracks();
    if (destroyedState && renderable) {
        // Glows are collected first and then removed, so the renderable list is not changed while
        // it is being iterated.
        std::vector<zComponent*> glows;
        for (zRenderable2* each : getRenderables())
            if (each->isKindOf(cScrollingGlowRenderable::getStaticClass()))
                glows.push_back(each);
        for (zComponent* glow : glows)
            removeComponent(glow);
        renderable->setState(destroyedState);
        if (destroyedState->isAnimated())
            renderable->play(true, kAnimationSpeed);
    } else {
        // Without a wreck state or renderable, the vehicle is deleted.
        deleteObject();
    }
}

void cVehicleTD::leaveFadingTracks() {
    // Uses the last track decal found among the renderables.
    cTankTrackDecal* decal = nullptr;
    for (zRenderable2* each : getRenderables())
        if (each->isKindOf(cTankTrackDecal::getStaticClass()))
            decal = static_cast<cTankTrackDecal*>(each);
    zWorld2Layer* layer = getLayer();
    if (!decal || !layer)
        return;
    // The decal's fading copy moves to a separate object at the vehicle's pose, so the tracks
    // outlive the vehicle. Nothing happens when there is no layer.
    auto* holder = new zWorld2Obj();
    holder->setTransform(getPosition(), getAngle());
    holder->addComponent(new cTankTrackDecalFading(*decal));
    layer->addObject(holder);
    removeComponent(decal);
}
