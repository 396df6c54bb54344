// What game objects perceive of each other: whether a hidden object can be
// seen and targeted, and the alert of enemies nearby.

#include "Game/Base/objects/cVorlashObject.h"

#include "Game/Base/events/cDamageEvents.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>
#include <vector>

namespace {

// Hide levels that only one height layer sees through.
constexpr int32_t kHiddenFromGround = 2;
constexpr int32_t kHiddenFromAir = 3;
// A target slower than this (squared: 0.01) counts as still.
constexpr float kStillSpeedSquared = 0.01f;
constexpr float kStillFactor = 0.3f;
constexpr float kMovingFactor = 1.0f;
constexpr float kReachPerFactor = 5.0f;

float diagonalOf(zRigidBody2& body) {
    const zAABB2f box = body.getWorldBounds();
    const float width = box.maxX - box.minX;
    const float height = box.maxY - box.minY;
    return std::sqrt(width * width + height * height);
}

} // namespace

bool cVorlashObject::canReach(cVorlashObject* observer) {
    if (hideLevel == 0)
        return true;
    if ((hideLevel == kHiddenFromGround && observer->heightLayer == HEIGHT_GROUND) ||
        (hideLevel == kHiddenFromAir && observer->heightLayer == HEIGHT_AIR))
        return true;
    zRigidBody2* observerBody = observer->getBody();
    if (observer->heightLayer == HEIGHT_AIR || !observerBody)
        return false;
    // The distance test needs this object's body too: without one it cannot be reached.
    zRigidBody2* body = getBody();
    if (!body)
        return false;
    // A squared distance against summed lengths, as the game has always compared them.
    const zVec2f apart = getPosition() - observer->getPosition();
    const float distanceSquared = apart.x * apart.x + apart.y * apart.y;
    const zVec2f& velocity = body->getLinearVelocity();
    const float speedSquared = velocity.x * velocity.x + velocity.y * velocity.y;
    const float factor = speedSquared < kStillSpeedSquared ? kStillFactor : kMovingFactor;
    return distanceSquared < diagonalOf(*body) + diagonalOf(*observerBody) + kReachPerFactor * factor;
}

void cVorlashObject::alertEnemiesInRadius(float radius) {
    zWorld2Layer* layer = getLayer();
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    if (!physics)
        return;
    const zVec2f centre = getPosition();
    std::vector<zWorld2Obj*> found;
    physics->queryObjectsVector(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, found);
    // Held weakly: an alerted object's handlers may delete others found.
    std::vector<zWeakRef> candidates(found.begin(), found.end());
    zWorld2Obj* myOwner = owner.get();
    for (const zWeakRef& candidate : candidates) {
        cVorlashObject* other = castToVorlashObject(candidate.get());
        if (!other || other->getTeam() == m_team || other == myOwner)
            continue;
        const zVec2f apart = other->getPosition() - centre;
        if (!(apart.x * apart.x + apart.y * apart.y < radius * radius))
            continue;
        cEventAlertToEnemy alert(this);
        other->sendEventToFamily(&alert);
    }
}
