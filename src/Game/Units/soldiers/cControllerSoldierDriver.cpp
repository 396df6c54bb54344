/*
 * Turns the walker's mode and destination into the soldier's move vector and facing once per
 * update. update decays the wall push, lets steerByMode pick a routine that fills m_steer and
 * facingAngle, doubles that steering, then adds smoothed avoidance and the weighted push, scales
 * by braking and clamps to unit length before writing to the soldier. Convoy mode skips all of
 * this and leaves the walking to the soldier's own moveTowards. The path modes use the inherited
 * walker for grid paths and patrol stepping; nothing moves until soldier is set.
 */
#include "Game/Units/soldiers/cControllerSoldierDriver.h"

#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/cNearbySensor.h"
#include "Game/Units/soldiers/cSoldier.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/guns/cWeapon.h"
#include "core/math/zMathUtil.h"

#include <algorithm>
#include <cmath>

const zRGBA cControllerSoldierDriver::GOAL_COLOUR(255, 255, 255, 255);
const zRGBA cControllerSoldierDriver::STEER_COLOUR(0, 255, 0, 255);
const zRGBA cControllerSoldierDriver::AVOID_COLOUR(255, 255, 0, 255);
const zRGBA cControllerSoldierDriver::BRAKE_COLOUR(255, 0, 0, 255);

namespace {

// The unit vector along v; zero for a zero vector.
zVec2f directionOf(zVec2f v) { return v.normaliseSafe() ? v : zVec2f(); }

} // namespace

zVec2f cControllerSoldierDriver::position() const { return soldier->getPosition(); }

zVec2f cControllerSoldierDriver::muzzlePoint() const {
    const cWeapon* weapon = soldier->getFirstWeapon();
    return weapon ? weapon->getMuzzleWorldPosition() : soldier->getPosition();
}

// Example: a push of (3,0) added to nothing has length 3 and is scaled by 2/3 to (2,0), so
// repeated wall contacts cannot build up an unbounded shove.
void cControllerSoldierDriver::addPush(const zVec2f& push) {
    pushVector = pushVector + push;
    const float length = pushVector.length();
    if (length > MAX_PUSH)
        pushVector = pushVector * (MAX_PUSH / length);
}

void cControllerSoldierDriver::followPatrolPath(cPathObject* path) {
    patrolPath = path;
    if (!soldier || !path)
        return;
    requestPatrolStart(*path, position());
    mode = MODE_REACH_PATH;
}

void cControllerSoldierDriver::update() {
    // Cleared first so the arrows debugDraw shows belong to this update alone.
    debugArrows.clear();
    if (!soldier)
        return;
    // Rebuilt from the angle left by the previous update, so brake judges what lies ahead along
    // last frame's facing, not the one chosen below.
    facing = turnedBy(zVec2f(0.0f, -1.0f), facingAngle);
    pushVector = pushVector * PUSH_DECAY;
    m_steer = zVec2f();
    if (mode == MODE_CONVOY) {
        // The marcher walks to its slot by itself: no avoidance or push.
        marchInConvoy();
        return;
    }
    steerByMode();
    m_steer = m_steer * STEER_SCALE;
    // Aiming overrides the facing the mode chose, measured from the muzzle so the weapon itself
    // points at the aim point.
    if (aiming)
        facingAngle = (aimPoint - muzzlePoint()).angle();
    debugArrows.push_back({m_steer, STEER_COLOUR});
    if (avoidanceOn) {
        m_steer = m_steer + avoid();
        m_steer = m_steer + pushVector * PUSH_WEIGHT;
        if (brakeWeight != 0.0f)
            m_steer = m_steer * (1.0f - brake());
        const float length = m_steer.length();
        // Example: steering (0.2,0.1), length about 0.22, is dropped and the soldier stands;
        // (1.5,0) is cut back to (1,0).
        if (length < MIN_STEER)
            m_steer = zVec2f();
        else if (length > 1.0f)
            m_steer = m_steer * (1.0f / length);
    }
    m_output = m_steer;
    // Facing is written even when the steering is zero, so a standing soldier still turns.
    soldier->moveVector = running ? m_steer : m_steer * WALKING_SHARE;
    soldier->facing = facingAngle;
}

void cControllerSoldierDriver::steerByMode() {
    switch (mode) {
    case MODE_GO_TO:
        goTo();
        break;
    case MODE_FACE:
        face();
        break;
    case MODE_BACK_AWAY:
        backAway();
        break;
    case MODE_REACH_PATH:
        reachPath();
        break;
    case MODE_FOLLOW_PATH:
        followPath();
        break;
    case MODE_STRAIGHT:
        walkStraight();
        break;
    default:
        break;
    }
}

