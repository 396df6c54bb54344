// The delayed area pass: every game object in reach and in sight of the
// centre gets a pooled damage component; the nearer, the sooner and the more.

#include "Game/Effects/explosions/cExplosion.h"

#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Effects/explosions/cExplosionDamageComponent.h"
#include "Game/Effects/fragments/cRigidFragment.h"
#include "world2D/zPhysicsRayCast2.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>

namespace {

struct FallOffEntry {
    zWeakRefT<cVorlashObject> object;
    float distanceSquared;
};

// The point of the body nearest to the start along the segment to the end,
// whatever the order of its shapes; false when the segment misses the body.
bool nearestPointAlong(const zRigidBody2& body, const zVec2f& start, const zVec2f& end, zVec2f& nearest) {
    const zVec2f displacement = end - start;
    float nearestFraction = -1.0f;
    float limit = 1.0f;
    for (;;) {
        zVec2f point;
        const float fraction = body.rayCastFraction(start, displacement, limit, &point);
        if (fraction < 0.0f || (nearestFraction >= 0.0f && !(fraction < nearestFraction)))
            break;
        nearestFraction = fraction;
        nearest = point;
        // Only shapes entered before this one answer next.
        limit = std::nextafter(fraction, 0.0f);
    }
    return nearestFraction >= 0.0f;
}

float playerShare() {
    const bool hard = gPlayerStats && gPlayerStats->difficulty != DIFFICULTY_EASY;
    return hard ? cExplosion::PLAYER_SHARE_HARD : cExplosion::PLAYER_SHARE_EASY;
}

void attachDamage(cVorlashObject* object, const zVec2f& centre, const zVec2f& direction, float amount, int32_t flags,
                  float delay) {
    auto* component = new cExplosionDamageComponent(centre, direction, amount, flags);
    component->timer = delay;
    object->addComponent(component);
}

} // namespace

void cExplosion::applyDamage(bool hitOwnTeam, bool reducePlayer) {
    zWorld2Layer* layer = getLayer();
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    if (!physics)
        return;
    const zVec2f centre = getPosition();
    const float reach = outerRadius;
    const float reachSquared = reach * reach;
    const float innerSquared = innerRadius * innerRadius;
    const float alertSquared = 4.0f * reachSquared;
    const cVorlashObject* player = reducePlayer ? findPlayerTank() : nullptr;
    const float playerFactor = playerShare();
    const int32_t flags = baseFlags();
    // Debris: blasts pass it by.
    const zClass* fragmentClass = cRigidFragment::getStaticClass();

    std::vector<zWeakRefT<cVorlashObject>> directHitList;
    std::vector<FallOffEntry> fallOffList;
    for (const zWeakRefT<cVorlashObject>& candidate : findObjectsInReach()) {
        cVorlashObject* object = candidate.get();
        zRigidBody2* body = object ? object->getBody() : nullptr;
        if (!body || object->isKindOf(fragmentClass))
            continue;
        if (!hitOwnTeam && object->getTeam() == getTeam())
            continue;
        if (body->testPoint(centre)) {
            if (directHits)
                directHitList.emplace_back(object);
            else
                fallOffList.push_back({object, 0.0f});
            continue;
        }
        zVec2f surface;
        if (!nearestPointAlong(*body, centre, object->getPosition(), surface))
            continue;
        zPhysicsRayCast2 sight;
        sight.physics = physics;
        sight.group = GROUP_BLAST_SIGHT;
        if (sight.castExcluding(centre, object->getPosition()))
            continue;
        const float distanceSquared = (surface - centre).lengthSq();
        if (!(distanceSquared < alertSquared) || object == owner.get())
            continue;
        alertFamilyOf(object);
        if (distanceSquared < reachSquared)
            fallOffList.push_back({object, distanceSquared});
    }

    for (const zWeakRefT<cVorlashObject>& entry : directHitList) {
        cVorlashObject* object = entry.get();
        if (!object)
            continue;
        const float factor = object == player ? playerFactor : 1.0f;
        attachDamage(object, centre, direction, damage * factor, flags | cEventTakeDamage::FLAG_DIRECT_HIT, 0.0f);
    }
    if (!(damage > 0.0f))
        return;
    for (const FallOffEntry& entry : fallOffList) {
        cVorlashObject* object = entry.object.get();
        if (!object)
            continue;
        const float factor = object == player ? playerFactor : 1.0f;
        // Over squared distances: 1 up to the inner radius, 0 at the outer.
        // Only an object containing the centre reaches here at a distance of
        // 0, which stays within the inner radius even when both radii are 0.
        const float fall = entry.distanceSquared <= innerSquared
                               ? 1.0f
                               : 1.0f - (entry.distanceSquared - innerSquared) / (reachSquared - innerSquared);
        const float delay = reachSquared > 0.0f ? entry.distanceSquared / reachSquared * FULL_REACH_DELAY : 0.0f;
        attachDamage(object, centre, direction, fall * damage * factor, flags | cEventTakeDamage::FLAG_FALL_OFF,
                     delay);
    }
}
