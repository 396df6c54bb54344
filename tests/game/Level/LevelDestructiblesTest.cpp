// The count of a level's destructibles into the current level record: units
// and other destructibles, what is skipped, and buildings with their parts
// and spawners.

#include "Game/Level/cLevelDestructibles.h"

#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace {

// Plain game objects stand for the classes: the test names each one's kind.
class NamedKinds : public cDestructibleClassifier {
public:
    // Looks the object up by its address; an object the test never registered, such as a child
    // made with makeObject alone, is classed as OTHER.
    cDestructibleKind classify(cVorlashObject& object) const override {
        auto found = kinds.find(&object);
        return found == kinds.end() ? cDestructibleKind::OTHER : found->second;
    }
    // Returns the enemy count set for this zone, or 0 when the test gave it none.
    int32_t enemyDropAmount(cVorlashObject& zone) const override {
        auto found = dropAmounts.find(&zone);
        return found == dropAmounts.end() ? 0 : found->second;
    }
    // A building the test never described gets a default-constructed cBuildingCount.
    cBuildingCount describeBuilding(cVorlashObject& building) const override {
        auto found = buildings.find(&building);
        return found == buildings.end() ? cBuildingCount() : found->second;
    }

    // Keyed by object address, so the test can fill these after it creates each object and before
    // the count runs.
    std::map<const cVorlashObject*, cDestructibleKind> kinds;
    std::map<const cVorlashObject*, int32_t> dropAmounts;
    std::map<const cVorlashObject*, cBuildingCount> buildings;
};

// Pairs the layer with its classifier so one set-up lambda can fill both; count builds a new one
// for every call.
struct Built {
    zWorld2Layer layer;
    NamedKinds parts;
};

// A game object with a body of one fixture (or none, or no body).
enum class Body { NONE, EMPTY, SOLID };

// NONE gives no rigid body, EMPTY a static body with no shape, and SOLID a static body with one
// sphere of radius 1.
cVorlashObject* makeObject(Body body, bool unit) {
    auto* object = new cVorlashObject();
    if (body != Body::NONE) {
        auto* rigid = new zRigidBody2(zRigidBody2::BODY_STATIC);
        if (body == Body::SOLID)
            rigid->addShape(new zCollisionSphere2(1.0f));
        object->addComponent(rigid);
    }
    object->setUnitFlag(unit);
    return object;
}

class LevelDestructiblesTest : public ::testing::Test {
protected:
    // gPlayerStats points into the fixture's stats, so it is cleared before the fixture goes away.
    void TearDown() override { gPlayerStats = nullptr; }

    // Counts a fresh layer filled by the set-up into a fresh record; answers
    // "units objects" of the start totals, or of the remaining ones.
    std::string count(const std::function<void(Built&)>& setUp, bool atStart = true) {
        // A new cPlayerStats on each call keeps one case's totals from adding to the next. The
        // record read back below comes from this instance through gPlayerStats.
        stats = std::make_unique<cPlayerStats>();
        gPlayerStats = stats.get();
        Built built;
        setUp(built);
        countLevelDestructibles(built.layer, atStart, built.parts);
        const cLevelRecord& record = *stats->getCurrentLevel();
        // With atStart, the totals are read; otherwise the remaining counts are.
        const int32_t units = atStart ? record.unitTotal : record.unitsRemaining;
        const int32_t objects = atStart ? record.objectTotal : record.objectsRemaining;
        // The pair not read must stay zero. For example, a count at the start must leave
        // unitsRemaining and objectsRemaining at 0.
        EXPECT_EQ(atStart ? record.unitsRemaining + record.objectsRemaining : record.unitTotal + record.objectTotal, 0);
        // "1 0", for instance, means one unit and no other objects.
        return std::to_string(units) + " " + std::to_string(objects);
    }
    // Registers the kind before the object joins the layer, so the classifier already knows it
    // when the count runs.
    static cVorlashObject* add(Built& built, Body body, bool unit, cDestructibleKind kind = cDestructibleKind::OTHER) {
        cVorlashObject* object = makeObject(body, unit);
        built.parts.kinds[object] = kind;
        built.layer.addObject(object);
        return object;
    }

    std::unique_ptr<cPlayerStats> stats;
};

// The cases show that the unit flag or the SOLDIER kind makes a unit, even when the body has no
// fixture. A prop or vehicle without the flag is an object, anything without a body counts as
// nothing, and a plain OTHER that is no unit counts as nothing.
TEST_F(LevelDestructiblesTest, UnitsAndPropsCountOnceAndOthersNot) {
    struct Case {
        const char* what;
        Body body;
        bool unit;
        cDestructibleKind kind;
        const char* totals;
    } cases[] = {
        {"a unit with a body", Body::EMPTY, true, cDestructibleKind::OTHER, "1 0"},
        {"anything else with a body", Body::SOLID, false, cDestructibleKind::OTHER, "0 0"},
        {"a prop", Body::SOLID, false, cDestructibleKind::PROP, "0 1"},
        {"a prop that is a unit", Body::SOLID, true, cDestructibleKind::PROP, "1 0"},
        {"a soldier", Body::SOLID, false, cDestructibleKind::SOLDIER, "1 0"},
        {"a unit without a body", Body::NONE, true, cDestructibleKind::OTHER, "0 0"},
        {"a prop without a body", Body::NONE, false, cDestructibleKind::PROP, "0 0"},
        {"a vehicle", Body::SOLID, true, cDestructibleKind::VEHICLE, "1 0"},
        {"a vehicle that is no unit", Body::SOLID, false, cDestructibleKind::VEHICLE, "0 1"},
    };
    // Each case runs through its own fresh count.
    for (const Case& c : cases)
        EXPECT_EQ(count([&](Built& built) { add(built, c.body, c.unit, c.kind); }), c.totals) << c.what;
}

