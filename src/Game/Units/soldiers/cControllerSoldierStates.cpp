// The soldier controller's states: idle (wandering), patrol, convoy,
// leave-spawner, attack, engage, back-off and fire. Each answers 0 to every
// phase.
//
// How a soldier decides: the routine states (idle, patrol, convoy) scan for
// a target each tick; a target found sends him to attack, where he runs
// along grid paths towards it. Once inside the engage range he stands and
// faces it; too close and he backs off, too far (or out of sight) and he
// attacks again. The ranges differ by a margin both ways (hysteresis), so a
// target on the boundary does not toggle him between states every tick.
// Firing is a state of its own because the gunner's raise, burst and lower
// take several ticks in which he must keep turning to the target.

#include "Game/Units/soldiers/cControllerSoldier.h"

#include "Game/Map/cPathObject.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "Game/Units/soldiers/cSoldier.h"
#include "Game/Units/guns/cWeapon.h"
#include "core/math/zRandom.h"
#include "world2D/zRigidBody2.h"

namespace {

using Driver = cControllerSoldierDriver;
using Gunner = cControllerSoldierGunner;

float wanderWait() {
    return cControllerSoldier::WANDER_MIN_TIME + randomUnit() * cControllerSoldier::WANDER_EXTRA_TIME;
}

float wanderOffset() {
    return randomUnit() * 2.0f * cControllerSoldier::WANDER_REACH - cControllerSoldier::WANDER_REACH;
}

} // namespace

int32_t cControllerSoldier::stateIdle(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        driver.running = false;
        driver.mode = Driver::MODE_STOP;
        m_wanderTime = wanderWait();
        return 0;
    }
    if (phase != cStatePhase::TICK)
        return 0;
    scanForTarget();
    m_wanderTime -= m_timeStep;
    if (m_wanderTime < 0.0f) {
        driver.mode = Driver::MODE_STRAIGHT;
        m_wanderTime = wanderWait();
        const float dx = wanderOffset();
        driver.destination = homePoint + zVec2f(dx, wanderOffset());
    }
    return 0;
}

int32_t cControllerSoldier::statePatrol(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        driver.running = false;
        driver.followPatrolPath(patrolPath.get());
        return 0;
    }
    if (phase != cStatePhase::TICK || scanForTarget())
        return 0;
    if (!isWalkerFollowingPath()) {
        patrolPath = nullptr;
        go(&cControllerSoldier::stateIdle);
    }
    return 0;
}

int32_t cControllerSoldier::stateConvoy(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        driver.avoidanceOn = false;
        driver.mode = Driver::MODE_CONVOY;
        return 0;
    }
    if (phase == cStatePhase::LEAVE) {
        driver.avoidanceOn = true;
        return 0;
    }
    driver.destination = m_convoyTarget;
    const cConvoyManager* manager = convoy.get();
    if (manager && manager->allowBreakup && scanForTarget())
        convoy = nullptr;
    return 0;
}

int32_t cControllerSoldier::stateLeaveSpawner(int32_t phase, int32_t) {
    cSoldier* soldier = getSoldier();
    if (!soldier)
        return 0;
    if (phase == cStatePhase::ENTER) {
        driver.avoidanceOn = false;
        driver.running = true;
        driver.destination = m_spawnerDoorPoint;
        driver.mode = Driver::MODE_STRAIGHT;
        driver.update();
        return 0;
    }
    if (phase == cStatePhase::LEAVE) {
        homePoint = soldier->getPosition();
        stopFacing();
        driver.avoidanceOn = true;
        if (zRigidBody2* body = soldier->getBody())
            body->setBodyType(zRigidBody2::BODY_DYNAMIC);
        return 0;
    }
    // Once clear of the spawner's body he may spot the player on his way out.
    const zWorld2Obj* from = m_spawner.get();
    const zRigidBody2* fromBody = from ? from->getBody() : nullptr;
    const zRigidBody2* body = soldier->getBody();
    const bool clear = !fromBody || !body || !body->overlaps(fromBody);
    if (!target.get() && !propaganda && clear)
        if (zWorld2Obj* player = spotPlayer()) {
            target = player;
            faceTowards(player->getPosition());
            gunner.setTarget(player);
            gunner.raised = true;
        }
    if (const zWorld2Obj* aimed = target.get()) {
        // He fires while running out.
        faceTowards(aimed->getPosition());
        if (gunner.phase == Gunner::PHASE_IDLE && isFacing(aimed->getPosition()))
            gunner.start();
    }
    if (!isWalkerStopped())
        return 0;
    if (spawnerArrivals == 0) {
        spawnerArrivals = 1;
        driver.destination = m_spawnerExitPoint;
        driver.mode = Driver::MODE_STRAIGHT;
        return 0;
    }
    if (!target.get())
        if (zWorld2Obj* given = m_initialTarget.get())
            takeTarget(given);
    if (target.get())
        go(&cControllerSoldier::stateAttack);
    else
        returnToRoutine();
    return 0;
}

