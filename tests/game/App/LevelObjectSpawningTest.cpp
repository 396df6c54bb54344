// The level's object factory: the rows tried in order by template name, the
// pickup subtypes, the patrol path and attack zone that placed units hear
// before they join the layer, the script objects, and the log lines of
// elements that make nothing.

#include "game/Units/support/AnimalTestSupport.h"
#include "game/Units/support/PlayerTankFixture.h"

#include "Game/App/cGameWiring.h"
#include "Game/App/cLevelObjectSpawner.h"
#include "Game/Base/events/cAIEvents.h"
#include "Game/Effects/projectiles/cMine.h"
#include "Game/Level/cObjective.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/Map/cPathObject.h"
#include "Game/Map/cPropObject.h"
#include "Game/Units/cUnitTestSeam.h"
#include "Game/Units/pickups/cDropZone.h"
#include "Game/Units/pickups/cPickup.h"
#include "Game/Units/player/cPlayerCamera.h"
#include "Game/Units/player/cPlayerTank.h"
#include "Game/Units/vehicles/cRollingBomb.h"
#include "audio/zSoundSource.h"
#include "core/zComponent2.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaElement.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Subtype names are matched case-sensitively against a table. "Big Gold" gives 18 but "big gold"
// gives 1, and "Intel" gives 19 but "intel" gives 1. Names outside the table, such as "Medium",
// also give a single type 1. The Lancaster airstrikes give 17, while the other airstrike names
// give an empty list, so nothing is placed for them.
TEST(PickupPlacements, SubtypesByTheirTable) {
    // Each row pairs a subtype with the pickup types it should place, in order. An empty list
    // means the subtype places no pickup at all.
    const struct {
        const char16_t* subtype;
        std::vector<int32_t> types;
    } cases[] = {
        {u"Intel", {19}},
        {u"Invincibility", {0}},
        {u"Weapon", {10}},
        {u"Weapon2", {10}},
        {u"Bomb", {10}},
        {u"Bomb2", {11}},
        {u"Bomb3", {1}},
        {u"Health Full", {1}},
        {u"Airstrike Lancaster", {17}},
        {u"Airstrike Lancaster 2", {17}},
        {u"Airstrike Mozzy", {}},
        {u"Airstrike Spitfire", {}},
        {u"Airstrike", {}},
        {u"Supply Drop Big", {16}},
        {u"Speed Boost", {7}},
        {u"Multi Boost", {8}},
        {u"Big Gold", {18}},
        {u"big gold", {1}},
        {u"Medium", {1}},
        {u"intel", {1}},
    };
    for (const auto& c : cases) {
        const std::vector<cPickupPlacement> placements = pickupPlacementsFor(c.subtype);
        std::vector<int32_t> types;
        for (const cPickupPlacement& placement : placements) {
            types.push_back(placement.type);
            // Every subtype in the table places its pickups at zero offset. Only the pair below is
            // spread out.
            EXPECT_EQ(placement.offset, zVec2f()) << toNarrow(zString(c.subtype));
        }
        EXPECT_EQ(types, c.types) << toNarrow(zString(c.subtype));
    }
    // "Cannon Boost" is the only subtype checked here that places two pickups: type 5 at the spot
    // and type 6 one unit to its right. A later test places this pair at (2,3), and the second
    // pickup lands at (3,3).
    const std::vector<cPickupPlacement> boost = pickupPlacementsFor(u"Cannon Boost");
    ASSERT_EQ(boost.size(), 2u);
    EXPECT_EQ(boost[0].type, 5);
    EXPECT_EQ(boost[0].offset, zVec2f(0, 0));
    EXPECT_EQ(boost[1].type, 6);
    EXPECT_EQ(boost[1].offset, zVec2f(1, 0));
}

// What a unit's controller heard, and whether the unit was in a layer then.
class HeardEvents : public zComponent2 {
public:
    // One record per event. The path is kept only for path events, and the layer flag tells
    // whether the unit had joined a layer when the event arrived.
    struct Heard {
        std::string what;
        cPathObject* path;
        bool inLayer;
    };
    // Both handlers are registered in the constructor, so the component records events from the
    // moment the seam hands it to a vehicle.
    HeardEvents() {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<HeardEvents, cEventSetPatrolPath>(this, &HeardEvents::onPath)));
        registerEventHandler(
            addEventHandler(new zEventHandlerT<HeardEvents, cEventSetAttackZone>(this, &HeardEvents::onZone)));
    }
    std::vector<Heard> heard;

