/*
 * Counts a layer's destructibles into the current level record, as start totals or as remaining
 * totals. countLevelDestructibles walks each top-level cVorlashObject with a body, asks a
 * cDestructibleClassifier what it is, and adds it to the unit or the object tally. Buildings go
 * through countBuilding, which can also add spawner remainders to the units. cGameDestructibles
 * answers from the game's own classes, and gameDestructibles hands out one static instance of it.
 */
#include "Game/Level/cLevelDestructibles.h"

#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Level/cBaddySpawner.h"
#include "Game/Level/cTroopDrops.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/Map/cPropObject.h"
#include "Game/Units/soldiers/cSoldier.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "core/zDynamicCast.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <vector>

namespace {

class cGameDestructibles : public cDestructibleClassifier {
public:
    // The checks run in this order, so an object of more than one listed class takes the first
    // match; anything unmatched is OTHER.
    cDestructibleKind classify(cVorlashObject& object) const override {
        if (object.isKindOf(cEnemyDropZone::getStaticClass()))
            return cDestructibleKind::ENEMY_DROP_ZONE;
        if (object.isKindOf(cSoldier::getStaticClass()))
            return cDestructibleKind::SOLDIER;
        if (object.isKindOf(cVehicleTD::getStaticClass()))
            return cDestructibleKind::VEHICLE;
        if (object.isKindOf(cBuildingBit::getStaticClass()))
            return cDestructibleKind::BUILDING;
        if (object.isKindOf(cPropObject::getStaticClass()))
            return cDestructibleKind::PROP;
        return cDestructibleKind::OTHER;
    }
    int32_t enemyDropAmount(cVorlashObject& zone) const override {
        const auto* drop = zDynamicCast<cEnemyDropZone>(&zone);
        return drop ? drop->troopTotal : 0;
    }
    cBuildingCount describeBuilding(cVorlashObject& object) const override {
        cBuildingCount count;
        const auto* building = zDynamicCast<cBuildingBit>(&object);
        // A non-building keeps the default count, with placedByLevel false, so countBuilding skips
        // it.
        if (!building)
            return count;
        count.placedByLevel = building->placedByLevel;
        count.countsForDestruction = building->countsForDestruction();
        std::vector<zComponent*> spawners;
        building->findComponents(cBaddySpawner::getStaticClass(), spawners);
        for (const zComponent* spawner : spawners)
            count.spawnerRemainders.push_back(static_cast<const cBaddySpawner*>(spawner)->remaining());
        return count;
    }
};

struct Totals {
    int32_t units = 0;
    int32_t objects = 0;
};

bool hasFixtures(const zWorld2Obj& object) {
    const zRigidBody2* body = object.getBody();
    return body && !body->getShapes().empty();
}

// A building counts when it or one of its children has a fixture; a building
// that is no unit itself takes the unit flag of its first child building.
// Its spawners' enemies to come count as units either way. False when the
// building is not counted.
bool countBuilding(cVorlashObject& building, const cDestructibleClassifier& parts, bool& isUnit, Totals& totals) {
    if (building.destroyed)
        return false;
    const cBuildingCount count = parts.describeBuilding(building);
    if (!count.placedByLevel)
        return false;
    bool hasCollision = false;
    // Collision is checked only for buildings that count for destruction; any other building is
    // never counted itself, though its spawners still add units below.
    if (count.countsForDestruction) {
        hasCollision = hasFixtures(building);
        for (zWorld2Obj* child : building.getChildren())
            hasCollision = hasCollision || hasFixtures(*child);
        // Example: a building that is no unit, with children [prop, building A with isUnit true,
        // building B], takes true from A and stops there.
        if (hasCollision && !isUnit)
            for (zWorld2Obj* child : building.getChildren()) {
                cVorlashObject* part = castToVorlashObject(child);
                if (part && parts.classify(*part) == cDestructibleKind::BUILDING) {
                    isUnit = part->isUnit;
                    break;
                }
            }
    }
    // Each spawner makes the building a unit, counted or not. Spawners with 3 and 0 left add 3
    // units, and a counted building then adds 1 more, 4 in all.
    for (int32_t remainder : count.spawnerRemainders) {
        isUnit = true;
        totals.units += remainder;
    }
    return hasCollision;
}

} // namespace

const cDestructibleClassifier& gameDestructibles() {
    // Made on the first call and shared after; it holds no state.
    static const cGameDestructibles s_game;
    return s_game;
}

void countLevelDestructibles(zWorld2Layer& layer, bool atStart, const cDestructibleClassifier& parts) {
    std::vector<zWorld2Obj*> objects;
    layer.getObjectsOfClass(cVorlashObject::getStaticClass(), objects);
    const cVorlashObject* playerTank = gPlayerTank.get();

    Totals totals;
    for (zWorld2Obj* found : objects) {
        auto* object = static_cast<cVorlashObject*>(found);
        // Only top-level objects with a body are counted, and never the player's tank.
        if (object->getParent() || object == playerTank || !object->getBody())
            continue;
        const cDestructibleKind kind = parts.classify(*object);
        // Soldiers are units whatever their isUnit flag says.
        bool isUnit = object->isUnit || kind == cDestructibleKind::SOLDIER;
        switch (kind) {
        case cDestructibleKind::ENEMY_DROP_ZONE:
            // A drop zone adds its amount and is not counted as a unit or object itself.
            totals.units += parts.enemyDropAmount(*object);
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

    // Without player stats or a current level the count is dropped.
    cLevelRecord* record = gPlayerStats ? gPlayerStats->getCurrentLevel() : nullptr;
    if (!record)
        return;
    // Adds to the record rather than replacing it, so layers counted in turn sum together.
    if (atStart) {
        record->unitTotal += totals.units;
        record->objectTotal += totals.objects;
    } else {
        record->unitsRemaining += totals.units;
        record->objectsRemaining += totals.objects;
    }
}
