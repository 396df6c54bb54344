/*
 * Counts what a layer holds to be destroyed, split into units and objects, and adds both counts to
 * the current level record. Each top-level vorlash object with a body, other than the player's
 * tank, is classed by the level build parts. Enemy drop zones add their troop total, and buildings
 * go through countBuilding, which can also add the enemies their spawners have still to make.
 * Children are left to their parent building.
 */
#include "Game/App/cLevelDestructibles.h"

#include "Game/App/cLevelBuildParts.h"
#include "Game/Base/cLevelRecord.h"
#include "Game/Base/cPlayerStats.h"
#include "Game/Base/cPlayerTankLink.h"
#include "Game/Base/cVorlashObject.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <vector>

namespace {

struct Totals {
    int32_t units = 0;
    int32_t objects = 0;
};

bool hasFixtures(const zWorld2Obj& object) {
    const zRigidBody2* body = object.getBody();
    // A body with no shapes counts as having no fixture.
    return body && !body->getShapes().empty();
}

// A building counts when it or one of its children has a fixture; a building
// that is no unit itself takes the unit flag of its first child building.
// Its spawners' enemies to come count as units either way. False when the
// building is not counted.
bool countBuilding(cVorlashObject& building, cLevelBuildParts& parts, bool& isUnit, Totals& totals) {
    if (building.destroyed)
        return false;
    const cBuildingCount count = parts.describeBuilding(building);
    if (!count.placedByLevel)
        return false;
    bool hasCollision = false;
    // A building that does not count for destruction keeps hasCollision false, so it is not
    // counted itself, though its spawner remainders still are.
    if (count.countsForDestruction) {
        hasCollision = hasFixtures(building);
        for (zWorld2Obj* child : building.getChildren())
            hasCollision = hasCollision || hasFixtures(*child);
        if (hasCollision && !isUnit)
            for (zWorld2Obj* child : building.getChildren()) {
                cVorlashObject* part = castToVorlashObject(child);
                if (part && parts.classifyDestructible(*part) == cDestructibleKind::BUILDING) {
                    isUnit = part->isUnit;
                    break;
                }
            }
    }
    // Example: spawner remainders of 3 and 2 add 5 units and make the building a unit. If the
    // building or a child has a shape, the caller adds 1 more unit, for 6 in all; without a shape
    // it returns false and only the 5 stay.
    for (int32_t remainder : count.spawnerRemainders) {
        isUnit = true;
        totals.units += remainder;
    }
    return hasCollision;
}

} // namespace

void countLevelDestructibles(zWorld2Layer& layer, bool atStart, cLevelBuildParts& parts) {
    std::vector<zWorld2Obj*> objects;
    layer.getObjectsOfClass(cVorlashObject::getStaticClass(), objects);
    const cVorlashObject* playerTank = gPlayerTank.get();

    Totals totals;
    for (zWorld2Obj* found : objects) {
        auto* object = static_cast<cVorlashObject*>(found);
        // Children are skipped because their building accounts for them. Objects without a body
        // are not counted at all.
        if (object->getParent() || object == playerTank || !object->getBody())
            continue;
        const cDestructibleKind kind = parts.classifyDestructible(*object);
        // Soldiers count as units even when their isUnit flag is clear.
        bool isUnit = object->isUnit || kind == cDestructibleKind::SOLDIER;
        switch (kind) {
        case cDestructibleKind::ENEMY_DROP_ZONE:
            totals.units += parts.getEnemyDropAmount(*object);
            // Only the zone's troops are counted, never the zone itself.
            continue;
        case cDestructibleKind::BUILDING:
            if (!countBuilding(*object, parts, isUnit, totals))
                continue;
            break;
        case cDestructibleKind::VEHICLE:
            if (object->destroyed)
                continue;
            break;
        default:
            // Anything else is a unit, or an object only when it is a prop.
            if (!isUnit && kind != cDestructibleKind::PROP)
                continue;
            break;
        }
        if (isUnit)
            ++totals.units;
        else
            ++totals.objects;
    }

    // Without player stats or a current level, the counts are dropped.
    cLevelRecord* record = gPlayerStats ? gPlayerStats->getCurrentLevel() : nullptr;
    if (!record)
        return;
    // The counts are added, not set, so every call adds to whatever the record already holds.
    if (atStart) {
        record->unitTotal += totals.units;
        record->objectTotal += totals.objects;
    } else {
        record->unitsRemaining += totals.units;
        record->objectsRemaining += totals.objects;
    }
}
