#pragma once
// The AI of guns that do not drive. cControllerFixedGun runs a stand-alone
// enemy gun (of a building or placed in a level): it scans for the player
// with the range-by-angle rule on its stagger frame, tracks a target while it
// stays in sight and drops it after 10 s unseen, sweeps the barrel while it
// has none and fires bursts at one; off screen it stands still.
// cControllerVehicleFixedGun runs the gun of a vehicle part through a
// vehicle gunner. Both are components of the gun object.

#include "Game/Base/cStateMachine.h"
#include "Game/Units/cBaddyController.h"
#include "Game/Units/vehicles/cControllerVehicleGunner.h"
#include "Game/Units/cNearbySensor.h"

class cEventAlertToEnemy;
class cEventPropaganda;
class cEventSetEnemy;
class cFixedGun;
class zEventUpdate;
class zEventWorldInitialise;

class cControllerFixedGun : public cBaddyController {
    Z_DECLARE_CLASS(cControllerFixedGun)
public:
    static constexpr float DEFAULT_DETECTION_RANGE = 10.0f;
    static constexpr float FAR_SHARE = 1.5f;
    static constexpr float SENSOR_RADIUS = 12.0f;
    // Nothing runs while the gun is further than this outside the view.
    static constexpr float VIEW_MARGIN = 4.0f;
    static constexpr float LOSE_TIME = 10.0f;
    static constexpr float COOLDOWN_BASE = 1.5f;
    static constexpr float COOLDOWN_SPREAD = 0.5f;

    cControllerFixedGun();

    // The gun's controller with the range its definition's "AI Detection Range" gives.
    static cControllerFixedGun* createFor(cFixedGun& gun);
    void setDetectionRange(float range);

    void onUpdate(zEventUpdate* event);
    void onSetEnemy(cEventSetEnemy* event);
    void onAlertToEnemy(cEventAlertToEnemy* event);
    void onWorldInitialise(zEventWorldInitialise* event);
    void onPropaganda(cEventPropaganda* event);

    // The player when he is in range and sight (under propaganda the first enemy unit near).
    void scanForTarget();
    bool lineOfSight(zWorld2Obj& object);
    // In the gun's arc and in sight.
    bool visible(zWorld2Obj& object);

    int32_t stateScan(int32_t phase, int32_t argument);
    int32_t stateTrack(int32_t phase, int32_t argument);
    int32_t stateSweep(int32_t phase, int32_t argument);
    int32_t stateFire(int32_t phase, int32_t argument);

    float detectionRange = DEFAULT_DETECTION_RANGE;
    float extendedRange = FAR_SHARE * DEFAULT_DETECTION_RANGE;
    float unseenTime = 0.0f;
    zWeakRefT<zWorld2Obj> target;
    zWeakRefT<cFixedGun> gun;
    float sweepPhase;

private:
    float m_dt = 0.0f;

    float m_halfFieldOfView = cControllerVehicleGunner::HALF_FIELD_OF_VIEW;
    float m_aimAngle = 0.0f;
    float m_cooldown = 0.0f;
    bool m_firing = false;
    int32_t m_burstCount = 0;
    bool m_propaganda = false;
    // Never set positive: the sweep has no pause.
    float m_pauseTime = 0.0f;
    bool m_firstShot = false;
    cNearbySensor m_sensor;

    cStateMachine<cControllerFixedGun> m_targetMachine;
    cStateMachine<cControllerFixedGun> m_gunMachine;

    int32_t m_targetSeen = 0;
};

class cControllerVehicleFixedGun : public cBaddyController {
    Z_DECLARE_CLASS(cControllerVehicleFixedGun)
public:
    static constexpr float LOSE_TIME = 10.0f;

    cControllerVehicleFixedGun();

    void onUpdate(zEventUpdate* event);
    void onSetEnemy(cEventSetEnemy* event);
    void onAlertToEnemy(cEventAlertToEnemy* event);
    void onWorldInitialise(zEventWorldInitialise* event);

    int32_t stateScan(int32_t phase, int32_t argument);
    int32_t stateTrack(int32_t phase, int32_t argument);

    cControllerVehicleGunner gunner;
    zWeakRefT<zWorld2Obj> target;

private:
    void takeTarget(zWorld2Obj* object);

    float m_dt = 0.0f;

    cStateMachine<cControllerVehicleFixedGun> m_stateMachine;
    float m_unseenTime = 0.0f;
    zWeakRefT<cFixedGun> m_gun;
};
