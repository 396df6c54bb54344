/*
 * Drives one thrown debris piece. The dynamic body moves it in the plane, while onUpdate simulates
 * a height under gravity, scales the piece by that height, offsets the shadow by it and fades both
 * near the end of life. Age runs on the update's step; height runs on the engine's frame step.
 * When age reaches the lifetime the body is removed. The next update then finds no body, returns
 * the live count once and deletes the object.
 */
#include "Game/Effects/fragments/cRigidFragment.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Effects/fragments/cFragmentManager.h"
#include "Game/Effects/fragments/cFragmentPiece.h"
#include "Game/Effects/fragments/cFragmentRenderable.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Host.h"

#include <algorithm>

Z_DEFINE_CLASS(cRigidFragment, cVorlashObject)
Z_REGISTER_CLASS(cRigidFragment, nullptr);

namespace {

constexpr int32_t kFullAlpha = 255;

// The engine's frame step: the height runs on it, the age on the update's step.
float engineFrameStep() {
    // A throwaway event, built only so the host can fill in its time step.
    zEventUpdate time;
    zWorld2Host::fillTime(time);
    return time.timeStep;
}

} // namespace

cRigidFragment::cRigidFragment(cFragmentRenderable* piece) : m_piece(piece), m_shadow(new cFragmentRenderable(*piece)) {
    // Example: a lifetime of 2.4 s starts the fade at 1.8 s.
    m_lifetime = MIN_LIFETIME + LIFETIME_SPREAD * randomUnit();
    m_fadeStart = FADE_START_SHARE * m_lifetime;
    m_verticalSpeed = MIN_VERTICAL_SPEED + VERTICAL_SPEED_SPREAD * randomUnit();

    m_piece->setSortLayer(PIECE_SORT_LAYER);
    m_shadow->setSortLayer(SHADOW_SORT_LAYER);
    m_shadow->setColour(zRGBA(0, 0, 0, SHADOW_ALPHA));
    // World space makes placeShadow's offset a world position.
    m_shadow->setWorldSpace(true);
    addComponent(m_piece);
    addComponent(m_shadow);

    auto* body = new zRigidBody2(zRigidBody2::BODY_DYNAMIC);
    body->setLinearDamping(BODY_DAMPING);
    body->setAngularDamping(BODY_DAMPING);
    body->setMass(BODY_MASS, BODY_INERTIA);
    auto* shape = new zCollisionPoly2();
    shape->setPoints(piece->getPiece()->points, true);
    shape->setRestitution(RESTITUTION);
    shape->setGroup(GROUP_DEBRIS);
    body->addShape(shape);
    addComponent(body);

    registerEventHandler(
        addEventHandler(new zEventHandlerT<cRigidFragment, zEventUpdate>(this, &cRigidFragment::onUpdate)));
}

void cRigidFragment::setLifetime(float lifetime) {
    m_lifetime = lifetime;
    m_fadeStart = FADE_START_SHARE * lifetime;
}

void cRigidFragment::onUpdate(zEventUpdate* event) {
    // Stops a second release if an update arrives after deleteObject.
    if (m_released)
        return;
    fly(engineFrameStep());
    placeShadow();
    if (zRigidBody2* body = getBody()) {
        m_age += event->timeStep;
        if (m_age >= m_lifetime)
            removeComponent(body);
    } else {
        // The body went last update: the piece is done.
        m_released = true;
        if (gFragmentManager)
            gFragmentManager->releasePiece();
        deleteObject();
        return;
    }
    fade();
}

void cRigidFragment::fly(float frameStep) {
    // Speed drops by gravity times the step before the height moves. Speed 3, gravity 10 and step
    // 0.1 give speed 2 and a height rise of 0.2.
    m_verticalSpeed -= m_gravity * frameStep;
    m_height += m_verticalSpeed * frameStep;
    if (m_height < 0.0f) {
        m_height = 0.0f;
        // BOUNCE is negative, so a landing speed of -4 becomes +2, upward.
        m_verticalSpeed *= BOUNCE;
        if (zRigidBody2* body = getBody()) {
            body->setLinearVelocity(body->getLinearVelocity() * LANDING_KEEP);
            body->setAngularVelocity(body->getAngularVelocity() * LANDING_KEEP);
        }
    }
    // A height of 0.5 draws the piece at 1.5 times its size.
    m_piece->setScale(1.0f + m_height, 1.0f + m_height);
}

void cRigidFragment::placeShadow() {
    // The shadow moves diagonally with the height and never sits directly under the piece.
    const float offset = std::max(m_height, MIN_SHADOW_OFFSET);
    m_shadow->setOffset(getPosition().x + offset, getPosition().y + offset);
    m_shadow->setRotation(getAngle());
}

void cRigidFragment::fade() {
    // Skips fading once the age reaches the lifetime. This also avoids dividing by zero when the
    // lifetime is 0.
    if (!(m_lifetime > m_age))
        return;
    int32_t alpha = kFullAlpha;
    if (m_age > m_fadeStart)
        alpha = kFullAlpha - (int32_t)((m_age - m_fadeStart) / (m_lifetime - m_fadeStart) * (float)kFullAlpha);
    const zRGBA colour = m_piece->getColour();
    m_piece->setColour(zRGBA(colour.r, colour.g, colour.b, (uint8_t)alpha));
    // Half the piece's alpha, which is SHADOW_ALPHA at full opacity.
    m_shadow->setColour(zRGBA(0, 0, 0, (uint8_t)(alpha >> 1)));
}
