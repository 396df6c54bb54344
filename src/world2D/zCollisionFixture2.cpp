/*
 * Turns a rigid body's collision shapes into Box2D fixtures, and checks beforehand whether Box2D
 * could take them. Each kind's makePieces hands its Box2D shapes to a PieceSink. createFixtures
 * uses a FixtureSink, which checks each piece with findPieceFault and adds it or logs it.
 * findFault uses a FaultSink, which keeps the first fault and never touches Box2D.
 * makeCheckedPieces runs the material check before either. setCreated(true) goes through
 * buildFixtures, which queues createFixtures with the physics system; destroyFixtures hands the
 * fixtures back to it. Group, restitution and sensor are changed on live fixtures in place, while
 * offset and angle rebuild them.
 */
#include "world2D/zCollisionFixture2.h"

#include "core/math/zGeometry.h"
#include "core/math/zRandom.h"
#include "core/math/zTriangulate.h"
#include "core/zLog.h"
#include "world2D/zB2FilterTag.h"
#include "world2D/zB2Polygon.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zPhysicsValues.h"
#include "world2D/zRigidBody2.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

Z_DEFINE_ABSTRACT_CLASS(zCollisionFixture, zObject)
Z_REGISTER_CLASS(zCollisionFixture, nullptr);
Z_DEFINE_ABSTRACT_CLASS(zCollisionFixture2, zCollisionFixture)
Z_REGISTER_CLASS(zCollisionFixture2, nullptr);
Z_DEFINE_CLASS(zCollisionSphere2, zCollisionFixture2)
Z_REGISTER_CLASS(zCollisionSphere2, nullptr);
Z_DEFINE_CLASS(zCollisionBox2, zCollisionFixture2)
Z_REGISTER_CLASS(zCollisionBox2, nullptr);
Z_DEFINE_CLASS(zCollisionPoly2, zCollisionFixture2)
Z_REGISTER_CLASS(zCollisionPoly2, nullptr);
Z_DEFINE_CLASS(zCollisionChain2, zCollisionFixture2)
Z_REGISTER_CLASS(zCollisionChain2, nullptr);
Z_DEFINE_CLASS(zCollisionLine2, zCollisionFixture2)
Z_REGISTER_CLASS(zCollisionLine2, nullptr);

namespace {

// randomFraction multiplies randomInt by this, so a draw of 32767 gives exactly 1.0 and a draw of
// 0 gives 0.
constexpr float kRandomScale = 1.0f / 32767.0f;
constexpr float kTwoPi = 6.28318530718f;
// The smallest share of a piece's inertia about the body origin that its
// inertia about its own centre may be. Box2D sums the inertia about the
// origin in float and takes the part about the centre away, losing a few
// units of float precision (1.2e-7) of the sum per fixture: this margin,
// some 800 of them, keeps the remainder positive for bodies of many pieces.
constexpr double kInertiaMargin = 1.0e-4;

b2Vec2 toB2(const zVec2f& v) {
    return b2Vec2(v.x, v.y);
}

// The exceptions bit is set only when there is a body and its exception list is non-empty. For
// example, group 5 on a body with one exception gives categoryBits 3 and groupIndex 5, while group
// 40000 gives groupIndex INT16_MIN, to be read from the shape.
b2Filter filterTag(int32_t group, const zRigidBody2* body) {
    return zB2FilterTag::make(group, body && !body->getCollisionExceptions().empty());
}

float randomFraction() {
    return (float)randomInt() * kRandomScale;
}

zVec2f rotate(const zVec2f& v, float angle) {
    return v.rotatedCosSin(std::cos(angle), std::sin(angle));
}

zAABB2f boxOfPoints(const std::vector<zVec2f>& points) {
    zAABB2f box;
    box.setFromPoints(points);
    return box;
}

} // namespace

// ---- Shape base ------------------------------------------------------------

zCollisionFixture2::~zCollisionFixture2() = default;

b2Body* zCollisionFixture2::getB2Body() const {
    return m_body ? m_body->getB2Body() : nullptr;
}

