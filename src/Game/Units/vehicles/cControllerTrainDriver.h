#pragma once
// Moves a train car along its track for the car's controller: the car's
// place is a distance along the path, which the driver advances by a signed
// speed per update and turns into the car's rail target. The controller
// picks a mode: stopped, braking to a stop, travelling to a target distance
// (speeding up and slowing down gently) or following the target distance
// exactly (a convoy slot). Embedded in its controller; it has no class
// record of its own.

#include "core/math/zVec2f.h"
#include "core/zObject.h"

#include <cstdint>

class cPathObject;
class cTrain;

class cControllerTrainDriver : public zObject {
public:
    enum Mode : int32_t {
        MODE_STOPPED = 0,
        MODE_BRAKING = 1,
        MODE_TRAVEL = 2,
        MODE_FOLLOW = 3,
    };
    // Speeds are per update, in world units along the path.
    static constexpr float ACCELERATION = 0.001f;
    static constexpr float MAX_SPEED = 0.1f;
    static constexpr float BRAKE_FACTOR = 0.95f;
    static constexpr float STOPPED_SPEED = 0.01f;
    // Travel slows within this distance of the goal and brakes once this near.
    static constexpr float SLOW_DISTANCE = 4.0f;
    static constexpr float SLOW_SHARE = 0.25f;
    static constexpr float ARRIVED_DISTANCE = 0.5f;
    // The car's position is looked up on its track with this tolerance.
    static constexpr float PLACE_TOLERANCE = 1.0f;

    cControllerTrainDriver() = default;
    cControllerTrainDriver(const cControllerTrainDriver&) = delete;
    cControllerTrainDriver& operator=(const cControllerTrainDriver&) = delete;

    // Finds the car on its track and puts it there; on a track of no length
    // the car goes to the track's first point and is never moved.
    void initialise();
    // One step of the current mode.
    void update();

    void coast() { mode = MODE_BRAKING; }
    void driveTo() { mode = MODE_TRAVEL; }
    void jumpTo() { mode = MODE_FOLLOW; }
    bool isStopped() const { return mode == MODE_STOPPED; }
    // The track's length; 0 without a track.
    float pathLength() const;
    // The distance along the track nearest the point.
    float distanceNear(const zVec2f& point) const;

    // Track objects live as long as their level.
    cPathObject* path = nullptr;
    cTrain* car = nullptr;
    int32_t mode = MODE_STOPPED;
    float targetDistance = 0.0f;
    float distance = 0.0f;
    float speed = 0.0f;

private:
    // The point at the distance and the heading one unit further on.
    void pointAt(float along, zVec2f& point, float& heading) const;
    void placeCar();
    void travel();

    float m_acceleration = ACCELERATION;
    float m_maxSpeed = MAX_SPEED;
};
