// The enemy plane AI's events, shared rules and waypoint step; its states
// are in cBaddyControllerPlaneStates.cpp.

#include "Game/Units/planes/cBaddyControllerPlane.h"

#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Map/cPathObject.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/planes/cPlaneAttackZone.h"
#include "Game/Units/planes/cPlaneFlightMath.h"
#include "Game/Units/cUnitSight.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "gfx2d/zGfx2D.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cBaddyControllerPlane, cBaddyController)
Z_REGISTER_CLASS(cBaddyControllerPlane, nullptr);

namespace {

template <typename Event>
using Handler = zEventHandlerT<cBaddyControllerPlane, Event>;

const zRGBA kRouteColour(255, 255, 0, 255);
const zRGBA kCurrentColour(255, 0, 0, 255);
const zRGBA kHeadingColour(0, 255, 255, 255);
constexpr float kHeadingLength = 5.0f;

} // namespace

// flight and fire are two state machines bound to this controller, and onUpdate runs flight before
// fire each frame.
cBaddyControllerPlane::cBaddyControllerPlane() : flight(this), fire(this) {
    registerEventHandler(addEventHandler(new Handler<zEventUpdate>(this, &cBaddyControllerPlane::onUpdate)));
    registerEventHandler(
        addEventHandler(new Handler<zEventWorldInitialise>(this, &cBaddyControllerPlane::onWorldInitialise)));
    registerEventHandler(
        addEventHandler(new Handler<cEventSetPatrolPath>(this, &cBaddyControllerPlane::onSetPatrolPath)));
    registerEventHandler(addEventHandler(new Handler<cEventSetSpawnPath>(this, &cBaddyControllerPlane::onSetSpawnPath)));
    registerEventHandler(
        addEventHandler(new Handler<cEventAlertToEnemy>(this, &cBaddyControllerPlane::onAlertToEnemy)));
    registerEventHandler(
        addEventHandler(new Handler<zEventObjectDeleted>(this, &cBaddyControllerPlane::onObjectDeleted)));
    registerEventHandler(addEventHandler(new Handler<cEventPlayerEnteredAttackZone>(
        this, &cBaddyControllerPlane::onPlayerEnteredAttackZone)));
    registerEventHandler(addEventHandler(
        new Handler<cEventPlayerLeftAttackZone>(this, &cBaddyControllerPlane::onPlayerLeftAttackZone)));
    registerEventHandler(
        addEventHandler(new Handler<cEventSetAttackZone>(this, &cBaddyControllerPlane::onSetAttackZone)));
    registerEventHandler(
        addEventHandler(new Handler<cEventPlayerDestroyed>(this, &cBaddyControllerPlane::onPlayerDestroyed)));
}

// Resolved through ownerAsPlane with the cached m_plane; onUpdate and the zone handlers do nothing
// when it gives null.
cPlane* cBaddyControllerPlane::getPlane() { return ownerAsPlane(*this, m_plane); }

// Events.

void cBaddyControllerPlane::onWorldInitialise(zEventWorldInitialise*) {
    cPlane* plane = getPlane();
    if (!plane)
        return;
    // Only planes on the player's team get the player tank as their fallback, which selectTarget
    // uses when nothing else is chosen.
    if (plane->getTeam() == cVorlashObject::TEAM_PLAYER)
        m_fallbackTarget = findPlayerTank();
    // The plane's start point is home unless a patrol path with points exists, in which case the
    // average point replaces it: points (0, 0), (10, 0) and (10, 10) give home (6.67, 3.33).
    homePoint = plane->getPosition();
    // Registering with the zone disables the plane before any flight state is chosen.
    if (!m_attackZoneName.empty())
        registerWithZone();
    const cPathObject* path = patrolPath.get();
    if (path && !path->getPoints().empty()) {
        zVec2f sum;
        for (const zVec2f& point : path->getPoints())
            sum += point;
        homePoint = sum * (1.0f / (float)path->getPoints().size());
    }
    // A patrol path, even one with no points, starts patrol following; otherwise the plane
    // loiters.
    if (path)
        flight.setState(&cBaddyControllerPlane::stateFollowPatrolPath);
    else
        flight.setState(&cBaddyControllerPlane::stateLoiter);
    m_reentryTime = plane->leadTime;
    // Called last so the patrol turning values apply from the first update.
    patrolTurning();
}

