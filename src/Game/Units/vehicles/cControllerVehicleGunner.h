#pragma once
// Aims and fires one turret gun for the controller of the unit that carries
// it (a vehicle, a train car, a vehicle part) and tells it whether the target
// is seen. Without a target the turret sweeps slowly around the carrier's
// heading; with one it turns toward it and fires bursts. The first shot at a
// new target waits until the carrier is well on screen and the barrel points
// at the target. It also offers the detection test its controllers use to
// find the player. Embedded in its controller.

#include "Game/Base/cStateMachine.h"
#include "Game/Units/guns/cFixedGun.h"
#include "core/math/zMathUtil.h"

#include <cstdint>

class cControllerVehicleGunner : public zObject {
    Z_DECLARE_CLASS(cControllerVehicleGunner)
public:
    static constexpr int32_t SIGHT_GROUP = 10;
    static constexpr int32_t PROPAGANDA_SIGHT_GROUP = 9;
    static constexpr float DEFAULT_RANGE = 20.0f;
    static constexpr float HALF_FIELD_OF_VIEW = degreesAsRadians(10.0f);
    // Idle: a first pause of up to 3 s, 10-s sweeps, pauses of 3 to 6 s.
    static constexpr float FIRST_PAUSE = 3.0f;
    static constexpr float SWEEP_RATE = 0.1f;
    static constexpr float PAUSE_BASE = 3.0f;
    static constexpr float PAUSE_SPREAD = 3.0f;
    // The sweep never turns the turret further than 85 degrees.
    static constexpr float MAX_SWEEP = 1.4835299f;
    // Aim: 3 to 5 s between bursts.
    static constexpr float COOLDOWN_BASE = 3.0f;
    static constexpr float COOLDOWN_SPREAD = 2.0f;
    // The first shot waits for the barrel within 3 degrees of the target and
    // for the carrier at least this far inside the screen.
    static constexpr float AIM_TOLERANCE = 0.05235988f;
    static constexpr float SCREEN_MARGIN = 2.0f;

    // Idle is requested.
    cControllerVehicleGunner();
    cControllerVehicleGunner(const cControllerVehicleGunner&) = delete;
    cControllerVehicleGunner& operator=(const cControllerVehicleGunner&) = delete;

    // A new target: aim with one, idle without; the same target changes nothing.
    void setTarget(zWorld2Obj* object);
    zWorld2Obj* getTarget() const { return m_target.get(); }
    // Whether the target is seen, then the state's tick; only with a gun.
    void update(float dt);
    // The detection test: within the range for its angle off the barrel, and in sight.
    bool canSee(zWorld2Obj* object);
    // A ray from the gun past the carrier's body meets the object's body first.
    bool lineOfSight(zWorld2Obj& object);

    int32_t stateIdle(int32_t phase, int32_t argument);
    int32_t stateAim(int32_t phase, int32_t argument);

    zWeakRefT<cVorlashObject> vehicle;
    zWeakRefT<cFixedGun> gun;
    int32_t sightGroup = SIGHT_GROUP;
    bool targetSeen = false;

private:
    float m_dt = 0.0f;

    float m_range = DEFAULT_RANGE;
    float m_halfFieldOfView = HALF_FIELD_OF_VIEW;
    float m_pauseTime = 0.0f;
    bool m_firstShot = false;
    int32_t m_burstCount = 0;
    float m_cooldown = 0.0f;
    bool m_firing = false;

    cStateMachine<cControllerVehicleGunner> m_stateMachine;
    zWeakRefT<zWorld2Obj> m_target;
    float m_sweepPhase = 0.0f;
};
