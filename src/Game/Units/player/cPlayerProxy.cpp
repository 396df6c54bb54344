#include "Game/Units/player/cPlayerProxy.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cHudLayer.h"
#include "Game/Units/guns/cFixedGun.h"
#include "Game/Units/player/cPlayerCamera.h"
#include "Game/Units/player/cPlayerTank.h"
#include "audio/zSoundSource.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cPlayerProxy, cVorlashObject)
Z_REGISTER_CLASS(cPlayerProxy, nullptr);

namespace {

constexpr float kPitchLow = 0.9f;
constexpr float kPitchSpread = 0.2f;
constexpr float kEffectSpeed = 0.5f;
const char16_t* const kRespawnEffectScene = u"respawnEffect";
const char16_t* const kTankName = u"PlayerTank";

// The owner's first component of the class, taken from it with a count held.
template <typename T>
T* takeComponent(zWorld2Obj& owner) {
    auto* found = static_cast<T*>(owner.findComponent(T::getStaticClass()));
    if (!found)
        return nullptr;
    found->addRef();
    owner.removeComponent(found);
    return found;
}

} // namespace

cPlayerProxy::cPlayerProxy(cPlayerTank& tank) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cPlayerProxy, zEventWorldInitialise>(this, &cPlayerProxy::onWorldInitialise)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cPlayerProxy, zEventUpdate>(this, &cPlayerProxy::onUpdate)));
    listener = takeComponent<zSoundListener>(tank);
    camera = takeComponent<cPlayerCamera>(tank);
    setTransform(tank.getPosition(), tank.getAngle());
    gunAngle = tank.gun ? tank.gun->getAngle() : tank.getAngle();

    cGlaScene* scene =
        gLevelResources && gLevelResources->effectsSet ? gLevelResources->effectsSet->findScene(kRespawnEffectScene) : nullptr;
    respawnEffect = new zGlaAnimRenderable(scene);
    respawnEffect->setSortLayer(EFFECT_SORT_LAYER);
    respawnEffect->setScale(EFFECT_SCALE, EFFECT_SCALE);
    respawnEffect->setVisible(false);
    addComponent(respawnEffect);
}

cPlayerProxy::~cPlayerProxy() { releaseHeld(); }

void cPlayerProxy::releaseHeld() {
    if (camera)
        camera->releaseRef();
    if (listener)
        listener->releaseRef();
    camera = nullptr;
    listener = nullptr;
}

void cPlayerProxy::onWorldInitialise(zEventWorldInitialise*) {}

void cPlayerProxy::onUpdate(zEventUpdate* event) {
    const float dt = event->timeStep;
    if (announceDelay > 0.0f) {
        announceDelay -= dt;
        if (announceDelay <= 0.0f) {
            cEventPlayerDestroyed lost(this);
            sendEventToHudLayer(this, &lost);
        }
        return;
    }
    if (!respawnRequested)
        return;
    // The effect shows where the new tank came up.
    if (cPlayerTank* tank = newTank.get()) {
        setPosition(tank->getPosition());
        newTank = nullptr;
    }
    respawnTime += dt;
    if (respawnTime >= RESPAWN_DELAY && !tankCreated)
        respawn();
    else if (respawnTime > LIFETIME_AFTER_REQUEST)
        deleteObject();
}

void cPlayerProxy::respawn() {
    respawnEffect->setVisible(true);
    respawnEffect->setFrame(0);
    respawnEffect->play(false, kEffectSpeed);

    auto* tank = new cPlayerTank(getPosition(), getAngle());
    tank->comeUpClear = true;
    newTank = tank;
    if (tank->gun)
        tank->gun->setAngle(gunAngle);
    tank->setName(kTankName);
    if (camera)
        tank->addComponent(camera);
    if (listener)
        tank->addComponent(listener);
    releaseHeld();
    if (zWorld2Layer* layer = getLayer())
        layer->addObject(tank);
    tank->invincibilityDuration = RESPAWN_INVINCIBILITY;
    tank->setInvincible(true);
    tankCreated = true;
    if (gLevelResources && !gLevelResources->playerRespawnSounds.empty()) {
        const float pitch = kPitchLow + kPitchSpread * randomUnit();
        spawnSoundObject(gLevelResources->playerRespawnSounds.front(), RESPAWN_SOUND_PRIORITY, 1.0f, pitch, true);
    }
}
