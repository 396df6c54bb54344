/*
 * Runs one turret through an idle state and an aim state. update first sets targetSeen from the
 * turret's arc and line of sight and only then ticks the state machine, so each state reads this
 * update's answer. setTarget switches state only when the target changes. Idle holds the turret on
 * the carrier's heading during pauses and sweeps it to either side between them. Aim keeps the
 * turret on the target's bearing and hands the firing to a cGunBurst step, together with the burst
 * fields kept here.
 */
#include "Game/Units/vehicles/cControllerVehicleGunner.h"

#include "Game/Units/guns/cGunBurst.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/cUnitSight.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cControllerVehicleGunner, zObject)
Z_REGISTER_CLASS(cControllerVehicleGunner, nullptr);

cControllerVehicleGunner::cControllerVehicleGunner() : m_stateMachine(this) {
    m_stateMachine.setState(&cControllerVehicleGunner::stateIdle);
}

void cControllerVehicleGunner::setTarget(zWorld2Obj* object) {
    if (object == m_target.get())
        return;
    m_target = object;
    m_stateMachine.setState(object ? &cControllerVehicleGunner::stateAim : &cControllerVehicleGunner::stateIdle);
}

void cControllerVehicleGunner::update(float dt) {
    m_dt = dt;
    cFixedGun* turret = gun.get();
    zWorld2Obj* aimedAt = m_target.get();
    targetSeen = false;
    if (turret && aimedAt) {
        const float bearing = (aimedAt->getPosition() - turret->getPosition()).angle();
        targetSeen = turret->isAngleInArc(bearing) && lineOfSight(*aimedAt);
    }
    m_stateMachine.update();
}

bool cControllerVehicleGunner::canSee(zWorld2Obj* object) {
    cFixedGun* turret = gun.get();
    if (!turret || !object)
        return false;
    // Unlike targetSeen, this test also uses the range and the half field of view around the
    // barrel's angle, not just the turret's arc.
    return isWithinDetectionRange(turret->getPosition(), turret->getAngle(), object->getPosition(), m_range,
                                  m_halfFieldOfView) &&
           lineOfSight(*object);
}

bool cControllerVehicleGunner::lineOfSight(zWorld2Obj& object) {
    cFixedGun* turret = gun.get();
    if (!turret)
        return false;
    cVorlashObject* carrier = vehicle.get();
    return hasLineOfSight(*turret, turret->getPosition(), object, sightGroup, carrier ? carrier->getBody() : nullptr,
                          false);
}

int32_t cControllerVehicleGunner::stateIdle(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        m_pauseTime = randomUnit() * FIRST_PAUSE;
        m_sweepPhase = 0.0f;
        return 0;
    }
    cFixedGun* turret = gun.get();
    cVorlashObject* carrier = vehicle.get();
    if (phase != cStatePhase::TICK || !turret || !carrier)
        return 0;
    if (m_pauseTime > 0.0f) {
        m_pauseTime -= m_dt;
        turret->targetAngle = carrier->getAngle();
        return 0;
    }
    // At a SWEEP_RATE of 0.1 the phase runs from 0 to 1 in 10 s; each completed sweep starts a
    // pause of PAUSE_BASE plus a random share of PAUSE_SPREAD.
    m_sweepPhase += m_dt * SWEEP_RATE;
    if (m_sweepPhase >= 1.0f) {
        m_sweepPhase -= 1.0f;
        m_pauseTime = PAUSE_BASE + randomUnit() * PAUSE_SPREAD;
    }
    // The swing is 0 at phases 0, 0.5 and 1. At 0.25 it is 1 × 0.707 ≈ 0.71, and at 0.75 it is
    // about -0.71, so the turret goes to one side, back through the heading, to the other side and
    // home.
    const float swing = std::sin(2.0f * Z_PI * m_sweepPhase) * std::sin(Z_PI * m_sweepPhase);
    turret->targetAngle = wrapAnglePositive(carrier->getAngle() + swing * std::min(turret->maxAngle, MAX_SWEEP));
    return 0;
}

int32_t cControllerVehicleGunner::stateAim(int32_t phase, int32_t) {
    cFixedGun* turret = gun.get();
    if (phase == cStatePhase::ENTER) {
        m_cooldown = 0.0f;
        m_firing = false;
        m_burstCount = 0;
        m_firstShot = true;
    }
    // ENTER also falls through to here, so every phase other than a tick restores the full turn
    // rate.
    if (phase != cStatePhase::TICK) {
        if (turret)
            turret->turnFactorTarget = 1.0f;
        return 0;
    }
    zWorld2Obj* aimedAt = m_target.get();
    if (!aimedAt) {
        m_stateMachine.setState(&cControllerVehicleGunner::stateIdle);
        return 0;
    }
    if (!turret)
        return 0;
    const float bearing = (aimedAt->getPosition() - turret->getPosition()).angle();
    turret->targetAngle = bearing;
    if (!m_firstShot)
        turret->turnFactorTarget = m_firing ? turret->turnRateWhileFiring : 1.0f;
    // The first shot waits for the carrier on screen and the gun on its bearing.
    bool aimed = true;
    // Outside the first shot of a firing spell, aimed stays true and only the burst step decides
    // when to fire.
    if (m_firing && m_firstShot) {
        cVorlashObject* carrier = vehicle.get();
        aimed = carrier && isInCameraView(*carrier, carrier->getPosition(), -SCREEN_MARGIN) &&
                std::fabs(wrapAngle(turret->getAngle() - bearing)) <= AIM_TOLERANCE;
    }
    constexpr cGunBurst kBurst{COOLDOWN_BASE, COOLDOWN_SPREAD};
    kBurst.step(*turret, aimed, targetSeen, m_dt, m_firing, m_firstShot, m_burstCount, m_cooldown);
    return 0;
}
