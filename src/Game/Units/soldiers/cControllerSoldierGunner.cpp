/*
 * Runs the gunner's fire cycle as a phase machine that update advances each tick. start either
 * skips straight to firing, when the gun is already up, or raises it first. Raising counts down
 * the weapon's wind-up, and firing shoots until the burst is spent. Lowering waits for the
 * soldier's in-place shooting pose to end, then counts down the hold time. Cooling counts down the
 * burst pause back to idle. endCycle clears busy and takes the soldier out of his pose; setTarget
 * and fire also call it when the target goes.
 */
#include "Game/Units/soldiers/cControllerSoldierGunner.h"

#include "Game/Units/soldiers/cSoldier.h"
#include "Game/Units/guns/cWeapon.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Obj.h"

void cControllerSoldierGunner::setTarget(zWorld2Obj* object) {
    target = object;
    if (object)
        return;
    phase = PHASE_IDLE;
    // A cycle cut short must not leave the routine busy and the soldier
    // frozen in his shooting pose.
    if (busy)
        endCycle();
}

void cControllerSoldierGunner::start() {
    const cWeapon* weapon = soldier ? soldier->getFirstWeapon() : nullptr;
    if (!weapon)
        return;
    busy = true;
    lowerTime = weapon->holdTime;
    if (raised) {
        raised = false;
        phase = PHASE_FIRING;
        soldier->startShooting();
        return;
    }
    phase = PHASE_RAISING;
    m_raiseTime = weapon->windupTime;
    soldier->startWindup();
}

void cControllerSoldierGunner::update(float timeStep) {
    if (!soldier)
        return;
    switch (phase) {
    case PHASE_RAISING:
        m_raiseTime -= timeStep;
        if (m_raiseTime <= 0.0f) {
            phase = PHASE_FIRING;
            soldier->startShooting();
        }
        break;
    case PHASE_FIRING:
        fire();
        break;
    case PHASE_COOLING:
        m_cooldownTime -= timeStep;
        if (m_cooldownTime <= 0.0f)
            phase = PHASE_IDLE;
        break;
    case PHASE_LOWERING:
        // While the soldier holds the in-place shooting pose, the hold time does not run.
        if (soldier->isInShootingStage())
            break;
        lowerTime -= timeStep;
        if (lowerTime <= 0.0f) {
            phase = PHASE_COOLING;
            endCycle();
        }
        break;
    default:
        break;
    }
}

void cControllerSoldierGunner::fire() {
    const cWeapon* weapon = soldier->getFirstWeapon();
    // While the first weapon cools down, fire returns without shooting, so the firing phase simply
    // retries every tick.
    if (!weapon || !soldier->isWeaponReady())
        return;
    zWorld2Obj* aimed = target.get();
    zRigidBody2* body = aimed ? aimed->getBody() : nullptr;
    if (!body) {
        // Nothing left to shoot at: the cycle ends here, or the fire state
        // would wait for it for ever.
        phase = PHASE_IDLE;
        endCycle();
        return;
    }
    soldier->fireWeapons(aimed->getPosition(), body->getLinearVelocity());
    // With burstSize 3, the third shot resets shotCount to 0 and starts lowering. The pause set
    // here is only counted down later, in the cooling phase, after endCycle has already cleared
    // busy.
    if (++shotCount >= weapon->burstSize) {
        shotCount = 0;
        phase = PHASE_LOWERING;
        m_cooldownTime = weapon->burstPause;
    }
}

void cControllerSoldierGunner::endCycle() {
    busy = false;
    if (soldier)
        soldier->stopShooting();
}
