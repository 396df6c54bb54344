#pragma once
// Moves a vehicle for its controller: the controller sets a mode and a
// destination, the driver turns them into the vehicle's desired heading and
// throttle once per update. It asks the map control for grid paths, follows
// patrol paths point by point, steers around nearby objects, slows for what
// is ahead and is pushed off walls by contacts. Embedded in its controller.

#include "Game/Units/cPathWalker.h"
#include "core/math/zRGBA.h"
#include "core/math/zVec2f.h"
#include "core/zObject.h"

#include <cstdint>
#include <vector>

class cMapControl;
class cPathObject;
class cVehicleTD;
struct cNearbySensor;
class zGfx2D;
class zWorld2Obj;

class cControllerVehicleDriver : public zObject, public cPathWalker {
    Z_DECLARE_CLASS(cControllerVehicleDriver)
public:
    enum Mode : int32_t {
        MODE_STOP = 0,
        MODE_GO_TO = 1,
        MODE_FOLLOW_PATH = 3,
        MODE_REACH_PATH = 4,
        MODE_STRAIGHT = 5,
        MODE_CONVOY = 6,
    };
    // The heading follows the vehicle's angle by this share per update.
    static constexpr float HEADING_BLEND = 0.2f;
    static constexpr float PUSH_DECAY = 0.9999f;
    static constexpr float DEAD_ZONE = 0.001f;
    static constexpr float AVOID_SIDE = 0.75f;
    static constexpr float CONVOY_NEAR_SQ = 0.0001f;

    static const zRGBA STEER_COLOUR;
    static const zRGBA AVOID_COLOUR;
    static const zRGBA BRAKE_COLOUR;

    cControllerVehicleDriver() = default;
    cControllerVehicleDriver(const cControllerVehicleDriver&) = delete;
    cControllerVehicleDriver& operator=(const cControllerVehicleDriver&) = delete;

    // One steering step; after the controller's states.
    void update();
    // Drives to the path's nearest point by a grid path, then along it.
    void followPatrolPath(cPathObject* path);
    // The grid path and this update's arrows.
    void debugDraw(zGfx2D& gfx);

    void stop();
    // Go-to along grid paths.
    void chase();
    void leaveSpawner();
    void followConvoy();
    bool isStopped() const { return mode == MODE_STOP; }
    bool isFollowingPath() const { return mode == MODE_FOLLOW_PATH || mode == MODE_REACH_PATH; }
    void setAvoidance(bool on) { avoidanceOn = on; }

    // The sideways steer away from nearby objects, smoothed; and how hard to brake for what is ahead (0 to 1).
    zVec2f avoid();
    float brake();

    cNearbySensor* sensor = nullptr;
    cVehicleTD* vehicle = nullptr;
    float smoothedHeading = 0.0f;
    zVec2f pushVector;
    zVec2f avoidance;
    int32_t mode = MODE_STOP;
    bool avoidanceOn = true;

private:
    // Grid paths only while path finding is on.
    void refreshPath();
    void steerByMode();
    void followPath();

    zVec2f m_facing;
    zVec2f m_steer;
    bool m_pathFinding = false;
};
