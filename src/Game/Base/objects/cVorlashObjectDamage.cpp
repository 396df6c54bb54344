// The damage rule shared by every game object, and the plain handler that
// applies it.

#include "Game/Base/objects/cVorlashObject.h"

#include "Game/Base/events/cDamageEvents.h"
#include "world2D/zRigidBody2.h"

#include <algorithm>

float cVorlashObject::takeDamage(const cEventTakeDamage& event) {
    if (!(hitPoints > 0.0f))
        return 0.0f;
    const bool critical = (event.flags & cEventTakeDamage::FLAG_CRITICAL) != 0;
    float damage = event.amount / armourFactor;
    if (critical)
        damage *= CRITICAL_FACTOR;
    damage = std::min(damage, hitPoints);
    hitPoints -= damage;

    // The push comes from the hit itself, before armour and cap.
    zRigidBody2* body = getBody();
    if (body && body->getBodyType() == zRigidBody2::BODY_DYNAMIC)
        body->applyForce(event.direction * (event.amount * HIT_FORCE_SCALE), event.hitPosition);

    if (reportDamage || event.damageKind != cEventTakeDamage::KIND_RAMMING) {
        cEventBeenDamaged reported(damage);
        sendEvent(&reported);
        cEventBeenDamaged toDescendants(damage);
        sendEventToChildren(&toDescendants);
    }
    if (!(hitPoints > 0.0f)) {
        cEventDestroy destroy(event.direction, event.hitPosition, event.damageKind, critical);
        sendEvent(&destroy);
    }
    return damage;
}

void cVorlashObject::onTakeDamage(cEventTakeDamage* event) { takeDamage(*event); }
