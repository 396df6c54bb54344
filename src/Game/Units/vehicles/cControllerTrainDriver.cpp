/*
 * Turns the driver's distance along the path spline into rail targets for the car, and steps that
 * distance each update according to the mode. Distances are world units, converted to spline
 * parameters by dividing by the spline's total length. Moves made in update go through placeCar.
 */
#include "Game/Units/vehicles/cControllerTrainDriver.h"

#include "Game/Map/cPathObject.h"
#include "Game/Units/vehicles/cTrain.h"
#include "core/math/zMathUtil.h"

#include <algorithm>
#include <cmath>

float cControllerTrainDriver::pathLength() const { return path ? path->getSpline().getTotalLength() : 0.0f; }

float cControllerTrainDriver::distanceNear(const zVec2f& point) const {
    const float length = pathLength();
    // The nearest spline parameter maps back to a distance: parameter 0.4 on a 50-unit track gives
    // 20.
    return length > 0.0f ? path->getSpline().findParameterNear(point, PLACE_TOLERANCE) * length : 0.0f;
}

void cControllerTrainDriver::pointAt(float along, zVec2f& point, float& heading) const {
    const zSpline2f& spline = path->getSpline();
    const float length = spline.getTotalLength();
    // The clamp keeps the point within the track's ends; the heading looks toward the point a
    // parameter step of 1 / length further on.
    const float f = clampFloat(along / length, 0.0f, 1.0f);
    point = spline.getPoint(f);
    heading = (spline.getPoint(f + 1.0f / length) - point).angle();
}

void cControllerTrainDriver::initialise() {
    if (!path || !car)
        return;
    // The negated test also catches a NaN length.
    if (!(pathLength() > 0.0f)) {
        if (!path->getPoints().empty())
            car->setTransform(path->getPoints().front(), car->getAngle());
        car->stopOnRails();
        return;
    }
    distance = targetDistance = distanceNear(car->getPosition());
    zVec2f point;
    float heading = 0.0f;
    pointAt(distance, point, heading);
    car->setTransform(point, heading);
    car->setRailTarget(point, heading);
}

void cControllerTrainDriver::placeCar() {
    zVec2f point;
    float heading = 0.0f;
    pointAt(distance, point, heading);
    car->setRailTarget(point, heading);
}

void cControllerTrainDriver::update() {
    if (!car || !(pathLength() > 0.0f))
        return;
    switch (mode) {
    case MODE_BRAKING:
        // Braking keeps 95% of the speed each step and snaps to 0 below 0.01: from 0.1 that takes
        // 45 steps.
        speed *= BRAKE_FACTOR;
        if (std::fabs(speed) < STOPPED_SPEED)
            speed = 0.0f;
        distance += speed;
        placeCar();
        if (speed == 0.0f) {
            car->stopOnRails();
            mode = MODE_STOPPED;
        }
        break;
    case MODE_TRAVEL:
        travel();
        break;
    case MODE_FOLLOW:
        // The jump is recorded as the speed, so braking out of follow mode starts from the last
        // step.
        speed = targetDistance - distance;
        distance = targetDistance;
        placeCar();
        break;
    default:
        break;
    }
}

// Toward the goal at up to the limit, one acceleration step per update; once
// within the arrival distance the car brakes from the next update.
void cControllerTrainDriver::travel() {
    const float diff = targetDistance - distance;
    const float gap = std::fabs(diff);
    float direction = 1.0f;
    float limit = m_maxSpeed;
    const bool arrived = gap < ARRIVED_DISTANCE;
    if (!arrived) {
        direction = diff < 0.0f ? -1.0f : 1.0f;
        // Example: 2 units from the goal the limit is 2 x 0.25 x 0.1 = 0.05 per update.
        if (gap < SLOW_DISTANCE)
            limit = gap * SLOW_SHARE * m_maxSpeed;
    }
    const float wanted = direction * limit;
    if (speed < wanted)
        speed = std::min(speed + m_acceleration, wanted);
    else if (speed > wanted)
        speed = std::max(speed - m_acceleration, wanted);
    speed = clampFloat(speed, -limit, limit);
    distance += speed;
    placeCar();
    if (arrived)
        mode = MODE_BRAKING;
}
