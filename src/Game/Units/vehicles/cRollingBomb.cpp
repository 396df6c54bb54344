/*
 * Builds and runs the rolling bomb. The constructor registers its update, damage, destroy and
 * contact handlers, then builds its look from the level's rolling bomb scene, a shadow sprite and
 * a dynamic physics ball. Each update pulls the ball toward the player tank while it is grounded.
 * It then steps a separate hop height, which only scales the look and pushes the shadow, and
 * scrolls the ball texture by the body's velocity. Hits push the body and can start a hop.
 * Touching the player tank and being destroyed both end in blowUp, but only destruction drops
 * pickups first.
 */
#include "Game/Units/vehicles/cRollingBomb.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Units/cUnitTestSeam.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "gla/cGlaControllerPolyTextured.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaSet.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zRigidBody2.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cRollingBomb, cVorlashObject)
Z_REGISTER_CLASS(cRollingBomb, nullptr);

namespace {

constexpr int32_t kCollisionKindProp = 2;
constexpr float kObjectRadius = 2.0f;
constexpr float kShadowDrift = 0.25f;
constexpr float kShadowDriftPerHop = 4.0f;
const char16_t* const kTexturedPoly = u"TexturedPoly";
const char16_t* const kLightingSprite = u"LightingSprite";

// Into [-1, 1]: below -1 one is added, then above 1 one is taken away.
float wrapOffset(float value) {
    if (value < -1.0f)
        value += 1.0f;
    if (value > 1.0f)
        value -= 1.0f;
    return value;
}

} // namespace

