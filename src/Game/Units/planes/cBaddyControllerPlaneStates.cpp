// The enemy plane AI's flight and fire states.
//
// A plane cannot stop or turn on the spot, so every decision is a route of
// waypoints it flies through at its turning radius: decide picks attack,
// escort, loiter, patrol or the way home and returns there whenever a route
// runs out or a target is lost. Two machines run side by side: flight
// (where to go) and fire (whether to shoot), so a route can be flown with
// the guns held or firing. A target closer than one turning radius cannot be
// flown at directly: the plane first flies a pass over it and out, then
// turns back. Line-of-fire checks and losing the target are done on stagger
// frames only, spreading the ray casts of many planes over several ticks.

#include "Game/Units/planes/cBaddyControllerPlane.h"

#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/planes/cPlaneFlightMath.h"
#include "Game/Units/cUnitSight.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>

using namespace cStatePhase;

namespace {

constexpr float kHalf = 0.5f;

// A quarter turn to the left for an odd random number, to the right for an even one.
float randomSide() { return (randomInt() & 1) ? -Z_HALF_PI : Z_HALF_PI; }

} // namespace

int32_t cBaddyControllerPlane::stateDecide(int32_t phase, int32_t) {
    if (phase != TICK)
        return 0;
    patrolTurning();
    if (!target.get())
        selectTarget();
    if (const cVorlashObject* aimed = target.get()) {
        flight.setState(isEnemy(*aimed) ? &cBaddyControllerPlane::stateAttack : &cBaddyControllerPlane::stateEscort);
        return 0;
    }
    if (!attackZoneMode && withinHome())
        flight.setState(&cBaddyControllerPlane::stateLoiter);
    else if (patrolPath.get())
        flight.setState(&cBaddyControllerPlane::stateFollowPatrolPath);
    else
        flight.setState(&cBaddyControllerPlane::stateReturnHome);
    return 0;
}

// The path from the end of its segment nearest the plane, round to the start.
int32_t cBaddyControllerPlane::stateFollowPatrolPath(int32_t phase, int32_t) {
    if (phase == ENTER) {
        waypoints.clear();
        waypointIndex = 0;
        const cPathObject* path = patrolPath.get();
        if (!path || path->getPoints().empty())
            return 0;
        zVec2f nearest;
        const std::vector<zVec2f>& points = path->getPoints();
        const size_t start = (size_t)path->nearestSegmentEnd(getPlane()->getPosition(), nearest) % points.size();
        waypoints.assign(points.begin() + (std::ptrdiff_t)start, points.end());
        waypoints.insert(waypoints.end(), points.begin(), points.begin() + (std::ptrdiff_t)start);
    } else if (phase == TICK) {
        retargetCheck();
    }
    return 0;
}

// Swings out half a turning radius to one side of the line home, then
// circles home.
int32_t cBaddyControllerPlane::stateReturnHome(int32_t phase, int32_t) {
    const cPlane* plane = getPlane();
    if (phase == ENTER) {
        circling = false;
        const zVec2f toHome = unitOr(homePoint - plane->getPosition(), facingOf(*plane));
        waypoints = {homePoint + turnedBy(toHome, randomSide()) * (turningRadius * kHalf), homePoint};
        waypointIndex = 0;
    } else if (phase == TICK) {
        if (!retargetCheck() && waypointIndex >= 1) {
            circling = true;
            waypoints = {homePoint};
            waypointIndex = 0;
        }
    } else if (phase == LEAVE) {
        circling = false;
    }
    return 0;
}

// Circles a point half a turning radius to one side for a few laps, then
// patrols or goes home.
int32_t cBaddyControllerPlane::stateLoiter(int32_t phase, int32_t) {
    const cPlane* plane = getPlane();
    if (phase == ENTER) {
        circling = true;
        laps = 0;
        waypoints = {plane->getPosition() + turnedBy(facingOf(*plane), randomSide()) * (turningRadius * kHalf)};
        waypointIndex = 0;
    } else if (phase == TICK) {
        if (retargetCheck())
            return 0;
        countLaps();
        if (laps > m_lapLimit)
            flight.setState(patrolPath.get() ? &cBaddyControllerPlane::stateFollowPatrolPath
                                             : &cBaddyControllerPlane::stateReturnHome);
    } else if (phase == LEAVE) {
        circling = false;
        laps = 0;
    }
    return 0;
}

