/*
 * Makes the flame thrower feed a fire stream effect instead of launching shots. On the first shot
 * of a hold, fireShot creates a cFireStreamEffect and a looping flame sound, then emits flame into
 * the current stream from each muzzle; onFlameUpdate runs the base update and then stops every
 * loop once the gun stops firing or its stream is gone.
 */
#include "Game/Units/guns/cEnemyGuns.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Effects/fire/cFireStreamEffect.h"
#include "Game/Units/cUnitMath.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cGunFlameThrower, cFixedGun)
Z_REGISTER_CLASS(cGunFlameThrower, nullptr);

namespace {

// The loop of every level is the same file.
constexpr uint32_t kFlameLoopList = 0;

} // namespace

cGunFlameThrower::cGunFlameThrower(cGlaElement& definition) : cFixedGun(definition) {
    // A 0.01 s reload lets the gun feed the stream on nearly every update while the trigger is
    // held.
    reloadTime = RELOAD_TIME;
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cGunFlameThrower, zEventUpdate>(this, &cGunFlameThrower::onFlameUpdate)));
}

cGunFlameThrower::~cGunFlameThrower() { stream = nullptr; }

void cGunFlameThrower::onFlameUpdate(zEventUpdate* event) {
    onUpdate(event);
    // firing drops a few updates after the last pull, and the loops stop with it.
    if (!firing || !stream)
        stopFlameLoops();
}

int32_t cGunFlameThrower::fireShot(float angle) {
    cVorlashObject* carrier = castToVorlashObject(getParent());
    // The carrier's velocity is added, so the flames keep the carrier's motion.
    zVec2f velocity = turnedBy(zVec2f(0.0f, -1.0f), angle) * FLAME_SPEED;
    if (carrier && carrier->getBody())
        velocity = velocity + carrier->getBody()->getLinearVelocity();
    const zVec2f unit = velocity.normalised();
    // A gun that was not firing, or whose stream burnt out, starts afresh.
    const bool newHold = !firing || !stream;
    for (const cGunMuzzle& muzzle : muzzles) {
        // Example: a flame speed of 20 straight along the gun moves the start 0.13 behind the
        // muzzle.
        const zVec2f start = muzzleWorldPosition(muzzle) - unit * FLAME_START_BACK;
        if (newHold) {
            auto* effect = new cFireStreamEffect(weaponLevel, false);
            effect->owner = carrier;
            stream = effect;
            if (zWorld2Layer* layer = getLayer())
                layer->addObject(effect);
            else
                effect->deleteObject();
            // A random loop from the first list; without level resources a null sound is passed.
            startFlameLoop(gLevelResources ? randomElement(gLevelResources->playerFlamerSounds[kFlameLoopList])
                                           : nullptr);
        }
        if (cVorlashObject* effect = stream.get())
            static_cast<cFireStreamEffect*>(effect)->emit(velocity, start);
    }
    return (int32_t)muzzles.size();
}
