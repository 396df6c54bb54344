// Buildings: the set-up from an element or a definition with its start
// state, the damage states, the damage filters, ramming and the shake, the
// gun that makes a building a unit, parts and the building that dies with
// them, the path grid, and what the destructible count reads.

#include "game/Map/support/MapObjectTestSupport.h"
#include "game/Map/support/MapTestSupport.h"

#include "Game/App/cGameWiring.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cBaddyFactory.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Effects/cShadowProjector.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cPathGridDraw.h"
#include "Game/Units/guns/cFixedGun.h"
#include "support/CapturedStderr.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using mapobjecttest::box;
using mapobjecttest::contactFrom;
using mapobjecttest::definition;
using mapobjecttest::gameObj;
using mapobjecttest::MapObjectWorld;

// Template name that marks a definition as a building.
const std::string kBuilding = "Building - Def";

// Bounds line put before a state's box, giving it a 2 by 2 extent.
const std::string kBounds = "        bounds -1 -1 1 1\n";

// The House-01 damage states are written in mixed case and out of order, to show the building
// sorts them by name ignoring case. The "Level" scene places H1 to D1 and a "Broken" building with
// no scene.
const std::string kBuildings =
    definition("TowerGun", "    prop float \"AI Detection Range\" 12\n", {{"Main", ""}}) +
    definition("Hut", "    prop float \"Armour\" 5\n", {{"Default", box(0.5f, 0.5f)}}, kBuilding) +
    definition("House-01",
               "    prop float \"Armour\" 60\n    prop enum \"Explosion Type\" 7\n    prop enum \"ExplosionSize\" 2\n"
               "    prop float \"Shadow Length\" 0.5\n",
               {{"Default", kBounds + box(1.0f, 1.0f)},
                {"damaged-2", kBounds + box(1.0f, 0.5f)},
                {"Damaged-1", kBounds + box(1.0f, 0.75f)},
                {"Destroyed", ""},
                {"Fragments", box(0.5f, 0.5f)}},
               kBuilding) +
    definition("Bunker", "    prop float \"Armour\" 10\n    prop bool \"Bomb Only\" true\n",
               {{"Default", box(1.0f, 1.0f)}}, kBuilding) +
    definition("Wall", "    prop float \"Armour\" 10\n    prop bool \"Direct Hit Only\" true\n",
               {{"Default", box(1.0f, 0.2f)}}, kBuilding) +
    definition("Shed", "    prop float \"Armour\" 2\n    prop enum \"Smashable\" 3\n", {{"Default", box(0.5f, 0.5f)}},
               kBuilding) +
    definition("Fence", "", {{"Default", box(0.5f, 0.1f)}}, kBuilding) +
    definition("Odd", "    prop float \"Armour\" 10\n", {{"Main", box(0.5f, 0.5f)}}, kBuilding) +
    definition("Tower", "    prop float \"Armour\" 30\n",
               {{"Default", box(1.0f, 1.0f) + gameObj("Gun", "Fixed Gun",
                                                      "            pos 0 0.5\n            rotation 90\n"
                                                      "            prop scene \"Scene\" \"TowerGun\"\n")}},
               kBuilding) +
    definition("Depot", "    prop bool \"DestroyWhenPartsDestroyed\" true\n",
               {{"Default", gameObj("Left", "Building - Part",
                                    "            pos -2 0\n            prop scene \"Scene\" \"Hut\"\n") +
                                gameObj("Right", "Building - Part",
                                        "            pos 2 0\n            rotation 90\n"
                                        "            prop scene \"Scene\" \"Hut\"\n") +
                                gameObj("Empty", "Building - Part")}},
               kBuilding) +
    definition("Level", "",
               {{"Main", gameObj("H1", "Building", "            pos 3 4\n            rotation 90\n"
                                                   "            prop scene \"Scene\" \"House-01\"\n") +
                             gameObj("H2", "Building", "            prop scene \"Scene\" \"House-01\"\n"
                                                       "            prop enum \"StartState\" 1\n") +
                             gameObj("H3", "Building", "            prop scene \"Scene\" \"House-01\"\n"
                                                       "            prop enum \"StartState\" 3\n") +
                             gameObj("D1", "Building", "            pos 1 1\n"
                                                       "            prop scene \"Scene\" \"Depot\"\n") +
                             gameObj("Broken", "Building")}});