zPhysicsSystem2* zCollisionFixture2::getPhysics() const {
    return m_body ? m_body->getPhysics() : nullptr;
}

// The early return makes repeated calls with the same value do nothing, so a second true does not
// rebuild.
void zCollisionFixture2::setCreated(bool created) {
    if (created == m_created)
        return;
    if (created)
        buildFixtures();
    else
        destroyFixtures();
}

void zCollisionFixture2::buildFixtures() {
    zPhysicsSystem2* physics = getPhysics();
    // Without a physics system or a Box2D body, m_created stays false, so isCreated reports that
    // nothing was built.
    if (!physics || !getB2Body())
        return;
    // m_created is set before the work is queued so that the lambda can see whether a
    // destroyFixtures came in between. The lambda also builds nothing when fixtures already exist,
    // so queuing twice cannot double them.
    m_created = true;
    physics->runUnlocked(this, [this] {
        if (m_created && m_fixtures.empty() && getB2Body())
            createFixtures();
    });
}

void zCollisionFixture2::destroyFixtures() {
    // m_created is cleared even when no fixtures exist, which cancels a build that is queued but
    // has not run yet.
    m_created = false;
    if (m_fixtures.empty())
        return;
    b2Body* body = getB2Body();
    zPhysicsSystem2* physics = getPhysics();
    std::vector<b2Fixture*> fixtures;
    // The list is swapped out first, so m_fixtures is empty on every path below. When the body or
    // the physics system is gone, the pointers are simply dropped without any Box2D call.
    fixtures.swap(m_fixtures);
    if (!body || !physics)
        return;
    // While the world steps the fixtures stay in Box2D, no longer leading
    // here, and go after the step (unless their body goes first).
    for (b2Fixture* fixture : fixtures)
        fixture->GetUserData().pointer = 0;
    physics->destroyFixturesUnlocked(fixtures);
}

// Drops the pointers without calling Box2D, for the case where Box2D has already freed the
// fixtures along with their body.
void zCollisionFixture2::forgetFixtures() {
    m_created = false;
    m_fixtures.clear();
}

// Only a created shape is rebuilt; an uncreated one picks up the new placement when it is next
// built.
void zCollisionFixture2::rebuildFixtures() {
    if (!m_created)
        return;
    destroyFixtures();
    buildFixtures();
}

// Adds each piece that passes the check as a fixture; logs the rest.
class zCollisionFixture2::FixtureSink : public zCollisionFixture2::PieceSink {
public:
    FixtureSink(zCollisionFixture2& shape, bool dynamicBody) : m_shape(shape), m_dynamicBody(dynamicBody) {}
    // Each piece is checked on its own, so one bad triangle of a polygon does not stop the others
    // from being added.
    void take(const b2Shape& piece) override {
        const std::string fault = m_shape.findPieceFault(piece, m_dynamicBody);
        if (fault.empty())
            m_shape.addFixture(piece);
        else
            refuse(fault);
    }
    void refuse(const std::string& reason) override { logError("%s; skipped", reason.c_str()); }

private:
    zCollisionFixture2& m_shape;
    bool m_dynamicBody;
};

// Keeps the first fault of any piece.
class zCollisionFixture2::FaultSink : public zCollisionFixture2::PieceSink {
public:
    FaultSink(const zCollisionFixture2& shape, bool dynamicBody) : m_shape(shape), m_dynamicBody(dynamicBody) {}
    void take(const b2Shape& piece) override {
        if (fault.empty())
            fault = m_shape.findPieceFault(piece, m_dynamicBody);
    }
    void refuse(const std::string& reason) override {
        if (fault.empty())
            fault = reason;
    }
    std::string fault;

private:
    const zCollisionFixture2& m_shape;
    bool m_dynamicBody;
};

void zCollisionFixture2::createFixtures() {
    // The dynamic flag comes from the body's current type here, whereas findFault lets the caller
    // pass it.
    FixtureSink sink(*this, m_body && m_body->getBodyType() == zRigidBody2::BODY_DYNAMIC);
    makeCheckedPieces(sink);
}

