/*
 * Builds and maintains the Box2D joints behind four joint kinds. Each kind's createJoint checks
 * its stored settings for finite values, and for a sliding axis of some length, then fills the
 * matching Box2D definition. It hands that definition to createFromDefinition, which adds the
 * bodies, links the joint object through user data and creates the joint in the layer's world.
 * setCreated is the entry point for building and dropping, and building goes through the physics
 * system's runUnlocked. Setters validate, store the value, then pass it on only if a Box2D joint
 * exists, so a rebuild sees the same settings.
 */
#include "world2D/zJoint2.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zPhysicsValues.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <box2d/box2d.h>

// zJoint2 is abstract because createJoint is pure, so only the four kinds below can be made.
Z_DEFINE_ABSTRACT_CLASS(zJoint2, zWorld2Obj)
Z_REGISTER_CLASS(zJoint2, nullptr);
Z_DEFINE_CLASS(zWeldJoint2, zJoint2)
Z_REGISTER_CLASS(zWeldJoint2, nullptr);
Z_DEFINE_CLASS(zPrismaticJoint2, zJoint2)
Z_REGISTER_CLASS(zPrismaticJoint2, nullptr);
Z_DEFINE_CLASS(zRevoluteJoint2, zJoint2)
Z_REGISTER_CLASS(zRevoluteJoint2, nullptr);
Z_DEFINE_CLASS(zWheelJoint2, zJoint2)
Z_REGISTER_CLASS(zWheelJoint2, nullptr);

namespace {

b2Vec2 toB2(const zVec2f& v) {
    return b2Vec2(v.x, v.y);
}

// Box2D asserts on limits out of order; they are refused with a log line.
bool acceptLimits(const char* call, float lower, float upper) {
    // Non-finite limits are refused by acceptFinite first, so the comparison below only sees
    // ordinary numbers. For example, lower 1 and upper -1 is refused, while equal limits are
    // accepted.
    if (!acceptFinite(call, {lower, upper}))
        return false;
    if (lower > upper) {
        logError("%s: lower limit %f above upper limit %f refused", call, (double)lower, (double)upper);
        return false;
    }
    return true;
}

// A sliding axis needs a direction.
bool acceptAxis(const char* call, const zVec2f& axis) {
    // The squared length avoids a square root, and a zero axis fails. Callers check finiteness
    // first, so NaN does not reach this test.
    if (axis.lengthSq() > 0.0f)
        return true;
    logError("%s: joint axis of no length; joint not built", call);
    return false;
}

} // namespace

// ---- Joint base ------------------------------------------------------------

zJoint2::zJoint2() {
    setUpdatePriority(kJointUpdatePriority);
}

zJoint2::~zJoint2() = default;

// Returns null unless the layer has physics, both bodies are alive and built in Box2D, and both
// belong to that same physics system. createFromDefinition dereferences its own call of this
// without a check, so createJoint must only run after this returned non-null.
zPhysicsSystem2* zJoint2::findBuildablePhysics() const {
    zWorld2Layer* layer = getLayer();
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    const zRigidBody2* bodyA = getBodyA();
    const zRigidBody2* bodyB = getBodyB();
    if (!physics || !bodyA || !bodyB || !bodyA->getB2Body() || !bodyB->getB2Body())
        return nullptr;
    // Bodies built in another layer's physics system cannot be joined in this world.
    if (bodyA->getPhysics() != physics || bodyB->getPhysics() != physics)
        return nullptr;
    return physics;
}

void zJoint2::setCreated(bool created) {
    zWorld2Layer* layer = getLayer();
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    // Without physics there is nothing to build or drop, and m_b2Joint is left as it is.
    if (!physics)
        return;
    if (created) {
        // Bodies asked for inside a step are built after it: so is the joint.
        physics->runUnlocked(this, [this] {
            // The conditions are checked again when the deferred call runs, since the joint may
            // have been built, or the bodies changed, between the request and the call.
            if (!m_b2Joint && findBuildablePhysics())
                createJoint();
        });
        return;
    }
    if (!m_b2Joint)
        return;
    // The pointer is cleared and the user data zeroed before destruction, so anything that finds
    // the Box2D joint afterwards does not reach this object.
    b2Joint* joint = m_b2Joint;
    m_b2Joint = nullptr;
    joint->GetUserData().pointer = 0;
    // Inside a step it goes after it, unless a body takes it along first.
    physics->destroyJointUnlocked(joint);
}