// A weapon with a sight flag shoots only after the target has been in view
// for its sight time; a raised gun shortens that, so a soldier who already
// aims answers a target that reappears quickly.
bool cControllerSoldier::readyToShoot() const {
    const cWeapon* first = weapon();
    if (!first)
        return false;
    if (!first->sightFlag)
        return true;
    return seenTime >= (gunner.raised ? RAISED_SIGHT_TIME : first->sightTime);
}

float cControllerSoldier::innerRangeSq() const {
    const float inner = engageRange - m_engageHysteresis;
    return inner * inner;
}

float cControllerSoldier::outerRangeSq() const {
    const float outer = engageRange + m_engageHysteresis;
    return outer * outer;
}

int32_t cControllerSoldier::stateAttack(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        driver.running = true;
        driver.mode = Driver::MODE_GO_TO;
        return 0;
    }
    if (phase == cStatePhase::LEAVE) {
        stopFacing();
        return 0;
    }
    if (checkTargetLost())
        return 0;
    driver.destination = targetDestination();
    if (!readyToShoot()) {
        stopFacing();
        return 0;
    }
    faceTowards(target.get()->getPosition());
    const float distanceSq = toTarget().lengthSq();
    // Close enough, he fires on the run rather than first stopping to engage.
    if (distanceSq < FIRE_ON_APPROACH_SQ && checkAimStart())
        return 0;
    if (distanceSq < engageRange * engageRange)
        go(&cControllerSoldier::stateEngage);
    return 0;
}

bool cControllerSoldier::fightTick() {
    if (checkTargetLost())
        return false;
    checkAimStart();
    driver.destination = targetDestination();
    return true;
}

int32_t cControllerSoldier::stateEngage(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        driver.running = false;
        driver.mode = Driver::MODE_FACE;
        return 0;
    }
    if (phase != cStatePhase::TICK || !fightTick())
        return 0;
    const float distanceSq = toTarget().lengthSq();
    const cWeapon* first = weapon();
    const bool lostSight = first && first->sightFlag && seenTime == 0.0f;
    if (distanceSq < innerRangeSq())
        go(&cControllerSoldier::stateBackOff);
    else if (distanceSq > outerRangeSq() || lostSight)
        go(&cControllerSoldier::stateAttack);
    return 0;
}

int32_t cControllerSoldier::stateBackOff(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        const cSoldier* soldier = getSoldier();
        driver.running = soldier && soldier->type != WALKING_BACK_TYPE;
        driver.mode = Driver::MODE_BACK_AWAY;
        return 0;
    }
    if (phase != cStatePhase::TICK || !fightTick())
        return 0;
    if (toTarget().lengthSq() > innerRangeSq())
        go(&cControllerSoldier::stateEngage);
    return 0;
}

int32_t cControllerSoldier::stateFire(int32_t phase, int32_t) {
    cSoldier* soldier = getSoldier();
    if (phase == cStatePhase::ENTER) {
        driver.mode = Driver::MODE_FACE;
        driver.avoidanceOn = false;
        driver.running = false;
        gunner.start();
        return 0;
    }
    if (phase == cStatePhase::LEAVE) {
        driver.turnFactor = 1.0f;
        driver.avoidanceOn = true;
        if (soldier)
            soldier->turnFactor = 1.0f;
        return 0;
    }
    if (checkTargetLost())
        return 0;
    // While the gun is raised he turns at full speed; once it fires he turns
    // at the weapon's aiming rate, so a burst sweeps rather than snaps.
    if (gunner.phase != Gunner::PHASE_RAISING) {
        if (!gunner.busy) {
            go(&cControllerSoldier::stateEngage);
            return 0;
        }
        const cWeapon* first = weapon();
        if (soldier && first)
            soldier->turnFactor = first->aimTurnFactor;
    }
    driver.destination = targetDestination();
    return 0;
}
