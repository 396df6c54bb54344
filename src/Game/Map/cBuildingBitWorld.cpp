// A building in its level: what it sets up once the world starts, and its
// place in the path grid.

#include "Game/Map/cBuildingBit.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDifficulty.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cMapObjectHooks.h"
#include "Game/Map/cPathGridDraw.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zRenderable2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Either min above its max counts as empty; bounds that are empty are skipped, and merged boxes
// are tested before use.
bool isEmpty(const zAABB2f& box) { return box.minX > box.maxX || box.minY > box.maxY; }

// The object's renderable bounds and those of its descendants, in the layer.
void mergeRenderBounds(zWorld2Obj& object, zAABB2f& box) {
    // Refreshed first so the read below sees the object's current bounds.
    object.updateRenderBounds();
    if (!isEmpty(object.getRenderBounds()))
        box.merge(object.getRenderBounds());
    for (zWorld2Obj* child : object.getChildren())
        mergeRenderBounds(*child, box);
}

bool carriesGun(const zWorld2Obj& object) {
    // Depth-first search that stops at the first turret gun found in the object or any descendant.
    if (mapobject::isTurretGun(object))
        return true;
    for (const zWorld2Obj* child : object.getChildren())
        if (carriesGun(*child))
            return true;
    return false;
}

// The outermost object of the family.
cVorlashObject* familyRoot(cVorlashObject& object) {
    zWorld2Obj* root = &object;
    while (root->getParent())
        root = root->getParent();
    // When the topmost ancestor is not a cVorlashObject, the object itself stands as the root.
    cVorlashObject* game = castToVorlashObject(root);
    return game ? game : &object;
}

} // namespace

void cBuildingBit::onWorldInitialise(zEventWorldInitialise*) {
    homePosition = getPosition();
    zAABB2f box;
    mergeRenderBounds(*this, box);
    if (!isEmpty(box)) {
        const zVec2f at = getPosition();
        // The radius reaches the farthest corner of the family's bounds: a position of (0, 0) with
        // x from -3 to 5 and y from -2 to 1 gives x = 5, y = 2 and a radius of about 5.39.
        const float x = std::max(std::fabs(box.minX - at.x), std::fabs(box.maxX - at.x));
        const float y = std::max(std::fabs(box.minY - at.y), std::fabs(box.maxY - at.y));
        setActivationRadius(std::sqrt(x * x + y * y));
    }
    // A gun anywhere in the family makes this part a unit and the outermost object targetable.
    if (carriesGun(*this)) {
        setUnitFlag(true);
        familyRoot(*this)->markTargetable();
        // Hard difficulty scales the maximum, rounds it up and refills the current hit points to
        // it; were the factor 1.5, 100 would become 150.
        if (gPlayerStats && gPlayerStats->difficulty == DIFFICULTY_HARD)
            maxHitPoints = hitPoints = std::ceil(maxHitPoints * HARD_ARMOUR_FACTOR);
    }
    pickupDrop.allowSpecialDrops = isUnit;
}

zAABB2f cBuildingBit::shapeBounds() {
    zRigidBody2* body = getBody();
    // Without a body or shapes this gives a default box, which callers test with isEmpty.
    if (!body || body->getShapes().empty())
        return zAABB2f();
    return body->getWorldBounds();
}

void cBuildingBit::clearFromPathGrid(cMapControl* map) {
    if (!map)
        return;
    // This building is drawn with false first, then each overlapping building with true, so cells
    // they share get the neighbours' shapes again.
    addToPathGrid(map, *this, false);
    zAABB2f box = shapeBounds();
    if (isEmpty(box))
        return;
    zWorld2Layer* layer = getLayer();
    zPhysicsSystem2* physics = layer ? layer->getPhysics() : nullptr;
    if (physics) {
        std::vector<zWorld2Obj*> found;
        physics->queryObjectsVector(box.minX, box.minY, box.maxX, box.maxY, found);
        for (zWorld2Obj* object : found) {
            if (object == this || !object->isKindOf(cBuildingBit::getStaticClass()))
                continue;
            auto* other = static_cast<cBuildingBit*>(object);
            // Each overlapping building's box is merged in, so the rebuild covers every cell
            // redrawn here.
            addToPathGrid(map, *other, true);
            const zAABB2f otherBox = other->shapeBounds();
            if (!isEmpty(otherBox))
                box.merge(otherBox);
        }
    }
    // The grid follows the cost map only after a rebuild.
    map->rebuildArea(box.minX, box.minY, box.maxX, box.maxY);
}
