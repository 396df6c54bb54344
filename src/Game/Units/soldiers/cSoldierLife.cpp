// What happens to a soldier when a vehicle rolls into him, when he is hit
// and when he dies.

#include "Game/Units/soldiers/cSoldier.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Effects/cBloodEffects.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/cUnitSounds.h"
#include "Game/Units/cUnitTestSeam.h"
#include "Game/Units/soldiers/cSoldierWeapons.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>

namespace {

// Death throws 1 + (random mod this) squirts.
constexpr int32_t kDeathSquirtChoices = 3;

// The direction of a vector, or straight down the screen when it has none.
zVec2f directionOr(const zVec2f& v, const zVec2f& fallback) { return v.lengthSq() > 0.0f ? v.normalised() : fallback; }

// A plain game object at the point holding the part, in the layer; deleted without one.
cVorlashObject* placeHolder(zWorld2Layer* layer, const zVec2f& at, float angle, zComponent* part) {
    auto* holder = new cVorlashObject();
    holder->setTransform(at, angle);
    holder->addComponent(part);
    if (!layer) {
        holder->deleteObject();
        return nullptr;
    }
    layer->addObject(holder);
    return holder;
}

} // namespace

void cSoldier::onContact(zEventContact2* event) {
    if (event->state == zEventContact2::STATE_END || event->state == zEventContact2::STATE_PRESOLVE)
        return;
    if (!event->otherObj || !event->otherObj->isKindOf(cVehicleTD::getStaticClass()))
        return;
    auto* vehicle = static_cast<cVehicleTD*>(event->otherObj);
    const zRigidBody2* body = getBody();
    const zRigidBody2* vehicleBody = vehicle->getBody();
    if (vehicle->getTeam() == getTeam() || !body || body->getBodyType() != zRigidBody2::BODY_DYNAMIC ||
        !vehicleBody)
        return;
    // The vehicle's speed toward the soldier along the contact normal.
    const float closing = -vehicleBody->getLinearVelocity().dot(event->normal);
    const float amount = closing > cVehicleTD::MIN_RAM_SPEED ? vehicle->ramPower : 0.0f;
    if (!(amount >= vehicle->ramPower))
        return;
    const cEventTakeDamage crush(amount, zVec2f(), getPosition(), cEventTakeDamage::KIND_RAMMING, 0);
    cVorlashObject::takeDamage(crush);
}

void cSoldier::onTakeDamage(cEventTakeDamage* event) {
    // A destruction outside a layer deletes the soldier at once.
    zWeakRefT<cSoldier> self(this);
    cVorlashObject::takeDamage(*event);
    if (!self)
        return;
    zVec2f velocity;
    if (event->damageKind == cEventTakeDamage::KIND_BULLET) {
        if (gLevelResources)
            unitsound::playRandom(*this, gLevelResources->soldierShotSounds, HIT_SOUND_PRIORITY);
        velocity = directionOr(event->direction, zVec2f(0.0f, 1.0f)) * BULLET_SQUIRT_SPEED;
    } else {
        velocity = directionOr(getPosition() - event->hitPosition, zVec2f(0.0f, 1.0f)) * BLAST_SQUIRT_SPEED;
    }
    throwBlood(turnedBy(velocity, randomRange(-SQUIRT_SCATTER, SQUIRT_SCATTER)));
}

void cSoldier::throwBlood(const zVec2f& velocity) {
    placeHolder(getLayer(), getPosition(), 0.0f, new cBloodSquirt(velocity));
}

void cSoldier::leaveSplat(int32_t damageKind) {
    cVorlashObject* holder = placeHolder(getLayer(), getPosition(), randomFloat(Z_TWO_PI), new cSquished());
    if (!holder || !gLevelResources)
        return;
    const cSoundList& sounds = damageKind == cEventTakeDamage::KIND_RAMMING ? gLevelResources->soldierCrushedSounds
                                                                             : gLevelResources->soldierBlownUpSounds;
    unitsound::playRandom(*holder, sounds, DEATH_SOUND_PRIORITY);
}

void cSoldier::onDestroy(cEventDestroy* event) {
    if (destroyed)
        return;
    destroyed = true;
    const cWeapon* weapon = getFirstWeapon();
    if (animState == ANIM_WINDUP && weapon && weapon->isKindOf(cWeaponThrown::getStaticClass())) {
        auto* blast = new cExplosionSoldier();
        blast->setTeam(BLAST_TEAM);
        blast->setPosition(getPosition());
        if (zWorld2Layer* layer = getLayer())
            layer->addObject(blast);
        else
            blast->deleteObject();
    } else {
        leaveSplat(event->damageKind);
    }
    const int32_t squirts = 1 + randomInt() % kDeathSquirtChoices;
    for (int32_t i = 0; i < squirts; ++i) {
        const float angle = randomFloat(Z_TWO_PI);
        throwBlood(zVec2f(std::cos(angle), std::sin(angle)) * DEATH_SQUIRT_SPEED);
    }
    // Outside a layer the soldier goes at once, and there is nowhere for pickups to fall.
    zWeakRefT<cSoldier> self(this);
    deleteObject();
    if (self)
        dropUnitPickups(*this, pickupDrop);
}
