/*
 * Builds one thrown pickup from four parts: a looping animation, a dynamic body with a sensor
 * circle and a smaller solid circle, a half-transparent shadow sprite and a two-state machine.
 * Each update stores the time step and runs the current state. bounceState pushes the body once
 * and simulates a height that falls and rebounds, then hands over to settledState. settledState
 * freezes the body, ages the pickup, blinks it and starts the disappear animation. The pickup is
 * deleted when its animation stops playing, or when the player tank touches the sensor, which also
 * sends a travelling icon and a sound.
 */
#include "Game/Units/pickups/cPickupBouncing.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Units/pickups/cPickup.h"
#include "Game/Units/pickups/cPickupHud.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zRigidBody2.h"

#include <cmath>

Z_DEFINE_CLASS(cPickupBouncing, cVorlashObject)
Z_REGISTER_CLASS(cPickupBouncing, nullptr);

namespace {
// Divisor for randomInt in randomAngle; dividing by one more than this keeps a draw of 32767 just
// below a full turn.
constexpr float kRandomMax = 32767.0f;
// Alpha from a 0..1 level: truncated, so that 1 gives 255.
constexpr float kAlphaScale = 255.999f;
constexpr uint8_t kFullAlpha = 255;
// Alpha of the shadow sprite as built, about half opaque.
constexpr uint8_t kHalfAlpha = 128;
constexpr int32_t kSoundPriority = 8;
constexpr float kSoundVolume = 1.0f;
// Entries of the health and gold sound lists.
constexpr size_t kSmallSound = 0;
constexpr size_t kMediumSound = 1;
// Only big gold uses this entry; medium health uses entry 1, and every other health or gold type
// uses entry 0.
constexpr size_t kHugeSound = 2;
// Name of the scene state that disappear() switches the animation to once the lifetime runs out.
const char16_t* const kDisappearState = u"disappear";

// In [0, 2 pi).
float randomAngle() { return Z_TWO_PI * (float)randomInt() / (kRandomMax + 1.0f); }

// Health types lie on the mini health shadow and every other type on the gold nugget shadow;
// without level resources the shadow sprite gets null.
zSprite* shadowSprite(int32_t type) {
    if (!gLevelResources)
        return nullptr;
    if (type == PICKUP_MEDIUM_HEALTH || type == PICKUP_MINI_HEALTH)
        return gLevelResources->miniHealthSprite;
    return gLevelResources->goldNuggetSprite;
}

// An index past the end of a short list yields null, and onContact then plays no sound.
zSound* listEntry(const cSoundList& list, size_t index) { return index < list.size() ? list[index] : nullptr; }

} // namespace

// Each step adds a component, and the state machine starts last so that bounceState's ENTER
// already finds the body it pushes. The push direction is the unit x axis turned by a random
// angle.
cPickupBouncing::cPickupBouncing(int32_t carried, int32_t pickupType)
    : amount(carried), type(pickupType), m_state(this) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cPickupBouncing, zEventUpdate>(this, &cPickupBouncing::onUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cPickupBouncing, zEventContact2>(this, &cPickupBouncing::onContact)));
    zVec2f(1.0f, 0.0f).rotated(randomAngle(), m_direction);

    cGlaScene* scene = pickupScene(type, true);
    animation = new zGlaAnimRenderable(scene);
    if (cGlaSceneState* shown = animation->getState()) {
        // The frame count check keeps the modulo off a scene state with no frames; a random start
        // frame keeps pickups thrown together from animating in step.
        if (shown->frameCount > 0)
            animation->setFrame(randomInt() % shown->frameCount);
        animation->play(true, 1.0f);
    }
    if (type == PICKUP_GOLD_NUGGET)
        animation->setRotation(randomAngle());
    animation->setSortLayer(BOUNCING_SORT_LAYER);
    addComponent(animation);
    // Looked up once here so disappear() needs no scene; it stays null when the type has no
    // bouncing scene.
    disappearState = scene ? scene->findState(kDisappearState) : nullptr;

    // The sensor circle (radius 1) raises the contacts that onContact reads, while the solid
    // circle (radius 0.5) sits in its own group. Fixed rotation and damping let the single push
    // slide the pickup to a stop.
    body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    auto* sensor = new zCollisionSphere2(SENSOR_RADIUS);
    sensor->setSensor(true);
    sensor->setGroup(GROUP_PICKUP_SENSOR);
    body->addShape(sensor);
    auto* solid = new zCollisionSphere2(SOLID_RADIUS);
    solid->setGroup(GROUP_PICKUP_SOLID);
    body->addShape(solid);
    body->setFixedRotation(true);
    body->setLinearDamping(LINEAR_DAMPING);
    addComponent(body);

    shadow = new zRenderableSprite(shadowSprite(type));
    shadow->setScale(SHADOW_SCALE);
    shadow->setSortLayer(SHADOW_SORT_LAYER);
    shadow->setColour(zRGBA(0, 0, 0, kHalfAlpha));
    addComponent(shadow);

    m_state.setState(&cPickupBouncing::bounceState);
}

void cPickupBouncing::onUpdate(zEventUpdate* event) {
    // Skips the states once deleteObject has been called.
    if (isDeleted())
        return;
    // The states take no time step of their own, so it is stored here before update() runs them.
    m_dt = event->timeStep;
    m_state.update();
}