// Builds from the named scene with no element, at angle 0, in the given start state.
cBuildingBit* make(MapObjectWorld& world, const char16_t* definitionName, const zVec2f& position = zVec2f(),
                   int32_t start = 0) {
    return new cBuildingBit(nullptr, position, 0.0f, world.scene(definitionName), start);
}

cEventTakeDamage hitOf(float amount, int32_t kind = cEventTakeDamage::KIND_SHELL_IMPACT, int32_t flags = 0) {
    // Direction (1, 0), position zero, shell impact unless a kind is given.
    return cEventTakeDamage(amount, zVec2f(1.0f, 0.0f), zVec2f(), kind, flags);
}

const cGlaSceneState* shown(const cBuildingBit& building) {
    // Null when the building has no renderable.
    return building.renderable ? building.renderable->getState() : nullptr;
}

TEST(BuildingBit, SetsItselfUpFromItsElementInItsStartState) {
    MapObjectWorld world;
    world.load(kBuildings);
    const cGlaScene* house = world.scene(u"House-01");

    cBuildingBit intact(world.element(u"H1"));
    EXPECT_EQ(intact.getName(), zString(u"H1"));
    EXPECT_EQ(intact.getPosition(), zVec2f(3, 4));
    // Rotation 90 becomes -pi/2: an element's angle is negated.
    EXPECT_FLOAT_EQ(intact.getAngle(), -1.5707964f);
    EXPECT_FLOAT_EQ(intact.getActivationRadius(), 16.0f);
    EXPECT_EQ(intact.getActivationMode(), 1);
    EXPECT_FALSE(intact.reportDamage);
    EXPECT_EQ(intact.getTeam(), 1);
    EXPECT_EQ(intact.attackTeam, 1);
    EXPECT_FALSE(intact.bombOnly) << "read from a definition with \"Default\"";
    // Hit points are the 60 "Armour" of House-01.
    EXPECT_FLOAT_EQ(intact.hitPoints, 60.0f);
    EXPECT_EQ(intact.explosionSize, 2);
    EXPECT_EQ(intact.collisionKind, 1);
    EXPECT_EQ(shown(intact), house->findState(u"Default"));
    ASSERT_EQ(intact.damageStates.size(), 2u);
    EXPECT_EQ(intact.damageStates[0], house->findState(u"Damaged-1")) << "sorted by name, case ignored";
    EXPECT_EQ(intact.damageStates[1], house->findState(u"damaged-2"));
    EXPECT_EQ(intact.destroyedState, house->findState(u"Destroyed"));
    EXPECT_EQ(intact.fragmentsState, house->findState(u"Fragments"));
    ASSERT_NE(intact.getBody(), nullptr);
    EXPECT_EQ(intact.getBody()->getBodyType(), zRigidBody2::BODY_STATIC);
    EXPECT_EQ(intact.getBody()->getShapes().size(), 1u);
    EXPECT_EQ(intact.getBody()->getContactCallback(), nullptr) << "not smashable";
    auto* shadow = dynamic_cast<cShadowProjector*>(intact.shadowProjector);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->getSortLayer(), 63);

    const struct {
        const char16_t* element;
        float hitPoints;
        const char16_t* state;
    } starts[] = {{u"H2", 40.0f, u"Damaged-1"}, {u"H3", 0.0f, u"Destroyed"}};
    for (const auto& c : starts) {
        cBuildingBit started(world.element(c.element));
        EXPECT_FLOAT_EQ(started.hitPoints, c.hitPoints) << toNarrow(zString(c.element));
        EXPECT_EQ(shown(started), house->findState(c.state)) << toNarrow(zString(c.element));
        EXPECT_EQ(started.damageIndex, 0) << "a start state is no damage shown";
    }

    // Beyond the damage states without a destroyed state nothing is built.
    std::unique_ptr<cBuildingBit> gone(make(world, u"Shed", zVec2f(), 1));
    EXPECT_FLOAT_EQ(gone->hitPoints, 0.0f);
    EXPECT_EQ(gone->getBody(), nullptr);
    EXPECT_EQ(gone->renderable, nullptr);
    // Without "Default" it is not moved, reads no key and shows nothing.
    std::unique_ptr<cBuildingBit> odd(make(world, u"Odd", zVec2f(3, 3)));
    EXPECT_EQ(odd->getPosition(), zVec2f());
    EXPECT_TRUE(odd->bombOnly);
    EXPECT_FLOAT_EQ(odd->maxHitPoints, 0.0f);
    EXPECT_EQ(odd->getBody(), nullptr);

    std::unique_ptr<cBuildingBit> broken;
    // Broken has no scene prop; the one stderr line is checked and the building gets no body.
    const std::string output = testsupport::capturedStderr([&] { broken.reset(new cBuildingBit(world.element(u"Broken"))); });
    EXPECT_EQ(testsupport::occurrences(output, "Building [Broken] has invalid scene ref."), 1) << output;
    EXPECT_EQ(broken->getBody(), nullptr);
}

