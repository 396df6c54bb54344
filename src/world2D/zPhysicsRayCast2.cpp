/*
 * Casts rays for zPhysicsRayCast2 through Box2D's RayCast, using a callback that keeps the nearest
 * fixture it accepts. The three callbacks differ only in isExcluded: one body, that body plus a
 * list of weak references, or every body whose object has the excluded root. runCast checks the
 * ray, casts it, and copies the hit into the cast only when something was hit.
 */
#include "world2D/zPhysicsRayCast2.h"

#include "world2D/zCollisionFixture2.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zPhysicsValues.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Obj.h"

#include <box2d/box2d.h>

namespace {

// Box2D's answer that ignores a fixture and lets the ray go on unshortened.
constexpr float kIgnoreFixture = -1.0f;

// The fixture's user data holds its zCollisionFixture2, or zero when it has none.
zCollisionFixture2* shapeOf(b2Fixture* fixture) {
    return reinterpret_cast<zCollisionFixture2*>(fixture->GetUserData().pointer);
}

// Climbs parents until it reaches an object with none. A null object stays null.
zWorld2Obj* rootOf(zWorld2Obj* object) {
    while (object && object->getParent())
        object = object->getParent();
    return object;
}

} // namespace

// Keeps the nearest fixture reported so far. Each recorded fixture shortens
// the ray to its point, so Box2D reports only nearer ones afterwards and the
// last recorded is the nearest whatever order the broad phase gives.
class zB2RayTraceCallback2 : public b2RayCastCallback {
public:
    zB2RayTraceCallback2(const zPhysicsSystem2* physics, int32_t group, const zRigidBody2* excluded)
        : m_physics(physics), m_group(group), m_excluded(excluded) {}

    // groupsCollide gets the shape's group first and the ray's second, so it reads matrix[rayGroup
    // * count + shapeGroup]. With 3 groups, ray group 2 and shape group 1, that is entry 7.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
        zCollisionFixture2* shape = shapeOf(fixture);
        // Fixtures waiting for their destruction lead nowhere.
        if (!shape || !m_physics->groupsCollide(shape->getGroup(), m_group) || isExcluded(shape))
            return kIgnoreFixture;
        // Overwriting is correct, because returning the fraction clips the ray and any later
        // report is nearer.
        hitShape = shape;
        hitPoint = zVec2f(point.x, point.y);
        hitNormal = zVec2f(normal.x, normal.y);
        return fraction;
    }

    zCollisionFixture2* hitShape = nullptr;
    zVec2f hitPoint;
    zVec2f hitNormal;

protected:
    // When excludedBody is null, this also matches shapes whose getBody() is null, so those are
    // passed through.
    virtual bool isExcluded(const zCollisionFixture2* shape) const { return shape->getBody() == m_excluded; }

private:
    const zPhysicsSystem2* m_physics;
    int32_t m_group;
    const zRigidBody2* m_excluded;
};

class zB2RayTraceWithExclusionsCallback2 : public zB2RayTraceCallback2 {
public:
    zB2RayTraceWithExclusionsCallback2(const zPhysicsSystem2* physics, int32_t group, const zRigidBody2* excluded,
                                       const std::vector<zWeakRefT<zRigidBody2>>* exclusions)
        : zB2RayTraceCallback2(physics, group, excluded), m_exclusions(exclusions) {}

protected:
    // The base body is checked first. A null list leaves only that check, and an expired reference
    // compares as null.
    bool isExcluded(const zCollisionFixture2* shape) const override {
        if (zB2RayTraceCallback2::isExcluded(shape))
            return true;
        if (!m_exclusions)
            return false;
        for (const zWeakRefT<zRigidBody2>& body : *m_exclusions)
            if (body.get() == shape->getBody())
                return true;
        return false;
    }

private:
    const std::vector<zWeakRefT<zRigidBody2>>* m_exclusions;
};

class zB2RayTraceWithGroupExclusionsCallback2 : public zB2RayTraceCallback2 {
public:
    zB2RayTraceWithGroupExclusionsCallback2(const zPhysicsSystem2* physics, int32_t group, zWorld2Obj* excludedRoot)
        : zB2RayTraceCallback2(physics, group, nullptr), m_excludedRoot(excludedRoot) {}

protected:
    // The base check is replaced rather than added to. A null root excludes nothing, and a body
    // without a world object never matches a non-null root.
    bool isExcluded(const zCollisionFixture2* shape) const override {
        const zRigidBody2* body = shape->getBody();
        return m_excludedRoot && body && rootOf(body->getWorldObj()) == m_excludedRoot;
    }

private:
    zWorld2Obj* m_excludedRoot;
};

namespace {

// Refuses when there is no physics system, when an end is non-finite (this is logged), or when the
// ray has no length. The negated test also rejects a NaN length.
bool runCast(zPhysicsRayCast2& cast, zB2RayTraceCallback2& callback, const zVec2f& start, const zVec2f& end) {
    if (!cast.physics)
        return false;
    if (!acceptFinite("zPhysicsRayCast2", {start.x, start.y, end.x, end.y}))
        return false;
    // Box2D asserts on a ray without length; such a ray hits nothing.
    const b2Vec2 ray(end.x - start.x, end.y - start.y);
    if (!(ray.LengthSquared() > 0.0f))
        return false;
    cast.physics->getB2World()->RayCast(&callback, b2Vec2(start.x, start.y), b2Vec2(end.x, end.y));
    // A null hitShape means no fixture was accepted, and the cast's hit fields are left as they
    // were.
    if (!callback.hitShape)
        return false;
    cast.hitShape = callback.hitShape;
    cast.hitPoint = callback.hitPoint;
    cast.hitNormal = callback.hitNormal;
    return true;
}

} // namespace

bool zPhysicsRayCast2::castExcluding(const zVec2f& start, const zVec2f& end) {
    zB2RayTraceCallback2 callback(physics, group, excludedBody);
    return runCast(*this, callback, start, end);
}

bool zPhysicsRayCast2::castExcludingList(const zVec2f& start, const zVec2f& end) {
    zB2RayTraceWithExclusionsCallback2 callback(physics, group, excludedBody, exclusions);
    return runCast(*this, callback, start, end);
}

bool zPhysicsRayCast2::castExcludingHierarchy(const zVec2f& start, const zVec2f& end) {
    // The root is written back, so after the call excludedObject holds the root rather than the
    // object given.
    excludedObject = rootOf(excludedObject);
    zB2RayTraceWithGroupExclusionsCallback2 callback(physics, group, excludedObject);
    return runCast(*this, callback, start, end);
}