private:
    // Returns false both when the component has no world object and when that object has no layer
    // yet. This is what lets the tests prove that events come before the unit joins the layer.
    bool inLayer() const { return getWorldObj() && getWorldObj()->getLayer(); }
    void onPath(cEventSetPatrolPath* event) { heard.push_back({"path", event->path, inLayer()}); }
    // The zone name is narrowed and prefixed, so a zone named Z records "zone Z" with a null path.
    void onZone(cEventSetAttackZone* event) { heard.push_back({"zone " + toNarrow(event->zoneName), nullptr, inLayer()}); }
};

class LevelObjectSpawning : public unittest::PlayerTankFixture {
protected:
    // Returns early if the base fixture failed fatally, so the wiring and the seam hook never run
    // on a half-built fixture.
    void SetUp() override {
        PlayerTankFixture::SetUp();
        if (HasFatalFailure())
            return;
        wireGameLayers();
        // Every vehicle built while spawning gets a fresh HeardEvents, which is appended to
        // controllers in creation order. The patrol test matches units to its cases by that index.
        // The vector keeps raw pointers only and never deletes them.
        unitTestSeam().createVehicleController = [this](cVehicleTD&) -> zComponent2* {
            controllers.push_back(new HeardEvents());
            return controllers.back();
        };
    }

    // Compiles the templates and a level scene of the elements, and spawns
    // each in order; the set may serve as the level's object definitions.
    void spawnAll(const std::string& templates, const std::string& elements, bool asObjectDefinitions = false) {
        // The templates text comes before the scene, so the game objects can name those templates.
        // Resetting frees any earlier definitions, including a set that a previous call made the
        // level's object definitions.
        definitions.reset(new unittest::Definitions(templates + "scene \"Level\"\n    state \"Main\"\n" + elements +
                                                    "    end\nend\n"));
        cGlaScene* level = definitions->scene(u"Level");
        ASSERT_NE(level, nullptr);
        // The level then points into the set owned by definitions, which stays valid only until
        // the next spawnAll. For this reason the animals test restores the pack's set when it
        // finishes.
        if (asObjectDefinitions)
            this->level->objectsSet = definitions->set.get();
        std::vector<cGlaElement*> objects;
        // Only the first state is searched. Elements are spawned in the order collectGameObjs
        // returns them, which the index-based checks below depend on.
        level->getStates().front()->collectGameObjs(objects);
        for (cGlaElement* element : objects)
            spawnLevelObjects(*main, *static_cast<cGlaElementGameObj*>(element));
    }

    std::unique_ptr<unittest::Definitions> definitions;
    std::vector<HeardEvents*> controllers;
};

// The lines in more are inserted verbatim before "end", so callers must pass pos and prop lines
// already indented to the element's depth.
std::string gameObj(const std::string& name, const std::string& templateName, const std::string& more = "") {
    return "        gameObj \"" + name + "\"\n            template \"" + templateName + "\"\n" + more + "        end\n";
}

// Every template gets the slots that the prop lines refer to: the scene "Scene", the elements
// "Path" and "Attack Zone", and the script. Extra definitions in more go first, so later templates
// can follow them.
std::string templates(const std::vector<std::string>& names, const std::string& more = "") {
    std::string text = more;
    for (const std::string& name : names)
        text += "template \"" + name + "\"\n    scene \"Scene\"\n    element \"Path\"\n    element \"Attack Zone\"\n"
                "    script \"Script\"\nend\n";
    return text;
}

