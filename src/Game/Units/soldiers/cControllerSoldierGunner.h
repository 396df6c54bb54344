#pragma once
// The soldier's firing routine, embedded in his controller: one cycle
// raises the weapon for its wind-up, fires a burst of "Burst Size" shots as
// the weapon reloads, lowers it for its hold time once the shooting
// animation has left its firing stage, and cools down for the burst pause.
// Every weapon of the soldier fires at the target's position and body
// velocity. busy stays set from the start of a cycle until the weapon is
// lowered; the controller starts no new cycle until the phase is back to 0.

#include "core/zObject.h"

#include <cstdint>

class cSoldier;
class zWorld2Obj;

class cControllerSoldierGunner {
public:
    enum Phase : int32_t { PHASE_IDLE = 0, PHASE_RAISING = 1, PHASE_FIRING = 2, PHASE_COOLING = 3, PHASE_LOWERING = 4 };

    cControllerSoldierGunner() = default;
    cControllerSoldierGunner(const cControllerSoldierGunner&) = delete;
    cControllerSoldierGunner& operator=(const cControllerSoldierGunner&) = delete;

    // A new cycle: straight to firing (using up raised) when the weapon is
    // already up, else raising first. Nothing without a soldier or weapon.
    void start();
    void update(float timeStep);
    // None also sends the routine back to phase 0, ending a running cycle.
    void setTarget(zWorld2Obj* object);

    cSoldier* soldier = nullptr;
    int32_t phase = PHASE_IDLE;
    bool raised = false;
    float lowerTime = 0.0f;
    int32_t shotCount = 0;
    zWeakRefT<zWorld2Obj> target;
    bool busy = false;

private:
    void fire();
    // Not busy any more, and the soldier out of his shooting pose.
    void endCycle();

    float m_raiseTime = 0.0f;
    float m_cooldownTime = 0.0f;
};