TEST_F(LevelDestructiblesTest, ChildrenThePlayerTankDestroyedVehiclesAndDropZonesCountTheirOwnWay) {
    EXPECT_EQ(count([](Built& built) {
                  // The child is a unit with a body and sits in the layer, yet only its parent
                  // counts, giving "1 0".
                  cVorlashObject* parent = add(built, Body::SOLID, true);
                  cVorlashObject* child = makeObject(Body::SOLID, true);
                  parent->addChild(child, true);
                  built.layer.addObject(child);
              }),
              "1 0")
        << "a child is not counted of its own";
    // The object is made the player tank inside the set-up, so it already holds that role when the
    // count runs.
    EXPECT_EQ(count([](Built& built) { gPlayerTank = add(built, Body::SOLID, true); }), "0 0") << "the player tank";
    // Cleared so the remaining cases in this test are not compared against that tank.
    gPlayerTank = nullptr;
    // The destroyed flag is set on the vehicle returned by add before counting.
    EXPECT_EQ(count([](Built& built) { add(built, Body::SOLID, true, cDestructibleKind::VEHICLE)->destroyed = true; }),
              "0 0")
        << "a destroyed vehicle";
    EXPECT_EQ(count([](Built& built) {
                  // The zone has the unit flag but adds only its drop amount: 5 enemies give "5
                  // 0".
                  cVorlashObject* zone = add(built, Body::SOLID, true, cDestructibleKind::ENEMY_DROP_ZONE);
                  built.parts.dropAmounts[zone] = 5;
              }),
              "5 0")
        << "a drop zone brings its enemies, and is no unit itself";
    // With atStart false, the unit lands in unitsRemaining, and count checks that the totals stay
    // zero.
    EXPECT_EQ(count([](Built& built) { add(built, Body::SOLID, true); }, false), "1 0") << "at the level's end";
}

TEST_F(LevelDestructiblesTest, BuildingsCountWhenThemselvesOrTheirPartsCollide) {
    // A building placed by the level that counts toward destruction, with the given body and parts.
    const auto building = [](Built& built, Body body, bool unit, std::vector<std::pair<Body, bool>> partsOf,
                             cBuildingCount count) {
        // Parts are also classed as BUILDING and placed in the layer as children, but only the
        // parent gets a cBuildingCount.
        cVorlashObject* object = add(built, body, unit, cDestructibleKind::BUILDING);
        for (const auto& part : partsOf) {
            cVorlashObject* child = makeObject(part.first, part.second);
            built.parts.kinds[child] = cDestructibleKind::BUILDING;
            object->addChild(child, true);
            built.layer.addObject(child);
        }
        built.parts.buildings[object] = count;
        return object;
    };
    // counted is the base case; each variant below changes one field of it.
    cBuildingCount counted;
    counted.placedByLevel = true;
    counted.countsForDestruction = true;
    cBuildingCount notPlaced = counted;
    notPlaced.placedByLevel = false;
    cBuildingCount bombOnly = counted;
    bombOnly.countsForDestruction = false;
    cBuildingCount spawning = counted;
    // Spawner remainders add up: 3 + 2 = 5 units, plus the building itself as a unit when it
    // counts for destruction, giving "6 0". spawningOnly stays at "5 0".
    spawning.spawnerRemainders = {3, 2};
    cBuildingCount spawningOnly = spawning;
    spawningOnly.countsForDestruction = false;

    // In these cases only the first part's unit flag matters. A unit first part gives "1 0", while
    // a unit second part leaves the building an object, "0 1". A building with no fixture on
    // itself or any part counts as nothing.
    struct Case {
        const char* what;
        std::function<void(Built&)> setUp;
        const char* totals;
    } cases[] = {
        {"its own fixture", [&](Built& b) { building(b, Body::SOLID, false, {}, counted); }, "0 1"},
        {"only its part's fixture", [&](Built& b) { building(b, Body::EMPTY, false, {{Body::SOLID, false}}, counted); },
         "0 1"},
        {"no fixture anywhere", [&](Built& b) { building(b, Body::EMPTY, false, {{Body::EMPTY, false}}, counted); },
         "0 0"},
        {"the first part's unit flag",
         [&](Built& b) { building(b, Body::SOLID, false, {{Body::EMPTY, true}, {Body::EMPTY, false}}, counted); },
         "1 0"},
        {"a later part's unit flag",
         [&](Built& b) { building(b, Body::SOLID, false, {{Body::EMPTY, false}, {Body::EMPTY, true}}, counted); },
         "0 1"},
        {"not placed by the level", [&](Built& b) { building(b, Body::SOLID, true, {}, notPlaced); }, "0 0"},
        {"destroyed", [&](Built& b) { building(b, Body::SOLID, true, {}, counted)->destroyed = true; }, "0 0"},
        {"not counting toward destruction", [&](Built& b) { building(b, Body::SOLID, false, {}, bombOnly); }, "0 0"},
        {"spawners make it a unit", [&](Built& b) { building(b, Body::SOLID, false, {}, spawning); }, "6 0"},
        {"spawners of a building that does not count",
         [&](Built& b) { building(b, Body::SOLID, false, {}, spawningOnly); }, "5 0"},
    };
    // Each case's set-up runs through a fresh count, and the case's description is printed on
    // failure.
    for (const Case& c : cases)
        EXPECT_EQ(count(c.setUp), c.totals) << c.what;
}

} // namespace
