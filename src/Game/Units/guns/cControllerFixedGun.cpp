/*
 * Drives a fixed turret gun with two state machines. The target machine scans or tracks, and the
 * gun machine sweeps or fires; the code always switches them as pairs, scan with sweep and track
 * with fire. Both machines step only while the turret lies within the camera view plus
 * VIEW_MARGIN. onWorldInitialise must bind the gun first, or every update returns early. Enemy
 * events can set the target directly; after propaganda the gun hunts enemy-team units through its
 * sensor instead of the player tank.
 */
#include "Game/Units/guns/cControllerFixedGun.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Units/guns/cFixedGun.h"
#include "Game/Units/guns/cGunBurst.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/cUnitSight.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gla/cGlaSet.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cControllerFixedGun, cBaddyController)
Z_REGISTER_CLASS(cControllerFixedGun, nullptr);

namespace {
// createFor reads this property only when the definition has it; otherwise the range keeps its
// default.
const char16_t* const kDetectionRangeKey = u"AI Detection Range";

} // namespace

// The sweep starts at a random phase, so guns built together sit at different points of their
// sweep.
cControllerFixedGun::cControllerFixedGun() : sweepPhase(randomUnit()), m_targetMachine(this), m_gunMachine(this) {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cControllerFixedGun, zEventUpdate>(this, &cControllerFixedGun::onUpdate)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cControllerFixedGun, cEventSetEnemy>(this, &cControllerFixedGun::onSetEnemy)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cControllerFixedGun, cEventAlertToEnemy>(this, &cControllerFixedGun::onAlertToEnemy)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cControllerFixedGun, zEventWorldInitialise>(
        this, &cControllerFixedGun::onWorldInitialise)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cControllerFixedGun, cEventPropaganda>(this, &cControllerFixedGun::onPropaganda)));
}

// A gun with no firing state, or whose scene lacks the property, gets a controller with the
// default range.
cControllerFixedGun* cControllerFixedGun::createFor(cFixedGun& gun) {
    auto* controller = new cControllerFixedGun();
    const cGlaScene* definition = gun.firingState ? gun.firingState->getScene() : nullptr;
    if (definition && definition->findProp(kDetectionRangeKey))
        controller->setDetectionRange(definition->getFloatProp(kDetectionRangeKey));
    return controller;
}

// Set both ranges only through this method, so that extendedRange stays FAR_SHARE times
// detectionRange.
void cControllerFixedGun::setDetectionRange(float range) {
    detectionRange = range;
    extendedRange = FAR_SHARE * range;
}

void cControllerFixedGun::onUpdate(zEventUpdate* event) {
    cFixedGun* turret = gun.get();
    // Off screen, nothing runs and m_dt is not refreshed, so unseenTime, the pause and the burst
    // timers all stand still.
    if (!turret || !isInCameraView(*turret, turret->getPosition(), VIEW_MARGIN))
        return;
    // m_dt is stored before the machines run because their states read it.
    m_dt = event->timeStep;
    // The target machine runs first, so the gun machine acts on the target and aim chosen in this
    // frame.
    m_targetMachine.update();
    m_gunMachine.update();
}

void cControllerFixedGun::onWorldInitialise(zEventWorldInitialise*) {
    zWorld2Obj* owner = getWorldObj();
    // An owner that is not a cFixedGun leaves gun null, and onUpdate then does nothing.
    gun = zDynamicCast<cFixedGun>(owner);
    m_targetMachine.setState(&cControllerFixedGun::stateScan);
    m_gunMachine.setState(&cControllerFixedGun::stateSweep);
    // The sensor is used only after propaganda, but it is bound here.
    m_sensor.radius = SENSOR_RADIUS;
    m_sensor.owner = gun.get();
}

void cControllerFixedGun::onSetEnemy(cEventSetEnemy* event) {
    // Repeating the current enemy does not restart the states, which would reset unseenTime and
    // the first shot.
    if (event->enemy == target.get())
        return;
    target = event->enemy;
    if (event->enemy) {
        m_targetMachine.setState(&cControllerFixedGun::stateTrack);
        m_gunMachine.setState(&cControllerFixedGun::stateFire);
    } else {
        m_targetMachine.setState(&cControllerFixedGun::stateScan);
        m_gunMachine.setState(&cControllerFixedGun::stateSweep);
    }
}

