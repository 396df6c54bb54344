// The player tank's movement step, its direct-drive input, its per-frame
// update with the invincibility countdown, and its boosts.

#include "Game/Units/player/cPlayerTank.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cHudLayer.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Effects/cTankSpeedTrailRenderable.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/guns/cFixedGun.h"
#include "core/zEventUpdate.h"
#include "world2D/zRigidBody2.h"

namespace {

// Each movement step closes a tenth of the gap between the speed and its target: with a target of
// 10 from rest the speed goes 1, 1.9, 2.71 and so on.
constexpr float kSpeedEasing = 0.1f;
// The glow's flash level runs from 0.5 to 0.75 with the pulse.
constexpr float kGlowFlashBase = 0.5f;
constexpr float kGlowFlashRange = 0.25f;

} // namespace

// Direct input lasts one movement step only, because updateMovement clears the pending flag. The
// heading target set to the current angle and the zero throttle are what the next step without
// fresh input falls back to, so the tank eases to a stop without turning.
void cPlayerTank::setDriveInput(float steer, float throttleValue) {
    steerInput = steer;
    throttleInput = throttleValue;
    driveInputPending = true;
    targetAngle = getAngle();
    throttle = 0.0f;
}

void cPlayerTank::updateMovement() {
    zRigidBody2* body = getBody();
    if (!body)
        return;
    const float top = maxSpeed * speedFactor;
    const float angle = body->getAngle();
    const bool direct = driveInputPending;
    driveInputPending = false;
    zVec2f wanted;
    float wantedTurn;
    if (direct) {
        speed += (top * throttleInput - speed) * kSpeedEasing;
        wanted = turnedBy(zVec2f(0.0f, speed), angle);
        // steerInput is a share of the top turn rate: 0.5 turns at half of maxTurnSpeed.
        wantedTurn = steerInput * maxTurnSpeed;
    } else {
        speed += (top * throttle - speed) * kSpeedEasing;
        wanted = turnedBy(zVec2f(0.0f, -speed), angle);
        wantedTurn = headingErrorShare(targetAngle, angle) * maxTurnSpeed;
    }
    driveBody(wanted, wantedTurn);
    scrollTracks();
}

void cPlayerTank::onUpdate(zEventUpdate* event) {
    const float dt = event->timeStep;
    // Update and the boost countdown run before the static-body check, so boosts still run out on
    // a static body, while invincibility only counts down on a body that moves.
    update(event);
    updateBoosts(dt);
    const zRigidBody2* body = getBody();
    if (!body || body->getBodyType() == zRigidBody2::BODY_STATIC)
        return;
    if (invincibilityLeft > 0.0f) {
        invincibilityLeft -= dt;
        if (invincibilityLeft <= 0.0f) {
            setInvincible(false);
            // setInvincible(false) refills invincibilityLeft from the duration, so the counter is
            // zeroed after that call.
            invincibilityLeft = 0.0f;
            if (gun && gun->invincibleLook) {
                if (gun->renderable)
                    gun->renderable->flashColour = FLASH_RED;
                gun->invincibleLook = false;
            }
        }
    }
    // updateBoosts ran first and leaves the flash alone while invincible, so this blue pulse is
    // the one shown. Elapsed time is duration minus what is left: duration 5 with 3 left gives 2.
    if (invincible) {
        const float level = pulsingFlashLevel(invincibilityDuration - invincibilityLeft, invincibilityDuration);
        setFlash(INVINCIBLE_BLUE, kGlowFlashBase + kGlowFlashRange * level);
    }
}

void cPlayerTank::setFlash(const zRGBA& colour, float level) {
    for (cVorlashGlaRenderable* each : {renderable, gun ? gun->renderable : nullptr}) {
        if (!each)
            continue;
        each->flashColour = colour;
        each->flashLevel = level;
    }
}

void cPlayerTank::setFlashColour(const zRGBA& colour) {
    for (cVorlashGlaRenderable* each : {renderable, gun ? gun->renderable : nullptr})
        if (each)
            each->flashColour = colour;
}

void cPlayerTank::setInvincible(bool on) {
    // A change of state restarts the countdown from the full duration. Turning on while already on
    // only restarts it, and turning off while off changes nothing.
    if (on != invincible) {
        invincibilityLeft = invincibilityDuration;
        invincible = on;
        if (gun)
            gun->setInvincibleLook(on);
        if (renderable) {
            renderable->flashColour = on ? INVINCIBLE_BLUE : FLASH_RED;
            // The glow set each frame holds while invincible and fades after.
            renderable->flashFades = !on;
        }
    } else if (invincible) {
        invincibilityLeft = invincibilityDuration;
    }
    // Runs on every path, so the gun's look matches invincible after any call.
    if (gun)
        gun->setInvincibleLook(invincible);
}