TEST_F(LevelObjectSpawning, RowsByTemplateNameWithTheirLogLines) {
    testsupport::LogCapture log;
    // The index becomes the element's name, so E0 is "Objective2", E1 "objective", E2 the spawner,
    // E3 "Baddy - Nope", E4 the goody, E5 the cow, E6 the bird, E7 the prop, E8 and E9 the mines,
    // E10 the script and E11 "Nothing Known".
    const std::vector<std::string> names = {"Objective2", "objective", "Baddy - Spawner 3", "Baddy - Nope", "Goody - Gold",
                                            "Misc - Cow", "Misc - Bird", "Prop - Crate", "Mine Cluster A", "Mine A",
                                            "Script", "Nothing Known"};
    std::string elements;
    for (size_t i = 0; i < names.size(); ++i)
        elements += gameObj("E" + std::to_string(i), names[i],
                            names[i] == "Script" ? "            pos 2 3\n            rotation 45\n" : "");
    spawnAll(templates(names), elements);

    // The objective name is matched without regard to case but exactly, so "objective" makes a
    // cObjective while "Objective2" is logged as unknown.
    EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "Unknown game object [E0] of type [Objective2]"),
              log.lines.end());
    auto* objective = dynamic_cast<cObjective*>(main->getObjectByName(u"E1"));
    EXPECT_NE(objective, nullptr) << "\"Objective\" in any case";
    EXPECT_EQ(main->getObjectByName(u"E2"), nullptr);
    // A baddy name the game cannot build logs one line naming both the template and the element.
    // The spawner row, checked next, builds nothing under E2 and logs no such line.
    EXPECT_EQ(log.countStartingWith("Unable to spawn baddy [Baddy - Nope] for object [E3]"), 1);
    EXPECT_EQ(log.countStartingWith("Unable to spawn baddy [Baddy - Spawner"), 0);
    // Here the level's own object definitions are used, because this test does not pass the
    // compiled set as definitions.
    EXPECT_NE(dynamic_cast<cBird*>(main->getObjectByName(u"E6")), nullptr) << "from the pack's definition";
    EXPECT_NE(dynamic_cast<cPropObject*>(main->getObjectByName(u"E7")), nullptr)
        << "a prop whose definition is missing stays, inert";
    // With no pos line, the cluster mine stays at the origin.
    EXPECT_EQ(dynamic_cast<cClusterMine*>(main->getFirstObjectOfClass(cClusterMine::getStaticClass()))->getPosition(),
              zVec2f());
    std::vector<zWorld2Obj*> mines;
    main->getObjectsOfClass(cMine::getStaticClass(), mines);
    // Two cMine objects are counted, one from each mine element, as the message notes.
    EXPECT_EQ(mines.size(), 2u) << "\"Mine Cluster A\" and \"Mine A\"";
    EXPECT_EQ(log.countStartingWith("Unknown game object [E11] of type [Nothing Known]"), 1);
    // Spawners, goodies and misc kinds outside the table say nothing.
    for (const char* quiet : {"[E2]", "[E4]", "[E5]"})
        for (const std::string& line : log.lines)
            EXPECT_EQ(line.find(quiet), std::string::npos) << line;

    // The script element makes exactly a cVorlashObject, not a subclass. Its rotation of 45 is
    // kept in degrees, unlike the ball, animals and tank below, where a rotation of 90 becomes
    // -1.5707964, which is -90 × π/180.
    auto* script = dynamic_cast<cVorlashObject*>(main->getObjectByName(u"E10"));
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(script->getClass(), cVorlashObject::getStaticClass());
    EXPECT_EQ(script->getPosition(), zVec2f(2, 3));
    EXPECT_FLOAT_EQ(script->getAngle(), 45.0f) << "the rotation as written";
}

