/*
 * The flame thrower a soldier carries. fire marks the frame as firing and feeds flame into one
 * cFireStreamEffect, making a new stream only when the weapon is not already burning. onUpdate
 * turns that per-frame flag into the burning state, with a grace of BURN_GRACE_UPDATES updates,
 * and fades a looping flame sound in or out to match. onWorldInitialise makes that sound once the
 * owner is known. onDestroy sets off a soldier explosion and, for a death by fire, sends an
 * achievement.
 */
#include "Game/Units/guns/cWeaponFlameThrower.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "Game/Effects/fire/cFireStreamEffect.h"
#include "Game/Units/cUnitMath.h"
#include "audio/zSoundSource.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "platform/zPlatformServices.h"
#include "platform/zServiceEvents.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_CLASS(cWeaponFlameThrower, cWeapon)
Z_REGISTER_CLASS(cWeaponFlameThrower, nullptr);

const char16_t* const cWeaponFlameThrower::ACHIEVEMENT_NAME = u"fight_fire_with_fire";

namespace {
constexpr int32_t kToughType = 1;
} // namespace

cWeaponFlameThrower::cWeaponFlameThrower(int32_t soldierType) {
    // Type 1 soldiers get a longer burst, a shorter range, and a quicker windup, aim turn and
    // sight time.
    const bool tough = soldierType == kToughType;
    // A reload time of 0 means beginShot never refuses a call on cool-down, so flame flows on
    // every frame that fire is called.
    reloadTime = 0.0f;
    burstSize = tough ? 150 : 100;
    burstPause = 2.0f;
    attackRange = tough ? 8.0f : 10.0f;
    holdTime = 0.1f;
    windupTime = tough ? 0.5f : 1.0f;
    aimTurnFactor = tough ? 0.75f : 0.25f;
    sightTime = tough ? 0.5f : DEFAULT_SIGHT_TIME;
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cWeaponFlameThrower, cEventDestroy>(this, &cWeaponFlameThrower::onDestroy)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cWeaponFlameThrower, zEventUpdate>(this, &cWeaponFlameThrower::onUpdate)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cWeaponFlameThrower, zEventWorldInitialise>(
        this, &cWeaponFlameThrower::onWorldInitialise)));
}

void cWeaponFlameThrower::setLevel(int32_t newLevel) {
    cWeapon::setLevel(newLevel);
    // Flame has no spread at any level.
    spread = 0.0f;
}

cVorlashObject* cWeaponFlameThrower::fire(const zVec2f&, const zVec2f&) {
    // The flag is set before beginShot, so even a refused call keeps the burning state alive.
    m_firedThisFrame = true;
    Shot shot;
    if (!beginShot(shot))
        return nullptr;
    zVec2f velocity = turnedBy(zVec2f(0.0f, -FLAME_SPEED), shot.heading);
    // The owner's body velocity is added so the flame moves with a running soldier.
    if (const zRigidBody2* body = shot.owner->getBody())
        velocity = velocity + body->getLinearVelocity();
    // burning changes only in onUpdate, so a stream is made on the first call after a pause longer
    // than the grace.
    if (!burning) {
        auto* effect = new cFireStreamEffect(level, false);
        effect->owner = shot.owner;
        m_stream = effect;
        if (zWorld2Layer* layer = shot.owner->getLayer())
            layer->addObject(effect);
        else
            effect->deleteObject();
    }
    auto* effect = static_cast<cFireStreamEffect*>(m_stream.get());
    // None when the weak reference has lost the stream, as when it was deleted for lack of a
    // layer.
    if (!effect)
        return nullptr;
    effect->emit(velocity, shot.start);
    return effect;
}

void cWeaponFlameThrower::onUpdate(zEventUpdate* event) {
    if (m_firedThisFrame) {
        m_framesSinceFire = 0;
        burning = true;
    } else if (++m_framesSinceFire > BURN_GRACE_UPDATES) {
        burning = false;
    }
    m_firedThisFrame = false;
    countDown(*event);
    if (flameSound) {
        const float step = burning ? SOUND_FADE_STEP : -SOUND_FADE_STEP;
        // The volume moves by SOUND_FADE_STEP each update and is clamped to 0..1, so the loop
        // fades in while burning and out afterwards.
        flameSound->setVolume(std::clamp(flameSound->getBaseVolume() + step, 0.0f, 1.0f));
    }
}

void cWeaponFlameThrower::onWorldInitialise(zEventWorldInitialise*) {
    cVorlashObject* owner = getOwner();
    // The sound is made once; a later initialise with it already present does nothing.
    if (!owner || flameSound)
        return;
    flameSound = new zSoundSource();
    if (gLevelResources)
        flameSound->setSound(randomElement(gLevelResources->flameThrowerSounds));
    flameSound->setLooping(true);
    // It starts silent and looping, so only onUpdate's fades make it heard.
    flameSound->setVolume(0.0f);
    owner->addComponent(flameSound);
}

void cWeaponFlameThrower::onDestroy(cEventDestroy* event) {
    cVorlashObject* owner = getOwner();
    if (!owner)
        return;
    auto* blast = new cExplosionSoldier();
    // The blast goes out on BLAST_TEAM at the owner's position, whatever killed the owner.
    blast->setTeam(BLAST_TEAM);
    blast->setPosition(owner->getPosition());
    if (zWorld2Layer* layer = owner->getLayer())
        layer->addObject(blast);
    else
        blast->deleteObject();
    // Only a death by fire earns the achievement; any other kind ends after the blast.
    if (event->damageKind != cEventTakeDamage::KIND_FIRE)
        return;
    if (zAchievementSystem* achievements = zAchievementSystem::getInstance()) {
        zEventSetAchievement earned(ACHIEVEMENT_NAME, ACHIEVEMENT_PROGRESS);
        achievements->sendEvent(&earned);
    }
}