TEST(BuildingBit, DamageShowsTheDamageStateOfTheHitPointsLeftWithDustAndFire) {
    const struct {
        std::vector<float> hitsTo;
        std::vector<int32_t> indices; // damageIndex after each hit
    } cases[] = {
        {{39.0f, 19.0f}, {1, 2}},
        {{5.0f}, {2}}, // straight to the second
        {{45.0f, 41.0f, 40.0f, 21.0f}, {0, 0, 1, 1}},
    };
    for (const auto& c : cases) {
        MapObjectWorld world;
        world.load(kBuildings);
        // A fresh world for each case, so the smoke hooks start empty.
        cBuildingBit* house = make(world, u"House-01");
        world.layer.addObject(house);
        size_t smoke = 0;
        int32_t previous = 0;
        for (size_t i = 0; i < c.hitsTo.size(); ++i) {
            // The damage is the current hit points less the target, so each hit lands exactly on
            // hitsTo[i].
            cEventTakeDamage hit = hitOf(house->hitPoints - c.hitsTo[i]);
            house->sendEvent(&hit);
            EXPECT_FLOAT_EQ(house->hitPoints, c.hitsTo[i]);
            EXPECT_EQ(house->damageIndex, c.indices[i]) << "hit " << i << " to " << c.hitsTo[i];
            if (c.indices[i] > 0) {
                EXPECT_EQ(shown(*house), house->damageStates[(size_t)c.indices[i] - 1]) << "hit " << i;
            }
            // Smoke is expected only when the index changes, so the 45 and 41 hits add none.
            if (c.indices[i] != previous)
                ++smoke;
            previous = c.indices[i];
            ASSERT_EQ(world.hooks.smoke.size(), smoke) << "one dust and fire per new state";
        }
        for (const auto& each : world.hooks.smoke) {
            EXPECT_EQ(each.object, house);
            // The 2 by 2 size matches the bounds -1 to 1 of House-01's states.
            EXPECT_EQ(each.size, zVec2f(2.0f, 2.0f)) << "sized by the picture";
            EXPECT_LE(std::fabs(each.firePoint.x), 1.0f + 1e-5f) << "inside the shapes";
            EXPECT_LE(std::fabs(each.firePoint.y), 1.0f + 1e-5f);
        }
    }
}

TEST(BuildingBit, BombOnlyAndDirectHitOnlyFilterWhatDamagesThem) {
    MapObjectWorld world;
    world.load(kBuildings);
    const struct {
        const char16_t* definition;
        int32_t kind, flags;
        bool damaged;
    } cases[] = {
        {u"Bunker", cEventTakeDamage::KIND_EXPLOSION, 6, true},
        {u"Bunker", cEventTakeDamage::KIND_EXPLOSION, 4, true},
        {u"Bunker", cEventTakeDamage::KIND_BULLET, 2, false},
        {u"Bunker", cEventTakeDamage::KIND_EXPLOSION, 0, false},
        {u"Wall", cEventTakeDamage::KIND_BULLET, 2, true},
        {u"Wall", cEventTakeDamage::KIND_EXPLOSION, 16, true},
        {u"Wall", cEventTakeDamage::KIND_EXPLOSION, 16 | 8, false},
        {u"Wall", cEventTakeDamage::KIND_FIRE, 0, true},
        {u"Wall", cEventTakeDamage::KIND_EXPLOSION, 4, false},
        {u"Wall", cEventTakeDamage::KIND_EXPLOSION, 0, false},
        {u"Hut", cEventTakeDamage::KIND_EXPLOSION, 0, true},
    };
    for (const auto& c : cases) {
        std::unique_ptr<cBuildingBit> building(make(world, c.definition));
        cEventTakeDamage hit = hitOf(1.0f, c.kind, c.flags);
        building->sendEvent(&hit);
        // Damaged means hit points fell below their maximum.
        EXPECT_EQ(building->hitPoints < building->maxHitPoints, c.damaged)
            << toNarrow(zString(c.definition)) << " kind " << c.kind << " flags " << c.flags;
    }
}