TEST_F(LevelObjectSpawning, PlacedUnitsHearTheirPatrolPathAndAttackZoneBeforeJoiningTheLayer) {
    // PatrolA is a real cPathObject in the main layer, so a link to that name resolves to it.
    auto* patrol = new cPathObject({zVec2f(0, 0), zVec2f(5, 0)}, false);
    patrol->setName(u"PatrolA");
    main->addObject(patrol);
    // Rock is in the layer under a linked name but is not a path. A unit linked to it still hears
    // a path event, with a null path.
    auto* notAPath = new zWorld2Obj();
    notAPath->setName(u"Rock");
    main->addObject(notAPath);
    // The Jeep scene uses the "Vehicle - Def" template, so the Vehicle elements have a scene to
    // build from through their scene prop.
    const std::string definitionsText = "template \"Zone - Collision\"\nend\ntemplate \"Vehicle - Def\"\nend\n"
                                        "scene \"Jeep\"\n    template \"Vehicle - Def\"\n    state \"Main\"\n    end\nend\n";
    const std::string links = "            prop element \"Path\" \"PatrolA\"\n"
                              "            prop element \"Attack Zone\" \"Z\"\n";
    // The scene's own elements that the links name.
    std::string named;
    // The scene has its own path elements with the linked names, so the element links resolve in
    // the scene. The objects themselves are then looked up by name in the main layer.
    for (const char* name : {"PatrolA", "Rock", "Z"})
        named += "        path \"" + std::string(name) + "\"\n            point 0 0\n            point 32 0\n        end\n";
    // There are four units in spawn order. Patrol is a vehicle with both links, Lost a vehicle
    // linked to Rock, Guard a baddy with both links, and Idle a baddy with no links.
    spawnAll(templates({"Vehicle", "Baddy - Panzer-01"}, definitionsText),
             named + gameObj("Patrol", "Vehicle", "            prop scene \"Scene\" \"Jeep\"\n" + links) +
                 gameObj("Lost", "Vehicle",
                         "            prop scene \"Scene\" \"Jeep\"\n            prop element \"Path\" \"Rock\"\n") +
                 gameObj("Guard", "Baddy - Panzer-01", links) + gameObj("Idle", "Baddy - Panzer-01"));
    // Every unit gets a controller, including Idle, which hears nothing.
    ASSERT_EQ(controllers.size(), 4u);
    const struct {
        const char16_t* unit;
        std::vector<std::string> heard;
        cPathObject* path;
    } cases[] = {
        {u"Patrol", {"path"}, patrol},
        {u"Lost", {"path"}, nullptr},
        {u"Guard", {"path", "zone Z"}, patrol},
        {u"Idle", {}, nullptr},
    };
    for (size_t i = 0; i < controllers.size(); ++i) {
        const auto& c = cases[i];
        // This confirms that controller i belongs to the i-th unit before its events are compared.
        ASSERT_EQ(controllers[i]->getWorldObj(), main->getObjectByName(c.unit)) << toNarrow(zString(c.unit));
        std::vector<std::string> heard;
        for (const HeardEvents::Heard& event : controllers[i]->heard) {
            heard.push_back(event.what);
            // Every event, whichever unit hears it, must arrive before that unit is in a layer.
            EXPECT_FALSE(event.inLayer) << toNarrow(zString(c.unit)) << " " << event.what;
            // Only path events carry a path, so the path is compared only for them.
            if (event.what == "path") {
                EXPECT_EQ(event.path, c.path) << toNarrow(zString(c.unit));
            }
        }
        EXPECT_EQ(heard, c.heard) << toNarrow(zString(c.unit));
    }
}

TEST_F(LevelObjectSpawning, SupplyDropElementsMarkWhereSuppliesFall) {
    testsupport::LogCapture log;
    // Only "Supply Drop" declares SuppliesToDrop. The small drop has no such property, and its
    // marker reads 0 supplies. The markers are expected in spawn order.
    spawnAll("template \"Supply Drop\"\n    int \"SuppliesToDrop\"\nend\ntemplate \"Supply Drop - Small\"\nend\n",
             gameObj("Field", "Supply Drop", "            pos 2 3\n            prop int \"SuppliesToDrop\" 5\n") +
                 gameObj("Yard", "Supply Drop - Small", "            pos -4 1\n"));
    std::vector<zWorld2Obj*> markers;
    main->getObjectsOfClass(cDropZone::getStaticClass(), markers);
    ASSERT_EQ(markers.size(), 2u);
    const struct {
        zVec2f position;
        int32_t supplies;
    } expected[] = {{zVec2f(2, 3), 5}, {zVec2f(-4, 1), 0}};
    for (size_t i = 0; i < markers.size(); ++i) {
        EXPECT_EQ(markers[i]->getPosition(), expected[i].position) << i;
        EXPECT_EQ(static_cast<cDropZone*>(markers[i])->supplies, expected[i].supplies) << i;
    }
    // Both kinds build a marker, so no log line is expected.
    EXPECT_EQ(log.lines, std::vector<std::string>()) << "nothing unbuilt";
}

