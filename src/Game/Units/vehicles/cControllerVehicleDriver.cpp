#include "Game/Units/vehicles/cControllerVehicleDriver.h"

#include "Game/Map/cPathObject.h"
#include "Game/Units/cNearbySensor.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/vehicles/cVehicleTD.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cControllerVehicleDriver, zObject)
Z_REGISTER_CLASS(cControllerVehicleDriver, nullptr);

const zRGBA cControllerVehicleDriver::STEER_COLOUR(0, 255, 0, 255);
const zRGBA cControllerVehicleDriver::AVOID_COLOUR(255, 255, 0, 255);
const zRGBA cControllerVehicleDriver::BRAKE_COLOUR(255, 0, 0, 255);

namespace {

// The vector shortened to the length when it is longer.
zVec2f limited(const zVec2f& v, float maximum) {
    const float length = v.length();
    return length > maximum ? v * (maximum / length) : v;
}

// Calls visit(apart, gap) for each sized neighbour whose gap to the vehicle
// (edge to edge, 0 where they overlap) is under the vehicle's radius: only
// what is within a body length steers or brakes.
template <typename Visit>
void forEachClose(const cNearbySensor* sensor, const cVehicleTD& vehicle, Visit visit) {
    if (!sensor)
        return;
    const float r = vehicle.radius;
    sensor->forEachSized(vehicle.getPosition(), [&](const cVorlashObject& other, const zVec2f& apart) {
        const float gap = apart.length() - (other.radius + r);
        if (gap < r)
            visit(apart, std::max(gap, 0.0f));
    });
}

} // namespace

void cControllerVehicleDriver::stop() {
    mode = MODE_STOP;
    m_pathFinding = false;
}

void cControllerVehicleDriver::chase() {
    mode = MODE_GO_TO;
    m_pathFinding = true;
}

void cControllerVehicleDriver::leaveSpawner() { mode = MODE_STRAIGHT; }

void cControllerVehicleDriver::followConvoy() { mode = MODE_CONVOY; }

void cControllerVehicleDriver::followPatrolPath(cPathObject* path) {
    patrolPath = path;
    if (!vehicle || !path)
        return;
    requestPatrolStart(*path, vehicle->getPosition());
    mode = MODE_REACH_PATH;
}

void cControllerVehicleDriver::update() {
    debugArrows.clear();
    if (!vehicle)
        return;
    // Steering reads a smoothed heading: the body's own angle wobbles with
    // every contact, and avoidance measured from it would wobble too.
    smoothedHeading = HEADING_BLEND * vehicle->getAngle() + (1.0f - HEADING_BLEND) * smoothedHeading;
    m_facing = turnedBy(zVec2f(0.0f, -1.0f), smoothedHeading);
    pushVector = pushVector * PUSH_DECAY;
    m_steer = zVec2f();
    if (mode == MODE_CONVOY) {
        // The convoy sets heading and speed itself: no avoidance, brake or push.
        const zVec2f apart = destination - vehicle->getPosition();
        if (apart.lengthSq() > CONVOY_NEAR_SQ) {
            const float distance = apart.length();
            vehicle->targetAngle = apart.angle();
            vehicle->speed = distance;
            vehicle->throttle = distance / (vehicle->maxSpeed * vehicle->speedFactor);
        } else {
            vehicle->speed = 0.0f;
            vehicle->throttle = 0.0f;
        }
        return;
    }
    steerByMode();
    debugArrows.push_back({m_steer, STEER_COLOUR});
    // The wish to go somewhere comes first: a vehicle with nowhere to go does
    // not shuffle away from its neighbours. Avoidance and the wall push are
    // added to the unit wish, braking scales the sum down, and the result is
    // held to full throttle.
    if (avoidanceOn && m_steer != zVec2f()) {
        m_steer = m_steer + avoid() + pushVector;
        m_steer = m_steer * (1.0f - brake());
        m_steer = limited(m_steer, 1.0f);
    }
    if (std::fabs(m_steer.x) < DEAD_ZONE && std::fabs(m_steer.y) < DEAD_ZONE) {
        vehicle->throttle = 0.0f;
        return;
    }
    vehicle->targetAngle = m_steer.angle();
    vehicle->throttle = m_steer.length();
}

