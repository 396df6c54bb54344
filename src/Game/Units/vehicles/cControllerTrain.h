#pragma once
// The AI of a train car. The car never leaves its track: the controller
// shuttles it between the track's ends, stops and goes at random, follows a
// target along the track, or holds its slot in a convoy, all through a train
// driver; the car's turret, when it has one, is run by a vehicle gunner. A
// car whose "Behaviour" is 1 keeps its course while its turret fights.
// Level scripts switch the controller off and on; while off it does nothing.

#include "Game/Base/cStateMachine.h"
#include "Game/Units/cBaddyController.h"
#include "Game/Units/vehicles/cControllerTrainDriver.h"
#include "Game/Units/vehicles/cControllerVehicleGunner.h"

class cConvoyManager;
class cEventAlertToEnemy;
class cEventSetConvoy;
class cEventSetConvoyTargetOnPath;
class cEventSetPatrolPath;
class cMapControl;
class cTrain;
class zEventContact2;
class zEventObjectDeleted;
class zEventUpdate;
class zEventWorldInitialise;

class cControllerTrain : public cBaddyController {
    Z_DECLARE_CLASS(cControllerTrain)
public:
    using State = cStateMachine<cControllerTrain>::State;

    // A target unseen this long is dropped.
    static constexpr float LOSE_TIME = 10.0f;
    // Stop-and-go stands for the base plus up to the spread seconds.
    static constexpr float WAIT_BASE = 3.0f;
    static constexpr float WAIT_SPREAD = 2.0f;
    // The car's "Behaviour" that keeps its course while its gun fights.
    static constexpr int32_t BEHAVIOUR_KEEP_COURSE = 1;

    cControllerTrain();

    // The car: the owner when it is one.
    cTrain* getCar() const;
    void setEnabled(bool on) { enabled = on; }

    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void onContact(zEventContact2* event);
    void onSetPatrolPath(cEventSetPatrolPath* event);
    void onObjectDeleted(zEventObjectDeleted* event);
    void onAlertToEnemy(cEventAlertToEnemy* event);
    void onSetConvoy(cEventSetConvoy* event);
    void onSetConvoyTargetOnPath(cEventSetConvoyTargetOnPath* event);
    // A circle of the car's radius.
    void debugDraw(zGfx2D& gfx) override;

    int32_t stateIdle(int32_t phase, int32_t argument);
    int32_t stateShuttle(int32_t phase, int32_t argument);
    int32_t stateStopAndGo(int32_t phase, int32_t argument);
    int32_t stateTrack(int32_t phase, int32_t argument);
    int32_t stateConvoy(int32_t phase, int32_t argument);

    float unseenTime = 0.0f;
    zWeakRefT<zWorld2Obj> target;
    cControllerVehicleGunner gunner;
    cControllerTrainDriver driver;
    float waitTime = 0.0f;
    bool enabled = true;
    cStateMachine<cControllerTrain> stateMachine;
    float convoyParameter = 0.0f;
    zWeakRefT<cConvoyManager> convoy;

private:
    void go(State state) { stateMachine.setState(state); }
    // The player when the gunner sees him; then the track state unless the car keeps its course.
    void scanForTarget();
    // Without a target: the gunner's goes too, and the car falls back; true when lost.
    bool checkTargetLost();
    // Stop-and-go along a track, else idle.
    void fallBack();

    float m_dt = 0.0f;

    zWeakRefT<cMapControl> m_mapControl;
    float m_shuttleEnd = 0.0f;
};