TEST_F(LevelObjectSpawning, BuildingsAreCountedAsPlacedByTheLevelAndPropsTakeTheirScene) {
    // The Hut scene's armour of 4 becomes the hit points of both the building and the prop. The
    // collision zone template is declared first because the Hut's Default state holds a zone of
    // that template.
    const std::string definitionsText =
        "template \"Zone - Collision\"\nend\ntemplate \"Building - Def\"\nend\n"
        "scene \"Hut\"\n    template \"Building - Def\"\n    prop float \"Armour\" 4\n    state \"Default\"\n"
        "        zone \"Walls\"\n            template \"Zone - Collision\"\n"
        "            point -1 -1\n            point 1 -1\n            point 1 1\n            point -1 1\n"
        "        end\n    end\nend\n";
    spawnAll(templates({"Building - House", "Prop"}, definitionsText),
             gameObj("B", "Building - House", "            pos 2 3\n            prop scene \"Scene\" \"Hut\"\n") +
                 gameObj("P", "Prop", "            pos 4 5\n            prop scene \"Scene\" \"Hut\"\n"));
    auto* building = dynamic_cast<cBuildingBit*>(main->getObjectByName(u"B"));
    ASSERT_NE(building, nullptr);
    // A building made from a level element is flagged as placed by the level. The prop carries no
    // such flag.
    EXPECT_TRUE(building->placedByLevel);
    EXPECT_EQ(building->getPosition(), zVec2f(2, 3));
    EXPECT_FLOAT_EQ(building->hitPoints, 4.0f);
    auto* prop = dynamic_cast<cPropObject*>(main->getObjectByName(u"P"));
    ASSERT_NE(prop, nullptr);
    EXPECT_EQ(prop->getPosition(), zVec2f(4, 5));
    EXPECT_FLOAT_EQ(prop->hitPoints, 4.0f);
}

TEST_F(LevelObjectSpawning, PickupElementsLieWhereTheyArePlaced) {
    testsupport::LogCapture log;
    // The Mozzy airstrike places nothing, as in the table, and no "no cPickup" line is logged for
    // it. The cannon boost pair and the intel are placed.
    spawnAll(templates({"Pickup - Cannon Boost", "Pickup - Intel", "Pickup - Airstrike Mozzy"}),
             gameObj("Boosts", "Pickup - Cannon Boost", "            pos 2 3\n") +
                 gameObj("Papers", "Pickup - Intel", "            pos -4 1\n") +
                 gameObj("Plane", "Pickup - Airstrike Mozzy", "            pos 9 9\n"));
    std::vector<zWorld2Obj*> found;
    main->getObjectsOfClass(cPickup::getStaticClass(), found);
    std::vector<std::string> made;
    for (zWorld2Obj* object : found) {
        auto* pickup = static_cast<cPickup*>(object);
        made.push_back(toNarrow(pickup->getName()) + " " + std::to_string(pickup->type) + " " +
                       std::to_string((int)pickup->getPosition().x) + "," + std::to_string((int)pickup->getPosition().y));
        EXPECT_EQ(pickup->getAngle(), 0.0f);
    }
    // After sorting, the unnamed pickup's line comes first because it starts with a space. The
    // boost pair appears as type 5 at (2,3) and type 6 at (2,3)+(1,0)=(3,3), and the intel as type
    // 19 at (-4,1).
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{" 6 3,3", "Boosts 5 2,3", "Papers 19 -4,1"}))
        << "the pair's second pickup goes unnamed";
    EXPECT_EQ(log.countStartingWith("Level build: no cPickup"), 0);
    // The second pickup of the pair is left unnamed, so the layer never sees the name "Boosts"
    // twice.
    EXPECT_EQ(log.countStartingWith("ASSERT: "), 0) << "no name twice in the layer";
}

TEST_F(LevelObjectSpawning, ABallElementRollsFromItsPlaceAndHeading) {
    spawnAll(templates({"Misc - Ball"}), gameObj("B", "Misc - Ball", "            pos 3 4\n            rotation 90\n"));
    auto* ball = dynamic_cast<cRollingBomb*>(main->getFirstObjectOfClass(cRollingBomb::getStaticClass()));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getPosition(), zVec2f(3, 4));
    // A rotation of 90 degrees becomes -90 × π/180 = -1.5707964 radians.
    EXPECT_FLOAT_EQ(ball->getAngle(), -1.5707964f);
}

