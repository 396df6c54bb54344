#pragma once
// The level's destructibles, counted into the current level record for its
// star rating: units toward the unit totals, other destructibles toward the
// object totals. At level start the totals are the record's start totals
// (the level loader counts them); at level end, its remaining totals (the
// level-end menu counts them).

#include <cstdint>
#include <vector>

class cVorlashObject;
class zWorld2Layer;

// How the count treats an object.
enum class cDestructibleKind : int32_t {
    OTHER,
    SOLDIER,         // cSoldier: always a unit
    ENEMY_DROP_ZONE, // cEnemyDropZone: adds its enemy amount to the units
    BUILDING,        // cBuildingBit
    VEHICLE,         // cVehicleTD
    PROP,            // cPropObject
};

// What the count reads of a building.
struct cBuildingCount {
    // Made by the level loader or by an object definition.
    bool placedByLevel = false;
    // Not bomb-only, and with parts, a destroyed state or hit points.
    bool countsForDestruction = false;
    // Of each baddy spawner component in order: "Max Total" minus the number spawned so far.
    std::vector<int32_t> spawnerRemainders;
};

// What the count asks of each object. The game's classes answer through
// gameDestructibles(); the tests pass a stand-in that names the kinds itself.
class cDestructibleClassifier {
public:
    virtual ~cDestructibleClassifier() = default;
    virtual cDestructibleKind classify(cVorlashObject& object) const = 0;
    // The enemies an enemy drop zone will bring.
    virtual int32_t enemyDropAmount(cVorlashObject& zone) const = 0;
    virtual cBuildingCount describeBuilding(cVorlashObject& building) const = 0;
};

// The classification by the game's own classes.
const cDestructibleClassifier& gameDestructibles();

void countLevelDestructibles(zWorld2Layer& layer, bool atStart,
                             const cDestructibleClassifier& classifier = gameDestructibles());