// One lap each time the nose swings into the first ten degrees clockwise of screen-up.
void cBaddyControllerPlane::countLaps() {
    const float angle = wrapAngle(getPlane()->getAngle());
    const float window = LAP_WINDOW_DEGREES * Z_DEGREES_TO_RADIANS;
    const bool inWindow = angle > 0.0f && angle < window;
    if (!m_lapLatch && inWindow) {
        ++laps;
        m_lapLatch = true;
    } else if (m_lapLatch && (angle < 0.0f || angle > window)) {
        m_lapLatch = false;
    }
}

int32_t cBaddyControllerPlane::stateEscort(int32_t phase, int32_t) {
    if (phase == TICK)
        retargetCheck();
    return 0;
}

// A strafing run: out along the line from the plane through the aim point,
// firing while the target is in the line of fire.
int32_t cBaddyControllerPlane::stateAttack(int32_t phase, int32_t) {
    cPlane* plane = getPlane();
    const cVorlashObject* aimed = target.get();
    if (phase == ENTER) {
        if (!aimed) {
            flight.setState(&cBaddyControllerPlane::stateDecide);
            return 0;
        }
        const float distanceSq = (aimed->getPosition() - plane->getPosition()).lengthSq();
        if (distanceSq < turningRadius * turningRadius) {
            flight.setState(&cBaddyControllerPlane::stateAttackRun);
            return 0;
        }
        // The route aims where the target will be when the bullets arrive
        // (leadAim), the guns held until the first line-of-fire check.
        attackTurning();
        fire.setState(&cBaddyControllerPlane::stateFireControl);
        runOutFrom(leadAim(std::sqrt(distanceSq), aimed->getPosition()));
        fire.setState(&cBaddyControllerPlane::stateHoldFire);
    } else if (phase == TICK) {
        if (!aimed) {
            flight.setState(&cBaddyControllerPlane::stateDecide);
            return 0;
        }
        const int32_t last = (int32_t)waypoints.size() - 1;
        const float distanceSq = (aimed->getPosition() - plane->getPosition()).lengthSq();
        const bool lost = distanceSq > m_loseRange * m_loseRange;
        if (isStaggerFrame()) {
            fire.setState(&cBaddyControllerPlane::stateFireControl);
            m_lineOfFire = hasLineOfFire();
            if (lost) {
                target = nullptr;
                flight.setState(&cBaddyControllerPlane::stateDecide);
            }
            if (waypointIndex >= last) {
                if (attackZoneMode || !withinHome())
                    flight.setState(&cBaddyControllerPlane::stateDecide);
                else
                    flight.setState(&cBaddyControllerPlane::stateAttackRun);
            } else if (target.get() && waypointIndex == 0 && distanceSq < turningRadius * turningRadius) {
                runOutFrom(waypoints.front());
            }
        } else if (waypointIndex >= last) {
            flight.setState(&cBaddyControllerPlane::stateAttackRun);
        } else if (lost) {
            target = nullptr;
            flight.setState(&cBaddyControllerPlane::stateDecide);
        }
    } else if (phase == LEAVE) {
        patrolTurning();
        fire.setState(&cBaddyControllerPlane::stateHoldFire);
    }
    return 0;
}

// One pass over the target's position: in from six turning radii ahead,
// swerved by 45 degrees, over it and out on the far side; the target is
// let go. Out of sight the plane comes in again for another pass.
int32_t cBaddyControllerPlane::stateAttackRun(int32_t phase, int32_t) {
    const cPlane* plane = getPlane();
    if (phase == ENTER) {
        waypoints.clear();
        waypointIndex = 0;
        reentry = false;
        const cVorlashObject* aimed = target.get();
        if (!aimed) {
            flight.setState(&cBaddyControllerPlane::stateDecide);
            return 0;
        }
        // The swerve side is random so that two passes over one target do not
        // trace the same line; a start point inside the turning circle could
        // not be reached, so the pass is then flown the other way round.
        const zVec2f over = aimed->getPosition();
        const float swerve = (randomInt() & 1 ? 1.0f : -1.0f) * PASS_SWERVE_DEGREES * Z_DEGREES_TO_RADIANS;
        zVec2f reach = turnedBy(turnedBy(zVec2f(0.0f, -PASS_REACH * turningRadius), plane->getAngle()), swerve);
        if ((over + reach - plane->getPosition()).lengthSq() < turningRadius * turningRadius)
            reach = -reach;
        waypoints = {over + reach, over, over - reach};
        target = nullptr;
    } else if (phase == TICK) {
        if (!reentry && reenterFromOffScreen())
            return 0;
        if (reentry && retargetCheck())
            return 0;
        if (waypoints.empty() || waypointIndex >= (int32_t)waypoints.size() - 1) {
            target = nullptr;
            flight.setState(&cBaddyControllerPlane::stateDecide);
        }
    } else if (phase == LEAVE) {
        reentry = false;
    }
    return 0;
}