cRollingBomb::cRollingBomb() {
    registerEventHandler(addEventHandler(new zEventHandlerT<cRollingBomb, zEventUpdate>(this, &cRollingBomb::onUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cRollingBomb, cEventTakeDamage>(this, &cRollingBomb::onTakeDamageBall)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cRollingBomb, cEventDestroy>(this, &cRollingBomb::onDestroy)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cRollingBomb, zEventContact2>(this, &cRollingBomb::onContact)));

    // Without level resources the scene is null. The renderable is then built empty, armour and
    // drops are not read, and no warning is logged.
    cGlaScene* scene = gLevelResources ? gLevelResources->rollingBombScene : nullptr;
    look = new cVorlashGlaRenderable(scene);
    addComponent(look);
    // Both controllers are looked up once here. onUpdate needs both, so it checks them every
    // frame.
    if (cGlaControllerScene* player = look->getCurrentController()) {
        ballTexture = player->findElementAs<cGlaControllerPolyTextured>(kTexturedPoly);
        m_lightingSprite = player->findElementAs<cGlaControllerSprite>(kLightingSprite);
    }
    if (scene && (!ballTexture || !m_lightingSprite))
        logPrintf(u"Rolling bomb: the scene [RollingBomb] lacks [%s] or [%s]; the ball does not roll", kTexturedPoly,
                  kLightingSprite);

    m_shadow = new zRenderableSprite(gLevelResources ? gLevelResources->ballShadowSprite : nullptr);
    m_shadow->setScale(SHADOW_SCALE);
    m_shadow->setSortLayer(SHADOW_SORT_LAYER);
    m_shadow->setWorldSpace(true);
    addComponent(m_shadow);

    if (scene) {
        // Armour is an integer property; it is converted to float and becomes both the current and
        // the maximum hit points.
        hitPoints = maxHitPoints = (float)scene->getIntProp(u"Armour");
        m_dropSettings.readFromDef(*scene, false);
    }
    collisionKind = kCollisionKindProp;
    radius = kObjectRadius;
    setActivationMode(ACTIVATION_AREA);
    setActivationRadius(ACTIVATION_RADIUS);

    // The body is dynamic so that the pull in seekPlayer and the hit forces move it. Damping slows
    // the ball whenever the pull stops, for example while it hops.
    auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    body->setAngularDamping(DAMPING);
    body->setLinearDamping(DAMPING);
    body->setMass(MASS, INERTIA);
    auto* ball = new zCollisionSphere2(RADIUS);
    ball->setRestitution(RESTITUTION);
    body->addShape(ball);
    addComponent(body);
    setTeam(TEAM_ENEMY);
    ball->setGroup(GROUP_GROUND_OTHER);
}

void cRollingBomb::seekPlayer() {
    const cVorlashObject* tank = gPlayerTank.get();
    zRigidBody2* body = getBody();
    // A hop above GROUNDED_HOP (0.01) counts as airborne, so the ball gets no pull and coasts.
    if (!tank || !body || hopHeight > GROUNDED_HOP)
        return;
    const zVec2f toward = tank->getPosition() - getPosition();
    const float length = std::sqrt(toward.dot(toward));
    // Dividing by the length gives a force of constant size PULL (140) at any distance. A zero
    // length is skipped so that nothing is divided by zero.
    if (length > 0.0f)
        body->applyForce(toward * (PULL / length), getPosition());
}

void cRollingBomb::onUpdate(zEventUpdate* event) {
    if (isDeleted())
        return;
    const float dt = event->timeStep;
    seekPlayer();

    // The hop is a simple height integration, kept apart from the physics body. On landing the
    // speed is reversed and scaled by HOP_BOUNCE: hitting the ground at -4 rebounds at 3.
    hopSpeed -= HOP_GRAVITY * dt;
    hopHeight += hopSpeed * dt;
    if (hopHeight < 0.0f) {
        hopHeight = 0.0f;
        hopSpeed *= HOP_BOUNCE;
    }
    // The hop is capped at MAX_HOP (5), and any upward speed is dropped so that the ball falls
    // back.
    if (hopHeight >= MAX_HOP) {
        hopHeight = MAX_HOP;
        if (hopSpeed > 0.0f)
            hopSpeed = 0.0f;
    }
    // lift runs from 0 to 1, which scales the look from 1 to 2 and moves the shadow from 0.25 to
    // 4.25 units along each axis. For example, a hop of 2.5 gives lift 0.5, scale 1.5 and drift
    // 2.25.
    const float lift = std::min(hopHeight, MAX_HOP) / MAX_HOP;
    look->setScale(1.0f + lift);
    const float drift = kShadowDrift + kShadowDriftPerHop * lift;
    const zVec2f shadowAt = getPosition() + zVec2f(drift, drift);
    // The sprite is moved and marked changed only when its offset actually differs.
    if (shadowAt != m_shadow->getOffset()) {
        m_shadow->setOffset(shadowAt.x, shadowAt.y);
        m_shadow->markChanged();
    }

    // The roll: skipped when the scene lacks its ball texture or highlight.
    zRigidBody2* body = getBody();
    if (!body || !ballTexture || !m_lightingSprite)
        return;
    // The velocity is rotated into the ball's own frame and scaled by -dt times the roll factor,
    // so the texture scrolls against the direction of travel. The highlight is turned back by the
    // ball's angle, so it holds still on screen.
    zVec2f delta;
    (body->getLinearVelocity() * (-dt * m_rollFactor)).rotated(-getAngle(), delta);
    ballTexture->setOffset(zVec2f(wrapOffset(ballTexture->textureOffsetX + delta.x),
                                  wrapOffset(ballTexture->textureOffsetY + delta.y)));
    m_lightingSprite->rotation = -getAngle();
    ballTexture->updatePoints();
}

void cRollingBomb::onTakeDamageBall(cEventTakeDamage* event) {
    // takeDamage can delete the bomb on a killing blow, so the body is touched only afterwards.
    takeDamage(*event);
    if (isDeleted())
        return;
    if (zRigidBody2* body = getBody())
        body->applyForce(event->direction * (event->amount * HIT_FORCE_SCALE), event->hitPosition);
    // Near the ground (a hop of 0.1 or less), each point of damage adds 0.5 to the hop speed,
    // clamped to ±10. For example, 8 damage from rest gives a speed of 4.
    if (hopHeight <= HIT_HOP_LIMIT)
        hopSpeed = std::max(-MAX_HOP_SPEED, std::min(MAX_HOP_SPEED, hopSpeed + event->amount * HOP_PER_DAMAGE));
}

void cRollingBomb::onContact(zEventContact2* event) {
    if (isDeleted() || !event->otherObj || event->otherObj != findPlayerTank())
        return;
    // A contact blow-up is never critical and drops no pickups.
    blowUp(false);
}

void cRollingBomb::onDestroy(cEventDestroy* event) {
    if (isDeleted())
        return;
    // Pickups are dropped first because blowUp deletes the object.
    dropUnitPickups(*this, m_dropSettings);
    blowUp(event->critical);
}

void cRollingBomb::blowUp(bool critical) {
    // cEventObjectDestroyed goes out before the deletion, so destroy handlers such as a convoy's
    // onVehicleDestroyed still see a live object.
    cEventObjectDestroyed destroyed;
    sendEvent(&destroyed);
    createUnitExplosion(EXPLOSION_SIZE, *this, EXPLOSION_KIND, critical);
    deleteObject();
}
