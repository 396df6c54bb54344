// The baddy spawner of a building: the keys it reads and their defaults, the
// message of a spawner without unit kinds, waking by view, by the player's
// nearness or by an alert, the pace of spawns and of the door, the limits on
// units alive and made, and the fan in which units leave.

#include "game/Units/support/PlayerTankFixture.h"

#include "Game/App/cGameWiring.h"
#include "Game/Base/events/cAIEvents.h"
#include "Game/Base/objects/cBaddyFactory.h"
#include "Game/Base/objects/cVorlashGlaRenderable.h"
#include "Game/Level/cBaddySpawner.h"
#include "Game/Level/cLevelDestructibles.h"
#include "Game/Map/cBuildingBit.h"
#include "gla/cGlaSet.h"
#include "support/CapturedStderr.h"

#include <algorithm>
#include <cmath>

namespace {

using unittest::Definitions;
using unittest::kStep;

// What a spawned unit is told.
struct UnitNews {
    // Filled in by the unit's NewsRecorder; fields stay at these defaults when the unit never
    // receives the matching event.
    zWorld2Obj* spawner = nullptr;
    zVec2f destination;
    zVec2f spreadPoint;
    std::vector<cVorlashObject*> targets;
};

// Component that watch() adds to every unit a maker returns. It writes into a UnitNews owned by
// the fixture's news vector. That vector holds unique_ptrs, so the referenced record keeps its
// address while the vector grows.
class NewsRecorder : public zComponent2 {
public:
    explicit NewsRecorder(UnitNews& news) : m_news(news) {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<NewsRecorder, cEventSetSpawner>(this, &NewsRecorder::onSpawner)));
        registerEventHandler(addEventHandler(
            new zEventHandlerT<NewsRecorder, cEventSetInitialTarget>(this, &NewsRecorder::onTarget)));
    }

private:
    // Copies the door point into destination and the point beyond the door into spreadPoint; the
    // fan test compares these two to tell whether a target element redirected the unit.
    void onSpawner(cEventSetSpawner* event) {
        m_news.spawner = event->spawner;
        m_news.destination = event->doorPoint;
        m_news.spreadPoint = event->beyondDoorPoint;
    }
    // Appends each first-target event rather than overwriting, so a unit told twice shows two
    // entries and fails the single-element comparisons in the tests.
    void onTarget(cEventSetInitialTarget* event) { m_news.targets.push_back(event->target); }

    UnitNews& m_news;
};

// Soldiers are plain game objects of radius 0.5 here; vehicles real ones.
const char* const kDefinitions = R"(
template "Soldier - Def"
end
template "Vehicle - Def"
    float "Max Speed"
end
template "Baddy - Spawner"
    int "Max Alive"
    int "Max Total"
    float "Spawn Time"
    bool "Spawn When Alerted"
    enum "Spawn Type 1" "None" "Panzer-01" "Panzer4" "Panther" "Jerry - Rifle"
    enum "Spawn Type 2" "None" "Panzer-01" "Panzer4" "Panther" "Jerry - Rifle"
    enum "Spawn Type 3" "None" "Panzer-01" "Panzer4" "Panther" "Jerry - Rifle"
    enum "Spawn Type 4" "None" "Panzer-01" "Panzer4" "Panther" "Jerry - Rifle"
    enum "Activate" "In View" "Player Near" "Never"
end
template "Baddy - Spawner - Target"
end
scene "Rifleman"
    template "Soldier - Def"
    state "Idle"
    end
end
scene "Tank"
    template "Vehicle - Def"
    prop float "Max Speed" 5
    state "Idle"
    end
end
)";

