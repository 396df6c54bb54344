#pragma once
// Joints tie two rigid bodies together through a Box2D joint. A joint is a
// world object: the layer's physics system builds its Box2D joint when the
// joint joins the layer and drops it when the joint leaves; when either body
// is disabled the Box2D joint is dropped and the joint object deleted. Every
// setting is kept here, so the Box2D joint can be built again at any time.
// The Box2D joint's user data is the joint object. A joint of a body to
// itself, a non-finite anchor or axis, a sliding axis of no length is not
// built; non-finite motor values and limits out of order are refused; each
// with a log line.

#include "core/math/zVec2f.h"
#include "world2D/zWorld2Obj.h"

class b2Joint;
class b2JointDef;
class zEventUpdate;
class zPhysicsSystem2;
class zRigidBody2;

class zJoint2 : public zWorld2Obj {
    Z_DECLARE_CLASS(zJoint2)
public:
    zJoint2();
    // Does not touch Box2D: the joint was dropped when it left its layer.
    ~zJoint2() override;

    void setBodyA(zRigidBody2* body) { m_bodyA = body; }
    void setBodyB(zRigidBody2* body) { m_bodyB = body; }
    zRigidBody2* getBodyA() const { return m_bodyA.get(); }
    zRigidBody2* getBodyB() const { return m_bodyB.get(); }
    b2Joint* getB2Joint() const { return m_b2Joint; }

    // True builds the Box2D joint when there is none (both bodies built, the
    // joint in a layer with physics); false drops it.
    void setCreated(bool created);
    // Box2D destroyed the joint with one of its bodies or its world.
    void forgetB2Joint() { m_b2Joint = nullptr; }

protected:
    // Builds the kind's Box2D joint; the bodies and the world exist.
    virtual void createJoint() = 0;
    // Fills the bodies and the collide-connected flag, creates the joint in
    // the layer's world and links it to this object.
    void createFromDefinition(b2JointDef& definition);

private:
    // The layer's physics system when both bodies are built in it.
    zPhysicsSystem2* findBuildablePhysics() const;

    zWeakRefT<zRigidBody2> m_bodyA;
    zWeakRefT<zRigidBody2> m_bodyB;
    b2Joint* m_b2Joint = nullptr;
};

class zWeldJoint2 : public zJoint2 {
    Z_DECLARE_CLASS(zWeldJoint2)
public:
    // In body A's coordinates.
    void setLocalAnchorA(const zVec2f& anchor) { m_localAnchorA = anchor; }
    void setLocalAnchorB(const zVec2f& anchor) { m_localAnchorB = anchor; }
    // Body B's angle minus body A's, held by the joint.
    void setReferenceAngle(float angle) { m_referenceAngle = angle; }
    const zVec2f& getLocalAnchorA() const { return m_localAnchorA; }
    const zVec2f& getLocalAnchorB() const { return m_localAnchorB; }
    float getReferenceAngle() const { return m_referenceAngle; }

protected:
    void createJoint() override;

private:
    zVec2f m_localAnchorA;
    zVec2f m_localAnchorB;
    float m_referenceAngle = 0.0f;
};

// The setters of limits and the motor also act on a built joint at once.
class zPrismaticJoint2 : public zJoint2 {
    Z_DECLARE_CLASS(zPrismaticJoint2)
public:
    void setMaxMotorForce(float force);
    void setMotorSpeed(float speed);
    void setLimitEnabled(bool enabled);
    void setMotorEnabled(bool enabled);
    void setLimits(float lower, float upper);
    void setLocalAnchorA(const zVec2f& anchor) { m_localAnchorA = anchor; }
    void setLocalAnchorB(const zVec2f& anchor) { m_localAnchorB = anchor; }
    void setLocalAxisA(const zVec2f& axis) { m_localAxisA = axis; }
    float getMaxMotorForce() const { return m_maxMotorForce; }
    float getMotorSpeed() const { return m_motorSpeed; }
    bool isLimitEnabled() const { return m_limitEnabled; }
    bool isMotorEnabled() const { return m_motorEnabled; }
    float getLowerTranslation() const { return m_lowerTranslation; }
    float getUpperTranslation() const { return m_upperTranslation; }

protected:
    void createJoint() override;

private:
    class b2PrismaticJoint* getB2Prismatic() const;

