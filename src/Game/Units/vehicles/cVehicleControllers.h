#pragma once
// The AI of enemy vehicles. cControllerVehicle stands, patrols a level path,
// rides in a convoy, drives out of a spawner, chases a target and stops to
// fight it; cControllerVehicleEndless, for the endless mode, hunts the player
// from the start and never gives up. Both drive through a vehicle driver and
// fight through a vehicle gunner; what they share is in
// cVehicleControllerBase, which has no class record of its own.

#include "Game/Base/cStateMachine.h"
#include "Game/Units/cBaddyController.h"
#include "Game/Units/vehicles/cControllerVehicleDriver.h"
#include "Game/Units/vehicles/cControllerVehicleGunner.h"
#include "Game/Units/cNearbySensor.h"

class cConvoyManager;
class cEventAlertToEnemy;
class cEventPropaganda;
class cEventSetConvoy;
class cEventSetConvoyTarget;
class cEventSetInitialTarget;
class cEventSetPatrolPath;
class cEventSetSpawner;
class cMapControl;
class cPathObject;
class cVehicleTD;
class zEventContact2;
class zEventObjectDeleted;
class zEventUpdate;
class zEventWorldInitialise;

class cVehicleControllerBase : public cBaddyController {
public:
    using State = cStateMachine<cVehicleControllerBase>::State;

    static constexpr float ENGAGE_RANGE = 8.0f;
    static constexpr float ENGAGE_HYSTERESIS = 2.0f;
    static constexpr float LOSE_TIME = 10.0f;
    // The push off walls stays within this length.
    static constexpr float MAX_PUSH = 1.0f;

    // The driven vehicle: the owner when it is one.
    cVehicleTD* getVehicle() const;

    void onUpdate(zEventUpdate* event);
    void onContact(zEventContact2* event);
    void onObjectDeleted(zEventObjectDeleted* event);
    void onSetInitialTarget(cEventSetInitialTarget* event);
    // The driver's picture and a circle of the vehicle's radius.
    void debugDraw(zGfx2D& gfx) override;

    cNearbySensor sensor;
    cControllerVehicleDriver driver;
    cControllerVehicleGunner gunner;
    float unseenTime = 0.0f;
    bool propaganda = false;
    zWeakRefT<zWorld2Obj> target;
    zWeakRefT<zWorld2Obj> initialTarget;
    int32_t spawnerArrivals = 0;
    zVec2f spawnerDoorPoint;
    zVec2f spawnerExitPoint;
    bool leavingSpawner = false;
    cStateMachine<cVehicleControllerBase> stateMachine;
    zWeakRefT<cPathObject> patrolPath;
    zWeakRefT<zWorld2Obj> spawner;

protected:
    cVehicleControllerBase();

    // A state of the derived class for the machine.
    template <typename Derived>
    void go(int32_t (Derived::*state)(int32_t, int32_t)) {
        stateMachine.setState(static_cast<State>(state));
    }
    // Map control, sensor, gunner and driver, as the vehicle stands.
    void bind();
    void takeTarget(zWorld2Obj* object);
    // The target gone: the gunner's too, and the fall-back state; true when lost.
    bool checkTargetLost();
    void accumulateUnseen();
    // Where a controller goes without a target.
    virtual void fallBack() = 0;
    // How long a chased target may stay unseen.
    virtual float unseenLimit() const = 0;

    int32_t stateChase(int32_t phase, int32_t argument);
    int32_t stateEngage(int32_t phase, int32_t argument);

    float m_dt = 0.0f;

private:
    float m_engageHysteresis = ENGAGE_HYSTERESIS;

    zWeakRefT<cMapControl> m_mapControl;
    float m_engageRange = ENGAGE_RANGE;
};

class cControllerVehicle : public cVehicleControllerBase {
    Z_DECLARE_CLASS(cControllerVehicle)
public:
    static constexpr float PROPAGANDA_SENSOR_RADIUS = 12.0f;

    cControllerVehicle();

    void onWorldInitialise(zEventWorldInitialise* event);
    void onSetPatrolPath(cEventSetPatrolPath* event);
    void onSetSpawner(cEventSetSpawner* event);
    void onAlertToEnemy(cEventAlertToEnemy* event);
    void onSetConvoy(cEventSetConvoy* event);
    void onSetConvoyTarget(cEventSetConvoyTarget* event);
    void onPropaganda(cEventPropaganda* event);

    // The player when the gunner sees him (under propaganda the last enemy unit near); then chase.
    void scanForTarget();

    int32_t stateIdle(int32_t phase, int32_t argument);
    int32_t statePatrol(int32_t phase, int32_t argument);
    int32_t stateConvoy(int32_t phase, int32_t argument);
    int32_t stateConvoyWithTarget(int32_t phase, int32_t argument);
    int32_t stateLeaveSpawner(int32_t phase, int32_t argument);
    int32_t stateDormant(int32_t phase, int32_t argument);
    using cVehicleControllerBase::stateChase;
    using cVehicleControllerBase::stateEngage;

    zWeakRefT<cConvoyManager> convoy;

protected:
    void fallBack() override;
    float unseenLimit() const override { return LOSE_TIME; }

private:
    bool convoyAllowsBreakup() const;
    bool insideSpawner() const;

    zVec2f m_convoyTarget;
    float m_convoyHeading = 0.0f;
};

class cControllerVehicleEndless : public cVehicleControllerBase {
    Z_DECLARE_CLASS(cControllerVehicleEndless)
public:
    cControllerVehicleEndless();

    void onWorldInitialise(zEventWorldInitialise* event);

    int32_t stateHunt(int32_t phase, int32_t argument);
    using cVehicleControllerBase::stateChase;
    using cVehicleControllerBase::stateEngage;

protected:
    void fallBack() override;
    // A hidden target is chased for ever.
    float unseenLimit() const override;
};

// The controller of an enemy vehicle: the endless mode's while it runs.
cBaddyController* createVehicleControllerFor(cVehicleTD& vehicle);