void zJoint2::createFromDefinition(b2JointDef& definition) {
    zPhysicsSystem2* physics = findBuildablePhysics();
    definition.bodyA = getBodyA()->getB2Body();
    definition.bodyB = getBodyB()->getB2Body();
    // Box2D asserts that a joint joins two bodies.
    if (definition.bodyA == definition.bodyB) {
        logError("zJoint2 [%s]: a joint of a body to itself is not built", toNarrow(getName()).c_str());
        return;
    }
    // Two bodies joined by a joint do not collide with each other.
    definition.collideConnected = false;
    // Links the Box2D joint back to this object; setCreated zeroes the link before the joint is
    // destroyed.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    // m_b2Joint is set only here. The self-joint case above and a refused createJoint leave it
    // null, so a later setCreated(true) tries again.
    m_b2Joint = physics->getB2World()->CreateJoint(&definition);
}

// ---- Weld ------------------------------------------------------------------

void zWeldJoint2::createJoint() {
    // Any non-finite anchor or reference angle leaves the joint unbuilt, with a log line naming
    // the kind.
    if (!acceptFinite("zWeldJoint2", {m_localAnchorA.x, m_localAnchorA.y, m_localAnchorB.x, m_localAnchorB.y,
                                      m_referenceAngle}))
        return;
    b2WeldJointDef definition;
    definition.localAnchorA = toB2(m_localAnchorA);
    definition.localAnchorB = toB2(m_localAnchorB);
    definition.referenceAngle = m_referenceAngle;
    createFromDefinition(definition);
}

// ---- Prismatic -------------------------------------------------------------

b2PrismaticJoint* zPrismaticJoint2::getB2Prismatic() const {
    // The unchecked cast holds because this joint's Box2D joint is only created by this class's
    // createJoint, from a b2PrismaticJointDef. The other kinds' getters rest on the same rule.
    return static_cast<b2PrismaticJoint*>(getB2Joint());
}

void zPrismaticJoint2::createJoint() {
    if (!acceptFinite("zPrismaticJoint2", {m_localAnchorA.x, m_localAnchorA.y, m_localAnchorB.x, m_localAnchorB.y,
                                           m_localAxisA.x, m_localAxisA.y}) ||
        !acceptAxis("zPrismaticJoint2", m_localAxisA))
        return;
    b2PrismaticJointDef definition;
    definition.localAnchorA = toB2(m_localAnchorA);
    definition.localAnchorB = toB2(m_localAnchorB);
    definition.localAxisA = toB2(m_localAxisA);
    // The prismatic joint also holds body B's angle minus body A's at this value, so with 0 the
    // bodies keep equal angles.
    definition.referenceAngle = 0.0f;
    definition.enableLimit = m_limitEnabled;
    definition.lowerTranslation = m_lowerTranslation;
    definition.upperTranslation = m_upperTranslation;
    definition.enableMotor = m_motorEnabled;
    definition.maxMotorForce = m_maxMotorForce;
    definition.motorSpeed = m_motorSpeed;
    createFromDefinition(definition);
}

void zPrismaticJoint2::setMaxMotorForce(float force) {
    // A negative or non-finite force is refused, and the stored value is kept.
    if (!acceptFiniteNonNegative("zPrismaticJoint2::setMaxMotorForce", {force}))
        return;
    m_maxMotorForce = force;
    // Without a built joint only the stored value changes, and createJoint hands it over at the
    // next build.
    if (b2PrismaticJoint* joint = getB2Prismatic())
        joint->SetMaxMotorForce(force);
}