void cControllerVehicleDriver::steerByMode() {
    const zVec2f position = vehicle->getPosition();
    switch (mode) {
    case MODE_GO_TO:
        refreshPath();
        if (pathTask.isDone() && pathTask.hasPath())
            m_steer = (pathTask.lookAhead(position) - position).normalised();
        break;
    case MODE_FOLLOW_PATH:
        followPath();
        break;
    case MODE_REACH_PATH: {
        zVec2f apart;
        const RouteStep step = stepToPatrol(position, vehicle->radius, apart);
        if (step == ROUTE_HEAD)
            m_steer = apart.normalised();
        else if (step == ROUTE_ON_PATROL)
            mode = MODE_FOLLOW_PATH;
        break;
    }
    case MODE_STRAIGHT: {
        const zVec2f apart = destination - position;
        if (vehicle->radius > apart.length())
            mode = MODE_STOP;
        else
            m_steer = apart.normalised();
        break;
    }
    default:
        break;
    }
}

void cControllerVehicleDriver::followPath() {
    const float r = vehicle->radius;
    zVec2f apart;
    const RouteStep step = stepAlongPatrol(vehicle->getPosition(), zVec2f(r, r), apart);
    if (step == ROUTE_HEAD)
        m_steer = apart.normalised();
    else if (step == ROUTE_END)
        mode = MODE_STOP;
}

void cControllerVehicleDriver::refreshPath() {
    if (!m_pathFinding) {
        pathTask.clearFlags();
        return;
    }
    cPathWalker::refreshPath(vehicle->getPosition());
}

zVec2f cControllerVehicleDriver::avoid() {
    zVec2f sum;
    int32_t counted = 0;
    const float r = vehicle->radius;
    forEachClose(sensor, *vehicle, [&](const zVec2f& apart, float gap) {
        // Weight: from 1.5 for a neighbour dead ahead to 0.5 for one behind,
        // times its closeness (1 when touching, 0 a radius away). The steer is
        // always sideways, to the side away from the neighbour, so that a
        // vehicle passes what is in front of it instead of stopping.
        const zVec2f n = apart.normalised();
        const float weight = (n.dot(m_facing) + 2.0f) / 2.0f * (1.0f - gap / r);
        const float side = apart.y * m_facing.x - apart.x * m_facing.y > 0.0f ? -1.0f : 1.0f;
        sum = sum + zVec2f(-m_facing.y, m_facing.x) * (weight * side * AVOID_SIDE);
        ++counted;
    });
    // The mean, not the sum: a crowd pushes no harder than one neighbour.
    // Half of last update's answer stays, so that a neighbour straight ahead
    // does not flip the steer from side to side each update.
    if (counted > 0)
        sum = sum * (1.0f / (float)counted);
    avoidance = avoidance * 0.5f + sum * 0.5f;
    debugArrows.push_back({avoidance, AVOID_COLOUR});
    return avoidance;
}

float cControllerVehicleDriver::brake() {
    float result = 0.0f;
    const float r = vehicle->radius;
    // Only the most pressing neighbour in the front half counts: how far it
    // is ahead (the cosine) times how close it is.
    forEachClose(sensor, *vehicle, [&](const zVec2f& apart, float gap) {
        const float ahead = apart.normalised().dot(m_facing);
        if (ahead > 0.0f)
            result = std::max(result, ahead * (1.0f - gap / r));
    });
    debugArrows.push_back({m_facing * -result, BRAKE_COLOUR});
    return result;
}

void cControllerVehicleDriver::debugDraw(zGfx2D& gfx) {
    const zVec2f from = vehicle ? vehicle->getPosition() : zVec2f();
    drawRoute(gfx, vehicle ? &from : nullptr);
}
