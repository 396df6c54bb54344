#pragma once
// The component that gives a world object a Box2D body. It owns the object's
// shapes and keeps every body setting in fields of its own, so the Box2D
// body can be destroyed and rebuilt at any time (the object leaves or joins
// a layer, is disabled or enabled, deactivated or activated) without losing
// them. After each physics step it writes the Box2D position and angle back
// to its object; moving the object by code moves the Box2D body.
// The Box2D body is built by the layer's physics system when the object
// joins the layer; its user data is this component.

#include "core/math/zAABB2f.h"
#include "core/math/zVec2f.h"
#include "core/zComponent2.h"
#include "core/zMemFunc.h"

#include <cstdint>
#include <memory>
#include <vector>

class b2Body;
class zCollisionFixture2;
class zEventActivation;
class zEventContact2;
class zEventHandler;
class zEventTransformChanged;
class zEventUpdate;
class zPhysicsSystem2;

class zRigidBody : public zComponent2 {
    Z_DECLARE_CLASS(zRigidBody)
};

using zContactCallback = zMemFuncBase<bool, const zEventContact2&>;

class zRigidBody2 : public zRigidBody {
    Z_DECLARE_CLASS(zRigidBody2)
public:
    enum BodyType : int32_t { BODY_STATIC = 0, BODY_DYNAMIC = 1, BODY_KINEMATIC = 2 };
    enum DeactivationMode : int32_t {
        // Turns static while deactivated.
        DEACTIVATE_STATIC = 0,
        // Leaves the Box2D world while deactivated.
        DEACTIVATE_REMOVE = 1,
        DEACTIVATE_NOTHING = 2,
    };

    explicit zRigidBody2(int32_t bodyType = BODY_DYNAMIC);
    ~zRigidBody2() override;

    // Shapes (owned).
    void addShape(zCollisionFixture2* shape);
    // The shape is not deleted; the caller takes it back.
    void removeShape(zCollisionFixture2* shape);
    void removeAllShapes();
    void setShapesCreated(bool created);
    void scaleShapes(const zVec2f& factor);
    void setGroup(int32_t group);
    const std::vector<zCollisionFixture2*>& getShapes() const { return m_shapes; }

    void addCollisionException(zRigidBody2* body);
    bool hasCollisionException(const zRigidBody2* body) const;
    const std::vector<zWeakRefT<zRigidBody2>>& getCollisionExceptions() const { return m_exceptions; }
    // Takes ownership; asked before each solve of a contact of this body
    // (false disables the contact for that step).
    void setContactCallback(zContactCallback* callback);
    zContactCallback* getContactCallback() const { return m_contactCallback.get(); }
    void setDeactivationMode(int32_t mode) { m_deactivationMode = mode; }
    int32_t getDeactivationMode() const { return m_deactivationMode; }

    b2Body* getB2Body() const { return m_b2Body; }
    // The physics system holding the Box2D body; none while not built.
    zPhysicsSystem2* getPhysics() const { return m_physics; }
    // Builds or destroys the Box2D body; building needs the owner in a layer
    // with a physics system.
    void setEnabled(bool enabled);

    // Settings: stored, and applied at once to an existing Box2D body. A
    // non-finite value (or a negative damping, mass or inertia) is refused
    // with a log line, as are non-finite forces, impulses and poses. The
    // velocities of a body turned static while its object sleeps wait in the
    // cache and are the ones it wakes with.
    void setBodyType(int32_t type);
    int32_t getBodyType() const { return m_bodyType; }
    void setLinearVelocity(const zVec2f& velocity);
    void setAngularVelocity(float velocity);
    void setLinearDamping(float damping);
    void setAngularDamping(float damping);
    void setGravityScale(float scale);
    void setBullet(bool bullet);
    void setFixedRotation(bool fixed);
    // A mass of 0 clears the custom mass; the inertia is about the origin.
    void setMass(float mass, float inertia);
    float getLinearDamping() const { return m_linearDamping; }
    float getAngularDamping() const { return m_angularDamping; }
    float getGravityScale() const { return m_gravityScale; }
    bool isBullet() const { return m_bullet; }
    bool isFixedRotation() const { return m_fixedRotation; }
    bool hasCustomMass() const { return m_customMass; }
    // Box2D only, not stored.
    void setActive(bool active);
    void setGravityEnabled(bool enabled);
    void setTransformAndStop(const zVec2f& position, float angle);