void cControllerFixedGun::onAlertToEnemy(cEventAlertToEnemy* event) {
    zWorld2Obj* source = event->source;
    // An alert is ignored while a target is held.
    if (target.get() || !source)
        return;
    if (m_propaganda) {
        if (source == findPlayerTank())
            return;
    } else {
        // A source that is not a cVorlashObject gives null here and still becomes the target.
        const cVorlashObject* other = castToVorlashObject(source);
        if (other && other->getTeam() == cVorlashObject::TEAM_ENEMY)
            return;
    }
    target = source;
    m_targetMachine.setState(&cControllerFixedGun::stateTrack);
    m_gunMachine.setState(&cControllerFixedGun::stateFire);
}

void cControllerFixedGun::onPropaganda(cEventPropaganda*) {
    cVorlashObject* player = findPlayerTank();
    // The states are left as they are; a tracking machine then finds no target and falls back to
    // scan and sweep.
    if (player && target.get() == player)
        target = nullptr;
    m_propaganda = true;
    cFixedGun* turret = gun.get();
    // The carrier, which is the turret's parent, is turned against the player's team.
    if (cVorlashObject* carrier = turret ? castToVorlashObject(turret->getParent()) : nullptr)
        carrier->attackTeam = cVorlashObject::TEAM_PLAYER;
    m_sensor.radius = SENSOR_RADIUS;
}

void cControllerFixedGun::scanForTarget() {
    // The target is cleared first, so a scan that finds nothing leaves the gun with none.
    target = nullptr;
    cFixedGun* turret = gun.get();
    if (!turret)
        return;
    // Under propaganda, the first enemy-team unit in the sensor list is taken, with no range or
    // sight check.
    if (m_propaganda) {
        m_sensor.refresh();
        for (const zWeakRef& entry : m_sensor.objects) {
            cVorlashObject* other = castToVorlashObject(entry.get());
            if (other && other->getTeam() == cVorlashObject::TEAM_ENEMY && other->isUnit) {
                target = other;
                return;
            }
        }
        return;
    }
    cVorlashObject* player = findPlayerTank();
    if (player &&
        isWithinDetectionRange(turret->getPosition(), turret->getAngle(), player->getPosition(), detectionRange,
                               m_halfFieldOfView) &&
        lineOfSight(*player))
        target = player;
}

bool cControllerFixedGun::lineOfSight(zWorld2Obj& object) {
    cFixedGun* turret = gun.get();
    if (!turret)
        return false;
    const int32_t group =
        m_propaganda ? cControllerVehicleGunner::PROPAGANDA_SIGHT_GROUP : cControllerVehicleGunner::SIGHT_GROUP;
    // excludeHierarchy makes the ray pass through the turret and its whole hierarchy, including
    // the carrier.
    return hasLineOfSight(*turret, turret->getPosition(), object, group, nullptr, true);
}

bool cControllerFixedGun::visible(zWorld2Obj& object) {
    cFixedGun* turret = gun.get();
    // Unlike the scan, tracking also requires the target to lie within the turret's arc.
    return turret && turret->isAngleInArc((object.getPosition() - turret->getPosition()).angle()) &&
           lineOfSight(object);
}

int32_t cControllerFixedGun::stateScan(int32_t phase, int32_t) {
    // Scanning runs only on ticks where isStaggerFrame holds.
    if (phase != cStatePhase::TICK || !isStaggerFrame())
        return 0;
    scanForTarget();
    if (target.get()) {
        m_targetMachine.setState(&cControllerFixedGun::stateTrack);
        m_gunMachine.setState(&cControllerFixedGun::stateFire);
    }
    return 0;
}