// Fixture that swaps the game's soldier and vehicle makers for ones that record every unit
// spawned, and puts the camera over the origin so a spawner placed there counts as in view.
class BaddySpawnerTest : public unittest::PlayerTankFixture {
protected:
    void SetUp() override {
        PlayerTankFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The original makers are kept so TearDown can put them back; other tests would otherwise
        // get recording units.
        m_soldierMaker = getBaddyMaker(BADDY_TEMPLATE_SOLDIER);
        m_vehicleMaker = getBaddyMaker(BADDY_TEMPLATE_VEHICLE);
        // Soldiers come out as bare cVorlashObjects with radius 0.5; the definition scene is
        // ignored, so "Jerry - Rifle" spawns need no real soldier class.
        installBaddyMaker(BADDY_TEMPLATE_SOLDIER, [this](cGlaScene*, const zVec2f& position, float angle, int32_t team) {
            auto* soldier = new cVorlashObject();
            soldier->setTransform(position, angle);
            soldier->setTeam(team);
            soldier->radius = 0.5f;
            return watch(soldier);
        });
        // Vehicles are real cVehicleTD objects built from the spawned kind's definition, which
        // supplies the "Max Speed" key of the tank scene.
        installBaddyMaker(BADDY_TEMPLATE_VEHICLE,
                          [this](cGlaScene* definition, const zVec2f& position, float angle, int32_t team) {
                              auto* vehicle = new cVehicleTD(definition, position, angle);
                              vehicle->setTeam(team);
                              return watch(vehicle);
                          });
        // Zoom 32 at the origin must leave more than 4 units of half-width on screen, so spawners
        // and units near the origin are inside the view the "In View" mode checks.
        camera->setZoom(32.0f);
        camera->setPosition(zVec2f());
        camera->updateView();
        half = camera->getHalfExtents();
        ASSERT_GT(half.x, 4.0f);
    }
    // Makers are restored before the definitions are freed and before the base fixture tears the
    // level down.
    void TearDown() override {
        installBaddyMaker(BADDY_TEMPLATE_SOLDIER, m_soldierMaker);
        installBaddyMaker(BADDY_TEMPLATE_VEHICLE, m_vehicleMaker);
        spawners.reset();
        PlayerTankFixture::TearDown();
    }

    // A building at the position carrying a spawner of the element text
    // (keys and all) in a scene "Barracks", state "Idle", with the units
    // of the definitions above as enemy kinds 1 (the tank) and 4 (the rifleman).
    cBaddySpawner* addSpawner(const std::string& keys, const zVec2f& at = zVec2f(), const std::string& more = "") {
        // Each call replaces the previous definitions. Keys go inside the "Spawner1" element and
        // `more` follows that element inside the "Idle" state, so a "Baddy - Spawner - Target"
        // passed there sits beside the spawner in the same state.
        spawners.reset(new Definitions(std::string(kDefinitions) + "scene \"Barracks\"\n    state \"Idle\"\n"
                                       "        gameObj \"Spawner1\"\n            template \"Baddy - Spawner\"\n" +
                                       keys + "        end\n" + more + "    end\nend\n"));
        // Enum index 1 ("Panzer-01") resolves to the tank scene and index 4 ("Jerry - Rifle") to
        // the rifleman scene; the other kinds have no scene set here.
        level->panzer01Scene = spawners->scene(u"Tank");
        level->jerryRifleScene = spawners->scene(u"Rifleman");
        cGlaSceneState* state = spawners->scene(u"Barracks")->getStates().front().get();
        building = new cVorlashObject();
        building->setPosition(at);
        // The spawner reads its keys from the game object and looks in the whole state for a
        // target element, so both are passed.
        auto* spawner = new cBaddySpawner(*state->findGameObjByTemplate(u"Baddy - Spawner"), *state);
        building->addComponent(spawner);
        // Adding the building to the main layer initialises the spawner; spawning then happens on
        // later steps.
        main->addObject(building);
        return spawner;
    }
    // Pushes one news record per unit, so news[i] always describes units[i].
    cVorlashObject* watch(cVorlashObject* unit) {
        news.emplace_back(new UnitNews());
        unit->addComponent(new NewsRecorder(*news.back()));
        units.push_back(unit);
        return unit;
    }
    // Steps until the count of units made reaches the number or the steps run out; answers the steps taken.
    int stepUntilUnits(size_t count, int limit) {
        int steps = 0;
        while (units.size() < count && steps < limit) {
            step();
            ++steps;
        }
        return steps;
    }

