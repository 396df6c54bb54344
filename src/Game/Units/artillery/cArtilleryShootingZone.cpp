/*
 * Each zone turns its level element's keys into two independent firing clocks. It also builds a
 * static sensor from the element's triangles. onContact keeps the shared cArtilleryTarget up to
 * date, and onUpdate advances both clocks. An aimed shot leads the target by its velocity over the
 * flight time and adds a random error. A random shot picks a point anywhere in the area. Both
 * kinds end in placeArtilleryShot, which puts a landing mark on the zone's layer.
 */
#include "Game/Units/artillery/cArtilleryShootingZone.h"

#include "Game/Units/cViewReach.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "gla/cGlaElement.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cArtilleryShootingZone, cVorlashObject)
Z_REGISTER_CLASS(cArtilleryShootingZone, nullptr);

namespace {

constexpr size_t kTriangle = 3;

} // namespace

cArtilleryShootingZone::cArtilleryShootingZone(cGlaElementZone& zone) {
    registerEventHandler(addEventHandler(new zEventHandlerT<cArtilleryShootingZone, zEventWorldInitialise>(
        this, &cArtilleryShootingZone::onWorldInitialise)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cArtilleryShootingZone, zEventUpdate>(this, &cArtilleryShootingZone::onUpdate)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cArtilleryShootingZone, zEventContact2>(this, &cArtilleryShootingZone::onContact)));
    setName(zone.getName());
    setPosition(zone.position.valueAt(0));
    // The points are offsets from the zone's position; randomPoint adds that position back when it
    // returns a point.
    m_points = zone.points;
    triangles = zone.triangles;
    m_maxSecsBetweenAccurateShots = zone.getFloatProp(u"MaxSecsBetweenAccurateShots");
    m_minSecsBetweenAccurateShots = zone.getFloatProp(u"MinSecsBetweenAccurateShots");
    m_maxOffsetFromPlayer = zone.getFloatProp(u"MaxOffsetFromPlayer");
    m_secondsUntilShotLands = zone.getFloatProp(u"SecondsUntilShotLands");
    // An integer key divided in floating point: 0 shots a second is an endless wait.
    randomInterval = 1.0f / (float)zone.getIntProp(u"RandomShotsPerSecond");
    // The first aimed interval is drawn here, so a zone with a Min of 3 and a Max of 6 fires its
    // first aimed shot 3 to 6 s after it starts updating.
    m_aimedInterval = randomBetween(m_minSecsBetweenAccurateShots, m_maxSecsBetweenAccurateShots);
    setTeam(TEAM_ENEMY);
    // This runs last because the sensor needs m_points and triangles already copied.
    buildSensor();
}

void cArtilleryShootingZone::buildSensor() {
    // Fewer than three indices make no triangle, so no body is added; fireAimed then finds no body
    // and always falls back to randomPoint.
    if (triangles.size() < kTriangle)
        return;
    auto* body = new zRigidBody2(zRigidBody2::BODY_STATIC);
    addComponent(body);
    // The indices are copied into int32_t because that is what setPointsAndTriangles takes.
    std::vector<int32_t> indices(triangles.begin(), triangles.end());
    auto* area = new zCollisionPoly2();
    area->setPointsAndTriangles(m_points, indices, false);
    area->setSensor(true);
    // The filter is applied before the shape joins the body, so contacts are filtered as soon as
    // the shape exists.
    applyCollisionFilter(area);
    body->addShape(area);
    body->setGroup(SENSOR_GROUP);
}

void cArtilleryShootingZone::onWorldInitialise(zEventWorldInitialise*) {}

void cArtilleryShootingZone::onContact(zEventContact2* event) { target.onContact(*this, *event); }

zVec2f cArtilleryShootingZone::randomPoint() const {
    // Each group of three indices is one triangle, and any trailing indices that don't complete a
    // group are ignored.
    const size_t count = triangles.size() / kTriangle;
    if (count == 0)
        return getPosition();
    // For example, 6 indices give 2 triangles, and a randomInt() of 7 picks triangle 1, whose
    // indices start at 3.
    const size_t first = ((size_t)randomInt() % count) * kTriangle;
    float a = randomUnit();
    float b = randomUnit();
    // Points of the parallelogram's far half are reflected into the triangle.
    if (a + b > 1.0f) {
        // Take a = 0.7 and b = 0.6, which sum past 1: they become 0.3 and 0.4, and the point falls
        // inside the triangle.
        a = 1.0f - a;
        b = 1.0f - b;
    }
    const zVec2f& p0 = m_points[triangles[first]];
    const zVec2f& p1 = m_points[triangles[first + 1]];
    const zVec2f& p2 = m_points[triangles[first + 2]];
    return p0 + (p1 - p0) * a + (p2 - p0) * b + getPosition();
}

bool cArtilleryShootingZone::isNearView(const zVec2f& point) const {
    return isWithinView(getLayer(), point, VIEW_MARGIN);
}

void cArtilleryShootingZone::onUpdate(zEventUpdate* event) {
    m_aimedTimer += event->timeStep;
    m_randomTimer += event->timeStep;
    // The aimed clock and the random clock run separately, so both kinds of shot can fire in the
    // same update.
    if (m_aimedTimer >= m_aimedInterval) {
        fireAimed();
        // The timer restarts at zero instead of carrying the overshoot, so any time past the
        // interval is dropped.
        m_aimedTimer = 0.0f;
        m_aimedInterval = randomBetween(m_minSecsBetweenAccurateShots, m_maxSecsBetweenAccurateShots);
    }
    if (m_randomTimer >= randomInterval) {
        fireRandom();
        m_randomTimer = 0.0f;
    }
}

void cArtilleryShootingZone::fireAimed() {
    // inRange stays set from the last begin or persist contact until an end contact arrives. The
    // weak reference is read again here in case the vehicle has gone.
    cVehicleTD* vehicle = target.inRange ? target.vehicle.get() : nullptr;
    if (!vehicle) {
        // The flag is cleared so later aimed shots also fall back until a contact sets it again.
        target.inRange = false;
        fireRandom();
        return;
    }
    const zRigidBody2* targetBody = vehicle->getBody();
    const zVec2f velocity = targetBody ? targetBody->getLinearVelocity() : zVec2f();
    const float x = randomRange(-m_maxOffsetFromPlayer, m_maxOffsetFromPlayer);
    const float y = randomRange(-m_maxOffsetFromPlayer, m_maxOffsetFromPlayer);
    // For example, a vehicle at (10, 0) moving at (2, 0) with a 3 s flight time is aimed at (16,
    // 0), plus an error of up to m_maxOffsetFromPlayer on each axis.
    zVec2f point = vehicle->getPosition() + velocity * m_secondsUntilShotLands + zVec2f(x, y);
    const zRigidBody2* body = getBody();
    // An aimed point outside the zone's own shape is replaced by a random point of the area.
    // Unlike fireRandom, this path does not apply the view test.
    if (!body || !body->testPoint(point))
        point = randomPoint();
    placeArtilleryShot(*this, point, m_secondsUntilShotLands);
}

void cArtilleryShootingZone::fireRandom() {
    const zVec2f point = randomPoint();
    // A random point away from the view is dropped rather than redrawn, so fewer random shots land
    // than randomInterval alone would give.
    if (isNearView(point))
        placeArtilleryShot(*this, point, m_secondsUntilShotLands);
}
