/*
 * Binds a world object to a Box2D body. Settings are cached on the component and copied to the
 * body while one exists. setEnabled builds the body in the layer's physics system from the owner's
 * pose and the cache, and destroyB2Body tears it down with its joints. Changes that must not
 * happen inside a step go through the system's runUnlocked, and each deferred closure checks again
 * that the body still exists. Updates copy the body's pose to the owner and refresh the cached
 * velocities; transform changes push the owner's pose back; activation events remove the body or
 * turn it static.
 */
#include "world2D/zRigidBody2.h"

#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "world2D/zB2FilterTag.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventActivation.h"
#include "world2D/zJoint2.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zPhysicsValues.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(zRigidBody, zComponent2)
Z_REGISTER_CLASS(zRigidBody, nullptr);
Z_DEFINE_CLASS(zRigidBody2, zRigidBody)
Z_REGISTER_CLASS(zRigidBody2, nullptr);

namespace {

b2Vec2 toB2(const zVec2f& v) {
    return b2Vec2(v.x, v.y);
}

zVec2f fromB2(const b2Vec2& v) {
    return zVec2f(v.x, v.y);
}

// Only these three values are types. The constructor falls back to dynamic for any other, and
// setBodyType logs it and ignores it.
bool isBodyType(int32_t type) {
    return type == zRigidBody2::BODY_STATIC || type == zRigidBody2::BODY_DYNAMIC ||
           type == zRigidBody2::BODY_KINEMATIC;
}

b2BodyType toB2Type(int32_t type) {
    switch (type) {
    case zRigidBody2::BODY_DYNAMIC:
        return b2_dynamicBody;
    case zRigidBody2::BODY_KINEMATIC:
        return b2_kinematicBody;
    default:
        return b2_staticBody;
    }
}

// The cross product of a scalar w and a vector (x, y): (-w y, w x).
zVec2f crossScalar(float w, const zVec2f& v) {
    // w = 2 and v = (1, 0) give (0, 2).
    return zVec2f(-w * v.y, w * v.x);
}

zVec2f rotate(const zVec2f& v, float angle) {
    return v.rotatedCosSin(std::cos(angle), std::sin(angle));
}

// Extends bounds by the four corners of box, turned by angle and then moved by offset. A 2 by 2
// box about the origin turned 45 degrees spans about -1.414 to 1.414 on each axis.
void extendByRotatedBox(zAABB2f& bounds, const zAABB2f& box, float angle, const zVec2f& offset) {
    const zVec2f corners[4] = {zVec2f(box.minX, box.minY), zVec2f(box.maxX, box.minY), zVec2f(box.maxX, box.maxY),
                               zVec2f(box.minX, box.maxY)};
    for (const zVec2f& corner : corners)
        bounds.extend(rotate(corner, angle) + offset);
}

} // namespace