void zPrismaticJoint2::setMotorSpeed(float speed) {
    if (!acceptFinite("zPrismaticJoint2::setMotorSpeed", {speed}))
        return;
    m_motorSpeed = speed;
    if (b2PrismaticJoint* joint = getB2Prismatic())
        joint->SetMotorSpeed(speed);
}

void zPrismaticJoint2::setLimitEnabled(bool enabled) {
    m_limitEnabled = enabled;
    if (b2PrismaticJoint* joint = getB2Prismatic())
        joint->EnableLimit(enabled);
}

void zPrismaticJoint2::setMotorEnabled(bool enabled) {
    m_motorEnabled = enabled;
    if (b2PrismaticJoint* joint = getB2Prismatic())
        joint->EnableMotor(enabled);
}

void zPrismaticJoint2::setLimits(float lower, float upper) {
    // Limits out of order are refused as a pair, so the stored lower and upper always come from
    // one accepted call.
    if (!acceptLimits("zPrismaticJoint2::setLimits", lower, upper))
        return;
    m_lowerTranslation = lower;
    m_upperTranslation = upper;
    if (b2PrismaticJoint* joint = getB2Prismatic())
        joint->SetLimits(lower, upper);
}

// ---- Revolute --------------------------------------------------------------

zRevoluteJoint2::zRevoluteJoint2() {
    // Registers updateServo for the joint's update event, so the servo runs on each update once a
    // Box2D joint exists.
    registerEventHandler(
        addEventHandler(new zEventHandlerT<zRevoluteJoint2, zEventUpdate>(this, &zRevoluteJoint2::updateServo)));
}

b2RevoluteJoint* zRevoluteJoint2::getB2Revolute() const {
    return static_cast<b2RevoluteJoint*>(getB2Joint());
}

void zRevoluteJoint2::createJoint() {
    if (!acceptFinite("zRevoluteJoint2", {m_localAnchorA.x, m_localAnchorA.y, m_localAnchorB.x, m_localAnchorB.y}))
        return;
    b2RevoluteJointDef definition;
    definition.localAnchorA = toB2(m_localAnchorA);
    definition.localAnchorB = toB2(m_localAnchorB);
    definition.referenceAngle = 0.0f;
    definition.enableLimit = m_limitEnabled;
    definition.lowerAngle = m_lowerAngle;
    definition.upperAngle = m_upperAngle;
    definition.enableMotor = m_motorEnabled;
    definition.motorSpeed = m_motorSpeed;
    definition.maxMotorTorque = m_maxMotorTorque;
    createFromDefinition(definition);
}

void zRevoluteJoint2::setMaxMotorTorque(float torque) {
    if (!acceptFiniteNonNegative("zRevoluteJoint2::setMaxMotorTorque", {torque}))
        return;
    m_maxMotorTorque = torque;
    if (b2RevoluteJoint* joint = getB2Revolute())
        joint->SetMaxMotorTorque(torque);
}

void zRevoluteJoint2::setMotorSpeed(float speed) {
    if (!acceptFinite("zRevoluteJoint2::setMotorSpeed", {speed}))
        return;
    m_motorSpeed = speed;
    if (b2RevoluteJoint* joint = getB2Revolute())
        joint->SetMotorSpeed(speed);
}

void zRevoluteJoint2::setLimitEnabled(bool enabled) {
    m_limitEnabled = enabled;
    if (b2RevoluteJoint* joint = getB2Revolute())
        joint->EnableLimit(enabled);
}

void zRevoluteJoint2::setMotorEnabled(bool enabled) {
    m_motorEnabled = enabled;
    if (b2RevoluteJoint* joint = getB2Revolute())
        joint->EnableMotor(enabled);
}

void zRevoluteJoint2::setLimits(float lower, float upper) {
    if (!acceptLimits("zRevoluteJoint2::setLimits", lower, upper))
        return;
    m_lowerAngle = lower;
    m_upperAngle = upper;
    if (b2RevoluteJoint* joint = getB2Revolute())
        joint->SetLimits(lower, upper);
}