void cPlayerTank::setInvincibleFor(float duration) {
    // Set before the call because setInvincible copies invincibilityDuration into
    // invincibilityLeft: setInvincibleFor(3) with 1 s left gives 3 s again.
    invincibilityDuration = duration;
    setInvincible(true);
}

void cPlayerTank::showSpeedTrail(bool shown) {
    if (speedTrail)
        speedTrail->setVisible(shown);
}

void cPlayerTank::endSpeedState() {
    showSpeedTrail(false);
    speedFactor = 1.0f;
    restoreEngineByLevel();
}

void cPlayerTank::activateBoost(int32_t kind, float duration) {
    // Kinds outside BOOST_SPEED..BOOST_MULTI are ignored. Any kind inside the range that is not
    // speed, armour or power takes the multi branch.
    if (kind < BOOST_SPEED || kind > BOOST_MULTI)
        return;
    // All boosts share boostDuration, so a new boost also changes how fast any running boost runs
    // out.
    boostDuration = m_glowDuration = duration;
    const float armourFactorBoosted = gPlayerStats ? gPlayerStats->armourBoostFactor : 1.0f;
    const float speedFactorBoosted = gPlayerStats ? gPlayerStats->speedBoostFactor : 1.0f;
    zSound* torque = nullptr;
    if (gLevelResources && !gLevelResources->playerEngineTorqueSounds.empty())
        torque = gLevelResources->playerEngineTorqueSounds.front();
    switch (kind) {
    case BOOST_SPEED:
        speedBoostActive = true;
        speedFactor = speedFactorBoosted;
        // The Left fields are shares counting from 1 down to 0, not seconds. updateBoosts takes dt
        // over boostDuration off each one.
        speedBoostLeft = 1.0f;
        showSpeedTrail(true);
        setEngineSound(torque);
        break;
    case BOOST_ARMOUR:
        armourBoostActive = true;
        armourFactor = armourFactorBoosted;
        armourBoostLeft = 1.0f;
        m_glowColour = BOOST_GREY;
        m_glowTimeLeft = m_glowDuration;
        break;
    case BOOST_POWER:
        m_powerBoostLeft = 1.0f;
        powerBoostActive = true;
        break;
    default:
        speedFactor = speedFactorBoosted;
        armourFactor = armourFactorBoosted;
        showSpeedTrail(true);
        setEngineSound(torque);
        multiBoostActive = true;
        m_multiBoostLeft = 1.0f;
        m_glowColour = BOOST_GREY;
        m_glowTimeLeft = m_glowDuration;
        break;
    }
    cEventActivateBoost started(kind);
    sendEventToHudLayer(this, &started);
}

void cPlayerTank::updateBoosts(float dt) {
    // Taken before any boost expires, so the update in which the last boost ends still reaches the
    // colour reset below.
    const bool anyRan = armourBoostActive || speedBoostActive || powerBoostActive || multiBoostActive;
    // With a duration of 20 and dt 0.05 the step is 0.0025, so a boost lasts 400 updates. A
    // duration of zero or less makes the step 1, which ends every running boost at once.
    const float step = boostDuration > 0.0f ? dt / boostDuration : 1.0f;
    if (armourBoostActive) {
        armourBoostLeft -= step;
        if (armourBoostLeft <= 0.0f) {
            armourBoostActive = false;
            // A multi boost also holds armourFactor and speedFactor, so a single boost that ends
            // under it leaves them raised; the multi boost's own end does the same in reverse.
            if (!multiBoostActive)
                armourFactor = 1.0f;
        }
    }
    if (speedBoostActive) {
        speedBoostLeft -= step;
        if (speedBoostLeft <= 0.0f) {
            showSpeedTrail(false);
            speedBoostActive = false;
            if (!multiBoostActive) {
                speedFactor = 1.0f;
                restoreEngineByLevel();
            }
        }
    }
    if (powerBoostActive) {
        m_powerBoostLeft -= step;
        if (m_powerBoostLeft <= 0.0f)
            powerBoostActive = false;
    }
    if (multiBoostActive) {
        m_multiBoostLeft -= step;
        if (m_multiBoostLeft <= 0.0f) {
            multiBoostActive = false;
            if (!armourBoostActive)
                armourFactor = 1.0f;
            if (!speedBoostActive)
                endSpeedState();
        }
    }
    if (!anyRan)
        return;
    // With no glow boost left the colour goes back to red, unless invincibility owns the colour.
    if (!armourBoostActive && !multiBoostActive) {
        if (!invincible)
            setFlashColour(FLASH_RED);
        return;
    }
    m_glowTimeLeft -= dt;
    const float level = pulsingFlashLevel(m_glowDuration - m_glowTimeLeft, m_glowDuration);
    if (!invincible)
        setFlash(m_glowColour, kGlowFlashBase + kGlowFlashRange * level);
}
