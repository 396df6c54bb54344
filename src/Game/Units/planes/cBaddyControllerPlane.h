#pragma once
// The AI of a plane placed in a level: a component of its cPlane that flies
// it through a list of waypoints and runs two state machines. The flight
// machine chooses where to fly: along its patrol path, round its home point
// for a few laps, back home, beside a friend, or at the player, with a
// strafing run out past the aim point and passes over the target that
// re-enter from off screen. The fire machine decides when the plane's guns
// fire. A plane bound to an attack zone sleeps (disabled) until the player
// drives into the zone, then appears 60 units short of him and attacks.
// Targets are held by weak reference; the player is read through
// gPlayerTank at every use.

#include "Game/Base/cStateMachine.h"
#include "Game/Units/cBaddyController.h"
#include "core/math/zVec2f.h"
#include "core/zString.h"

#include <vector>

class cEventAlertToEnemy;
class cEventPlayerDestroyed;
class cEventPlayerEnteredAttackZone;
class cEventPlayerLeftAttackZone;
class cEventSetAttackZone;
class cEventSetPatrolPath;
class cEventSetSpawnPath;
class cPathObject;
class cPlane;
class cVorlashObject;
class zEventObjectDeleted;
class zEventUpdate;
class zEventWorldInitialise;

class cBaddyControllerPlane : public cBaddyController {
    Z_DECLARE_CLASS(cBaddyControllerPlane)
public:
    using State = int32_t (cBaddyControllerPlane::*)(int32_t phase, int32_t argument);

    static constexpr float HOME_RADIUS = 50.0f;
    static constexpr float DETECTION_RANGE = 18.0f;
    // Once attacking, or bound to a zone, the player is seen this far off.
    static constexpr float LOSE_RANGE = 100000.0f;
    static constexpr float LEAD_BIAS = 0.25f;
    // Seconds of lead per unit of distance in zone mode.
    static constexpr float ZONE_LEAD_PER_UNIT = 0.0625f;
    // Bombers aim this many seconds further ahead.
    static constexpr float BOMBER_EXTRA_LEAD = 1.0f;
    static constexpr float RUN_OUT_SPACING = 18.0f;
    static constexpr int32_t RUN_OUT_POINTS = 4;
    // Squared: a waypoint closer than 2 units is reached.
    static constexpr float WAYPOINT_REACHED_SQ = 4.0f;
    static constexpr int32_t LAP_LIMIT = 3;
    static constexpr float LAP_WINDOW_DEGREES = 10.0f;
    // A pass starts this many turning radii ahead.
    static constexpr float PASS_REACH = 6.0f;
    static constexpr float PASS_SWERVE_DEGREES = 45.0f;
    static constexpr float ZONE_ENTRY_DISTANCE = 60.0f;
    // The line-of-fire ray's group for a plane of the player's side, and of the other.
    static constexpr int32_t LINE_OF_FIRE_GROUP_TEAM0 = 16;
    static constexpr int32_t LINE_OF_FIRE_GROUP_OTHER = 17;

    cBaddyControllerPlane();

    // The owner as a plane, cached once found; none when it is not one.
    cPlane* getPlane();
    void debugDraw(zGfx2D& gfx) override;

    void onUpdate(zEventUpdate* event);
    void onWorldInitialise(zEventWorldInitialise* event);
    void onSetPatrolPath(cEventSetPatrolPath* event);
    void onSetSpawnPath(cEventSetSpawnPath* event);
    void onAlertToEnemy(cEventAlertToEnemy* event);
    void onObjectDeleted(zEventObjectDeleted* event);
    void onPlayerEnteredAttackZone(cEventPlayerEnteredAttackZone* event);
    void onPlayerLeftAttackZone(cEventPlayerLeftAttackZone* event);
    void onSetAttackZone(cEventSetAttackZone* event);
    void onPlayerDestroyed(cEventPlayerDestroyed* event);

    // Flight states.
    int32_t stateDecide(int32_t phase, int32_t argument);
    int32_t stateFollowPatrolPath(int32_t phase, int32_t argument);
    int32_t stateReturnHome(int32_t phase, int32_t argument);
    int32_t stateLoiter(int32_t phase, int32_t argument);
    int32_t stateEscort(int32_t phase, int32_t argument);
    int32_t stateAttack(int32_t phase, int32_t argument);
    int32_t stateAttackRun(int32_t phase, int32_t argument);
    // Fire states.
    int32_t stateHoldFire(int32_t phase, int32_t argument);
    int32_t stateFireControl(int32_t phase, int32_t argument);

    // Takes the patrol (or attack) turning radius and turn rate when not in use yet.
    void patrolTurning();
    void attackTurning();
    // The player tank when near enough (and the plane near home or bound to a
    // zone) and reachable, else the fallback target; unchanged without a player tank.
    void selectTarget();
    // Selects again; a new target of the other side asks for Attack (true),
    // one of the plane's side for Escort.
    bool retargetCheck();
    // Where to aim at the player from the distance; the fallback without a player tank.
    zVec2f leadAim(float distance, const zVec2f& fallback);
    // Waypoints from the point on, straight away from the plane.
    void runOutFrom(const zVec2f& point);
    bool hasLineOfFire();
    // False when the point lies strictly inside one of the plane's two
    // turning circles of the radius (and is neither far nor already reached).
    bool isReachable(const zVec2f& point, float turningRadius);

    float turningRadius = 0.0f;
    zVec2f homePoint;
    bool circling = false;
    int32_t laps = 0;
    float previousDistanceSq = 0.0f;
    bool detour = false;
    std::vector<zVec2f> waypoints;
    int32_t waypointIndex = 0;
    float currentDetectionRange = DETECTION_RANGE;
    bool playerLeftZone = false;
    bool attackZoneMode = false;
    bool reentry = false;
    zWeakRefT<cVorlashObject> target;
    zWeakRefT<cPathObject> patrolPath;
    cStateMachine<cBaddyControllerPlane> flight;
    cStateMachine<cBaddyControllerPlane> fire;

private:
    void stepWaypoints();
    void countLaps();
    void registerWithZone();
    // The pass over the target's position ends by coming in again from off screen.
    bool reenterFromOffScreen();
    bool isOffScreen() const;
    bool withinHome() const;
    bool isEnemy(const cVorlashObject& object) const;
    bool inFlightState(State state) const { return flight.getCurrentState() == state; }

    zWeakRefT<cPlane> m_plane;

    float m_homeRadius = HOME_RADIUS;
    float m_reentryTime = 0.0f;
    bool m_lineOfFire = false;
    bool m_lapLatch = false;
    int32_t m_lapLimit = LAP_LIMIT;
    zString m_attackZoneName;
    int32_t m_previousWaypointIndex = 0;
    float m_detectionRange = DETECTION_RANGE;
    float m_loseRange = LOSE_RANGE;
    float m_leadBias = LEAD_BIAS;
    bool m_debugDrawing = true;
    zWeakRefT<cVorlashObject> m_fallbackTarget;
    // Kept for scripts; nothing flies it.
    zWeakRefT<zWorld2Obj> m_spawnPath;
    zWeakRefT<zWorld2Obj> m_spawnCurve;
};