// Once the plane has turned away from the pass's middle point and is out
// of sight with its shadow, it either goes back to sleep (the player has
// left its zone: answers true) or is put back on a line into the view that
// meets the player where he will be.
bool cBaddyControllerPlane::reenterFromOffScreen() {
    cPlane* plane = getPlane();
    if (waypoints.size() < 2)
        return false;
    const zVec2f middle = waypoints[1];
    const zVec2f position = plane->getPosition();
    if (std::fabs(wrapAngle(bearing(position, middle) - plane->getAngle())) <= Z_HALF_PI || !isOffScreen())
        return false;
    if (playerLeftZone) {
        playerLeftZone = false;
        plane->setEnabled(false);
        return true;
    }
    // Put back where it would be after reentryTime seconds of flight towards
    // the pass's middle, so it comes into view flying, not appearing.
    const float speed = bodySpeed(*plane);
    const zVec2f start = middle - unitOr(middle - position, facingOf(*plane)) * (m_reentryTime * speed);
    zVec2f aim = middle;
    if (const cVorlashObject* player = findPlayerTank())
        aim = leadAim((player->getPosition() - start).length(), middle);
    const zVec2f heading = unitOr(aim - start, facingOf(*plane));
    plane->setTransform(start, heading.angle());
    if (zRigidBody2* body = plane->getBody()) {
        body->setLinearVelocity(heading * speed);
        body->setAngularVelocity(0.0f);
    }
    plane->angularSpeed = 0.0f;
    reentry = true;
    waypoints = {aim, aim - heading * (PASS_REACH * turningRadius)};
    waypointIndex = 0;
    return false;
}

// The plane, a point one body diagonal from it toward the view's centre,
// and that point's shadow all lie outside the view.
bool cBaddyControllerPlane::isOffScreen() const {
    const cPlane* plane = m_plane.get();
    const zWorld2Layer* layer = plane->getLayer();
    const zWorld2Camera* camera = layer ? layer->getCamera() : nullptr;
    if (!camera)
        return false;
    const zRigidBody2* body = plane->getBody();
    const zAABB2f bounds = body ? body->getLocalBounds() : zAABB2f(0, 0, 0, 0);
    const float diagonal = zVec2f(bounds.maxX - bounds.minX, bounds.maxY - bounds.minY).length();
    const zVec2f position = plane->getPosition();
    const zVec2f inward = position + unitOr(camera->getPosition() - position, zVec2f()) * diagonal;
    const zVec2f shadow = inward + zVec2f(cPlane::SHADOW_DROP, cPlane::SHADOW_DROP);
    for (const zVec2f& point : {position, inward, shadow})
        if (isInCameraView(*plane, point, 0.0f))
            return false;
    return true;
}

int32_t cBaddyControllerPlane::stateHoldFire(int32_t, int32_t) { return 0; }

int32_t cBaddyControllerPlane::stateFireControl(int32_t phase, int32_t) {
    if (phase != TICK)
        return 0;
    const cVorlashObject* aimed = target.get();
    if (!aimed) {
        fire.setState(&cBaddyControllerPlane::stateHoldFire);
        return 0;
    }
    cPlane* plane = getPlane();
    if (plane->canFire() && m_lineOfFire) {
        const zRigidBody2* body = aimed->getBody();
        plane->fireWeapon(aimed->getPosition(), body ? body->getLinearVelocity() : zVec2f());
    }
    return 0;
}
