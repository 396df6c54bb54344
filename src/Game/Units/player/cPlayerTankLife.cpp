// The player tank's damage, its start in the world and its destruction.

#include "Game/Units/player/cPlayerTank.h"

#include "Game/Base/Events/cDamageEvents.h"
#include "Game/Base/Resources/cLevelResources.h"
#include "Game/Base/cPlayerTankLink.h"
#include "Game/Base/cVorlashGlaRenderable.h"
#include "Game/Effects/cTankSpeedTrailRenderable.h"
#include "Game/Units/player/cPlayerProxy.h"
#include "core/math/zRandom.h"
#include "core/zEventWorld.h"
#include "world2D/zWorld2Layer.h"

namespace {

constexpr float kPitchLow = 0.9f;
constexpr float kPitchSpread = 0.2f;
constexpr uint32_t kHeavyExplosions = 2;

} // namespace

void cPlayerTank::takeDamage(cEventTakeDamage* event) {
    if (invincible)
        return;
    zWeakRefT<cPlayerTank> self(this);
    const float applied = cVorlashObject::takeDamage(*event);
    if (self && hitPoints > 0.0f)
        playHitSound(event->damageKind, applied, HIT_SOUND_PRIORITY);
}

void cPlayerTank::onWorldInitialiseTank(zEventWorldInitialise* event) {
    onWorldInitialise(event);
    gPlayerTank = this;
    if (gLevelResources && !gLevelResources->playerEngineSounds.empty())
        setEngineSound(gLevelResources->playerEngineSounds.front());
    if (!speedTrail) {
        if (renderable)
            speedTrail = new cTankSpeedTrailRenderable(static_cast<const zRenderable2*>(renderable));
        else
            speedTrail = new cTankSpeedTrailRenderable(0);
        speedTrail->setVisible(false);
        addComponent(speedTrail);
    }
}

void cPlayerTank::onDestroyTank(cEventDestroy* event) {
    // One proxy and one announcement, however often the destruction is asked.
    if (destroyed)
        return;
    if (gLevelResources) {
        zSound* blast = randomElement(gLevelResources->tankExplosionSounds[kHeavyExplosions]);
        const float pitch = kPitchLow + kPitchSpread * randomUnit();
        if (blast)
            spawnSoundObject(blast, LOUD_SOUND_PRIORITY, 1.0f, pitch, true);
    }
    if (zWorld2Layer* layer = getLayer()) {
        layer->addObject(new cPlayerProxy(*this));
        cEventPlayerDestroyed lost;
        layer->sendEvent(&lost);
        cEventPlayerDestroyed toObjects;
        layer->sendEventToObjects(&toObjects);
    }
    zWeakRefT<cPlayerTank> self(this);
    onDestroy(event);
    // A wreck that stays is no longer the player's tank, and leaves its name to the next one.
    if (self && !isDeleted()) {
        if (gPlayerTank.get() == this)
            gPlayerTank = nullptr;
        setName(zString());
    }
}