std::string zCollisionFixture2::findFault(bool dynamicBody) const {
    FaultSink sink(*this, dynamicBody);
    makeCheckedPieces(sink);
    return sink.fault;
}

void zCollisionFixture2::makeCheckedPieces(PieceSink& sink) const {
    // A NaN or infinite friction, density or restitution is refused, and so is a negative density.
    // A negative friction or restitution passes this check.
    if (!isFiniteValue(friction) || !isFiniteValue(density) || density < 0.0f || !isFiniteValue(m_restitution)) {
        sink.refuse(formatStringNarrow("Collision shape of friction %f, density %f, restitution %f", (double)friction,
                                       (double)density, (double)m_restitution));
        return;
    }
    makePieces(sink);
}

std::string zCollisionFixture2::findPieceFault(const b2Shape& shape, bool dynamicBody) const {
    const b2Transform identity(b2Vec2(0.0f, 0.0f), b2Rot(0.0f));
    // The pieces are already in body coordinates, so the identity transform gives their reach from
    // the body's origin. A chain is checked one child edge at a time.
    for (int32_t child = 0; child < shape.GetChildCount(); ++child) {
        b2AABB box;
        shape.ComputeAABB(&box, identity, child);
        for (float value : {box.lowerBound.x, box.lowerBound.y, box.upperBound.x, box.upperBound.y})
            // Written so that NaN fails too.
            if (!(std::fabs(value) <= kMaxB2Coordinate))
                return formatStringNarrow("Collision shape reaching %g from its body's origin", (double)value);
    }
    // Only polygons and circles carry mass in Box2D, and only dynamic bodies with a non-zero
    // density sum it, so every other case ends here without a fault.
    const bool hasMass = shape.GetType() == b2Shape::e_polygon || shape.GetType() == b2Shape::e_circle;
    if (!dynamicBody || !hasMass || density == 0.0f)
        return std::string();
    // Box2D's own figures at unit density, then the inertia about the centre
    // taken in double.
    b2MassData mass;
    // Unit density is enough because density scales mass and both inertias alike, which leaves
    // their ratio unchanged.
    shape.ComputeMass(&mass, 1.0f);
    const double aboutOrigin = mass.I;
    const double aboutCentre = aboutOrigin - (double)mass.mass * ((double)mass.center.x * mass.center.x +
                                                                  (double)mass.center.y * mass.center.y);
    // Worked example for a circle of radius 1 whose centre lies 100 from the origin: the inertia
    // about the centre is 0.5·m and about the origin is 10000.5·m, a share of about 5e-5, below
    // 1e-4, so it is refused. At a distance of 50 the share is about 2e-4, so it passes.
    if (mass.mass > 0.0f && !(aboutCentre > kInertiaMargin * aboutOrigin))
        return formatStringNarrow("Collision shape at (%g, %g) too small for its distance from its body's origin",
                                  (double)mass.center.x, (double)mass.center.y);
    return std::string();
}

// Called only from a FixtureSink inside createFixtures, after the Box2D body has been checked to
// exist. The user data leads from the fixture back to this shape.
void zCollisionFixture2::addFixture(const b2Shape& shape) {
    b2FixtureDef definition;
    definition.shape = &shape;
    definition.friction = friction;
    definition.restitution = m_restitution;
    definition.density = density;
    definition.isSensor = m_sensor;
    definition.filter = filterTag(m_group, m_body);
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_fixtures.push_back(getB2Body()->CreateFixture(&definition));
}

// Every live fixture gets a fresh tag, and SetFilterData makes Box2D filter its contacts again. A
// group outside the int16 range is tagged as kGroupInShape.
void zCollisionFixture2::setGroup(int32_t group) {
    m_group = group;
    // Setting the filter makes Box2D ask the filter again for every contact.
    for (b2Fixture* fixture : m_fixtures)
        fixture->SetFilterData(filterTag(m_group, m_body));
}

void zCollisionFixture2::setRestitution(float restitution) {
    if (restitution == m_restitution)
        return;
    m_restitution = restitution;
    for (b2Fixture* fixture : m_fixtures)
        fixture->SetRestitution(restitution);
}