    // Definitions behind the latest spawner; addSpawner replaces them on every call.
    std::unique_ptr<Definitions> spawners;
    cVorlashObject* building = nullptr;
    std::vector<cVorlashObject*> units;
    std::vector<std::unique_ptr<UnitNews>> news;
    zVec2f half;

private:
    cBaddyMaker m_soldierMaker;
    cBaddyMaker m_vehicleMaker;
};

// Only Spawn Type 2 and 3 are set, giving kinds 4 and 1 in key order; "Never" is enum index 2 and
// rotation 90 becomes -pi/2 radians.
TEST_F(BaddySpawnerTest, KeysAndTheirDefaults) {
    cBaddySpawner* spawner = addSpawner("            pos 1 2\n            rotation 90\n"
                                        "            prop enum \"Spawn Type 2\" \"Jerry - Rifle\"\n"
                                        "            prop enum \"Spawn Type 3\" \"Panzer-01\"\n"
                                        "            prop enum \"Activate\" \"Never\"\n");
    EXPECT_EQ(spawner->maxTotal, 30) << "\"Max Total\" absent";
    // An absent "Spawn Time" reads as 0 and is raised to 0.1; the timer starts full so the first
    // spawn needs no wait.
    EXPECT_FLOAT_EQ(spawner->spawnTime, 0.1f) << "\"Spawn Time\" below 0.1";
    EXPECT_FLOAT_EQ(spawner->spawnTimer, 0.1f);
    EXPECT_EQ(spawner->maxAlive, 0);
    EXPECT_EQ(spawner->spawnTypes, (std::vector<int32_t>{4, 1})) << "the non-zero kinds in key order";
    EXPECT_EQ(spawner->activateMode, 2);
    EXPECT_EQ(spawner->spawnOffset, zVec2f(1, 2));
    EXPECT_NEAR(spawner->spawnAngle, -1.5707964f, 1e-6f);
    EXPECT_FALSE(spawner->hasTarget);
    // Two units out along the spawner's direction: (0, -2) turned by -90 degrees is (-2, 0).
    EXPECT_NEAR(spawner->targetPoint.x, -1.0f, 1e-5f);
    EXPECT_NEAR(spawner->targetPoint.y, 2.0f, 1e-5f);

    // With a target element present, its position is taken as the target point as it stands,
    // instead of a point two units out.
    cBaddySpawner* targeted = addSpawner("            prop enum \"Spawn Type 1\" \"Panzer-01\"\n",
                                         zVec2f(), "        gameObj \"Out\"\n            template \"Baddy - Spawner - "
                                                   "Target\"\n            pos 3 -4\n        end\n");
    EXPECT_TRUE(targeted->hasTarget);
    EXPECT_EQ(targeted->targetPoint, zVec2f(3, -4));
}

// Output is captured only while the spawner is built; each message must appear exactly once.
TEST_F(BaddySpawnerTest, ASpawnerWithoutUnitKindsSaysSoAndNeverSpawns) {
    cBaddySpawner* spawner = nullptr;
    const std::string output =
        testsupport::capturedStderr([&] { spawner = addSpawner("            prop int \"Max Alive\" 5\n"); });
    EXPECT_EQ(testsupport::occurrences(output, "Baddy Spawner Vehicle Type Error"), 1) << output;
    EXPECT_EQ(testsupport::occurrences(output, "Baddy Spawner [Barracks.Idle.Spawner1] has no baddy types to spawn."), 1)
        << output;
    // An empty handler table means the spawner listens for no events and so never updates or
    // spawns.
    EXPECT_TRUE(spawner->getHandlerTable().empty()) << "inert";
    step(30);
    EXPECT_TRUE(units.empty());
    EXPECT_EQ(spawner->spawned, 0);
}