TEST(BuildingBit, RammingShakesTheBuildingAroundItsHomeAndCrushesWhenItCovers) {
    MapObjectWorld world;
    world.load(kBuildings);
    // Shed has 2 armour and is smashable, so its body has a contact callback.
    cBuildingBit* shed = make(world, u"Shed", zVec2f(5.0f, 2.0f));
    world.layer.addObject(shed);
    EXPECT_EQ(shed->homePosition, zVec2f(5.0f, 2.0f));
    ASSERT_NE(shed->getBody()->getContactCallback(), nullptr);
    cVehicleTD* vehicle = world.addVehicle(2, zVec2f(0.0f, 2.0f)); // ram power 5

    zEventContact2 contact = contactFrom(*vehicle, *shed, 2.0f);
    // Ram power 5 times 0.3333 is 1.6665, below the shed's 2 hit points, so it still collides.
    EXPECT_TRUE(shed->shouldCollide(contact)) << "5 x 0.3333 does not cover 2";
    shed->sendEvent(&contact);
    // 2 minus 1.6665 leaves 0.3335, which the next ram at that speed would cover, so collision
    // turns off.
    EXPECT_NEAR(shed->hitPoints, 2.0f - 1.6665f, 1e-5f);
    EXPECT_FLOAT_EQ(shed->shake, 1.0f);
    EXPECT_FALSE(shed->shouldCollide(contact)) << "now it does";

    world.step();
    EXPECT_NE(shed->getPosition(), zVec2f(5.0f, 2.0f)) << "shaking";
    // While shaking the shed stays within 0.03 of home.
    EXPECT_LE((shed->getPosition() - shed->homePosition).length(), 0.02f * 1.5f);
    world.step(15);
    EXPECT_FLOAT_EQ(shed->shake, 0.0f) << "a quarter of a second at most";
    // Fifteen more steps end the shake and put the shed back exactly at home.
    EXPECT_EQ(shed->getPosition(), zVec2f(5.0f, 2.0f)) << "exactly at home";

    // A contact speed of 0.4 is too slow to ram, so no shake starts.
    zEventContact2 away = contactFrom(*vehicle, *shed, 0.4f);
    shed->sendEvent(&away);
    EXPECT_FLOAT_EQ(shed->shake, 0.0f) << "too slow to ram";
}

class PlayerStatsScope {
public:
    // Points the global player stats at this object's stats for the scope, and sets the global
    // back to null on exit.
    explicit PlayerStatsScope(int32_t difficulty) {
        stats.difficulty = difficulty;
        gPlayerStats = &stats;
    }
    ~PlayerStatsScope() { gPlayerStats = nullptr; }
    cPlayerStats stats;
};

// A turret gun that does not shoot, standing in for the enemy guns.
class QuietGun : public cFixedGun {
public:
    explicit QuietGun(cGlaElement& element) : cFixedGun(element) {}
    // Reports no shot fired.
    int32_t fireShot(float) override { return 0; }
};

// The units' gun makers replaced by quiet guns and a record of the controllers asked for.
class GunMakers {
public:
    // The seam is copied first, so the destructor can put the previous makers back.
    GunMakers() : m_saved(unitTestSeam()) {
        unitTestSeam().createGunForDef = [](cGlaElement& element, bool mounted) -> cFixedGun* {
            EXPECT_FALSE(mounted) << "a building's gun is not vehicle-mounted";
            return new QuietGun(element);
        };
        // Records each range and gun and returns no controller; the lambda holds this, so the
        // makers must outlive every building built while they are installed.
        unitTestSeam().createBuildingGunController = [this](cFixedGun& gun, float range) -> zComponent2* {
            ranges.push_back(range);
            guns.push_back(&gun);
            return nullptr;
        };
    }
    ~GunMakers() { unitTestSeam() = m_saved; }
    std::vector<float> ranges;
    std::vector<cFixedGun*> guns;

private:
    cUnitTestSeam m_saved;
};