    // Forces and impulses act on dynamic bodies only, and wake them.
    void applyForce(const zVec2f& force, const zVec2f& worldPoint);
    void applyTorque(float torque);
    void applyLinearImpulse(const zVec2f& impulse, const zVec2f& worldPoint);
    void applyAngularImpulse(float impulse);

    // Cached values.
    const zVec2f& getLinearVelocity() const { return m_linearVelocity; }
    float getAngularVelocity() const { return m_angularVelocity; }
    float getMass() const { return m_mass; }
    float getInertia() const { return m_inertia; }

    // Through the owner's transform.
    zVec2f getPosition() const;
    float getAngle() const;
    zVec2f localToWorld(const zVec2f& point) const;
    zVec2f worldToLocal(const zVec2f& point) const;
    zVec2f localToWorldVector(const zVec2f& v) const;
    zVec2f worldToLocalVector(const zVec2f& v) const;
    zVec2f getVelocityAtWorldPoint(const zVec2f& point) const;
    zVec2f getVelocityAtLocalPoint(const zVec2f& point) const;

    // Box2D queries; false (or -1) without a Box2D body.
    bool testPoint(const zVec2f& worldPoint) const;
    bool overlaps(const zRigidBody2* other) const;
    // The first fixture hit in Box2D's fixture order wins, not the nearest.
    // A ray of no length, or no fraction to search, hits nothing.
    bool rayCast(const zVec2f& start, const zVec2f& end, zVec2f* point = nullptr, zVec2f* normal = nullptr) const;
    float rayCastFraction(const zVec2f& start, const zVec2f& displacement, float maxFraction, zVec2f* point = nullptr,
                          zVec2f* normal = nullptr) const;

    // A random point of a random shape, in object coordinates; (0, 0) without shapes.
    zVec2f getRandomPoint() const;
    void updateBounds();
    const zAABB2f& getLocalBounds() const { return m_localBounds; }
    zAABB2f getWorldBounds();

    // The physics system's world is going away with the body in it.
    void forgetB2Body();

private:
    void onUpdate(zEventUpdate* event);
    void onActivation(zEventActivation* event);
    void onTransformChanged(zEventTransformChanged* event);
    zPhysicsSystem2* findLayerPhysics() const;
    bool isDynamicB2Body() const;
    // Custom mass data to Box2D, or Box2D's mass and inertia into the cache.
    void applyOrCacheMass();
    void applyMassData();
    // Changes the Box2D body's type (a b2BodyType); velocities pass through
    // the cache across a static spell.
    void turnB2Body(int32_t b2Type);
    void destroyB2Body();
    // Each Box2D joint of the body is dropped and its joint object deleted.
    void dropAttachedJoints(b2Body* body);
    // The Box2D body dies after the step; nothing in it leads here any more.
    void abandonB2Body();

    // What the step's pose sync and the contact filter and records read of
    // every body comes first, together with the owner link before it.
    int32_t m_deactivationMode = DEACTIVATE_STATIC;
    int32_t m_bodyType;
    b2Body* m_b2Body = nullptr;
    zVec2f m_linearVelocity;
    float m_angularVelocity = 0.0f;
    std::unique_ptr<zContactCallback> m_contactCallback;
    std::vector<zWeakRefT<zRigidBody2>> m_exceptions;
    zPhysicsSystem2* m_physics = nullptr;
    float m_mass = 0.0f;
    float m_inertia = 0.0f;
    float m_linearDamping = 0.0f;
    float m_angularDamping = 0.0f;
    float m_gravityScale = 1.0f;
    bool m_bullet = false;
    bool m_customMass = false;
    bool m_fixedRotation = false;
    bool m_active = true;
    zEventHandler* m_transformHandler = nullptr;
    zAABB2f m_localBounds;
    bool m_boundsDirty = true;
    std::vector<zCollisionFixture2*> m_shapes;
};