TEST_F(BaddySpawnerTest, UnitsComeOutInViewAtTheirPaceWithinTheLimitOfTheLiving) {
    cBaddySpawner* spawner = addSpawner("            prop enum \"Spawn Type 1\" \"Jerry - Rifle\"\n"
                                        "            prop int \"Max Alive\" 2\n            prop int \"Max Total\" 3\n");
    // Max Alive 2 and Max Total 3: two units come out, the spawner waits, and a third follows only
    // after a loss is reported.
    step();
    ASSERT_EQ(units.size(), 1u) << "the first unit on the first active update";
    EXPECT_EQ(units[0]->getLayer(), main);
    EXPECT_EQ(units[0]->getTeam(), cVorlashObject::TEAM_ENEMY);
    EXPECT_EQ(news[0]->spawner, building);
    EXPECT_TRUE(news[0]->targets.empty()) << "no alert, no player mode: no first target";
    // "Spawn Time" 0 spaces spawns 0.1 s apart.
    const int between = stepUntilUnits(2, 60);
    EXPECT_GE(between, 6);
    EXPECT_LE(between, 7);
    step(60);
    EXPECT_EQ(units.size(), 2u) << "two alive: the spawner waits";
    EXPECT_FALSE(spawner->doorOpen) << "the door closed 0.4 s after the last unit";

    // The same loss event is reused; each send lowers the alive count, here from 2 to 1, which
    // frees one slot.
    cEventSpawnedObjectDestroyed lost(units[0]);
    building->sendEvent(&lost);
    EXPECT_EQ(spawner->alive, 1);
    stepUntilUnits(3, 60);
    EXPECT_EQ(units.size(), 3u);
    step(2);
    EXPECT_TRUE(spawner->isFinished());
    // Losses after the spawner has finished must not restart it, since spawned has reached Max
    // Total.
    building->sendEvent(&lost);
    building->sendEvent(&lost);
    step(60);
    EXPECT_EQ(units.size(), 3u) << "finished after \"Max Total\"";

    // Max Alive defaults to 0, and with no slot for a living unit nothing spawns.
    cBaddySpawner* never = addSpawner("            prop enum \"Spawn Type 1\" \"Jerry - Rifle\"\n");
    step(30);
    EXPECT_EQ(never->spawned, 0) << "without \"Max Alive\" nothing ever spawns";
}

// Spawn Time 0.5, so four spawn times keep the door open for 2 s after it opened.
TEST_F(BaddySpawnerTest, TheDoorStaysOpenFourSpawnTimesAfterItOpened) {
    cBaddySpawner* spawner = addSpawner("            prop enum \"Spawn Type 1\" \"Jerry - Rifle\"\n"
                                        "            prop int \"Max Alive\" 1\n            prop float \"Spawn Time\" "
                                        "0.5\n");
    step();
    ASSERT_EQ(units.size(), 1u);
    // The door is only requested on the spawning update and is open on the following one.
    EXPECT_TRUE(spawner->doorRequested);
    step();
    EXPECT_TRUE(spawner->doorOpen);
    // Counting starts at 1 to include the step on which the door opened.
    int open = 1;
    while (spawner->doorOpen && open < 300) {
        step();
        ++open;
    }
    EXPECT_GE(open, 119) << "2 s";
    EXPECT_LE(open, 122);
}

// Player Near wakes the spawner when the player tank is within twelve units of it; 12.5 stays
// asleep and 11.5 wakes it on the next step.
TEST_F(BaddySpawnerTest, WithPlayerNearTheFirstUnitComesWithinTwelveUnitsAndTargetsThePlayer) {
    addSpawner("            prop enum \"Spawn Type 1\" \"Panzer-01\"\n            prop int \"Max Alive\" 3\n"
               "            prop enum \"Activate\" \"Player Near\"\n");
    cPlayerTank* tank = addTank(zVec2f(0, 12.5f));
    step(10);
    EXPECT_TRUE(units.empty()) << "12.5 units away";
    tank->setPosition(zVec2f(0, 11.5f));
    step();
    ASSERT_EQ(units.size(), 1u);
    stepUntilUnits(3, 60);
    ASSERT_EQ(units.size(), 3u);
    // In this mode every unit, not only the first, is told the player tank as its first target.
    for (const auto& told : news)
        EXPECT_EQ(told->targets, (std::vector<cVorlashObject*>{tank}));
}

