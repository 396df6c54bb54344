// The test player's driving: along the route to the goal, backing off where
// it got stuck, and keeping off what the path grid does not know of.

#include "TestPlayer.h"

#include "ObjectKinds.h"
#include "Route.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cPropObject.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zTransform2f.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

namespace testplayer {

namespace {

// Updates the tank may stay within a small circle while driving before it backs off.
constexpr int32_t kStuckUpdates = 60;
// Backing off: a tap of the new direction sets the heading, the keys let go so
// the tank turns on the spot (it cannot reverse, and turning while it drives
// on can press it harder into a corner), then it drives that way.
constexpr int32_t kUnstickTurnUpdates = 60;
constexpr int32_t kUnstickDriveUpdates = 30;
constexpr int32_t kUnstickUpdates = kUnstickTurnUpdates + kUnstickDriveUpdates;
constexpr float kStillDistance = 1.0f;
// Backing-off headings, as turns (radians) from the tank's heading, tried in turn.
constexpr float kUnstickTurns[] = {1.5707964f, -1.5707964f, 3.1415927f, 2.3561945f, -2.3561945f};
constexpr size_t kUnstickTurnCount = sizeof(kUnstickTurns) / sizeof(kUnstickTurns[0]);
// The path point steered at: this many cells ahead.
constexpr size_t kLookAhead = 2;
// A spot where the tank got stuck: this far ahead of it, this big.
constexpr float kBlockedSpotAhead = 1.5f;
constexpr float kBlockedSpotRadius = 1.0f;
// Props and closed areas are kept this much farther off than they reach: the tank's half width.
constexpr float kTankHalfWidth = 1.0f;
// A pickup this near the tank's centre is taken: its half width and a little.
constexpr float kPickupGrab = 1.5f;
// Whether a route reaches a pickup is found again after this many updates.
constexpr int32_t kPickupRecheckUpdates = 60;

} // namespace

void TestPlayer::drive(const cVorlashObject& tank, const zVec2f& goal, bool stopShort) {
    const zVec2f here = tank.getPosition();
    const float range = stopShort ? ENGAGE_RANGE : ARRIVAL_RANGE;
    if (distance(here, goal) <= range) {
        m_input.steer(zVec2f());
        m_stillUpdates = 0;
        m_lastPlace = here;
        return;
    }
    if (m_unstickUpdates > 0) {
        const bool tap = m_unstickUpdates == kUnstickUpdates;
        const bool turning = m_unstickUpdates > kUnstickDriveUpdates;
        --m_unstickUpdates;
        m_input.steer(tap || !turning ? m_unstickDirection : zVec2f());
        return;
    }
    // Stuck: within a small circle for a whole window while driving (jiggling
    // against an obstacle included). It then backs off at another angle each time.
    if (++m_stillUpdates >= kStuckUpdates) {
        m_stillUpdates = 0;
        if (distance(here, m_lastPlace) < kStillDistance) {
            // Turns from the tank's heading: the tank drives only forward, so it
            // leaves a wall by turning one way or the other, never by reversing.
            // What holds it up is not on the grid (wreckage, a small prop): the
            // route keeps off the spot ahead of it from now on.
            const zVec2f ahead = turnedBy(zVec2f(0.0f, -kBlockedSpotAhead), tank.getAngle());
            m_blockedSpots.push_back({here + ahead, kBlockedSpotRadius});
            const float turn = kUnstickTurns[(size_t)timesStuck++ % kUnstickTurnCount];
            m_unstickDirection = turnedBy(zVec2f(0.0f, -1.0f), tank.getAngle() + turn);
            m_unstickUpdates = kUnstickUpdates;
            m_path.clear();
            m_sinceReplan = REPLAN_UPDATES;
        }
        m_lastPlace = here;
    }
    if (++m_sinceReplan >= REPLAN_UPDATES || distance(goal, m_pathGoal) > ARRIVAL_RANGE) {
        m_sinceReplan = 0;
        m_pathGoal = goal;
        m_path.clear();
        m_path = Route::find(gMapControl->getGrid(), obstaclesAround(tank), here, goal, range);
    }
    const float cell = gMapControl->getCellSize();
    while (!m_path.empty() && distance(here, m_path.front()) < cell)
        m_path.erase(m_path.begin());
    const zVec2f toward = m_path.empty() ? goal : m_path[std::min(kLookAhead, m_path.size() - 1)];
    m_input.steer(toward - here);
}

bool TestPlayer::pickupReached(const cVorlashObject& tank, zWorld2Obj& pickup) {
    // Gone pickups are forgotten, so their records are not read for another.
    m_pickupsReached.erase(std::remove_if(m_pickupsReached.begin(), m_pickupsReached.end(),
                                          [](const PickupReach& known) { return !known.pickup.get(); }),
                           m_pickupsReached.end());
    auto known = std::find_if(m_pickupsReached.begin(), m_pickupsReached.end(),
                              [&](const PickupReach& entry) { return entry.pickup.get() == &pickup; });
    if (known != m_pickupsReached.end() && updatesPlayed - known->foundAt < kPickupRecheckUpdates)
        return known->reached;
    const bool reached = reachable(tank, pickup.getPosition(), kPickupGrab);
    if (known == m_pickupsReached.end()) {
        m_pickupsReached.emplace_back();
        known = m_pickupsReached.end() - 1;
        known->pickup = &pickup;
    }
    known->reached = reached;
    known->foundAt = updatesPlayed;
    return reached;
}

bool TestPlayer::reachable(const cVorlashObject& tank, const zVec2f& point, float reach) const {
    const zVec2f here = tank.getPosition();
    if (distance(here, point) <= reach)
        return true;
    // The route ends at the nearest cell it can reach when none is within reach.
    const std::vector<zVec2f> route = Route::find(gMapControl->getGrid(), obstaclesAround(tank), here, point, reach);
    return !route.empty() && distance(route.back(), point) <= reach;
}

Route::Obstacles TestPlayer::obstaclesAround(const cVorlashObject& tank) const {
    Route::Obstacles obstacles;
    obstacles.areas = m_closedAreas;
    obstacles.discs = m_blockedSpots;
    zWorld2Layer* layer = tank.getLayer();
    if (!layer)
        return obstacles;
    // Props, and vehicles (wrecks included) other than the tank.
    std::vector<zWorld2Obj*> found;
    layer->getObjectsOfClass(cPropObject::getStaticClass(), found);
    layer->getObjectsOfClass(cVehicleTD::getStaticClass(), found);
    for (zWorld2Obj* object : found) {
        const zRigidBody2* body = object->getBody();
        if (object == &tank || object->isDeleted() || !body)
            continue;
        const zVec2f size = body->getLocalBounds().getSize();
        obstacles.discs.push_back({object->getPosition(), std::max(size.x, size.y) * 0.5f + kTankHalfWidth});
    }
    return obstacles;
}

void TestPlayer::findClosedAreas(zWorld2Layer& layer) {
    m_closedAreas.clear();
    layer.forEachObject([&](zWorld2Obj* object) {
        const zRigidBody2* body = object->getBody();
        if (!body)
            return;
        zTransform2f placed;
        placed.translate(object->getPosition().x, object->getPosition().y);
        placed.matrix.rotate(object->getAngle());
        for (const zCollisionFixture2* fixture : body->getShapes()) {
            if (fixture->tag != TAG_NO_PLAYER_ZONE || !fixture->isKindOf(zCollisionPoly2::getStaticClass()))
                continue;
            zTransform2f transform = placed;
            transform.translate(fixture->getOffset().x, fixture->getOffset().y);
            transform.matrix.rotate(fixture->getAngle());
            Route::Area area{{}, kTankHalfWidth};
            for (const zVec2f& point : static_cast<const zCollisionPoly2*>(fixture)->getPoints())
                area.points.push_back(transform.transform(point));
            m_closedAreas.push_back(area);
        }
    });
}

} // namespace testplayer