void cControllerSoldierDriver::walkAlong(const zVec2f& direction) {
    m_steer = directionOf(direction);
    if (m_steer != zVec2f())
        facingAngle = m_steer.angle();
}

void cControllerSoldierDriver::goTo() {
    refreshPath(position());
    // Until the path query is answered the soldier gets no steering and stands this update.
    if (!pathTask.isDone())
        return;
    const zVec2f here = position();
    // No path found: straight at the destination.
    const zVec2f goal = pathTask.hasPath() ? pathTask.lookAhead(here) : destination;
    debugArrows.push_back({goal - here, GOAL_COLOUR});
    m_steer = directionOf(goal - here) * m_speedScale;
    if (!aiming && m_steer != zVec2f())
        facingAngle = m_steer.angle();
}

void cControllerSoldierDriver::face() {
    if (aiming)
        return;
    const float wanted = (destination - muzzlePoint()).angle();
    // Below 1 the soldier turns by that fraction of the wrapped gap each update: with 0.5 and a 90
    // degree gap it turns 45 degrees, then 22.5.
    if (turnFactor < 1.0f)
        facingAngle = soldier->getAngle() + wrapAngle(wanted - soldier->getAngle()) * turnFactor;
    else
        facingAngle = wanted;
}

void cControllerSoldierDriver::backAway() {
    const zVec2f here = position();
    // Steers straight away from the destination while facing towards it, so it retreats without
    // turning its back.
    m_steer = directionOf(here - destination);
    if (!aiming)
        facingAngle = (destination - here).angle();
}

void cControllerSoldierDriver::reachPath() {
    zVec2f apart;
    switch (stepToPatrol(position(), radius, apart)) {
    case ROUTE_HEAD:
        walkAlong(apart);
        break;
    case ROUTE_ON_PATROL:
        mode = MODE_FOLLOW_PATH;
        break;
    default:
        break;
    }
}

void cControllerSoldierDriver::followPath() {
    zVec2f apart;
    switch (stepAlongPatrol(position(), zVec2f(radius, 2.0f * radius), apart)) {
    case ROUTE_HEAD:
        walkAlong(apart);
        break;
    case ROUTE_END:
        mode = MODE_STOP;
        break;
    default:
        break;
    }
}

void cControllerSoldierDriver::walkStraight() {
    const zVec2f apart = destination - position();
    // Arrival is being within one radius of the destination; the mode then stops by itself.
    if (radius > apart.length()) {
        mode = MODE_STOP;
        return;
    }
    walkAlong(apart);
}

void cControllerSoldierDriver::marchInConvoy() {
    soldier->moveTowards(destination);
    const zVec2f apart = destination - position();
    if (apart.lengthSq() > CONVOY_FACING_MIN_SQ)
        soldier->facing = apart.angle();
}

zVec2f cControllerSoldierDriver::avoid() {
    zVec2f sum;
    if (sensor && radius > 0.0f) {
        sensor->forEachSized(position(), [&](const cVorlashObject& other, const zVec2f& apart) {
            // Only the other's radius counts: soldiers keep close together.
            const float gap = apart.length() - other.radius;
            if (gap < radius)
                sum = sum - directionOf(apart) * (1.0f - std::max(gap, 0.0f) / radius);
        });
    }
    // Half of last update's avoidance is kept, damping jitter when neighbours shift.
    avoidance = avoidance * 0.5f + sum * 0.5f;
    debugArrows.push_back({avoidance, AVOID_COLOUR});
    return avoidance;
}

float cControllerSoldierDriver::brake() {
    float result = 0.0f;
    if (sensor && radius > 0.0f) {
        sensor->forEachSized(position(), [&](const cVorlashObject& other, const zVec2f& apart) {
            // Here both radii are taken off, and only objects in front of the facing count; the
            // strongest single brake wins, never a sum.
            const float gap = std::max(apart.length() - (other.radius + radius), 0.0f);
            const float ahead = directionOf(apart).dot(facing);
            if (gap < radius && ahead > 0.0f)
                result = std::max(result, ahead * brakeWeight * (1.0f - gap / radius));
        });
    }
    debugArrows.push_back({facing * -result, BRAKE_COLOUR});
    return result;
}

void cControllerSoldierDriver::debugDraw(zGfx2D& gfx) const {
    const zVec2f from = soldier ? position() : zVec2f();
    drawRoute(gfx, soldier ? &from : nullptr);
}