// Spawn When Alerted overrides both view and nearness: nothing spawns until the building receives
// an alert.
TEST_F(BaddySpawnerTest, SpawnWhenAlertedWaitsForAnAlertAndAFinishedSpawnerIgnoresIt) {
    cBaddySpawner* spawner = addSpawner("            prop enum \"Spawn Type 1\" \"Jerry - Rifle\"\n"
                                        "            prop int \"Max Alive\" 5\n            prop int \"Max Total\" 1\n"
                                        "            prop bool \"Spawn When Alerted\" true\n");
    addTank(zVec2f(0, 3));
    step(20);
    EXPECT_TRUE(units.empty()) << "in view and the player near, but not alerted";

    // The alerting object must be in the layer, since it becomes the unit's first target.
    auto* enemy = new cVorlashObject();
    main->addObject(enemy);
    cEventAlertToEnemy alert(enemy);
    building->sendEvent(&alert);
    step();
    ASSERT_EQ(units.size(), 1u);
    EXPECT_EQ(news[0]->targets, (std::vector<cVorlashObject*>{enemy})) << "the alerting enemy as first target";
    step(2);
    EXPECT_TRUE(spawner->isFinished());
    // Max Total 1 is reached after the first unit, so a second alert finds the spawner finished
    // and spawns nothing.
    building->sendEvent(&alert);
    step(30);
    EXPECT_EQ(units.size(), 1u);
}

// Each kind has its own fan width. The sixth unit repeats the first angle, so the pattern cycles
// through five positions from -fan to +fan in half steps.
TEST_F(BaddySpawnerTest, UnitsLeaveInAFanThatRepeatsEveryFiveSpawns) {
    struct Case {
        const char* kind;
        float fan;
    } cases[] = {{"Panzer-01", 0.87266463f}, {"Jerry - Rifle", 1.3962635f}};
    for (const Case& c : cases) {
        // Clearing only drops the records; the previous case's units stay in the layer.
        units.clear();
        news.clear();
        cBaddySpawner* spawner =
            addSpawner(std::string("            prop enum \"Spawn Type 1\" \"") + c.kind +
                       "\"\n            prop int \"Max Alive\" 10\n");
        stepUntilUnits(6, 200);
        ASSERT_EQ(units.size(), 6u) << c.kind;
        const float expected[] = {-c.fan, -c.fan / 2, 0.0f, c.fan / 2, c.fan, -c.fan};
        for (size_t i = 0; i < 6; ++i) {
            // From the target point to the spread point, against the spawner's direction (0, -1).
            const zVec2f out = news[i]->spreadPoint - building->localToWorld(spawner->targetPoint);
            // atan2(x, -y) measures the angle from the spawner's direction (0, -1), so a point
            // straight out gives 0.
            const float angle = std::atan2(out.x, -out.y);
            EXPECT_NEAR(angle, expected[i], 1e-4f) << c.kind << " " << i;
            EXPECT_EQ(news[i]->destination, news[i]->spreadPoint) << "no target element: the spread point";
        }
        // The building is removed and deleted so the next case's spawner is the only one running.
        main->removeObject(building);
        delete building;
    }
}

