/*
 * Keeps weak references to the game objects that a physics query finds in the square around the
 * owner, rebuilt on each refresh. forEachSized later reads them through sizedAt, which skips dead
 * or sizeless entries.
 */
#include "Game/Units/cNearbySensor.h"

#include "Game/Base/objects/cVorlashObject.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2Layer.h"

void cNearbySensor::refresh() {
    objects.clear();
    zWorld2Layer* layer = owner ? owner->getLayer() : nullptr;
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    // Without an owner, a layer or physics on it, the list stays empty after the clear.
    if (!physics)
        return;
    const zVec2f centre = owner->getPosition();
    std::vector<zWorld2Obj*> found;
    physics->queryObjectsVector(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, found);
    for (zWorld2Obj* object : found)
        if (object != owner && object->isKindOf(cVorlashObject::getStaticClass()))
            objects.emplace_back(object);
}

const cVorlashObject* cNearbySensor::sizedAt(const zWeakRef& entry, const zVec2f& from, zVec2f& apart) {
    const cVorlashObject* other = castToVorlashObject(entry.get());
    // A radius of 0 or below, or one that is not a number, counts as having no size.
    if (!other || !(other->radius > 0.0f))
        return nullptr;
    apart = other->getPosition() - from;
    return other;
}
