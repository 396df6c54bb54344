/*
 * Builds and runs a level animal. The constructor looks up the definition's Idle and Fleeing
 * states and, only if both exist, registers its handlers and adds an animated picture, a damped
 * dynamic body with ground collision and a translucent black shadow. Each update plays a call when
 * its timer runs out, pushes the body toward the controller's desired velocity and heading, and
 * places the shadow. Damage throws blood. A contact with an enemy vehicle or a destroy event
 * squashes the animal through die, which leaves a decal, blood and a call behind before deleting
 * it.
 */
#include "Game/Units/animals/cAnimal.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Effects/cBloodEffects.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/cUnitSounds.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "gla/cGlaSet.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cAnimal, cVorlashObject)
Z_REGISTER_CLASS(cAnimal, nullptr);

namespace {

const char16_t* const kIdleState = u"Idle";
const char16_t* const kFleeingState = u"Fleeing";
const char16_t* const kMissingStatesText = u"Animal [%s] needs the states \"Idle\" and \"Fleeing\"; it stays inert";
constexpr float kPlaySpeed = 1.0f;
constexpr float kCallVolume = 1.0f;
constexpr int32_t kCallPriority = 0;
// Black at alpha 64, set again on the shadow after every state change.
const zRGBA kShadowColour(0, 0, 0, cAnimal::SHADOW_ALPHA);

// The direction of a vector, or straight down the screen when it has none.
zVec2f directionOr(const zVec2f& v, const zVec2f& fallback) { return v.lengthSq() > 0.0f ? v.normalised() : fallback; }

// Sheep use the level's sheep sounds and every other kind the chicken sounds; without level
// resources an empty static list is answered, so callers always get a list.
const cSoundList& callsOf(int32_t kind) {
    static const cSoundList kNone;
    if (!gLevelResources)
        return kNone;
    return kind == cAnimal::KIND_SHEEP ? gLevelResources->sheepSounds : gLevelResources->chickenSounds;
}

// A plain game object at the point holding the part, in the layer; deleted without one.
void placeHolder(zWorld2Layer* layer, const zVec2f& at, float angle, zComponent* part) {
    auto* holder = new cVorlashObject();
    holder->setTransform(at, angle);
    holder->addComponent(part);
    if (layer)
        layer->addObject(holder);
    else
        holder->deleteObject();
}

} // namespace

cAnimal::cAnimal(cGlaScene* definition) {
    hitPoints = maxHitPoints = HIT_POINTS;
    // The first call comes after a calm interval: randomUnit 0.5 gives 6 + 3 × 0.5 = 7.5.
    callTimer = CALM_CALL_LOW + (CALM_CALL_HIGH - CALM_CALL_LOW) * randomUnit();
    m_idle = definition ? definition->findState(kIdleState) : nullptr;
    m_fleeingState = definition ? definition->findState(kFleeingState) : nullptr;
    if (!m_idle || !m_fleeingState) {
        logPrintf(kMissingStatesText, definition ? definition->getName().c_str() : u"");
        // Both states are cleared so that isInert answers true and setFleeing does nothing; the
        // early return leaves the animal without handlers, body or pictures.
        m_idle = m_fleeingState = nullptr;
        return;
    }
    registerEventHandler(addEventHandler(new zEventHandlerT<cAnimal, zEventUpdate>(this, &cAnimal::onUpdate)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cAnimal, zEventContact2>(this, &cAnimal::onContact)));
    registerEventHandler(addEventHandler(new zEventHandlerT<cAnimal, cEventDestroy>(this, &cAnimal::onDestroy)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cAnimal, cEventTakeDamage>(this, &cAnimal::onTakeDamage)));

    m_renderable = new zGlaAnimRenderable(m_idle);
    m_renderable->setSortLayer(SORT_LAYER);
    m_renderable->play(true, kPlaySpeed);
    addComponent(m_renderable);

    auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    body->setLinearDamping(LINEAR_DAMPING);
    addComponent(body);
    // The collision shapes come from the idle state, matching the picture shown first.
    buildCollision(m_idle, COLLISION_KIND_GROUND);

    // The shadow plays the same state as the animal, so it follows every animation frame in its
    // own tint and sort layer.
    m_shadow = new zGlaAnimRenderable(m_idle);
    m_shadow->setSortLayer(SHADOW_SORT_LAYER);
    m_shadow->setColour(kShadowColour);
    m_shadow->play(true, kPlaySpeed);
    addComponent(m_shadow);
}

cAnimal::~cAnimal() = default;