// The plane sleeps until its zone wakes it; a name that names no attack zone
// leaves it asleep for good.
void cBaddyControllerPlane::registerWithZone() {
    cPlane* plane = getPlane();
    // Disabling comes first, so the plane stays parked whether or not the zone is found; the cast
    // gives null when the named object is not a cPlaneAttackZone.
    plane->setEnabled(false);
    zWorld2Layer* layer = plane->getLayer();
    auto* zone = layer ? zDynamicCast<cPlaneAttackZone>(layer->getObjectByName(m_attackZoneName)) : nullptr;
    if (zone)
        zone->addPlane(plane);
    else
        logPrintf(u"Plane [%s]: no plane attack zone [%s]; the plane stays parked", plane->getName().c_str(),
                  m_attackZoneName.c_str());
}

void cBaddyControllerPlane::onSetPatrolPath(cEventSetPatrolPath* event) { patrolPath = event->path; }

void cBaddyControllerPlane::onSetSpawnPath(cEventSetSpawnPath* event) {
    m_spawnPath = event->spawnPath;
    m_spawnCurve = event->curve;
}

void cBaddyControllerPlane::onSetAttackZone(cEventSetAttackZone* event) {
    m_attackZoneName = event->zoneName;
    // Zone mode switches detection to the lose range in onUpdate, lets selectTarget ignore the
    // home circle, and makes leadAim use a fixed lead per unit.
    attackZoneMode = true;
}

void cBaddyControllerPlane::onAlertToEnemy(cEventAlertToEnemy* event) {
    cVorlashObject* sender = castToVorlashObject(event->source);
    // Alerts from non-Vorlash sources, from the current target or from non-enemies are ignored.
    // Any alert during an attack or attack run is ignored too, so a plane already attacking is not
    // pulled onto a new target.
    if (!sender || sender == target.get() || !isEnemy(*sender))
        return;
    if (inFlightState(&cBaddyControllerPlane::stateAttack) || inFlightState(&cBaddyControllerPlane::stateAttackRun))
        return;
    target = sender;
    flight.setState(&cBaddyControllerPlane::stateAttackRun);
}

void cBaddyControllerPlane::onObjectDeleted(zEventObjectDeleted*) {}

void cBaddyControllerPlane::onPlayerEnteredAttackZone(cEventPlayerEnteredAttackZone* event) {
    cPlane* plane = getPlane();
    // Only a parked plane is woken and moved; an active one just has the left-zone flag cleared.
    if (plane && !plane->isActive()) {
        target = nullptr;
        plane->setEnabled(true);
        const zVec2f entry = event->playerPosition;
        // The plane is put ZONE_ENTRY_DISTANCE back from the player's entry point, along the line
        // from the plane to that point, facing the point. With the plane at (0, 0), entry at (100,
        // 0) and a distance of 40, it appears at (60, 0). When the plane sits on the entry point,
        // its facing gives the line.
        const zVec2f from = entry - unitOr(entry - plane->getPosition(), facingOf(*plane)) * ZONE_ENTRY_DISTANCE;
        plane->setTransform(from, bearing(from, entry));
        // Spin is cleared on both the body and the plane's own angular speed so the new heading
        // holds.
        if (zRigidBody2* body = plane->getBody())
            body->setAngularVelocity(0.0f);
        plane->angularSpeed = 0.0f;
        flight.setState(&cBaddyControllerPlane::stateDecide);
    }
    playerLeftZone = false;
}

void cBaddyControllerPlane::onPlayerLeftAttackZone(cEventPlayerLeftAttackZone*) { playerLeftZone = true; }

void cBaddyControllerPlane::onPlayerDestroyed(cEventPlayerDestroyed*) {
    flight.setState(&cBaddyControllerPlane::stateLoiter);
}

// The update.

void cBaddyControllerPlane::onUpdate(zEventUpdate*) {
    if (!getPlane())
        return;
    flight.update();
    fire.update();
    // Records the index before stepWaypoints can move it this frame.
    m_previousWaypointIndex = waypointIndex;
    // The detection range is refreshed only on stagger frames: the lose range applies in zone mode
    // or while attacking, and the ordinary detection range otherwise.
    if (isStaggerFrame()) {
        const bool attacking =
            inFlightState(&cBaddyControllerPlane::stateAttack) || inFlightState(&cBaddyControllerPlane::stateAttackRun);
        currentDetectionRange = attackZoneMode || attacking ? m_loseRange : m_detectionRange;
    }
    stepWaypoints();
}