void zCollisionFixture2::setSensor(bool sensor) {
    if (sensor == m_sensor)
        return;
    m_sensor = sensor;
    for (b2Fixture* fixture : m_fixtures)
        fixture->SetSensor(sensor);
}

void zCollisionFixture2::setOffset(const zVec2f& offset) {
    if (offset == m_offset)
        return;
    m_offset = offset;
    rebuildFixtures();
}

void zCollisionFixture2::setAngle(float angle) {
    if (angle == m_angle)
        return;
    m_angle = angle;
    rebuildFixtures();
}

// Only the offset is scaled here, and no fixture is rebuilt, so live fixtures keep their old
// placement until the next build.
void zCollisionFixture2::scale(const zVec2f& factor) {
    m_offset *= factor;
}

// The base returns the body origin; kinds without an override, such as the chain, report that
// point.
zVec2f zCollisionFixture2::getRandomPoint() const {
    return zVec2f();
}

// The point is rotated about the shape's own origin first and then moved by the offset.
zVec2f zCollisionFixture2::toBody(const zVec2f& point) const {
    return rotate(point, m_angle) + m_offset;
}

// ---- Circle ----------------------------------------------------------------

void zCollisionSphere2::makePieces(PieceSink& sink) const {
    // A radius of zero is accepted. The circle takes the offset as its centre, and the angle has
    // no effect on it.
    if (!std::isfinite(m_radius) || m_radius < 0.0f) {
        sink.refuse(formatStringNarrow("Collision circle of radius %f", (double)m_radius));
        return;
    }
    b2CircleShape circle;
    circle.m_radius = m_radius;
    circle.m_p = toB2(getOffset());
    sink.take(circle);
}

zAABB2f zCollisionSphere2::getLocalBounds() const {
    return zAABB2f(-m_radius, -m_radius, m_radius, m_radius);
}

zVec2f zCollisionSphere2::getRandomPoint() const {
    const float distance = m_radius * randomFraction();
    const float direction = kTwoPi * randomFraction();
    return rotate(zVec2f(0.0f, distance), direction) + getOffset();
}

// ---- Box -------------------------------------------------------------------

void zCollisionBox2::makePieces(PieceSink& sink) const {
    const float hx = m_halfExtents.x;
    const float hy = m_halfExtents.y;
    // The corners use the signed half extents; a negative one still spans the same area, and
    // SetAsBox below gets the absolute values. A zero extent, for example (0, 2), leaves no area
    // and is refused.
    const b2Vec2 corners[4] = {b2Vec2(-hx, -hy), b2Vec2(hx, -hy), b2Vec2(hx, hy), b2Vec2(-hx, hy)};
    if (!isBuildableB2Polygon(corners, 4)) {
        sink.refuse(formatStringNarrow("Collision box of half extents (%f, %f): no area", (double)hx, (double)hy));
        return;
    }
    if (!isFiniteVector(getOffset()) || !isFiniteValue(getAngle())) {
        sink.refuse("Collision box of non-finite placement");
        return;
    }
    b2PolygonShape box;
    // The offset and angle are applied by SetAsBox, which is why they are checked separately and
    // are not part of the corners above.
    box.SetAsBox(std::fabs(hx), std::fabs(hy), toB2(getOffset()), getAngle());
    sink.take(box);
}

zAABB2f zCollisionBox2::getLocalBounds() const {
    return zAABB2f(-m_halfExtents.x, -m_halfExtents.y, m_halfExtents.x, m_halfExtents.y);
}

zVec2f zCollisionBox2::getRandomPoint() const {
    // The y value is drawn before the x value, so the order of random draws is fixed for a given
    // sequence.
    const float y = -m_halfExtents.y + 2.0f * m_halfExtents.y * randomFraction();
    const float x = -m_halfExtents.x + 2.0f * m_halfExtents.x * randomFraction();
    return toBody(zVec2f(x, y));
}

// ---- Polygon ---------------------------------------------------------------