// The pack's barracks: its building carries the spawner of its scene, the
// door and the path once in the world, counts what it has still to make,
// and loses spawner and door when it is destroyed.
TEST_F(BaddySpawnerTest, ThePacksBarracksCarriesItsSpawnerDoorAndPath) {
    // Uses the game's real wiring and the pack's own "Barracks-01" definition rather than the
    // definitions above.
    wireGameLayers();
    cGlaScene* barracks = definition(u"Barracks-01");
    ASSERT_NE(barracks, nullptr);
    cVorlashObject* made = createBaddyFromDef(barracks, zVec2f(4, 5), 0.0f, cVorlashObject::TEAM_ENEMY);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->isKindOf(cBuildingBit::getStaticClass()));
    auto* spawner = static_cast<cBaddySpawner*>(made->findComponent(cBaddySpawner::getStaticClass()));
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->getRequiredOwnerClass(), cBuildingBit::getStaticClass());
    EXPECT_EQ(spawner->spawnTypes, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(spawner->maxAlive, 3);
    EXPECT_EQ(spawner->maxTotal, 8);
    EXPECT_FLOAT_EQ(spawner->spawnTime, 3.0f);
    EXPECT_EQ(spawner->activateMode, cBaddySpawner::ACTIVATE_PLAYER_NEAR);
    EXPECT_TRUE(spawner->hasTarget);
    // The door is created when the building enters a layer, not when the baddy is made.
    EXPECT_EQ(spawner->getDoor(), nullptr) << "made at world initialisation";

    main->addObject(made);
    cVorlashGlaRenderable* door = spawner->getDoor();
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->getOwner(), made);
    EXPECT_EQ(door->getState(), definition(u"Barracks-01-Door")->getStates().front().get());
    ASSERT_EQ(spawner->paths.size(), 1u);
    EXPECT_EQ(spawner->pathUsers.size(), 1u);
    // Path points are world positions: the building's (4, 5) plus the path's local points, e.g.
    // (0, 1.5) becomes (4, 6.5).
    const std::vector<zVec2f> points = spawner->paths[0]->getPoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(points[0].x, 4.0f, 1e-4f);
    EXPECT_NEAR(points[0].y, 5.0f + 1.5f, 1e-4f) << "the building's position plus the path's";
    EXPECT_NEAR(points[2].x, 4.0f + 2.0f, 1e-4f);
    EXPECT_NEAR(points[2].y, 5.0f + 1.5f + 4.5f, 1e-4f);
    EXPECT_FALSE(spawner->paths[0]->isClosed());

    // The remainder is Max Total less spawned: 8 at first, 8 - 3 = 5 after three spawns.
    EXPECT_EQ(gameDestructibles().describeBuilding(*made).spawnerRemainders, std::vector<int32_t>{8});
    spawner->spawned = 3;
    EXPECT_EQ(gameDestructibles().describeBuilding(*made).spawnerRemainders, std::vector<int32_t>{5});

    // A weak reference lets the check survive the door being deleted by the destroy handling.
    zWeakRefT<zComponent> heldDoor(door);
    cEventDestroy destroy(zVec2f(0, 1), made->getPosition(), 0, false);
    made->sendEvent(&destroy);
    EXPECT_EQ(made->findComponent(cBaddySpawner::getStaticClass()), nullptr) << "destroyed: no more spawners";
    // Either the door was deleted or it no longer belongs to the building; both count as gone.
    EXPECT_TRUE(heldDoor.get() == nullptr || static_cast<zComponent*>(heldDoor.get())->getOwner() != made)
        << "and no door";
}

TEST_F(BaddySpawnerTest, ADetachedSpawnerTakesItsDoorAlong) {
    wireGameLayers();
    cVorlashObject* made = createBaddyFromDef(definition(u"Barracks-01"), zVec2f(), 0.0f, cVorlashObject::TEAM_ENEMY);
    ASSERT_NE(made, nullptr);
    main->addObject(made);
    auto* spawner = static_cast<cBaddySpawner*>(made->findComponent(cBaddySpawner::getStaticClass()));
    ASSERT_NE(spawner, nullptr);
    cVorlashGlaRenderable* door = spawner->getDoor();
    ASSERT_NE(door, nullptr);
    zWeakRefT<zComponent> heldDoor(door);
    const size_t before = made->getComponents().size();
    // Removing the spawner also removes the door it created, so two components leave and the weak
    // reference clears.
    made->removeComponent(spawner);
    EXPECT_EQ(made->getComponents().size(), before - 2) << "the spawner and its door";
    EXPECT_EQ(heldDoor.get(), nullptr);
    const std::vector<zComponent*>& left = made->getComponents();
    // The building's renderable is a separate component and must survive the removal.
    EXPECT_NE(std::find(left.begin(), left.end(), static_cast<cBuildingBit*>(made)->renderable), left.end())
        << "the building's own picture stays";
}

} // namespace