// Reached waypoints advance (a reached detour is dropped); one the plane
// moves away from while it lies inside a turning circle gets a detour point
// ahead of it. The plane steers for the waypoint it examined.
void cBaddyControllerPlane::stepWaypoints() {
    cPlane* plane = getPlane();
    if (waypoints.empty() || waypointIndex < 0 || waypointIndex >= (int32_t)waypoints.size())
        return;
    const zVec2f position = plane->getPosition();
    const zVec2f examined = waypoints[(size_t)waypointIndex];
    const float distanceSq = (examined - position).lengthSq();
    // A reached detour point is erased, which leaves the index on the waypoint it was inserted
    // before, while an ordinary waypoint advances. Either way the index wraps to 0 past the end,
    // so the route loops.
    if (distanceSq < WAYPOINT_REACHED_SQ) {
        if (detour) {
            waypoints.erase(waypoints.begin() + waypointIndex);
            detour = false;
        } else {
            ++waypointIndex;
        }
        if (waypointIndex >= (int32_t)waypoints.size())
            waypointIndex = 0;
    } else if (distanceSq > previousDistanceSq && !circling && !isReachable(examined, turningRadius)) {
        const float half = (bearing(position, examined) - plane->getAngle()) * 0.5f;
        waypoints.insert(waypoints.begin() + waypointIndex,
                         examined + turnedBy(zVec2f(0.0f, -2.0f * turningRadius), half));
        detour = true;
    }
    // The course this frame still points at the examined waypoint. previousDistanceSq is taken to
    // whatever now sits at the index: the detour after an insert, or the next waypoint after an
    // advance.
    plane->setCourse(bearing(position, examined));
    previousDistanceSq = (waypoints[(size_t)waypointIndex] - position).lengthSq();
}

// Shared rules.

void cBaddyControllerPlane::patrolTurning() {
    cPlane* plane = getPlane();
    // The comparison limits the writes to the frame the mode changes; the turn rate follows the
    // radius.
    if (plane && turningRadius != plane->patrolTurningRadius) {
        turningRadius = plane->patrolTurningRadius;
        plane->maxTurnRate = plane->patrolTurnRate;
    }
}

void cBaddyControllerPlane::attackTurning() {
    cPlane* plane = getPlane();
    if (plane && turningRadius != plane->attackTurningRadius) {
        turningRadius = plane->attackTurningRadius;
        plane->maxTurnRate = plane->attackTurnRate;
    }
}

bool cBaddyControllerPlane::withinHome() const {
    const cPlane* plane = m_plane.get();
    // Compared squared: with a home radius of 50, a plane 40 away is home and one 60 away is not.
    return plane && (plane->getPosition() - homePoint).lengthSq() <= m_homeRadius * m_homeRadius;
}

bool cBaddyControllerPlane::isEnemy(const cVorlashObject& object) const {
    const cPlane* plane = m_plane.get();
    // Teams count as enemies when their XOR is 1, as for 0 and 1; team 2 against team 0 gives 2,
    // so those are not enemies.
    return plane && (object.getTeam() ^ plane->getTeam()) == 1;
}

void cBaddyControllerPlane::selectTarget() {
    cPlane* plane = getPlane();
    cVorlashObject* player = findPlayerTank();
    if (!plane || !player)
        return;
    // The target is cleared on every call and rebuilt. The player is chosen only inside the
    // current detection range, only while home or in zone mode, and only if it can reach the
    // plane; failing that, the fallback target is used.
    target = nullptr;
    const float rangeSq = currentDetectionRange * currentDetectionRange;
    if ((withinHome() || attackZoneMode) && (player->getPosition() - plane->getPosition()).lengthSq() < rangeSq)
        target = player;
    if (target.get() && !target->canReach(plane))
        target = nullptr;
    if (!target.get())
        target = m_fallbackTarget.get();
}

bool cBaddyControllerPlane::retargetCheck() {
    const cVorlashObject* before = target.get();
    selectTarget();
    cVorlashObject* now = target.get();
    // Returns true only for a switch to a new enemy, which starts an attack. A new non-enemy
    // target starts escorting and still returns false, as do no target and an unchanged one.
    if (!now || now == before)
        return false;
    if (isEnemy(*now)) {
        flight.setState(&cBaddyControllerPlane::stateAttack);
        return true;
    }
    flight.setState(&cBaddyControllerPlane::stateEscort);
    return false;
}

