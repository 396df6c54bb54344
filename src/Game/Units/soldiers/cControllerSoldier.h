#pragma once
// The AI of an enemy soldier, a component his constructor adds. He wanders
// round his home point, patrols a path, marches in a convoy or runs out of
// a spawner; once he sees the player within 15 units, or is alerted, he
// attacks: closes in along a grid path, stands and fights inside his
// weapon's engage range, backs away when the target comes too close, turns
// to face it and fires bursts through his firing routine. A target out of
// sight for 10 s is dropped; while he has one he shouts now and then. The
// walker and the firing routine do the moving and the shooting.

#include "Game/Base/cStateMachine.h"
#include "Game/Units/cBaddyController.h"
#include "Game/Units/soldiers/cControllerSoldierDriver.h"
#include "Game/Units/soldiers/cControllerSoldierGunner.h"
#include "Game/Units/cNearbySensor.h"
#include "core/math/zMathUtil.h"
#include "core/math/zVec2f.h"

#include <cstdint>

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
class cSoldier;
class cWeapon;
class zEventContact2;
class zEventObjectDeleted;
class zEventUpdate;
class zEventWorldInitialise;
class zWorld2Obj;

class cControllerSoldier : public cBaddyController {
    Z_DECLARE_CLASS(cControllerSoldier)
public:
    using State = cStateMachine<cControllerSoldier>::State;

    static constexpr float DEFAULT_ENGAGE_RANGE = 8.0f;
    static constexpr float ENGAGE_HYSTERESIS = 2.0f;
    // Shouts on a roll of 0 to SHOUT_SCALE at most this.
    static constexpr float SHOUT_CHANCE = 3.0f;
    static constexpr float SHOUT_SCALE = 101.0f;
    static constexpr float SHOUT_INTERVAL = 1.0f;
    static constexpr float PROPAGANDA_SENSOR_RADIUS = 12.0f;
    // The player is spotted closer than 15 units.
    static constexpr float SPOT_RANGE_SQ = 225.0f;
    static constexpr float GIVE_UP_TIME = 10.0f;
    // Raised soldiers whose weapon fires on the move aim after this much continuous sight.
    static constexpr float RAISED_SIGHT_TIME = 0.2f;
    // Fire opens only with the target within 10 degrees of the facing.
    static constexpr float AIM_TOLERANCE = degreesAsRadians(10.0f);
    // Closer than 20 units an attacker may stop to fire.
    static constexpr float FIRE_ON_APPROACH_SQ = 400.0f;
    // Wander points lie within this of home on each axis.
    static constexpr float WANDER_REACH = 2.0f;
    static constexpr float WANDER_MIN_TIME = 5.0f;
    static constexpr float WANDER_EXTRA_TIME = 5.0f;
    static constexpr int32_t SIGHT_GROUP = 10;
    static constexpr int32_t PROPAGANDA_SIGHT_GROUP = 9;
    // The soldier type that walks, not runs, when backing away.
    static constexpr int32_t WALKING_BACK_TYPE = 0;

    cControllerSoldier();

    // The walker's picture, then a circle of the soldier's radius.
    void debugDraw(zGfx2D& gfx) override;

    // The handlers, in their order.
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void onContact(zEventContact2* event);
    void onSetSpawner(cEventSetSpawner* event);
    void onSetPatrolPath(cEventSetPatrolPath* event);
    void onObjectDeleted(zEventObjectDeleted* event);
    void onSetInitialTarget(cEventSetInitialTarget* event);
    void onSetConvoy(cEventSetConvoy* event);
    void onSetConvoyTarget(cEventSetConvoyTarget* event);
    void onAlertToEnemy(cEventAlertToEnemy* event);
    void onPropaganda(cEventPropaganda* event);

    // A closest-hit ray from the soldier to the object ends on the object's body.
    bool lineOfSight(zWorld2Obj& object) const;
    // The player close and in sight (under propaganda the first enemy unit
    // near by) becomes the target, and the soldier attacks.
    bool scanForTarget();
    // Without a target: back to the patrol or to wandering; true then.
    bool checkTargetLost();
    // Routine idle and the target within 10 degrees of the facing: fire; true then.
    bool checkAimStart();

    // The walker's small operations.
    bool isWalkerStopped() const { return driver.mode == cControllerSoldierDriver::MODE_STOP; }
    bool isWalkerFollowingPath() const {
        return driver.mode == cControllerSoldierDriver::MODE_REACH_PATH ||
               driver.mode == cControllerSoldierDriver::MODE_FOLLOW_PATH;
    }
    void faceTowards(const zVec2f& point);
    void stopFacing() { driver.aiming = false; }

    // The states. Idle wanders round the home point, scanning.
    int32_t stateIdle(int32_t phase, int32_t argument);
    int32_t statePatrol(int32_t phase, int32_t argument);
    int32_t stateConvoy(int32_t phase, int32_t argument);
    int32_t stateLeaveSpawner(int32_t phase, int32_t argument);
    int32_t stateAttack(int32_t phase, int32_t argument);
    int32_t stateEngage(int32_t phase, int32_t argument);
    int32_t stateBackOff(int32_t phase, int32_t argument);
    int32_t stateFire(int32_t phase, int32_t argument);

    // The controlled soldier: the owner when it is one.
    cSoldier* getSoldier() const;

    cNearbySensor sensor;
    cControllerSoldierDriver driver;
    cControllerSoldierGunner gunner;
    bool propaganda = false;
    zWeakRefT<zWorld2Obj> target;
    float unseenTime = 0.0f;
    float seenTime = 0.0f;
    cStateMachine<cControllerSoldier> stateMachine;
    float engageRange = DEFAULT_ENGAGE_RANGE;
    zWeakRefT<cConvoyManager> convoy;
    zWeakRefT<cPathObject> patrolPath;
    zVec2f homePoint;
    int32_t spawnerArrivals = 0;
    float shoutChance = SHOUT_CHANCE;

private:
    void go(State state) { stateMachine.setState(state); }
    // The state the machine is in, or is about to enter.
    State currentOrPending() const;
    void takeTarget(zWorld2Obj* object);
    // Patrol with a patrol path, else wander.
    void returnToRoutine();
    void trackTarget(zWorld2Obj& aimed);
    void rollShout();
    // The player, when he is close enough and in sight; else none.
    zWorld2Obj* spotPlayer() const;
    // Whether the point lies within AIM_TOLERANCE of the soldier's facing.
    bool isFacing(const zVec2f& point) const;
    // The target's position minus the soldier's.
    zVec2f toTarget() const;
    // Where the walker heads for the target: its last walkable position.
    zVec2f targetDestination() const;
    const cWeapon* weapon() const;
    // Whether the target has been in sight long enough to aim at.
    bool readyToShoot() const;
    // The shared lines of engage and back-off: false when the target is lost.
    bool fightTick();
    float innerRangeSq() const;
    float outerRangeSq() const;

    // This update's time step, for the states.
    float m_timeStep = 0.0f;

    zWeakRefT<zWorld2Obj> m_initialTarget;
    int32_t m_targetVisible = 0;
    float m_engageHysteresis = ENGAGE_HYSTERESIS;
    zWeakRefT<zWorld2Obj> m_spawner;
    zVec2f m_convoyTarget;
    float m_convoyHeading = 0.0f;
    zVec2f m_spawnerDoorPoint;
    zVec2f m_spawnerExitPoint;
    float m_wanderTime = 0.0f;
    float m_shoutTime = SHOUT_INTERVAL;

    zWeakRefT<cMapControl> m_mapControl;
};
