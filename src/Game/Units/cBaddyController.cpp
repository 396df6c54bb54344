/*
 * The constructor gives every controller a stagger slot from a program-wide count and sets the
 * priority that orders it among the owner's components. isStaggerFrame compares that slot with the
 * layer's update count. pushOffWalls is a helper that callers run for each contact, building up
 * one bounded push vector.
 */
#include "Game/Units/cBaddyController.h"

#include "core/math/zVec2f.h"
#include "world2D/zEventContact2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cBaddyController, zComponent2)
Z_REGISTER_CLASS(cBaddyController, nullptr);

uint32_t cBaddyController::s_created = 0;

// Masking with 31 works because STAGGER_SLOTS is a power of two. The controller made 35th has a
// count of 34 here, so it gets slot 2.
cBaddyController::cBaddyController() : staggerIndex((int32_t)(s_created & (STAGGER_SLOTS - 1))) {
    ++s_created;
    setPriority(PRIORITY);
}

bool cBaddyController::isStaggerFrame() const {
    const zWorld2Layer* layer = getLayer();
    // There is no layer before the owner joins one, so a controller never reports a stagger frame
    // until then.
    return layer && (layer->getUpdateCount() & (int32_t)(STAGGER_SLOTS - 1)) == staggerIndex;
}

void cBaddyController::debugDraw(zGfx2D&) {}

void cBaddyController::pushOffWalls(const zEventContact2& contact, const zVec2f& position, zVec2f& push,
                                    float limit) {
    if (contact.state == zEventContact2::STATE_END || !contact.otherBody ||
        contact.otherBody->getBodyType() != zRigidBody2::BODY_STATIC)
        return;
    zVec2f away = position - contact.point;
    if (!away.normaliseSafe())
        return;
    push = push + away;
    const float length = push.length();
    // For example, a push of (1, 0) plus an away vector of (0, 1) gives (1, 1), with length 1.414.
    // A limit of 1 scales it to (0.707, 0.707).
    if (length > limit)
        push = push * (limit / length);
}