TEST(BuildingBit, AGunMakesTheBuildingATargetableUnitTougherOnHard) {
    const struct {
        int32_t difficulty;
        const char16_t* definition;
        float hitPoints;
        bool unit;
    } cases[] = {
        {1, u"Tower", 38.0f, true}, // ceil(30 x 1.25)
        {0, u"Tower", 30.0f, true},
        {1, u"House-01", 60.0f, false},
    };
    for (const auto& c : cases) {
        PlayerStatsScope stats(c.difficulty);
        MapObjectWorld world;
        world.load(kBuildings);
        GunMakers makers;
        // Angle 0.5 shows up again in the gun's target angle below.
        cBuildingBit* building = new cBuildingBit(nullptr, zVec2f(), 0.5f, world.scene(c.definition), 0);
        world.layer.addObject(building);
        EXPECT_FLOAT_EQ(building->hitPoints, c.hitPoints) << toNarrow(zString(c.definition));
        EXPECT_FLOAT_EQ(building->maxHitPoints, c.hitPoints);
        EXPECT_EQ(building->isUnit, c.unit);
        EXPECT_EQ(building->targetable, c.unit);
        EXPECT_EQ(building->rocketTarget, c.unit);
        EXPECT_EQ(building->pickupDrop.allowSpecialDrops, c.unit) << "special drops only from units";
        if (!c.unit)
            continue;
        ASSERT_EQ(makers.guns.size(), 1u);
        cFixedGun* gun = makers.guns[0];
        EXPECT_EQ(gun->getParent(), building);
        EXPECT_FLOAT_EQ(makers.ranges[0], 12.0f) << "the gun scene's \"AI Detection Range\"";
        EXPECT_FLOAT_EQ(gun->getLocalAngle(), 1.5707964f) << "the marker's rotation, unnegated";
        // The target angle is the building's 0.5 plus the marker's pi/2.
        EXPECT_FLOAT_EQ(gun->targetAngle, 0.5f + 1.5707964f);
        EXPECT_EQ(gun->getLocalOffset(), zVec2f(0.0f, 0.5f));
    }
}

// The damage kind of the destruction a building hears.
class DestroyLog : public zComponent2 {
public:
    DestroyLog() {
        registerEventHandler(addEventHandler(new zEventHandlerT<DestroyLog, cEventDestroy>(this, &DestroyLog::on)));
    }
    // One entry per destroy event heard, in arrival order.
    std::vector<int32_t> kinds;

private:
    void on(cEventDestroy* event) { kinds.push_back(event->damageKind); }
};

TEST(BuildingBit, ADepotDiesWithItsLastPart) {
    MapObjectWorld world;
    world.load(kBuildings);
    testsupport::LogCapture log;
    // D1 at (1, 1) has three parts; "Empty" has no scene and is logged, not built, leaving two.
    auto* depot = new cBuildingBit(world.element(u"D1"));
    EXPECT_EQ(log.countStartingWith("Building part [Empty] Part has invalid scene ref."), 1);
    EXPECT_TRUE(depot->destroyWhenPartsDestroyed);
    ASSERT_EQ(depot->partCount, 2);
    ASSERT_EQ(depot->getChildren().size(), 2u);
    auto* left = static_cast<cBuildingBit*>(depot->getChildren()[0]);
    auto* right = static_cast<cBuildingBit*>(depot->getChildren()[1]);
    // Left's offset (-2, 0) becomes (-1, 1) in the world: (-2 + 1, 0 + 1).
    EXPECT_EQ(left->getPosition(), zVec2f(-1.0f, 1.0f)) << "placed in the depot's space";
    EXPECT_FLOAT_EQ(right->getAngle(), -1.5707964f);
    EXPECT_EQ(findSinglePart(*depot), nullptr) << "two parts are not one";
    auto* heard = new DestroyLog();
    depot->addComponent(heard);
    world.layer.addObject(depot);

    // Ten damage is more than a Hut's 5 armour, so each hit destroys a part.
    cEventTakeDamage hit = hitOf(10.0f);
    left->sendEvent(&hit);
    EXPECT_TRUE(left->destroyed);
    EXPECT_EQ(depot->partsDestroyed, 1);
    // One part of two destroyed: the depot hears nothing yet.
    EXPECT_TRUE(heard->kinds.empty());
    right->sendEvent(&hit);
    EXPECT_EQ(heard->kinds, std::vector<int32_t>{cEventTakeDamage::KIND_EXPLOSION});
    EXPECT_TRUE(depot->destroyed);
    // Three explosions: one for each part, then one whose source is the depot itself.
    ASSERT_EQ(world.hooks.explosions.size(), 3u);
    EXPECT_EQ(world.hooks.explosions[2].source, depot);
    EXPECT_EQ(world.hooks.drops.size(), 3u);
    world.step();
    // Hut and Depot have no destroyed state, so after a step nothing of the depot is left.
    EXPECT_TRUE(world.objectsOf<cBuildingBit>().empty()) << "without destroyed states all are gone";
}