TEST_F(LevelObjectSpawning, AnimalsComeWithTheirControllersKindsAndPlacesOnTheEnemySide) {
    // Each row gives an animal kind, the class it must build, the controller component it must
    // carry, and its expected animal kind. "Bird Flightless" and "Bird" must stay distinct.
    const struct {
        const char* kind;
        const zClass* animalClass;
        const zClass* controllerClass;
        int32_t animalKind;
    } cases[] = {
        {"Sheep", cAnimal::getStaticClass(), cGrazingAnimalController::getStaticClass(), 0},
        {"Bird Flightless", cBird::getStaticClass(), cFlightlessBirdController::getStaticClass(), 1},
        {"Bird", cBird::getStaticClass(), cFlyingBirdController::getStaticClass(), 2},
    };
    // The collision zone template is declared ahead of the animal scenes that twoStateAnimal
    // writes.
    std::string scenes = "template \"Zone - Collision\"\nend\n";
    std::string elements;
    std::vector<std::string> names;
    for (const auto& c : cases) {
        scenes += animaltest::twoStateAnimal(c.kind);
        names.push_back(std::string("Misc - ") + c.kind);
        elements += gameObj(c.kind, names.back(), "            pos 2 3\n            rotation 90\n");
    }
    // The pack's set is kept here because each spawnAll(..., true) below replaces the level's
    // object definitions. It is restored at the end.
    cGlaSet* packObjects = level->objectsSet;
    {
        // A kind of the table whose definition is missing: one line, nothing made.
        testsupport::LogCapture missing;
        // With only templates as definitions, the Sheep scene is missing. This logs exactly one
        // line and makes no object.
        spawnAll(templates({"Misc - Sheep"}), gameObj("Lost", "Misc - Sheep"), true);
        EXPECT_EQ(missing.countStartingWith("Unable to find definition [Sheep] for object [Lost]"), 1);
        EXPECT_EQ(main->getObjectByName(u"Lost"), nullptr);
    }
    testsupport::LogCapture log;
    // Cow gets a template so that it spawns, but it is outside the animals' table. It must make
    // nothing and log nothing.
    names.push_back("Misc - Cow");
    // The animal scenes come first, then one template per name, all compiled as the object
    // definitions.
    spawnAll(templates(names, scenes), elements + gameObj("Cow", "Misc - Cow"), true);
    for (const auto& c : cases) {
        zWorld2Obj* made = main->getObjectByName(toWide(c.kind));
        ASSERT_NE(made, nullptr) << c.kind;
        EXPECT_EQ(made->getClass(), c.animalClass) << c.kind;
        auto* animal = static_cast<cAnimal*>(made);
        EXPECT_FALSE(animal->isInert());
        EXPECT_NE(animal->findComponent(c.controllerClass), nullptr) << c.kind;
        EXPECT_EQ(animal->animalKind, c.animalKind) << c.kind;
        // Every animal joins the enemy team at the placed spot, turned by -π/2 for its rotation of
        // 90.
        EXPECT_EQ(animal->getTeam(), cVorlashObject::TEAM_ENEMY);
        EXPECT_EQ(animal->getPosition(), zVec2f(2, 3));
        EXPECT_FLOAT_EQ(animal->getAngle(), -1.5707964f);
    }
    EXPECT_EQ(main->getObjectByName(u"Cow"), nullptr);
    EXPECT_TRUE(log.lines.empty()) << "a kind outside the table makes nothing and says nothing";
    level->objectsSet = packObjects;
}

TEST_F(LevelObjectSpawning, ThePlayerStartBringsTheTankWithItsCameraAndListener) {
    spawnAll(templates({"Player - Start"}), gameObj("Start", "Player - Start", "            pos 2 3\n            rotation 90\n"));
    // The tank is always named "PlayerTank", whatever the start element is called.
    auto* tank = dynamic_cast<cPlayerTank*>(main->getObjectByName(u"PlayerTank"));
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->getPosition(), zVec2f(2, 3));
    EXPECT_FLOAT_EQ(tank->getAngle(), -1.5707964f);
    EXPECT_NE(tank->findComponent(cPlayerCamera::getStaticClass()), nullptr);
    auto* listener = static_cast<zSoundListener*>(tank->findComponent(zSoundListener::getStaticClass()));
    ASSERT_NE(listener, nullptr);
    // The listener on the tank has an inner radius of 8 and an outer radius of 20.
    EXPECT_FLOAT_EQ(listener->getInnerRadius(), 8.0f);
    EXPECT_FLOAT_EQ(listener->getOuterRadius(), 20.0f);
}

} // namespace
