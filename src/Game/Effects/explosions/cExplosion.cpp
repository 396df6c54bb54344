/*
 * Holds the explosion's shared damage settings and the helpers its damage passes use.
 * setDamageAndRadius derives the inner radius from the outer one, and setDirection keeps the
 * direction unit or zero. baseFlags builds the flags every damage event carries.
 * findObjectsInReach gathers weak references to nearby game objects, and alertFamilyOf warns a
 * struck object's family about the source.
 */
#include "Game/Effects/explosions/cExplosion.h"

#include "Game/Base/events/cDamageEvents.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cExplosion, cVorlashObject)
Z_REGISTER_CLASS(cExplosion, nullptr);

cExplosion::cExplosion() = default;

cExplosion::~cExplosion() {
    struckObject.release();
}

void cExplosion::setDamageAndRadius(float amount, float radius) {
    damage = amount;
    // A radius of 5 gives an inner radius of 3.
    innerRadius = INNER_RADIUS_SHARE * radius;
    outerRadius = radius;
}

void cExplosion::setDirection(const zVec2f& value) {
    direction = value;
    // When normaliseSafe reports failure, as for a zero vector, the direction is explicitly set to
    // (0, 0).
    if (!direction.normaliseSafe())
        direction = zVec2f();
}

int32_t cExplosion::baseFlags() const {
    // A heavy critical blast carries both FLAG_BOMB and FLAG_CRITICAL; otherwise each flag is
    // present only when its field is set.
    return (heavyBlast ? cEventTakeDamage::FLAG_BOMB : 0) | (critical ? cEventTakeDamage::FLAG_CRITICAL : 0);
}

std::vector<zWeakRefT<cVorlashObject>> cExplosion::findObjectsInReach() const {
    std::vector<zWeakRefT<cVorlashObject>> objects;
    zWorld2Layer* layer = getLayer();
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    // Without a layer or a physics system, no objects are in reach.
    if (!physics)
        return objects;
    const zVec2f centre = getPosition();
    const float reach = 2.0f * outerRadius;
    std::vector<zWorld2Obj*> found;
    physics->queryObjectsVector(centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach, found);
    objects.reserve(found.size());
    // Objects that do not cast to a game object are skipped. The result may therefore hold fewer
    // entries than were reserved.
    for (zWorld2Obj* object : found)
        if (cVorlashObject* game = castToVorlashObject(object))
            objects.emplace_back(game);
    return objects;
}

void cExplosion::alertFamilyOf(zWorld2Obj* object) {
    zWorld2Obj* source = owner.get();
    if (!source)
        return;
    cEventAlertToEnemy alert(source);
    object->sendEventToFamily(&alert);
}