// The way a level's "Baddy - " placement makes it, from the scene alone.
TEST(BuildingBit, ADepotMadeFromItsSceneDiesWithItsLastPartToo) {
    MapObjectWorld world;
    world.load(kBuildings);
    auto* depot = make(world, u"Depot");
    EXPECT_TRUE(depot->destroyWhenPartsDestroyed);
    ASSERT_EQ(depot->getChildren().size(), 2u);
    world.layer.addObject(depot);
    cEventTakeDamage hit = hitOf(10.0f);
    // The children are copied, so the loop does not walk the live list while parts are hit.
    for (zWorld2Obj* part : std::vector<zWorld2Obj*>(depot->getChildren()))
        part->sendEvent(&hit);
    EXPECT_TRUE(depot->destroyed);
}

TEST(BuildingBit, ADestroyedBuildingNoLongerBlocksThePathGridUnderItsOldShapes) {
    MapObjectWorld world;
    world.load(kBuildings);
    auto map = std::make_unique<cMapControl>(640, 640);
    maptest::openLevel(*map);
    cBuildingBit* house = make(world, u"House-01", zVec2f(0.5f, 0.5f));
    // The house's box spans -0.5 to 1.5 and the shed's 1.3 to 2.3, so they overlap from 1.3 to
    // 1.5; (2.2, 0.5) lies in the shed alone.
    cBuildingBit* shed = make(world, u"Shed", zVec2f(1.8f, 0.5f)); // overlaps the house's box
    world.layer.addObject(house);
    world.layer.addObject(shed);
    addToPathGrid(map.get(), *house, true);
    addToPathGrid(map.get(), *shed, true);
    map->rebuildAll();
    ASSERT_FALSE(map->isWalkable(zVec2f(0.2f, 0.2f)));
    ASSERT_FALSE(map->isWalkable(zVec2f(2.2f, 0.5f)));

    // 100 damage is more than House-01's 60 and takes it to its destroyed state.
    cEventTakeDamage hit = hitOf(100.0f);
    house->sendEvent(&hit);
    EXPECT_EQ(shown(*house), house->destroyedState);
    EXPECT_TRUE(house->getBody()->getShapes().empty()) << "the destroyed state has no shapes";
    EXPECT_TRUE(map->isWalkable(zVec2f(0.2f, 0.2f)));
    EXPECT_TRUE(map->isWalkable(zVec2f(0.5f, 1.2f)));
    EXPECT_FALSE(map->isWalkable(zVec2f(2.2f, 0.5f))) << "the overlapping shed is drawn again";
    EXPECT_FALSE(house->isDeleted()) << "a destroyed state stays in the level";
    // One fragment spawn from the destroyed house.
    EXPECT_EQ(world.hooks.fragments.size(), 1u);
}

TEST(BuildingBit, CountsForDestructionUnlessBombOnlyOrWithNothingToDestroy) {
    MapObjectWorld world;
    world.load(kBuildings);
    const struct {
        const char16_t* definition;
        bool counts;
    } cases[] = {{u"House-01", true}, {u"Bunker", false}, {u"Fence", false}, {u"Depot", true}, {u"Odd", false}};
    for (const auto& c : cases) {
        // The layer owns the parts of a depot.
        cBuildingBit* building = make(world, c.definition);
        world.layer.addObject(building);
        EXPECT_EQ(building->countsForDestruction(), c.counts) << toNarrow(zString(c.definition));
    }
    // Made from a definition by the baddy factory: placed by the level, on its own side.
    wireGameLayers();
    std::unique_ptr<cVorlashObject> made(createBaddyFromDef(world.scene(u"Hut"), zVec2f(1, 2), 0.0f, 0));
    auto* hut = dynamic_cast<cBuildingBit*>(made.get());
    ASSERT_NE(hut, nullptr);
    EXPECT_TRUE(hut->placedByLevel);
    EXPECT_EQ(hut->getPosition(), zVec2f(1, 2));
    // Team 1, the same team H1 reads from its element.
    EXPECT_EQ(hut->getTeam(), 1);
}

} // namespace