void cAnimal::onUpdate(zEventUpdate* event) {
    // An inactive animal does not call, move or place its shadow.
    if (!active)
        return;
    const float dt = event->timeStep;
    callTimer -= dt;
    if (callTimer <= 0.0f) {
        playCall();
        // A fleeing animal calls again after 2 to 3 seconds, a calm one after 6 to 9.
        callTimer = fleeing ? randomRange(ALARMED_CALL_LOW, ALARMED_CALL_HIGH)
                            : randomRange(CALM_CALL_LOW, CALM_CALL_HIGH);
    }
    zRigidBody2* body = getBody();
    if (body && body->getBodyType() == zRigidBody2::BODY_DYNAMIC) {
        // The damping keeps the speed bounded.
        body->applyLinearImpulse(desiredVelocity * body->getMass(), body->getPosition());
        if (steering)
            body->setAngularVelocity(wrapAngle(desiredHeading - getAngle()) * TURN_RATE);
    }
    // The offset is turned against the animal's angle, so in world terms the shadow keeps lying
    // toward (+0.15, +0.15) however the animal turns.
    placeShadow(turnedBy(zVec2f(SHADOW_OFFSET, SHADOW_OFFSET), -getAngle()));
}

void cAnimal::placeShadow(const zVec2f& offset) {
    if (m_shadow && offset != m_shadow->getOffset())
        m_shadow->setOffset(offset.x, offset.y);
}

void cAnimal::playCall() { unitsound::playRandom(*this, callsOf(animalKind), kCallPriority); }

void cAnimal::setFleeing(bool flee) {
    // The m_idle check leaves an inert animal untouched, and an unchanged flag changes nothing.
    if (flee == fleeing || !m_idle)
        return;
    showState(flee ? m_fleeingState : m_idle);
    // Old shapes are removed first so that only the new state's shapes remain.
    if (zRigidBody2* body = getBody())
        body->removeAllShapes();
    buildCollision(flee ? m_fleeingState : m_idle, COLLISION_KIND_GROUND);
    fleeing = flee;
}

void cAnimal::showState(cGlaSceneState* state) {
    for (zGlaAnimRenderable* renderable : {m_renderable, m_shadow}) {
        renderable->setState(state);
        renderable->play(true, kPlaySpeed);
    }
    m_shadow->setColour(kShadowColour);
}

void cAnimal::onContact(zEventContact2* event) {
    // Every contact state except its end can squash the animal.
    if (event->state == zEventContact2::STATE_END)
        return;
    const cVehicleTD* vehicle = zDynamicCast<cVehicleTD>(event->otherObj);
    // Vehicles of the animal's own team pass without harm.
    if (vehicle && vehicle->getTeam() != getTeam())
        die();
}

void cAnimal::onDestroy(cEventDestroy*) { die(); }

void cAnimal::onTakeDamage(cEventTakeDamage* event) {
    // A destruction outside a layer deletes the animal at once.
    zWeakRefT<cAnimal> self(this);
    cVorlashObject::takeDamage(*event);
    if (!self)
        return;
    // Bullets throw blood at speed 8 along the shot and other damage at 0.8 away from the hit
    // point, with (0, 1) for a zero direction. The result is then turned by up to 20 degrees
    // either way.
    const zVec2f velocity = event->damageKind == cEventTakeDamage::KIND_BULLET
                                ? directionOr(event->direction, zVec2f(0.0f, 1.0f)) * BULLET_SQUIRT_SPEED
                                : directionOr(getPosition() - event->hitPosition, zVec2f(0.0f, 1.0f)) *
                                      BLAST_SQUIRT_SPEED;
    throwBlood(turnedBy(velocity, randomRange(-SQUIRT_SCATTER, SQUIRT_SCATTER)));
}

void cAnimal::throwBlood(const zVec2f& velocity) {
    placeHolder(getLayer(), getPosition(), 0.0f, new cBloodSquirt(velocity));
}

void cAnimal::die() {
    // The deleted check makes die run once, though contacts and destroy events may both call it.
    if (isDeleted())
        return;
    // Every kind calls from its own set; the birds' set has three calls like the sheep's.
    zSound* call = randomElement(callsOf(animalKind));
    const float pitch = unitsound::randomPitch() * SQUASH_PITCH_FACTOR;
    // A sound of its own: the animal is gone before the call ends.
    if (call)
        spawnSoundObject(call, kCallPriority, kCallVolume, pitch, true);
    zWorld2Layer* layer = getLayer();
    placeHolder(layer, getPosition(), randomFloat(Z_TWO_PI), new cSquished());
    // randomInt 7 gives 1 + 7 mod 3 = 2 squirts, each at speed 8 in a random direction.
    const int32_t squirts = 1 + randomInt() % SQUASH_SQUIRT_CHOICES;
    for (int32_t i = 0; i < squirts; ++i)
        throwBlood(turnedBy(zVec2f(0.0f, SQUASH_SQUIRT_SPEED), randomFloat(Z_TWO_PI)));
    // Deletion comes last, after everything that reads the animal's layer and position.
    deleteObject();
}