// The lead is the time to close the distance at the plane's speed (in zone
// mode a fixed share of it), less a small bias; a still plane leads nothing.
zVec2f cBaddyControllerPlane::leadAim(float distance, const zVec2f& fallback) {
    cPlane* plane = getPlane();
    cVorlashObject* player = findPlayerTank();
    if (!plane || !player)
        return fallback;
    // Example outside zone mode: a distance of 100 at speed 50 gives 2 seconds less the bias, plus
    // BOMBER_EXTRA_LEAD for a bomber. The aim point is the player's position moved by its velocity
    // times that lead, and a player with no body is aimed at where it stands.
    float lead = -m_leadBias;
    if (attackZoneMode) {
        lead += distance * ZONE_LEAD_PER_UNIT;
    } else {
        const float speed = bodySpeed(*plane);
        if (speed > 0.0f)
            lead += distance / speed;
    }
    if (plane->hasBombs)
        lead += BOMBER_EXTRA_LEAD;
    const zRigidBody2* body = player->getBody();
    const zVec2f velocity = body ? body->getLinearVelocity() : zVec2f();
    return player->getPosition() + velocity * lead;
}

void cBaddyControllerPlane::runOutFrom(const zVec2f& point) {
    const cPlane* plane = getPlane();
    const zVec2f away = unitOr(point - plane->getPosition(), facingOf(*plane));
    // Replaces the whole route with RUN_OUT_POINTS points in a straight line. The first is the
    // point itself and each next one lies RUN_OUT_SPACING further along the direction from the
    // plane through it, so the plane flies on past the point.
    waypoints.clear();
    for (int32_t i = 0; i < RUN_OUT_POINTS; ++i)
        waypoints.push_back(point + away * (RUN_OUT_SPACING * (float)i));
    waypointIndex = 0;
}

bool cBaddyControllerPlane::hasLineOfFire() {
    cPlane* plane = getPlane();
    cVorlashObject* aimed = target.get();
    if (!plane || !aimed)
        return false;
    // The line-of-sight collision group depends on whether the plane is on the player's team.
    const int32_t group =
        plane->getTeam() == cVorlashObject::TEAM_PLAYER ? LINE_OF_FIRE_GROUP_TEAM0 : LINE_OF_FIRE_GROUP_OTHER;
    return hasLineOfSight(*plane, plane->getPosition(), *aimed, group, nullptr, false);
}

bool cBaddyControllerPlane::isReachable(const zVec2f& point, float radius) {
    const cPlane* plane = getPlane();
    const zVec2f position = plane->getPosition();
    const float distanceSq = (point - position).lengthSq();
    // Points outside the turning radius, or already within reach, count as reachable. Closer ones
    // fail when they lie inside either circle of that radius whose centre sits to the plane's left
    // or right. Facing +x at the origin with radius 10, the centres are (0, 10) and (0, -10), so a
    // point at (0, 5) is unreachable while (8, 0) is reachable.
    if (distanceSq >= radius * radius || distanceSq <= WAYPOINT_REACHED_SQ)
        return true;
    const zVec2f facing = facingOf(*plane);
    for (float side : {-Z_HALF_PI, Z_HALF_PI}) {
        const zVec2f centre = position + turnedBy(facing, side) * radius;
        if ((point - centre).lengthSq() < radius * radius)
            return false;
    }
    return true;
}

void cBaddyControllerPlane::debugDraw(zGfx2D& gfx) {
    const cPlane* plane = m_plane.get();
    if (!m_debugDrawing || !plane || waypoints.empty())
        return;
    gfx.pushColour();
    gfx.colour = kRouteColour;
    // The modulo joins the last waypoint back to the first, drawing the route as the closed loop
    // stepWaypoints follows.
    for (size_t i = 0; i < waypoints.size(); ++i) {
        const zVec2f& from = waypoints[i];
        const zVec2f& to = waypoints[(i + 1) % waypoints.size()];
        gfx.drawLine(from.x, from.y, to.x, to.y);
    }
    const zVec2f position = plane->getPosition();
    if (waypointIndex >= 0 && waypointIndex < (int32_t)waypoints.size()) {
        const zVec2f& current = waypoints[(size_t)waypointIndex];
        gfx.colour = kCurrentColour;
        gfx.drawLine(position.x, position.y, current.x, current.y);
    }
    if (inFlightState(&cBaddyControllerPlane::stateAttackRun)) {
        const zVec2f ahead = position + facingOf(*plane) * kHeadingLength;
        gfx.colour = kHeadingColour;
        gfx.drawLine(position.x, position.y, ahead.x, ahead.y);
    }
    // Restores the colour pushed above so later drawing is unaffected.
    gfx.popColour();
}