void zCollisionPoly2::setPoints(const std::vector<zVec2f>& points, bool singlePolygon) {
    // usesSinglePolygon reads m_points, so the points must be stored before it is asked. For
    // example, ten points with the flag set exceed kMaxSinglePolygonPoints, so they are
    // triangulated and the flag ends cleared.
    m_points = points;
    m_triangles.clear();
    m_singlePolygon = singlePolygon;
    if (usesSinglePolygon())
        return;
    m_singlePolygon = false;
    std::vector<uint32_t> triangles;
    triangulatePolygon(m_points, triangles);
    m_triangles.assign(triangles.begin(), triangles.end());
}

void zCollisionPoly2::setPointsAndTriangles(const std::vector<zVec2f>& points, const std::vector<int32_t>& triangles,
                                            bool singlePolygon) {
    // In single-polygon mode the given triangles are discarded.
    m_singlePolygon = singlePolygon;
    m_points = points;
    if (usesSinglePolygon()) {
        m_triangles.clear();
        return;
    }
    m_singlePolygon = false;
    m_triangles = triangles;
}

// Each edge is tested against every other point, which costs O(n²). Collinear or clockwise points
// fail because the cross product must be strictly positive. An empty list, or one of one or two
// points, passes because no third point is ever tested.
bool zCollisionPoly2::isConvexCounterClockwise(const std::vector<zVec2f>& points) {
    const size_t count = points.size();
    for (size_t i = 0; i < count; ++i) {
        const zVec2f& start = points[i];
        const zVec2f edge = points[(i + 1) % count] - start;
        for (size_t j = 0; j < count; ++j) {
            if (j == i || j == (i + 1) % count)
                continue;
            if (!(edge.cross(points[j] - start) > 0.0f))
                return false;
        }
    }
    return true;
}

bool zCollisionPoly2::isValid() const {
    if (usesSinglePolygon())
        return isConvexCounterClockwise(m_points);
    // A trailing group of fewer than three indices is ignored, as it also is in makePieces.
    for (size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        std::vector<zVec2f> triangle;
        for (size_t k = 0; k < 3; ++k) {
            const int32_t index = m_triangles[i + k];
            if (index < 0 || (size_t)index >= m_points.size())
                return false;
            triangle.push_back(m_points[(size_t)index]);
        }
        if (!isConvexCounterClockwise(triangle))
            return false;
    }
    return true;
}

void zCollisionPoly2::makePolygon(PieceSink& sink, const zVec2f* points, size_t count) const {
    b2Vec2 moved[b2_maxPolygonVertices];
    // The limit is checked before copying, so the fixed array is never overrun; a longer list is
    // refused.
    const bool fits = count <= (size_t)b2_maxPolygonVertices;
    for (size_t i = 0; fits && i < count; ++i)
        moved[i] = toB2(points[i] + getOffset());
    // The check runs on the moved points because those are what Box2D receives.
    if (!fits || !isBuildableB2Polygon(moved, (int32_t)count)) {
        sink.refuse(formatStringNarrow("Degenerate or far collision polygon of %d points", (int)count));
        return;
    }
    b2PolygonShape polygon;
    polygon.Set(moved, (int32_t)count);
    sink.take(polygon);
}

void zCollisionPoly2::makePieces(PieceSink& sink) const {
    if (usesSinglePolygon()) {
        makePolygon(sink, m_points.data(), m_points.size());
        return;
    }
    for (size_t i = 0; i + 2 < m_triangles.size(); i += 3) {
        zVec2f triangle[3];
        bool inRange = true;
        for (size_t k = 0; k < 3; ++k) {
            const int32_t index = m_triangles[i + k];
            inRange = inRange && index >= 0 && (size_t)index < m_points.size();
            if (inRange)
                triangle[k] = m_points[(size_t)index];
        }
        if (!inRange) {
            sink.refuse(formatStringNarrow("Collision triangle %d names a point out of range", (int)(i / 3)));
            // A bad triangle is refused and skipped, and the loop goes on to the remaining
            // triangles.
            continue;
        }
        makePolygon(sink, triangle, 3);
    }
}

