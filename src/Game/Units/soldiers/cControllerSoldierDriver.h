#pragma once
// The soldier's walker, embedded in his controller: turns a mode and a
// destination into the soldier's walking input and facing on each of the
// controller's updates. It walks grid paths (straight at the destination
// when the answered path is empty), faces or backs away from a point, walks
// a patrol path or straight to a point, marches in convoy, faces an aim
// point while aiming, and steers away from the objects the controller's
// sensor lists and off the walls it touched.

#include "Game/Units/cPathWalker.h"
#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"
#include "core/zObject.h"

#include <cstdint>
#include <vector>

class cMapControl;
class cPathObject;
class cSoldier;
class zGfx2D;
struct cNearbySensor;

class cControllerSoldierDriver : public cPathWalker {
public:
    enum Mode : int32_t {
        MODE_STOP = 0,
        MODE_GO_TO = 1,
        MODE_FACE = 2,
        MODE_BACK_AWAY = 3,
        MODE_REACH_PATH = 4,
        MODE_FOLLOW_PATH = 5,
        MODE_STRAIGHT = 6,
        MODE_CONVOY = 7,
    };
    static constexpr float STEER_SCALE = 2.0f;
    static constexpr float PUSH_DECAY = 0.9999f;
    static constexpr float PUSH_WEIGHT = 1.5f;
    static constexpr float MAX_PUSH = 2.0f;
    // Steering shorter than this after avoidance leaves the soldier standing.
    static constexpr float MIN_STEER = 0.3f;
    // Not running, the soldier gets this share of the steering.
    static constexpr float WALKING_SHARE = 0.5f;
    // Nearer its convoy slot than this (squared) a marcher keeps its facing.
    static constexpr float CONVOY_FACING_MIN_SQ = 0.001f;

    static const zRGBA GOAL_COLOUR;
    static const zRGBA STEER_COLOUR;
    static const zRGBA AVOID_COLOUR;
    static const zRGBA BRAKE_COLOUR;

    cControllerSoldierDriver() = default;
    cControllerSoldierDriver(const cControllerSoldierDriver&) = delete;
    cControllerSoldierDriver& operator=(const cControllerSoldierDriver&) = delete;

    // One step of walking; after the controller's states and firing routine.
    void update();
    // Walks to the nearest point of the path by a grid path, then along it.
    void followPatrolPath(cPathObject* path);
    // The grid path when answered, then this update's arrows from the soldier.
    void debugDraw(zGfx2D& gfx) const;
    // Adds a push off a wall; the push stays within MAX_PUSH.
    void addPush(const zVec2f& push);

    // The push away from nearby objects (each straight away from it), smoothed.
    zVec2f avoid();
    // How hard to brake for what lies ahead, weighted by brakeWeight.
    float brake();

    cNearbySensor* sensor = nullptr;
    cSoldier* soldier = nullptr;
    zVec2f avoidance;
    zVec2f facing{0.0f, -1.0f};
    float facingAngle = 0.0f;
    zVec2f pushVector;
    zVec2f aimPoint;
    bool aiming = false;
    bool avoidanceOn = true;
    bool running = false;
    float turnFactor = 1.0f;
    float brakeWeight = 0.0f;
    int32_t mode = MODE_STOP;
    float radius = 0.0f;

private:
    void steerByMode();
    void goTo();
    void face();
    void backAway();
    void reachPath();
    void followPath();
    void walkStraight();
    void marchInConvoy();
    // Where the first weapon's muzzle lies in the world; the soldier's
    // position without a weapon.
    zVec2f muzzlePoint() const;
    zVec2f position() const;
    // Walks along the direction: steering and facing both follow it.
    void walkAlong(const zVec2f& direction);

    zVec2f m_output;
    float m_speedScale = 1.0f;
    zVec2f m_steer;
};
