/*
 * Stands in for a destroyed player tank. It takes the tank's camera and sound listener components,
 * each with an extra count so they outlive the tank, and keeps the tank's place and gun angle. Its
 * update first counts down the announce delay and sends the destroyed event to the HUD layer once.
 * After that it waits for respawnRequested and times the respawn: at the respawn delay it builds a
 * tank and hands it the held components, and past the lifetime it deletes itself. A hidden respawn
 * effect is added at construction and played at respawn.
 */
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
    // The count is added before removeComponent, so the component stays alive once the owner drops
    // it; releaseHeld gives the count back.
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
    // Stored so the new tank's gun starts at the old gun's angle; a tank without a gun gives its
    // hull angle instead.
    m_gunAngle = tank.gun ? tank.gun->getAngle() : tank.getAngle();

    cGlaScene* scene =
        gLevelResources && gLevelResources->effectsSet ? gLevelResources->effectsSet->findScene(kRespawnEffectScene) : nullptr;
    m_respawnEffect = new zGlaAnimRenderable(scene);
    m_respawnEffect->setSortLayer(EFFECT_SORT_LAYER);
    m_respawnEffect->setScale(EFFECT_SCALE, EFFECT_SCALE);
    m_respawnEffect->setVisible(false);
    addComponent(m_respawnEffect);
}

cPlayerProxy::~cPlayerProxy() { releaseHeld(); }

// Clears the pointers after releasing, so the destructor's call after a respawn releases nothing a
// second time.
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
    // While the delay runs the update does nothing else, so a respawn request is acted on only
    // after 2 s. The event goes out on the update where the delay reaches zero or below.
    if (m_announceDelay > 0.0f) {
        m_announceDelay -= dt;
        if (m_announceDelay <= 0.0f) {
            cEventPlayerDestroyed lost(this);
            sendEventToHudLayer(this, &lost);
        }
        return;
    }
    if (!respawnRequested)
        return;
    // The effect shows where the new tank came up.
    if (cPlayerTank* tank = m_newTank.get()) {
        setPosition(tank->getPosition());
        m_newTank = nullptr;
    }
    m_respawnTime += dt;
    // Respawn runs once, on the first update at least 0.5 s after the request. After that the else
    // branch deletes the proxy once more than 2 s have passed.
    if (m_respawnTime >= RESPAWN_DELAY && !tankCreated)
        respawn();
    else if (m_respawnTime > LIFETIME_AFTER_REQUEST)
        deleteObject();
}

void cPlayerProxy::respawn() {
    m_respawnEffect->setVisible(true);
    m_respawnEffect->setFrame(0);
    m_respawnEffect->play(false, kEffectSpeed);

    // The tank starts at the proxy's position and angle.
    auto* tank = new cPlayerTank(getPosition(), getAngle());
    tank->comeUpClear = true;
    m_newTank = tank;
    if (tank->gun)
        tank->gun->setAngle(m_gunAngle);
    tank->setName(kTankName);
    // The components are added to the tank before releaseHeld drops the proxy's extra counts.
    if (camera)
        tank->addComponent(camera);
    if (listener)
        tank->addComponent(listener);
    releaseHeld();
    if (zWorld2Layer* layer = getLayer())
        layer->addObject(tank);
    // Set before invincibility is switched on, replacing the tank's default of 20 s with 5 s.
    tank->invincibilityDuration = RESPAWN_INVINCIBILITY;
    tank->setInvincible(true);
    tankCreated = true;
    if (gLevelResources && !gLevelResources->playerRespawnSounds.empty()) {
        // Pitch is 0.9 plus 0.2 times randomUnit(), and only the first respawn sound in the list
        // is played.
        const float pitch = kPitchLow + kPitchSpread * randomUnit();
        spawnSoundObject(gLevelResources->playerRespawnSounds.front(), RESPAWN_SOUND_PRIORITY, 1.0f, pitch, true);
    }
}