void zCollisionPoly2::scale(const zVec2f& factor) {
    zCollisionFixture2::scale(factor);
    for (zVec2f& point : m_points)
        point *= factor;
    // A mirror keeps the winding by reversing the order.
    if ((factor.x < 0.0f && factor.y > 0.0f) || (factor.x > 0.0f && factor.y < 0.0f))
        std::reverse(m_points.begin(), m_points.end());
}

zAABB2f zCollisionPoly2::getLocalBounds() const {
    return boxOfPoints(m_points);
}

zVec2f zCollisionPoly2::getRandomPoint() const {
    const size_t count = m_points.size();
    zVec2f point;
    if (m_triangles.size() >= 3) {
        // The triangle is picked by index, not weighted by area, so small triangles get as many
        // points as large ones.
        const size_t triangle = (size_t)randomInt() % (m_triangles.size() / 3);
        const int32_t a = m_triangles[triangle * 3];
        const int32_t b = m_triangles[triangle * 3 + 1];
        const int32_t c = m_triangles[triangle * 3 + 2];
        const auto valid = [count](int32_t index) { return index >= 0 && (size_t)index < count; };
        if (!valid(a) || !valid(b) || !valid(c))
            return toBody(count ? m_points[0] : zVec2f());
        randomPointInTriangle(point, m_points[(size_t)a], m_points[(size_t)b], m_points[(size_t)c]);
    } else if (count >= 3) {
        // Without triangles, a fan of neighbouring points is sampled. For example, with four
        // points first is 0 to 2, and first = 2 gives the points 2, 3 and 0.
        const size_t first = (size_t)randomInt() % (count - 1);
        const size_t third = first + 2 == count ? 0 : first + 2;
        randomPointInTriangle(point, m_points[first], m_points[first + 1], m_points[third]);
    } else if (count > 0) {
        point = m_points[0];
    }
    return toBody(point);
}

// ---- Chain -----------------------------------------------------------------

void zCollisionChain2::makePieces(PieceSink& sink) const {
    std::vector<b2Vec2> moved;
    moved.reserve(m_points.size());
    for (const zVec2f& point : m_points)
        moved.push_back(toB2(point + getOffset()));
    if (!isBuildableB2Chain(moved.data(), (int32_t)moved.size())) {
        sink.refuse(
            formatStringNarrow("Collision chain of %d points: too few, repeated or far points", (int)moved.size()));
        return;
    }
    // Open ends: the ghost vertices continue the end segments straight on.
    const size_t last = moved.size() - 1;
    // Worked example: the points (0,0), (1,0) give a ghost vertex of (-1,0) before the chain and
    // (2,0) after it.
    const b2Vec2 before = moved[0] + (moved[0] - moved[1]);
    const b2Vec2 after = moved[last] + (moved[last] - moved[last - 1]);
    b2ChainShape chain;
    chain.CreateChain(moved.data(), (int32_t)moved.size(), before, after);
    sink.take(chain);
}

zAABB2f zCollisionChain2::getLocalBounds() const {
    return boxOfPoints(m_points);
}

// ---- Line ------------------------------------------------------------------

void zCollisionLine2::makePieces(PieceSink& sink) const {
    // The ends are used as they stand; the offset and angle do not move them.
    const b2Vec2 ends[2] = {toB2(m_start), toB2(m_end)};
    if (!isBuildableB2Chain(ends, 2)) {
        sink.refuse("Collision line of no length or too far");
        return;
    }
    b2EdgeShape edge;
    edge.SetTwoSided(ends[0], ends[1]);
    sink.take(edge);
}

zAABB2f zCollisionLine2::getLocalBounds() const {
    return boxOfPoints({m_start, m_end});
}

zVec2f zCollisionLine2::getRandomPoint() const {
    const zVec2f along = m_end - m_start;
    const float length = along.length();
    const float distance = length * randomFraction();
    // The point lies at distance/length along the segment, and a zero-length line returns its
    // start.
    const zVec2f point = length > 0.0f ? m_start + along * (distance / length) : m_start;
    return toBody(point);
}

bool zCollisionFixture2::testPoint(const zVec2f& point) const {
    for (const b2Fixture* fixture : m_fixtures)
        if (fixture->TestPoint(toB2(point)))
            return true;
    return false;
}
