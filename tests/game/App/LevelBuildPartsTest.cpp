// What the level build's parts tell the loader about buildings and props:
// which objects they are, what the destructible count reads of a building,
// and what blocks the path grid; and the count itself over a small level.

#include "game/Map/support/MapObjectTestSupport.h"

#include "Game/App/cLevelBuildPartsImpl.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Effects/projectiles/cMine.h"
#include "Game/Level/cLevelDestructibles.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/Map/cPropObject.h"
#include "gla/cGlaElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using mapobjecttest::box;
using mapobjecttest::definition;
using mapobjecttest::MapObjectWorld;

// A House and a Bunker share the "Building - Def" base, and only the Bunker is "Bomb Only". The
// Barrel, with its own smaller box and lower armour, has no such base, and the tests below expect
// it to read as a prop.
const std::string kScenes =
    definition("House", "    prop float \"Armour\" 10\n", {{"Default", box(1.0f, 1.0f)}}, "Building - Def") +
    definition("Bunker", "    prop float \"Armour\" 10\n    prop bool \"Bomb Only\" true\n",
               {{"Default", box(1.0f, 1.0f)}}, "Building - Def") +
    definition("Barrel", "    prop float \"Armour\" 2\n", {{"Main", box(0.4f, 0.4f)}});

// placedByLevel is set after construction, so each test can place the same scene either way before
// it joins the world's layer.
cBuildingBit* addBuilding(MapObjectWorld& world, const char16_t* name, bool placedByLevel, const zVec2f& at) {
    auto* building = new cBuildingBit(nullptr, at, 0.0f, world.scene(name), 0);
    building->placedByLevel = placedByLevel;
    world.layer.addObject(building);
    return building;
}

TEST(LevelBuildParts, TellsBuildingsAndPropsApartAndDescribesBuildings) {
    MapObjectWorld world;
    world.load(kScenes);
    cLevelBuildPartsImpl parts;
    cBuildingBit* house = addBuilding(world, u"House", true, zVec2f(-4, 0));
    cBuildingBit* bunker = addBuilding(world, u"Bunker", false, zVec2f(4, 0));
    cPropObject* barrel = cPropObject::createFromDef(u"Barrel");
    world.layer.addObject(barrel);
    cVehicleTD* vehicle = world.addVehicle(1, zVec2f(0, 6));
    auto* plain = new cVorlashObject();
    world.layer.addObject(plain);

    // The four kinds follow one object each: the house is a building, the barrel a prop, the
    // vehicle a vehicle, and the bare object is other.
    EXPECT_EQ(gameDestructibles().classify(*house), cDestructibleKind::BUILDING);
    EXPECT_EQ(gameDestructibles().classify(*barrel), cDestructibleKind::PROP);
    EXPECT_EQ(gameDestructibles().classify(*vehicle), cDestructibleKind::VEHICLE);
    EXPECT_EQ(gameDestructibles().classify(*plain), cDestructibleKind::OTHER);

    const cBuildingCount placed = gameDestructibles().describeBuilding(*house);
    EXPECT_TRUE(placed.placedByLevel);
    EXPECT_TRUE(placed.countsForDestruction);
    // The bunker is neither placed nor counted. The second test shows it stays uncounted even when
    // placed, because it is bomb-only.
    const cBuildingCount bombOnly = gameDestructibles().describeBuilding(*bunker);
    EXPECT_FALSE(bombOnly.placedByLevel);
    EXPECT_FALSE(bombOnly.countsForDestruction);
    // A prop asked about as a building reads as not placed by the level.
    EXPECT_FALSE(gameDestructibles().describeBuilding(*barrel).placedByLevel);

    // The mine is built from a bare element keyed only with its position at time 0. The shed is
    // added after the mine, yet it comes before it among the blockers. The barrel, vehicle and
    // plain object block nothing.
    cGlaElementGameObj mineElement;
    mineElement.position.addKey(0, zVec2f(0, -6));
    auto* mine = new cMine(mineElement);
    world.layer.addObject(mine);
    cBuildingBit* shed = addBuilding(world, u"House", true, zVec2f(-8, 8));
    std::vector<cVorlashObject*> blockers;
    parts.collectPathGridBlockers(world.layer, blockers);
    EXPECT_EQ(blockers, (std::vector<cVorlashObject*>{house, bunker, shed, mine}))
        << "the buildings, then the mines, in layer order";
}

TEST(LevelBuildParts, TheLevelsDestructiblesCountPlacedBuildingsAndProps) {
    MapObjectWorld world;
    world.load(kScenes);
    cPlayerStats stats;
    // The count writes into the global player stats, so they point at a local record here and are
    // cleared before the test ends.
    gPlayerStats = &stats;
    addBuilding(world, u"House", true, zVec2f(-4, 0));
    addBuilding(world, u"House", false, zVec2f(-8, 0)); // not placed by the level
    addBuilding(world, u"Bunker", true, zVec2f(4, 0));  // bomb-only
    world.layer.addObject(cPropObject::createFromDef(u"Barrel"));
    // Of the four objects, only the placed house and the barrel are counted. The unplaced house
    // and the placed but bomb-only bunker are left out, which gives an objectTotal of 2.
    countLevelDestructibles(world.layer, true);
    const cLevelRecord& record = *stats.getCurrentLevel();
    EXPECT_EQ(record.objectTotal, 2) << "the placed house and the barrel";
    EXPECT_EQ(record.unitTotal, 0);
    gPlayerStats = nullptr;
}

} // namespace