int32_t cPickupBouncing::bounceState(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        // The push is applied once, on entering; afterwards only damping slows the body.
        body->applyForce(m_direction * PUSH_FORCE, getPosition());
    } else if (phase == cStatePhase::TICK) {
        // The height is simulated apart from the physics body: gravity lowers the vertical speed,
        // which moves the height, and on reaching zero the speed flips and shrinks by BOUNCE.
        // Starting at 5 with gravity 20, the rebound speeds come out near 3.75, 2.81, 2.11 and
        // 1.58, so about the fourth touchdown falls below SETTLE_SPEED and the pickup settles; the
        // exact count depends on the time steps.
        verticalSpeed -= gravity * m_dt;
        m_direction = m_direction * PUSH_DECAY;
        height += m_dt * verticalSpeed;
        if (height < 0.0f) {
            height = 0.0f;
            verticalSpeed *= BOUNCE;
            m_direction = m_direction * BOUNCE_PUSH_DECAY;
            if (std::fabs(verticalSpeed) < SETTLE_SPEED) {
                // Zero gravity and a zero direction leave nothing to move it once settled.
                gravity = 0.0f;
                m_direction = zVec2f();
                m_state.setState(&cPickupBouncing::settledState);
            }
        }
        // Height shows only as scale: at height 0.3 the animation draws at 1.3 times its base
        // scale.
        animation->setScale(m_baseScale + height);
    }
    return 0;
}

int32_t cPickupBouncing::settledState(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        // A static body stops the slide, and the sort layer moves from 44 to 45 for the resting
        // pickup.
        body->setBodyType(zRigidBody2::BODY_STATIC);
        animation->setSortLayer(SETTLED_SORT_LAYER);
    } else if (phase == cStatePhase::TICK) {
        // Blinking starts at half the lifetime (8 of 16 seconds) and runs every tick until
        // disappear; at the full lifetime the disappear state starts once, guarded by the flag.
        lifetime += m_dt;
        if (!disappearing && lifetime >= m_maxLifetime * 0.5f)
            blink();
        if (!disappearing && lifetime >= m_maxLifetime)
            disappear();
        // The object deletes itself on the first tick that finds no controller or one that has
        // stopped playing; after disappear() this is the end of the disappear animation.
        cGlaControllerScene* player = animation->getCurrentController();
        if (!player || !player->isPlaying())
            deleteObject();
    }
    return 0;
}

void cPickupBouncing::blink() {
    zRGBA colour = animation->getColour();
    // Alpha follows |sin(2 pi * BLINK_RATE * lifetime)|, so it peaks once a second: at lifetime
    // 8.5 it is 255 and at 9.0 it is 0. The shadow takes the same colour, so it blinks with the
    // pickup.
    colour.a = (uint8_t)(int32_t)(std::fabs(std::sin(lifetime * BLINK_RATE * Z_TWO_PI)) * kAlphaScale);
    animation->setColour(colour);
    shadow->setColour(colour);
}

void cPickupBouncing::disappear() {
    // Setting the flag first stops settledState from blinking again or restarting this. Alpha
    // returns to full so the disappear animation is not left at a blink value, and the shadow goes
    // fully transparent. Removing every shape ends contacts, so the pickup can no longer be
    // collected while it disappears.
    disappearing = true;
    animation->setState(disappearState);
    animation->play(false, DISAPPEAR_SPEED);
    zRGBA colour = animation->getColour();
    colour.a = kFullAlpha;
    animation->setColour(colour);
    zRGBA shade = shadow->getColour();
    shade.a = 0;
    shadow->setColour(shade);
    body->removeAllShapes();
}

void cPickupBouncing::onContact(zEventContact2* event) {
    // Only an object that is both a cVehicleTD and the current player tank collects; every other
    // contact leaves the pickup lying.
    if (isDeleted() || !event->otherObj || !event->otherObj->isKindOf(cVehicleTD::getStaticClass()) ||
        event->otherObj != gPlayerTank.get())
        return;
    zSound* sound = nullptr;
    int32_t kind = ICON_NONE;
    // Without level resources no sound is chosen, but the pickup is still collected.
    if (gLevelResources) {
        if (type == PICKUP_MEDIUM_HEALTH || type == PICKUP_MINI_HEALTH)
            sound = listEntry(gLevelResources->healthPickupSounds,
                              type == PICKUP_MEDIUM_HEALTH ? kMediumSound : kSmallSound);
        else if (type == PICKUP_GOLD_NUGGET || type == PICKUP_BIG_GOLD)
            sound = listEntry(gLevelResources->goldPickupSounds, type == PICKUP_BIG_GOLD ? kHugeSound : kSmallSound);
    }
    if (type == PICKUP_MEDIUM_HEALTH || type == PICKUP_MINI_HEALTH)
        kind = ICON_HEALTH;
    else if (type == PICKUP_GOLD_NUGGET || type == PICKUP_BIG_GOLD)
        kind = ICON_MONEY;
    // Any type other than the two health and two gold types deletes the pickup with no icon or
    // sound.
    if (kind == ICON_NONE) {
        deleteObject();
        return;
    }
    // Alpha goes back to full before the animation is handed to the travelling icon, clearing any
    // blink fade; the carried amount travels with the icon.
    zRGBA colour = animation->getColour();
    colour.a = kFullAlpha;
    animation->setColour(colour);
    sendTravellingIcon(*this, *animation, amount, kind, type);
    if (sound)
        spawnSoundObject(sound, kSoundPriority, kSoundVolume, randomPickupPitch(), true);
    deleteObject();
}