float zRevoluteJoint2::getJointAngle() const {
    const b2RevoluteJoint* joint = getB2Revolute();
    return joint ? joint->GetJointAngle() : 0.0f;
}

void zRevoluteJoint2::updateServo(zEventUpdate* event) {
    b2RevoluteJoint* joint = getB2Revolute();
    if (!m_servoEnabled || !joint)
        return;
    // The speed that closes the gap to the target within one step.
    const float speed = -(joint->GetJointAngle() - m_servoAngle) * event->stepsPerSecond;
    // A non-finite result leaves the motor's previous speed in place.
    if (acceptFinite("zRevoluteJoint2 servo", {speed}))
        joint->SetMotorSpeed(speed);
}

// ---- Wheel -----------------------------------------------------------------

b2WheelJoint* zWheelJoint2::getB2Wheel() const {
    return static_cast<b2WheelJoint*>(getB2Joint());
}

void zWheelJoint2::createJoint() {
    if (!acceptFinite("zWheelJoint2", {m_localAnchorA.x, m_localAnchorA.y, m_localAnchorB.x, m_localAnchorB.y,
                                       m_localAxisA.x, m_localAxisA.y}) ||
        !acceptAxis("zWheelJoint2", m_localAxisA))
        return;
    b2WheelJointDef definition;
    definition.localAnchorA = toB2(m_localAnchorA);
    definition.localAnchorB = toB2(m_localAnchorB);
    definition.localAxisA = toB2(m_localAxisA);
    definition.enableMotor = m_motorEnabled;
    definition.maxMotorTorque = m_maxMotorTorque;
    definition.motorSpeed = m_motorSpeed;
    // b2LinearStiffness turns the frequency and damping ratio into a stiffness and damping from
    // the two bodies' masses. The bodies exist here, because createJoint runs only after
    // findBuildablePhysics succeeded.
    b2LinearStiffness(definition.stiffness, definition.damping, m_springFrequency, m_springDampingRatio,
                      getBodyA()->getB2Body(), getBodyB()->getB2Body());
    createFromDefinition(definition);
}

void zWheelJoint2::applySpring() {
    b2WheelJoint* joint = getB2Wheel();
    if (!joint)
        return;
    float stiffness = 0.0f;
    float damping = 0.0f;
    // Reads the bodies from the Box2D joint, so the masses are the ones in use now. A frequency of
    // 0 yields stiffness 0 and damping 0, that is, no spring.
    b2LinearStiffness(stiffness, damping, m_springFrequency, m_springDampingRatio, joint->GetBodyA(),
                      joint->GetBodyB());
    joint->SetStiffness(stiffness);
    joint->SetDamping(damping);
}

void zWheelJoint2::setSpringFrequency(float frequency) {
    if (!acceptFiniteNonNegative("zWheelJoint2::setSpringFrequency", {frequency}))
        return;
    m_springFrequency = frequency;
    // Recomputes from both stored values, so the frequency and the ratio can be set in either
    // order.
    applySpring();
}

void zWheelJoint2::setSpringDampingRatio(float ratio) {
    if (!acceptFiniteNonNegative("zWheelJoint2::setSpringDampingRatio", {ratio}))
        return;
    m_springDampingRatio = ratio;
    applySpring();
}

void zWheelJoint2::setMotorEnabled(bool enabled) {
    m_motorEnabled = enabled;
    if (b2WheelJoint* joint = getB2Wheel())
        joint->EnableMotor(enabled);
}

void zWheelJoint2::setMaxMotorTorque(float torque) {
    if (!acceptFiniteNonNegative("zWheelJoint2::setMaxMotorTorque", {torque}))
        return;
    m_maxMotorTorque = torque;
    if (b2WheelJoint* joint = getB2Wheel())
        joint->SetMaxMotorTorque(torque);
}

void zWheelJoint2::setMotorSpeed(float speed) {
    if (!acceptFinite("zWheelJoint2::setMotorSpeed", {speed}))
        return;
    m_motorSpeed = speed;
    if (b2WheelJoint* joint = getB2Wheel())
        joint->SetMotorSpeed(speed);
}