    float m_maxMotorForce = 0.0f;
    float m_motorSpeed = 0.0f;
    bool m_limitEnabled = false;
    bool m_motorEnabled = false;
    float m_lowerTranslation = 0.0f;
    float m_upperTranslation = 0.0f;
    zVec2f m_localAnchorA;
    zVec2f m_localAnchorB;
    zVec2f m_localAxisA;
};

// Besides the motor and limits, a servo can drive the joint toward a target
// angle: each update sets the Box2D motor speed that would close the gap in
// one step.
class zRevoluteJoint2 : public zJoint2 {
    Z_DECLARE_CLASS(zRevoluteJoint2)
public:
    zRevoluteJoint2();

    void setMaxMotorTorque(float torque);
    // Radians per second.
    void setMotorSpeed(float speed);
    void setLimitEnabled(bool enabled);
    void setMotorEnabled(bool enabled);
    void setLimits(float lower, float upper);
    void setLocalAnchorA(const zVec2f& anchor) { m_localAnchorA = anchor; }
    void setLocalAnchorB(const zVec2f& anchor) { m_localAnchorB = anchor; }
    void setServoEnabled(bool enabled) { m_servoEnabled = enabled; }
    void setServoAngle(float angle) { m_servoAngle = angle; }
    float getMaxMotorTorque() const { return m_maxMotorTorque; }
    float getMotorSpeed() const { return m_motorSpeed; }
    bool isLimitEnabled() const { return m_limitEnabled; }
    bool isMotorEnabled() const { return m_motorEnabled; }
    float getLowerAngle() const { return m_lowerAngle; }
    float getUpperAngle() const { return m_upperAngle; }
    bool isServoEnabled() const { return m_servoEnabled; }
    float getServoAngle() const { return m_servoAngle; }
    // 0 without a Box2D joint.
    float getJointAngle() const;
    // The handler of the joint's update. The stored motor speed is kept.
    void updateServo(zEventUpdate* event);

protected:
    void createJoint() override;

private:
    class b2RevoluteJoint* getB2Revolute() const;

    float m_maxMotorTorque = 0.0f;
    float m_motorSpeed = 0.0f;
    bool m_limitEnabled = false;
    bool m_motorEnabled = false;
    float m_lowerAngle = 0.0f;
    float m_upperAngle = 0.0f;
    zVec2f m_localAnchorA;
    zVec2f m_localAnchorB;
    float m_servoAngle = 0.0f;
    bool m_servoEnabled = false;
};

// The suspension spring is given as a frequency and a damping ratio; Box2D
// takes a stiffness and a damping, computed from them and the bodies' masses
// whenever they are handed over. A frequency of 0 means no spring.
class zWheelJoint2 : public zJoint2 {
    Z_DECLARE_CLASS(zWheelJoint2)
public:
    void setLocalAnchorA(const zVec2f& anchor) { m_localAnchorA = anchor; }
    void setLocalAnchorB(const zVec2f& anchor) { m_localAnchorB = anchor; }
    void setLocalAxisA(const zVec2f& axis) { m_localAxisA = axis; }
    // Hertz.
    void setSpringFrequency(float frequency);
    void setSpringDampingRatio(float ratio);
    void setMotorEnabled(bool enabled);
    void setMaxMotorTorque(float torque);
    void setMotorSpeed(float speed);
    float getSpringFrequency() const { return m_springFrequency; }
    float getSpringDampingRatio() const { return m_springDampingRatio; }
    bool isMotorEnabled() const { return m_motorEnabled; }
    float getMaxMotorTorque() const { return m_maxMotorTorque; }
    float getMotorSpeed() const { return m_motorSpeed; }

protected:
    void createJoint() override;

private:
    class b2WheelJoint* getB2Wheel() const;
    void applySpring();

    zVec2f m_localAnchorA;
    zVec2f m_localAnchorB;
    zVec2f m_localAxisA;
    float m_springFrequency = 0.0f;
    float m_springDampingRatio = 0.0f;
    bool m_motorEnabled = false;
    float m_maxMotorTorque = 0.0f;
    float m_motorSpeed = 0.0f;
};
