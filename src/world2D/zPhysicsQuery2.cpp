// Rectangle queries of the physics world: the distinct objects whose shapes
// Box2D's broad phase finds in a rectangle, and the fixtures themselves; and
// whether a body's shapes would be blocked in another pose.

#include "world2D/zPhysicsSystem2.h"

#include "world2D/zCollisionFixture2.h"
#include "world2D/zPhysicsValues.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Obj.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <list>
#include <unordered_set>
#include <vector>

namespace {

b2AABB toB2Box(float minX, float minY, float maxX, float maxY) {
    b2AABB box;
    box.lowerBound.Set(minX, minY);
    box.upperBound.Set(maxX, maxY);
    return box;
}

// Whether the rectangle can hold anything: finite (else logged) and not inverted.
bool isSearchable(float minX, float minY, float maxX, float maxY) {
    if (!acceptFinite("zPhysicsSystem2 query", {minX, minY, maxX, maxY}))
        return false;
    return minX <= maxX && minY <= maxY;
}

} // namespace

// Collects each reported fixture's owner object once, skipping fixtures
// without a body and deleted objects.
template <typename Container>
class zB2WorldObjQuery : public b2QueryCallback {
public:
    explicit zB2WorldObjQuery(Container& out) : m_out(out) {}

    bool ReportFixture(b2Fixture* fixture) override {
        const auto* shape = reinterpret_cast<const zCollisionFixture2*>(fixture->GetUserData().pointer);
        const zRigidBody2* body = shape ? shape->getBody() : nullptr;
        zWorld2Obj* object = body ? body->getWorldObj() : nullptr;
        if (object && !object->isDeleted() && std::find(m_out.begin(), m_out.end(), object) == m_out.end())
            m_out.push_back(object);
        return true;
    }

private:
    Container& m_out;
};

using zB2WorldObjQuery_List = zB2WorldObjQuery<std::list<zWorld2Obj*>>;
using zB2WorldObjQuery_Vector = zB2WorldObjQuery<std::vector<zWorld2Obj*>>;

// Box2D reports a fixture once per child (each segment of a chain): each
// fixture is kept once, in the order of its first report.
class zB2FixtureQuery : public b2QueryCallback {
public:
    explicit zB2FixtureQuery(std::vector<b2Fixture*>& out) : m_out(out) {}

    bool ReportFixture(b2Fixture* fixture) override {
        if (m_seen.insert(fixture).second)
            m_out.push_back(fixture);
        return true;
    }

private:
    std::vector<b2Fixture*>& m_out;
    std::unordered_set<const b2Fixture*> m_seen;
};

void zPhysicsSystem2::queryObjects(float minX, float minY, float maxX, float maxY,
                                   std::list<zWorld2Obj*>& out) const {
    if (!isSearchable(minX, minY, maxX, maxY))
        return;
    zB2WorldObjQuery_List query(out);
    m_world->QueryAABB(&query, toB2Box(minX, minY, maxX, maxY));
}

void zPhysicsSystem2::queryObjectsVector(float minX, float minY, float maxX, float maxY,
                                         std::vector<zWorld2Obj*>& out) const {
    if (!isSearchable(minX, minY, maxX, maxY))
        return;
    zB2WorldObjQuery_Vector query(out);
    m_world->QueryAABB(&query, toB2Box(minX, minY, maxX, maxY));
}

void zPhysicsSystem2::queryFixtures(const zAABB2f& rect, std::vector<b2Fixture*>& out) const {
    if (!isSearchable(rect.minX, rect.minY, rect.maxX, rect.maxY))
        return;
    zB2FixtureQuery query(out);
    m_world->QueryAABB(&query, toB2Box(rect.minX, rect.minY, rect.maxX, rect.maxY));
}

bool zPhysicsSystem2::fixturesMayTouch(b2Fixture* fixture, b2Fixture* other) const {
    if (fixture->IsSensor() || other->IsSensor())
        return false;
    // Box2D's body rules: one body must move, and a joint may keep the two apart.
    const b2Body* body = fixture->GetBody();
    const b2Body* otherBody = other->GetBody();
    if (body->GetType() != b2_dynamicBody && otherBody->GetType() != b2_dynamicBody)
        return false;
    for (const b2JointEdge* edge = body->GetJointList(); edge; edge = edge->next)
        if (edge->other == otherBody && !edge->joint->GetCollideConnected())
            return false;
    b2ContactFilter* filter = m_world->GetContactManager().m_contactFilter;
    return !filter || filter->ShouldCollide(fixture, other);
}

bool zPhysicsSystem2::isPoseBlocked(const zRigidBody2& body, const zVec2f& position, float angle,
                                    float clearance) const {
    b2Body* own = body.getB2Body();
    if (!own || own->GetWorld() != m_world.get())
        return false;
    if (!acceptFinite("zPhysicsSystem2::isPoseBlocked", {position.x, position.y, angle}) ||
        !acceptFiniteNonNegative("zPhysicsSystem2::isPoseBlocked", {clearance}))
        return false;
    // Box2D's own overlap test counts shapes this near as touching.
    constexpr float kTouching = 10.0f * b2_epsilon;
    const b2Transform pose(b2Vec2(position.x, position.y), b2Rot(angle));
    std::vector<b2Fixture*> near;
    for (b2Fixture* fixture = own->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        const b2Shape* shape = fixture->GetShape();
        for (int32 child = 0; child < shape->GetChildCount(); ++child) {
            b2AABB reach;
            shape->ComputeAABB(&reach, pose, child);
            reach.lowerBound -= b2Vec2(clearance, clearance);
            reach.upperBound += b2Vec2(clearance, clearance);
            near.clear();
            queryFixtures(zAABB2f(reach.lowerBound.x, reach.lowerBound.y, reach.upperBound.x, reach.upperBound.y),
                          near);
            b2DistanceInput input;
            input.proxyA.Set(shape, child);
            input.transformA = pose;
            input.useRadii = true;
            for (b2Fixture* other : near) {
                if (other->GetBody() == own || !fixturesMayTouch(fixture, other))
                    continue;
                const b2Shape* otherShape = other->GetShape();
                input.transformB = other->GetBody()->GetTransform();
                // A long chain is measured only where its segments come near.
                for (int32 otherChild = 0; otherChild < otherShape->GetChildCount(); ++otherChild) {
                    b2AABB box;
                    otherShape->ComputeAABB(&box, input.transformB, otherChild);
                    if (!b2TestOverlap(reach, box))
                        continue;
                    input.proxyB.Set(otherShape, otherChild);
                    b2SimplexCache cache;
                    cache.count = 0;
                    b2DistanceOutput output;
                    b2Distance(&output, &cache, &input);
                    if (output.distance < clearance + kTouching)
                        return true;
                }
            }
        }
    }
    return false;
}