zRigidBody2::zRigidBody2(int32_t bodyType) : m_bodyType(isBodyType(bodyType) ? bodyType : BODY_DYNAMIC) {
    registerEventHandler(addEventHandler(new zEventHandlerT<zRigidBody2, zEventUpdate>(this, &zRigidBody2::onUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<zRigidBody2, zEventActivation>(this, &zRigidBody2::onActivation)));
}

zRigidBody2::~zRigidBody2() {
    // Box2D may not destroy a body during a step. In that case the body's contacts are marked dead
    // and destruction is queued through abandonB2Body; otherwise the physics system removes the
    // body at once.
    m_contactCallback.reset();
    if (m_b2Body) {
        if (m_physics->isLocked()) {
            m_physics->markContactsDead(this);
            abandonB2Body();
        } else {
            m_physics->removeBody(this);
        }
    }
    // The body owns its shapes and deletes them once the Box2D body is gone or handed off.
    for (zCollisionFixture2* shape : m_shapes)
        delete shape;
    m_shapes.clear();
}

// ---- Shapes ----------------------------------------------------------------

void zRigidBody2::addShape(zCollisionFixture2* shape) {
    if (!shape)
        return;
    // From here the body owns the shape, and the destructor and removeAllShapes delete it. With a
    // Box2D body the shape is created at once; otherwise it is created when setEnabled builds the
    // body.
    shape->m_body = this;
    m_shapes.push_back(shape);
    if (m_b2Body)
        shape->setCreated(true);
    m_boundsDirty = true;
}

void zRigidBody2::removeShape(zCollisionFixture2* shape) {
    auto it = std::find(m_shapes.begin(), m_shapes.end(), shape);
    if (it == m_shapes.end())
        return;
    // The shape is not deleted: the caller gets it back uncreated and with no owner.
    shape->setCreated(false);
    shape->m_body = nullptr;
    m_shapes.erase(it);
    m_boundsDirty = true;
}

void zRigidBody2::removeAllShapes() {
    std::vector<zCollisionFixture2*> shapes;
    shapes.swap(m_shapes);
    for (zCollisionFixture2* shape : shapes) {
        shape->setCreated(false);
        delete shape;
    }
    m_boundsDirty = true;
}

void zRigidBody2::setShapesCreated(bool created) {
    for (zCollisionFixture2* shape : m_shapes)
        shape->setCreated(created);
}

void zRigidBody2::scaleShapes(const zVec2f& factor) {
    for (zCollisionFixture2* shape : m_shapes) {
        // Shapes are uncreated and created again around the scale so Box2D gets the new geometry;
        // a shape that was not created stays uncreated.
        const bool created = shape->isCreated();
        shape->setCreated(false);
        shape->scale(factor);
        if (created)
            shape->setCreated(true);
    }
    m_boundsDirty = true;
}

void zRigidBody2::setGroup(int32_t group) {
    for (zCollisionFixture2* shape : m_shapes)
        shape->setGroup(group);
}

void zRigidBody2::addCollisionException(zRigidBody2* body) {
    if (!body)
        return;
    // Only the first exception marks the fixtures that exist now. Later ones only join the list,
    // and the same body may be listed twice.
    const bool first = m_exceptions.empty();
    m_exceptions.emplace_back(body);
    if (first)
        for (zCollisionFixture2* shape : m_shapes)
            for (b2Fixture* fixture : shape->getFixtures())
                zB2FilterTag::markExceptions(fixture);
}

bool zRigidBody2::hasCollisionException(const zRigidBody2* body) const {
    for (const zWeakRefT<zRigidBody2>& exception : m_exceptions)
        if (exception.get() == body)
            return true;
    return false;
}

void zRigidBody2::setContactCallback(zContactCallback* callback) {
    // Replaces the held callback; the destructor resets it before touching the Box2D body.
    m_contactCallback.reset(callback);
}

// ---- Building and destroying -----------------------------------------------

zPhysicsSystem2* zRigidBody2::findLayerPhysics() const {
    zWorld2Layer* layer = getLayer();
    return layer ? layer->getPhysics() : nullptr;
}

void zRigidBody2::setEnabled(bool enabled) {
    // A built body keeps the system it was built in; an unbuilt one looks up its layer's.
    zPhysicsSystem2* physics = m_b2Body ? m_physics : findLayerPhysics();
    // Inside a step the change waits, in order with the other changes asked
    // for meanwhile, and is decided on the state they leave: a disable and
    // an enable in one step rebuild the body.
    if (physics && physics->isLocked()) {
        physics->runUnlocked(this, [this, enabled] { setEnabled(enabled); });
        return;
    }
    if (!enabled) {
        destroyB2Body();
        return;
    }
    // Enabling does nothing when a body exists or the layer has no physics system.
    if (m_b2Body || !physics)
        return;
    const zWorld2Obj* owner = getWorldObj();
    // A non-finite position or angle leaves the body unbuilt.
    if (!acceptFinite("zRigidBody2 build: pose", {owner->getPosition().x, owner->getPosition().y, owner->getAngle()}))
        return;
    b2BodyDef definition;
    definition.type = toB2Type(m_bodyType);
    definition.position = toB2(owner->getPosition());
    definition.angle = owner->getAngle();
    definition.linearVelocity = toB2(m_linearVelocity);
    definition.angularVelocity = m_angularVelocity;
    definition.linearDamping = m_linearDamping;
    definition.angularDamping = m_angularDamping;
    definition.allowSleep = true;
    definition.awake = true;
    definition.fixedRotation = false;
    definition.bullet = false;
    definition.enabled = true;
    definition.gravityScale = 1.0f;
    // Box2D's user data points back at this component.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_b2Body = physics->getB2World()->CreateBody(&definition);
    m_physics = physics;

    // The cached gravity scale, bullet and fixed-rotation settings reach the new body before any
    // shape is created.
    m_b2Body->SetGravityScale(m_gravityScale);
    m_b2Body->SetBullet(m_bullet);
    m_b2Body->SetFixedRotation(m_fixedRotation);
    m_b2Body->ResetMassData();
    setShapesCreated(true);
    // With the shapes created, a custom mass is applied again; otherwise Box2D's computed mass and
    // inertia are cached.
    applyOrCacheMass();
    // The transform handler exists only while a body does; destroyB2Body and forgetB2Body delete
    // it.
    m_transformHandler = registerEventHandler(addEventHandler(
        new zEventHandlerT<zRigidBody2, zEventTransformChanged>(this, &zRigidBody2::onTransformChanged)));
}

void zRigidBody2::destroyB2Body() {
    if (!m_b2Body)
        return;
    b2Body* body = m_b2Body;
    // Joints go first because Box2D destroys them with the body, so their components are marked
    // unbuilt and deleted before that happens.
    dropAttachedJoints(body);
    zPhysicsSystem2* physics = m_physics;
    m_b2Body = nullptr;
    m_physics = nullptr;
    for (zCollisionFixture2* shape : m_shapes)
        shape->forgetFixtures();
    if (m_transformHandler) {
        deleteEventHandlers(this, zEventTransformChanged::getStaticClass());
        m_transformHandler = nullptr;
    }
    physics->getB2World()->DestroyBody(body);
    // Contacts ended by the destruction are reported once the body is gone.
    physics->reportEndedContacts();
}

void zRigidBody2::dropAttachedJoints(b2Body* body) {
    // Dropping a joint unlinks its edges, so the next edge is read first.
    for (b2JointEdge* edge = body->GetJointList(); edge;) {
        b2JointEdge* next = edge->next;
        // The joint's user data holds its zJoint2; a zero value is skipped.
        if (zJoint2* joint = reinterpret_cast<zJoint2*>(edge->joint->GetUserData().pointer)) {
            joint->setCreated(false);
            if (!joint->isDeleted())
                joint->deleteObject();
        }
        edge = next;
    }
}

// Detaches from a body that cannot be destroyed inside the step. Its user data and its fixtures'
// user data are zeroed, so nothing reading them finds this component. The destruction is queued
// with no owner and captures only the system and the body.
void zRigidBody2::abandonB2Body() {
    b2Body* body = m_b2Body;
    zPhysicsSystem2* physics = m_physics;
    dropAttachedJoints(body);
    body->GetUserData().pointer = 0;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        fixture->GetUserData().pointer = 0;
    for (zCollisionFixture2* shape : m_shapes)
        shape->forgetFixtures();
    m_b2Body = nullptr;
    m_physics = nullptr;
    physics->runUnlocked(nullptr, [physics, body] {
        physics->getB2World()->DestroyBody(body);
        physics->reportEndedContacts();
    });
}

// Clears every link to the Box2D body, its fixtures and the transform handler without calling into
// Box2D.
void zRigidBody2::forgetB2Body() {
    m_b2Body = nullptr;
    m_physics = nullptr;
    for (zCollisionFixture2* shape : m_shapes)
        shape->forgetFixtures();
    if (m_transformHandler) {
        deleteEventHandlers(this, zEventTransformChanged::getStaticClass());
        m_transformHandler = nullptr;
    }
}

bool zRigidBody2::isDynamicB2Body() const {
    return m_b2Body && m_b2Body->GetType() == b2_dynamicBody;
}

void zRigidBody2::applyMassData() {
    b2MassData data;
    data.mass = m_mass;
    // The custom mass is centred on the body origin.
    data.center.SetZero();
    data.I = m_inertia;
    m_b2Body->SetMassData(&data);
}

void zRigidBody2::applyOrCacheMass() {
    if (!m_b2Body)
        return;
    if (m_customMass) {
        // Creating shapes can make Box2D recompute the mass, so a custom mass is put back here.
        // SetMassData is not allowed while the world is locked, which is why the call is deferred.
        m_physics->runUnlocked(this, [this] {
            if (m_b2Body)
                applyMassData();
        });
        return;
    }
    // Box2D's inertia is already taken about the body origin.
    m_mass = m_b2Body->GetMass();
    m_inertia = m_b2Body->GetInertia();
}

// b2Type is a Box2D body type passed as an integer.
void zRigidBody2::turnB2Body(int32_t b2Type) {
    const b2BodyType type = (b2BodyType)b2Type;
    // A static Box2D body has no velocity: the cache keeps it meanwhile.
    if (type == b2_staticBody && m_b2Body->GetType() != b2_staticBody) {
        m_linearVelocity = fromB2(m_b2Body->GetLinearVelocity());
        m_angularVelocity = m_b2Body->GetAngularVelocity();
    }
    m_b2Body->SetType(type);
    // A non-static type gets the cached velocities back, whether they were saved just above or by
    // the last update.
    if (type != b2_staticBody) {
        m_b2Body->SetLinearVelocity(toB2(m_linearVelocity));
        m_b2Body->SetAngularVelocity(m_angularVelocity);
    }
}

// ---- Settings --------------------------------------------------------------

void zRigidBody2::setBodyType(int32_t type) {
    if (!isBodyType(type)) {
        logError("zRigidBody2: body type %d ignored", (int)type);
        return;
    }
    // Shapes built for a body that was not dynamic were not checked for
    // inertia: they are built again, checked, around the change.
    const bool rebuildShapes = m_bodyType != BODY_DYNAMIC && type == BODY_DYNAMIC;
    // The cache changes even without a body, so the next build uses the new type.
    m_bodyType = type;
    if (!m_b2Body)
        return;
    // m_bodyType is read when the closure runs, so the last type set before then wins;
    // rebuildShapes is fixed at the call.
    m_physics->runUnlocked(this, [this, rebuildShapes] {
        if (!m_b2Body)
            return;
        if (rebuildShapes)
            setShapesCreated(false);
        m_b2Body->SetType(toB2Type(m_bodyType));
        if (rebuildShapes)
            setShapesCreated(true);
        applyOrCacheMass();
        if (m_physics)
            m_physics->reportEndedContacts();
    });
}

void zRigidBody2::setLinearVelocity(const zVec2f& velocity) {
    if (!acceptFinite("zRigidBody2::setLinearVelocity", {velocity.x, velocity.y}))
        return;
    m_linearVelocity = velocity;
    // The velocity is cached even when it cannot reach the body, so a later build, or an
    // activation that turns the body back from static, uses it.
    if (!m_b2Body || m_b2Body->GetType() == b2_staticBody)
        return;
    if (velocity != zVec2f())
        m_b2Body->SetAwake(true);
    m_b2Body->SetLinearVelocity(toB2(velocity));
}

void zRigidBody2::setAngularVelocity(float velocity) {
    if (!acceptFinite("zRigidBody2::setAngularVelocity", {velocity}))
        return;
    m_angularVelocity = velocity;
    if (!m_b2Body || m_b2Body->GetType() == b2_staticBody)
        return;
    if (velocity != 0.0f)
        m_b2Body->SetAwake(true);
    m_b2Body->SetAngularVelocity(velocity);
}

void zRigidBody2::setLinearDamping(float damping) {
    if (!acceptFiniteNonNegative("zRigidBody2::setLinearDamping", {damping}))
        return;
    m_linearDamping = damping;
    if (m_b2Body)
        m_b2Body->SetLinearDamping(damping);
}

void zRigidBody2::setAngularDamping(float damping) {
    if (!acceptFiniteNonNegative("zRigidBody2::setAngularDamping", {damping}))
        return;
    m_angularDamping = damping;
    if (m_b2Body)
        m_b2Body->SetAngularDamping(damping);
}

void zRigidBody2::setGravityScale(float scale) {
    if (!acceptFinite("zRigidBody2::setGravityScale", {scale}))
        return;
    m_gravityScale = scale;
    if (m_b2Body)
        m_b2Body->SetGravityScale(scale);
}

void zRigidBody2::setBullet(bool bullet) {
    m_bullet = bullet;
    if (m_b2Body)
        m_b2Body->SetBullet(bullet);
}

void zRigidBody2::setFixedRotation(bool fixed) {
    m_fixedRotation = fixed;
    if (!m_b2Body)
        return;
    m_physics->runUnlocked(this, [this] {
        if (!m_b2Body)
            return;
        m_b2Body->SetFixedRotation(m_fixedRotation);
        m_b2Body->ResetMassData();
    });
}

void zRigidBody2::setMass(float mass, float inertia) {
    if (!acceptFiniteNonNegative("zRigidBody2::setMass", {mass, inertia}))
        return;
    // Zero mass switches the custom mass off, so later builds and type changes cache Box2D's
    // values instead of reapplying these.
    m_customMass = mass != 0.0f;
    m_mass = mass;
    m_inertia = inertia;
    if (m_b2Body)
        m_physics->runUnlocked(this, [this] {
            if (m_b2Body)
                applyMassData();
        });
}

void zRigidBody2::setActive(bool active) {
    // Without a body nothing happens and nothing is remembered.
    if (!m_b2Body)
        return;
    m_physics->runUnlocked(this, [this, active] {
        if (!m_b2Body)
            return;
        // Disabling keeps the body and its fixtures in the world but out of the simulation; ended
        // contacts are reported afterwards.
        m_b2Body->SetEnabled(active);
        m_physics->reportEndedContacts();
    });
}

void zRigidBody2::setGravityEnabled(bool enabled) {
    // Only the body changes, not m_gravityScale, so a rebuilt body gets the cached scale back.
    if (m_b2Body)
        m_b2Body->SetGravityScale(enabled ? 1.0f : 0.0f);
}

void zRigidBody2::setTransformAndStop(const zVec2f& position, float angle) {
    // Without a body the pose is not kept.
    if (!m_b2Body || !acceptFinite("zRigidBody2::setTransformAndStop", {position.x, position.y, angle}))
        return;
    m_physics->runUnlocked(this, [this, position, angle] {
        if (!m_b2Body)
            return;
        m_b2Body->SetTransform(toB2(position), angle);
        // Sleeping clears the velocities, the force and the torque.
        m_b2Body->SetAwake(false);
        m_b2Body->SetAwake(true);
    });
}

// ---- Forces ----------------------------------------------------------------

void zRigidBody2::applyForce(const zVec2f& force, const zVec2f& worldPoint) {
    // Forces and impulses reach only a built dynamic body; otherwise they are dropped.
    if (isDynamicB2Body() &&
        acceptFinite("zRigidBody2::applyForce", {force.x, force.y, worldPoint.x, worldPoint.y}))
        m_b2Body->ApplyForce(toB2(force), toB2(worldPoint), true);
}

void zRigidBody2::applyTorque(float torque) {
    if (isDynamicB2Body() && acceptFinite("zRigidBody2::applyTorque", {torque}))
        m_b2Body->ApplyTorque(torque, true);
}

void zRigidBody2::applyLinearImpulse(const zVec2f& impulse, const zVec2f& worldPoint) {
    if (!isDynamicB2Body() ||
        !acceptFinite("zRigidBody2::applyLinearImpulse", {impulse.x, impulse.y, worldPoint.x, worldPoint.y}))
        return;
    m_b2Body->ApplyLinearImpulse(toB2(impulse), toB2(worldPoint), true);
    // Impulses change velocity at once, so the cache follows. Forces leave the cache as it is
    // until the next update reads the body.
    m_linearVelocity = fromB2(m_b2Body->GetLinearVelocity());
    m_angularVelocity = m_b2Body->GetAngularVelocity();
}

void zRigidBody2::applyAngularImpulse(float impulse) {
    if (!isDynamicB2Body() || !acceptFinite("zRigidBody2::applyAngularImpulse", {impulse}))
        return;
    m_b2Body->ApplyAngularImpulse(impulse, true);
    m_angularVelocity = m_b2Body->GetAngularVelocity();
}

// ---- Transforms and queries ------------------------------------------------

zVec2f zRigidBody2::getPosition() const {
    const zWorld2Obj* owner = getWorldObj();
    return owner ? owner->getPosition() : zVec2f();
}

float zRigidBody2::getAngle() const {
    const zWorld2Obj* owner = getWorldObj();
    return owner ? owner->getAngle() : 0.0f;
}

zVec2f zRigidBody2::localToWorld(const zVec2f& point) const {
    // Uses the owner's pose, not the Box2D body's.
    return rotate(point, getAngle()) + getPosition();
}

zVec2f zRigidBody2::worldToLocal(const zVec2f& point) const {
    return rotate(point - getPosition(), -getAngle());
}

zVec2f zRigidBody2::localToWorldVector(const zVec2f& v) const {
    return rotate(v, getAngle());
}

zVec2f zRigidBody2::worldToLocalVector(const zVec2f& v) const {
    return rotate(v, -getAngle());
}

zVec2f zRigidBody2::getVelocityAtWorldPoint(const zVec2f& point) const {
    // Uses the cached velocities as of the last update or setter: w = 1 and r = (0, 2) add (-2,
    // 0).
    return m_linearVelocity + crossScalar(m_angularVelocity, point - getPosition());
}

zVec2f zRigidBody2::getVelocityAtLocalPoint(const zVec2f& point) const {
    const zWorld2Obj* owner = getWorldObj();
    // When detached, the point is taken as already in the world.
    return getVelocityAtWorldPoint(owner ? owner->localToWorld(point) : point);
}

bool zRigidBody2::testPoint(const zVec2f& worldPoint) const {
    if (!m_b2Body)
        return false;
    // One fixture containing the point is enough.
    for (const b2Fixture* fixture = m_b2Body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        if (fixture->TestPoint(toB2(worldPoint)))
            return true;
    return false;
}

bool zRigidBody2::overlaps(const zRigidBody2* other) const {
    if (!m_b2Body || !other || !other->m_b2Body)
        return false;
    const b2Transform& transform = m_b2Body->GetTransform();
    const b2Transform& otherTransform = other->m_b2Body->GetTransform();
    // Only child 0 of each shape is tested, pairwise against every fixture of the other body at
    // the bodies' current transforms.
    for (const b2Fixture* fixture = m_b2Body->GetFixtureList(); fixture; fixture = fixture->GetNext())
        for (const b2Fixture* otherFixture = other->m_b2Body->GetFixtureList(); otherFixture;
             otherFixture = otherFixture->GetNext())
            if (b2TestOverlap(fixture->GetShape(), 0, otherFixture->GetShape(), 0, transform, otherTransform))
                return true;
    return false;
}

float zRigidBody2::rayCastFraction(const zVec2f& start, const zVec2f& displacement, float maxFraction, zVec2f* point,
                                   zVec2f* normal) const {
    constexpr float kNoHit = -1.0f;
    if (!m_b2Body)
        return kNoHit;
    if (!acceptFinite("zRigidBody2::rayCast", {start.x, start.y, displacement.x, displacement.y, maxFraction}))
        return kNoHit;
    // A ray without length, or none of it to search, hits nothing.
    if (displacement.lengthSq() <= 0.0f || maxFraction <= 0.0f)
        return kNoHit;
    b2RayCastInput input;
    input.p1 = toB2(start);
    input.p2 = toB2(start + displacement);
    input.maxFraction = maxFraction;
    for (const b2Fixture* fixture = m_b2Body->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2RayCastOutput output;
        // Returns at the first fixture in list order that the ray hits, which need not be the
        // nearest.
        if (!fixture->GetShape()->RayCast(&output, input, m_b2Body->GetTransform(), 0))
            continue;
        // Start (0, 0), displacement (10, 0) and fraction 0.3 give the point (3, 0).
        if (point)
            *point = start + displacement * output.fraction;
        if (normal)
            *normal = fromB2(output.normal);
        return output.fraction;
    }
    return kNoHit;
}

bool zRigidBody2::rayCast(const zVec2f& start, const zVec2f& end, zVec2f* point, zVec2f* normal) const {
    // Fraction 1 searches the whole segment. A miss returns -1, so any hit is non-negative.
    return rayCastFraction(start, end - start, 1.0f, point, normal) >= 0.0f;
}

zVec2f zRigidBody2::getRandomPoint() const {
    if (m_shapes.empty())
        return zVec2f();
    // A shape is picked by index, whatever its size, and that shape gives the point.
    return m_shapes[(size_t)randomInt() % m_shapes.size()]->getRandomPoint();
}

void zRigidBody2::updateBounds() {
    // Each shape's box, turned by its angle and moved by its offset, widens the body's local box.
    m_localBounds.setEmpty();
    for (const zCollisionFixture2* shape : m_shapes)
        extendByRotatedBox(m_localBounds, shape->getLocalBounds(), shape->getAngle(), shape->getOffset());
}

zAABB2f zRigidBody2::getWorldBounds() {
    // Local bounds are rebuilt only after the shapes change; the body's pose is applied on every
    // call.
    if (m_boundsDirty) {
        updateBounds();
        m_boundsDirty = false;
    }
    zAABB2f bounds;
    extendByRotatedBox(bounds, m_localBounds, getAngle(), getPosition());
    return bounds;
}

// ---- Events ----------------------------------------------------------------

void zRigidBody2::onUpdate(zEventUpdate*) {
    // Static and unbuilt bodies never move their owner.
    if (m_bodyType == BODY_STATIC || !m_b2Body)
        return;
    zEventSyncTransformFromPhysics sync;
    sync.position = fromB2(m_b2Body->GetPosition());
    sync.angle = wrappedB2Angle(m_b2Body->GetAngle());
    sync.body = this;
    if (zWorld2Obj* owner = getWorldObj())
        owner->syncTransformFromPhysics(&sync);
    // The handlers may have destroyed the Box2D body; one turned static
    // while inactive keeps the cached velocities for its activation.
    if (m_b2Body && m_b2Body->GetType() != b2_staticBody) {
        m_linearVelocity = fromB2(m_b2Body->GetLinearVelocity());
        m_angularVelocity = m_b2Body->GetAngularVelocity();
    }
}

void zRigidBody2::onTransformChanged(zEventTransformChanged*) {
    if (!m_b2Body)
        return;
    // The pose is read when the closure runs, so several changes inside one step push only the
    // last.
    m_physics->runUnlocked(this, [this] {
        const zWorld2Obj* owner = getWorldObj();
        if (!m_b2Body || !owner)
            return;
        const zVec2f& position = owner->getPosition();
        if (acceptFinite("zRigidBody2: object pose", {position.x, position.y, owner->getAngle()}))
            m_b2Body->SetTransform(toB2(position), owner->getAngle());
    });
}

void zRigidBody2::onActivation(zEventActivation* event) {
    // A repeated state is ignored.
    if (event->active == m_active)
        return;
    m_active = event->active;
    switch (m_deactivationMode) {
    case DEACTIVATE_REMOVE:
        // Deactivation drops the Box2D body; reactivation builds a new one from the cache and the
        // owner's pose.
        setEnabled(m_active);
        break;
    case DEACTIVATE_STATIC:
        if (!m_b2Body)
            break;
        m_physics->runUnlocked(this, [this] {
            if (!m_b2Body)
                return;
            // Inactive bodies turn static and keep their fixtures; active ones return to their set
            // type.
            const b2BodyType wanted = m_active ? toB2Type(m_bodyType) : b2_staticBody;
            if (m_b2Body->GetType() != wanted)
                turnB2Body(wanted);
            // Mass is refreshed after the type change.
            applyOrCacheMass();
            m_physics->reportEndedContacts();
        });
        break;
    default:
        break;
    }
}