int32_t cControllerFixedGun::stateTrack(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        unseenTime = 0.0f;
        return 0;
    }
    if (phase == cStatePhase::LEAVE) {
        // Leaving track always drops the target.
        target = nullptr;
        return 0;
    }
    zWorld2Obj* tracked = target.get();
    cFixedGun* turret = gun.get();
    bool lost = false;
    if (tracked && turret) {
        const zVec2f apart = tracked->getPosition() - turret->getPosition();
        // A zero offset has no direction, so the previous aim is kept.
        if (apart != zVec2f())
            m_aimAngle = apart.angle();
        // Sight is rechecked only on stagger frames; m_targetSeen holds its value in between.
        if (isStaggerFrame()) {
            m_targetSeen = visible(*tracked) ? 1 : 0;
            // Loss is judged before unseenTime grows: with m_dt 0.1 and the target hidden,
            // unseenTime rises by 0.1 each frame, and the first stagger frame on which it has
            // reached LOSE_TIME ends the track.
            lost = unseenTime >= LOSE_TIME;
        }
        if (!lost)
            unseenTime = m_targetSeen ? 0.0f : unseenTime + m_dt;
    }
    // A target whose reference has expired also ends the track.
    if (lost || !tracked) {
        m_targetMachine.setState(&cControllerFixedGun::stateScan);
        m_gunMachine.setState(&cControllerFixedGun::stateSweep);
    }
    return 0;
}

int32_t cControllerFixedGun::stateSweep(int32_t phase, int32_t) {
    cFixedGun* turret = gun.get();
    if (phase != cStatePhase::TICK || !turret)
        return 0;
    if (m_pauseTime > 0.0f) {
        m_pauseTime -= m_dt;
        // While paused, the gun holds its current angle.
        turret->targetAngle = wrapAnglePositive(turret->getAngle());
        return 0;
    }
    // The phase advances SWEEP_RATE cycles per second and stays in [0, 1).
    sweepPhase += m_dt * cControllerVehicleGunner::SWEEP_RATE;
    if (sweepPhase >= 1.0f)
        sweepPhase -= 1.0f;
    // Around the arc's centre in the world: the carrier's angle plus the base angle.
    const zWorld2Obj* carrier = turret->getParent();
    const float centre = (carrier ? carrier->getAngle() : 0.0f) + turret->baseAngle;
    // The swing is 0 at phase 0, 0.5 and 1; at 0.25 it is +0.71 and at 0.75 it is -0.71, so the
    // gun swings to one side and then the other.
    const float swing = std::sin(2.0f * Z_PI * sweepPhase) * std::sin(Z_PI * sweepPhase);
    turret->targetAngle =
        wrapAnglePositive(centre + swing * std::min(turret->maxAngle, cControllerVehicleGunner::MAX_SWEEP));
    return 0;
}

int32_t cControllerFixedGun::stateFire(int32_t phase, int32_t) {
    cFixedGun* turret = gun.get();
    if (phase == cStatePhase::ENTER)
        m_firstShot = true;
    // On ENTER and LEAVE the gun gets full turn speed back, so sweeping never inherits the slowed
    // rate.
    if (phase != cStatePhase::TICK) {
        if (turret)
            turret->turnFactorTarget = 1.0f;
        return 0;
    }
    if (!turret)
        return 0;
    turret->targetAngle = m_aimAngle;
    // Before the first shot the turn factor is left unchanged; after it, turning slows to
    // turnRateWhileFiring while firing.
    if (!m_firstShot)
        turret->turnFactorTarget = m_firing ? turret->turnRateWhileFiring : 1.0f;
    const bool aimed = std::fabs(wrapAngle(turret->getAngle() - m_aimAngle)) <= cControllerVehicleGunner::AIM_TOLERANCE;
    constexpr cGunBurst kBurst{COOLDOWN_BASE, COOLDOWN_SPREAD};
    // The burst timing uses COOLDOWN_BASE and COOLDOWN_SPREAD, and receives whether the gun is
    // aimed and whether the target is seen, together with the firing, shot and cooldown fields.
    kBurst.step(*turret, aimed, m_targetSeen != 0, m_dt, m_firing, m_firstShot, m_burstCount, m_cooldown);
    return 0;
}
