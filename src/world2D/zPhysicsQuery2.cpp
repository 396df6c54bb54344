// Rectangle queries of the physics world: the distinct objects whose shapes
// Box2D's broad phase finds in a rectangle, and the fixtures themselves.

#include "world2D/zPhysicsSystem2.h"

#include "world2D/zCollisionFixture2.h"
#include "world2D/zPhysicsValues.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Obj.h"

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
