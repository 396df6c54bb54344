// The program's game started in the demo pack's folder: "-game" takes it to
// the pack's default level, the endless one (the campaign of the level list
// starts on its first level), and builds its ground with the collision
// traced under the walls drawn on its tiles.

#include "Game/App/cTestApp.h"
#include "Game/Units/planes/cBaddyControllerPlane.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/planes/cPlaneWeapons.h"

#include "Game/App/cGameOptions.h"
#include "Game/App/cWorldController.h"
#include "Game/Base/collision/cCollisionGroups.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cLevelBounds.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Effects/fragments/cFragmentManager.h"
#include "Game/Effects/ground/cOverhangRenderable.h"
#include "Game/Effects/ground/cWaterDetectionZone.h"
#include "Game/Effects/ground/cWaterRenderable.h"
#include "Game/Level/cBaddySpawner.h"
#include "Game/Level/cHidingArea.h"
#include "Game/Level/cHidingZone.h"
#include "Game/Level/cLevelEndZone.h"
#include "Game/Level/cObjective.h"
#include "Game/Level/cSensorZone.h"
#include "Game/Map/cBuildingBit.h"
#include "Game/Map/cGround.h"
#include "Game/Map/cMapControl.h"
#include "Game/Map/cPathObject.h"
#include "Game/Map/cPathObject.h"
#include "Game/Map/cPropObject.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cHudResources.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/Units/animals/cBird.h"
#include "Game/Units/animals/cFlightlessBirdController.h"
#include "Game/Units/animals/cFlyingBirdController.h"
#include "Game/Units/animals/cGrazingAnimalController.h"
#include "Game/Units/artillery/cArtilleryShootingZone.h"
#include "Game/Units/artillery/cArtilleryWatchtower.h"
#include "Game/Units/soldiers/cControllerSoldier.h"
#include "Game/Units/vehicles/cControllerTrain.h"
#include "Game/Units/vehicles/cConvoyManager.h"
#include "Game/Units/vehicles/cTrain.h"
#include "files/zDecodeAhead.h"
#include "game/App/support/FlowTestSupport.h"
#include "game/support/GameStep.h"
#include "gla/cGlaSet.h"
#include "os/osWindow.h"
#include "render/zMesh.h"
#include "render/zSprite.h"
#include "scripting/zScriptComponent.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <box2d/box2d.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class DemoPackGameTest : public flowtest::GameEngineFixture {
protected:
    void SetUp() override {
        GameEngineFixture::SetUp();
        useTheDemoPack();
    }

    // Starts the game in its default level, or the one named; answers the application.
    cTestApp* startInLevel(const zString& levelName = zString()) {
        startGameEngine(levelName.empty() ? zString(u"quarnel -game") : u"quarnel -game -level " + levelName);
        auto* game = static_cast<cTestApp*>(m_engine->createApplication(&createApplication));
        if (game) {
            zTimeInfo time;
            game->update(time);
        }
        return game;
    }

    // The default level in play: no tutorial card queued (a card stops the
    // game layer) and the briefing dismissed; main is its game layer.
    void playDefaultLevel(zWorld2Layer*& main) {
        cTestApp* game = startInLevel();
        ASSERT_NE(game, nullptr);
        ASSERT_NE(gHud, nullptr);
        gHud->announcements().clearTutorials();
        dismissBriefing();
        main = game->getWorld()->getLayers()[0];
    }

    // Waits until the briefing offers to start, then dismisses it with Escape.
    void dismissBriefing() {
        const int kOfferUpdates = cLoadingScreen::READY_UPDATES + 2;
        for (int i = 0; i < kOfferUpdates; ++i)
            m_engine->update();
        m_platform->windowProc(nullptr, os::WM_KEYDOWN, os::VK_ESCAPE, 1);
        m_engine->update();
        m_platform->windowProc(nullptr, os::WM_KEYUP, os::VK_ESCAPE, 1);
        m_engine->update();
    }
};

// The group of the ground fixture under the point, or -1 when none is.
int32_t groundGroupAt(const cGround& ground, const zVec2f& point) {
    for (const zCollisionFixture2* shape : ground.getBody()->getShapes())
        for (const b2Fixture* fixture : shape->getFixtures())
            if (fixture->TestPoint(b2Vec2(point.x, point.y)))
                return shape->getGroup();
    return -1;
}

TEST_F(DemoPackGameTest, TheGameOptionStartsInThePacksDefaultLevel) {
    startGameEngine(u"quarnel -game");
    zApplication* made = m_engine->createApplication(&createApplication);
    ASSERT_NE(made, nullptr);
    auto* game = static_cast<cTestApp*>(made);
    zTimeInfo time;
    game->update(time);

    auto* flow = static_cast<cWorldController*>(game->getWorld()->findComponent(cWorldController::getStaticClass()));
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->getLevelsFile(), zString(kDefaultLevelsFile));
    EXPECT_EQ(flow->getLevelName(), zString(kDefaultLevelName));
    ASSERT_NE(gPlayerStats, nullptr);
    EXPECT_EQ(toNarrow(gPlayerStats->getCurrentLevelName()), "demo1") << "the first level of the list";

    cGlaSet* levels = m_engine->getEngineAssets()->get<cGlaSet>(flow->getLevelsFile());
    ASSERT_NE(levels, nullptr);
    EXPECT_NE(levels->findScene(flow->getLevelName()), nullptr);
}

// What a level load leaves: each object of the level's layer with its
// class, name and place, and the counts of the level's assets and atlases.
std::vector<std::string> levelFingerprint(cTestApp& game, cWorldController& flow) {
    std::vector<std::string> lines;
    game.getWorld()->getLayers()[0]->forEachObject([&lines](zWorld2Obj* object) {
        char place[64];
        std::snprintf(place, sizeof(place), " %.3f,%.3f", object->getPosition().x, object->getPosition().y);
        lines.push_back(toNarrow(object->getClass()->getName()) + " " + toNarrow(object->getName()) + place);
    });
    lines.push_back("assets " + std::to_string(flow.getLevelAssets().getHeldCount()) + " atlases " +
                    std::to_string(flow.getLevelAssets().getAtlasCount()));
    return lines;
}

// Pictures and sounds decoded ahead on worker threads build the same level
// as those decoded by the loader itself, and none is left behind.
TEST_F(DemoPackGameTest, ALevelLoadedWithDecodeWorkersIsTheLevelLoadedWithout) {
    cTestApp* game = startInLevel();
    ASSERT_NE(game, nullptr);
    auto* flow = static_cast<cWorldController*>(game->getWorld()->findComponent(cWorldController::getStaticClass()));
    ASSERT_NE(flow, nullptr);
    zDecodeAhead* const engineWorkers = zDecodeAhead::getInstance();
    zDecodeAhead workers(2);
    zDecodeAhead::install(&workers);
    flow->loadLevel(flow->getLevelName(), flow->getLevelsFile());
    const std::vector<std::string> withWorkers = levelFingerprint(*game, *flow);
    EXPECT_EQ(workers.getOutstandingCount(), 0u) << "what the level did not take is dropped";
    zDecodeAhead::install(nullptr);
    flow->loadLevel(flow->getLevelName(), flow->getLevelsFile());
    const std::vector<std::string> without = levelFingerprint(*game, *flow);
    zDecodeAhead::install(engineWorkers);
    EXPECT_GT(without.size(), 10u);
    EXPECT_EQ(withWorkers, without);
}

TEST_F(DemoPackGameTest, TheDefaultLevelStandsOnItsGroundWithTheCollisionUnderItsWalls) {
    cTestApp* game = startInLevel();
    ASSERT_NE(game, nullptr);
    zWorld2Layer& main = *game->getWorld()->getLayers()[0];

    // 2048 x 2048 pixels of ground in 16 tiles around the origin.
    int32_t tiles = 0;
    main.forEachObject([&](zWorld2Obj* object) {
        if (object->getRenderables().size() == 1 && object->getRenderables()[0]->getSortLayer() == 63 &&
            dynamic_cast<zRenderableSprite*>(object->getRenderables()[0]))
            ++tiles;
    });
    EXPECT_EQ(tiles, 16);
    EXPECT_FLOAT_EQ(gLevelBounds.minX, -32.0f);
    EXPECT_FLOAT_EQ(gLevelBounds.maxY, 32.0f);
    ASSERT_NE(main.getCamera(), nullptr);
    EXPECT_FLOAT_EQ(main.getCamera()->getZoom(), 32.0f) << "a desktop screen of 768 rows";
    ASSERT_NE(gMapControl, nullptr);
    EXPECT_EQ(toNarrow(gMapControl->getLevelName()), "endless1");
    ASSERT_NE(gMapControl->getMinimapSprite(), nullptr);
    ASSERT_NE(gMapControl->getLoadingSprite(), nullptr);
    ASSERT_NE(gMapControl->getMapColourImage(), nullptr);
    ASSERT_NE(gFragmentManager, nullptr) << "the level makes debris";
    EXPECT_EQ(main.getFirstObjectOfClass(cFragmentManager::getStaticClass()), gFragmentManager);

    auto* ground = static_cast<cGround*>(main.getFirstObjectOfClass(cGround::getStaticClass()));
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(ground->getBody(), nullptr);
    // Picture pixels (x, y) of the tiles lie at world (x / 32 - 32, y / 32 - 32).
    const auto world = [](float x, float y) { return zVec2f(x / 32.0f - 32.0f, y / 32.0f - 32.0f); };
    struct Case {
        const char* what;
        zVec2f point;
        int32_t group;
    } cases[] = {
        {"the left wall", world(40, 1024), GROUP_LEVEL_COLLISION},
        {"the right wall", world(1968, 1500), GROUP_LEVEL_COLLISION},
        {"the top wall", world(1024, 80), GROUP_LEVEL_COLLISION},
        {"the raised edge", world(1024, 2000), GROUP_STRUCTURE},
        {"the bottom left block", world(224, 1824), GROUP_LEVEL_COLLISION},
        {"the middle block", world(1008, 1216), GROUP_LEVEL_COLLISION},
        {"the top right block", world(1808, 240), GROUP_LEVEL_COLLISION},
        {"the ridge", world(736, 272), GROUP_HALF_HEIGHT},
        {"the pond", world(1776, 1584), GROUP_HALF_HEIGHT},
        {"the boulder", world(224, 928), GROUP_LEVEL_COLLISION},
        {"the sandbags", world(1024, 1824), GROUP_HALF_HEIGHT},
        {"the yard", world(1840, 912), GROUP_NO_PLAYER_ZONE},
        {"the middle of the level", zVec2f(0, 0), -1},
        {"open ground beside the middle block", world(1008, 1360), -1},
        {"open ground inside the border", world(120, 1024), -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(groundGroupAt(*ground, c.point), c.group) << c.what;
    EXPECT_TRUE(gMapControl->isWalkable(zVec2f(0, 0)));
    EXPECT_FALSE(gMapControl->isWalkable(world(1008, 1216))) << "the middle block";
}

// Every level of the pack: the tank starts on open ground and, left alone
// once the briefing is gone, stays where it started (a solid outline around
// the open ground would fill it and push the tank out through the walls);
// the level names a dark shadow colour.
class DemoPackLevelTest : public DemoPackGameTest, public testing::WithParamInterface<const char*> {};

TEST_P(DemoPackLevelTest, TheTankStartsOnOpenGroundAndStaysPutWhenLeftAlone) {
    cTestApp* game = startInLevel(zString(GetParam()));
    ASSERT_NE(game, nullptr);
    zWorld2Layer& main = *game->getWorld()->getLayers()[0];
    auto* ground = static_cast<cGround*>(main.getFirstObjectOfClass(cGround::getStaticClass()));
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(gPlayerTank.get(), nullptr);
    const zVec2f start = gPlayerTank->getPosition();
    EXPECT_EQ(groundGroupAt(*ground, start), -1);
    EXPECT_EQ(groundGroupAt(*ground, zVec2f(0, 0)), -1) << "the middle of the level";
    ASSERT_NE(gMapControl, nullptr);
    const zRGBA shadow = gMapControl->getShadowColour();
    EXPECT_LT(shadow.r + shadow.g + shadow.b, 3 * 128) << "shadows fall dark (white without \"Shadow Color\")";

    dismissBriefing();
    for (int i = 0; i < 60; ++i)
        m_engine->update();
    ASSERT_NE(gPlayerTank.get(), nullptr);
    EXPECT_LT((gPlayerTank->getPosition() - start).length(), 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Levels, DemoPackLevelTest, testing::Values("demo1", "demo2", "endless1"));

// The barracks of "c07" drop their doors as the level is cleared: leaving
// the level for the menu and loading it again frees nothing twice and
// builds every barracks with its door anew.
TEST_F(DemoPackGameTest, LeavingABarracksLevelForTheMenuAndLoadingItAgainIsClean) {
    cTestApp* game = startInLevel(u"c07");
    ASSERT_NE(game, nullptr);
    zWorld2& world = *game->getWorld();
    const auto barracksCount = [&world] {
        int count = 0;
        world.getLayers()[0]->forEachObject([&count](zWorld2Obj* object) {
            count += object->findComponent(cBaddySpawner::getStaticClass()) ? 1 : 0;
        });
        return count;
    };
    const int barracks = barracksCount();
    ASSERT_GT(barracks, 0) << "the level has a barracks";
    for (int i = 0; i < 10; ++i)
        m_engine->update();

    cEventLoadMenu menu(cEventLoadMenu::SCREEN_MAIN_MENU);
    world.postEvent(&menu);
    m_engine->update();
    EXPECT_NE(world.getLayers()[1]->getFirstObjectOfClass(cFrontEnd::getStaticClass()), nullptr);
    EXPECT_EQ(barracksCount(), 0);

    zEventLoadLevel load(kDefaultLevelsFile, u"c07");
    world.postEvent(&load);
    m_engine->update();
    EXPECT_EQ(barracksCount(), barracks);
    for (int i = 0; i < 10; ++i)
        m_engine->update();
}

// A level started by name is the current level when the list holds it, so
// the briefing and the records are its own; another keeps the first.
struct StartLevelCase {
    const char* level;
    int32_t current;
    const char* briefingTitle;
};

void PrintTo(const StartLevelCase& c, std::ostream* os) { *os << c.level; }

class StartLevelTest : public DemoPackGameTest, public testing::WithParamInterface<StartLevelCase> {};

TEST_P(StartLevelTest, AListedLevelBecomesTheCurrentOneAndTitlesTheBriefing) {
    cTestApp* game = startInLevel(zString(GetParam().level));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(gPlayerStats, nullptr);
    EXPECT_EQ(gPlayerStats->currentLevel, GetParam().current);
    ASSERT_NE(gHud, nullptr);
    auto* briefing = static_cast<cLoadingScreen*>(gHud->loadingScreen.get());
    ASSERT_NE(briefing, nullptr);
    EXPECT_EQ(toNarrow(briefing->levelName), GetParam().briefingTitle);
}

INSTANTIATE_TEST_SUITE_P(Levels, StartLevelTest,
                         testing::Values(StartLevelCase{"demo1", 0, "1. Hold the Line"},
                                         StartLevelCase{"demo2", 1, "2. The Crossroads"},
                                         StartLevelCase{"endless1", 0, "Endless"}));

TEST_F(DemoPackGameTest, TheDefaultLevelsBuildingsAndPropsStandInThePathGrid) {
    cTestApp* game = startInLevel();
    ASSERT_NE(game, nullptr);
    zWorld2Layer& main = *game->getWorld()->getLayers()[0];
    auto* farmhouse = dynamic_cast<cBuildingBit*>(main.getObjectByName(u"Farmhouse"));
    auto* ruin = dynamic_cast<cBuildingBit*>(main.getObjectByName(u"Farmhouse Ruin"));
    auto* depot = dynamic_cast<cBuildingBit*>(main.getObjectByName(u"Fuel Depot"));
    ASSERT_NE(farmhouse, nullptr);
    ASSERT_NE(ruin, nullptr);
    ASSERT_NE(depot, nullptr);
    EXPECT_TRUE(farmhouse->placedByLevel);
    EXPECT_EQ(farmhouse->getPosition(), zVec2f(-17.5f, 3.75f));
    EXPECT_FLOAT_EQ(ruin->hitPoints, ruin->maxHitPoints * 0.5f) << "started in its damage state";
    EXPECT_EQ(depot->partCount, 2);
    EXPECT_TRUE(depot->destroyWhenPartsDestroyed);
    std::vector<zWorld2Obj*> props;
    main.getObjectsOfClass(cPropObject::getStaticClass(), props);
    EXPECT_EQ(props.size(), 4u) << "three drums and a stack of crates";
    ASSERT_NE(gMapControl, nullptr);
    EXPECT_FALSE(gMapControl->isWalkable(farmhouse->getPosition())) << "buildings block the path grid";
    EXPECT_FALSE(gMapControl->isWalkable(depot->getChildren()[0]->getPosition())) << "and so do their parts";

    // The artillery: a spotters' tower and a shelled field.
    auto* tower = dynamic_cast<cArtilleryWatchtower*>(main.getObjectByName(u"Spotters"));
    ASSERT_NE(tower, nullptr);
    EXPECT_FLOAT_EQ(tower->targetRadius, 10.0f);
    EXPECT_GT(tower->hitPoints, 0.0f) << "a building too";
    auto* field =
        dynamic_cast<cArtilleryShootingZone*>(main.getFirstObjectOfClass(cArtilleryShootingZone::getStaticClass()));
    ASSERT_NE(field, nullptr);
    EXPECT_FLOAT_EQ(field->randomInterval, 1.0f);
    EXPECT_FALSE(field->triangles.empty());
}

TEST_F(DemoPackGameTest, TheDefaultLevelsAnimalsStandReadyWithTheirControllers) {
    cTestApp* game = startInLevel();
    ASSERT_NE(game, nullptr);
    zWorld2Layer& main = *game->getWorld()->getLayers()[0];
    const struct {
        const char16_t* prefix;
        int count;
        const zClass* animalClass;
        const zClass* controllerClass;
        int32_t kind;
    } flocks[] = {
        {u"Sheep ", 4, cAnimal::getStaticClass(), cGrazingAnimalController::getStaticClass(), 0},
        {u"Hen ", 3, cBird::getStaticClass(), cFlightlessBirdController::getStaticClass(), 1},
        {u"Bird ", 4, cBird::getStaticClass(), cFlyingBirdController::getStaticClass(), 2},
    };
    for (const auto& flock : flocks) {
        for (int i = 1; i <= flock.count; ++i) {
            const zString name = flock.prefix + toWide(std::to_string(i));
            auto* animal = dynamic_cast<cAnimal*>(main.getObjectByName(name));
            ASSERT_NE(animal, nullptr) << toNarrow(name);
            EXPECT_EQ(animal->getClass(), flock.animalClass);
            EXPECT_FALSE(animal->isInert()) << "its definition has both states";
            ASSERT_NE(animal->getBody(), nullptr);
            EXPECT_FALSE(animal->getBody()->getShapes().empty());
            EXPECT_NE(animal->findComponent(flock.controllerClass), nullptr);
            EXPECT_EQ(animal->animalKind, flock.kind);
            EXPECT_EQ(animal->getTeam(), 1);
            // Running, it shows its other state and its shapes follow.
            animal->setFleeing(true);
            EXPECT_TRUE(animal->fleeing);
            EXPECT_FALSE(animal->getBody()->getShapes().empty());
        }
    }
}

TEST_F(DemoPackGameTest, TheDefaultLevelsWaterAndOverhangsLieOverItsGroundCells) {
    cTestApp* game = startInLevel();
    ASSERT_NE(game, nullptr);
    zWorld2Layer& main = *game->getWorld()->getLayers()[0];
    std::vector<cGroundCellRenderable*> waters, overhangs;
    main.forEachObject([&](zWorld2Obj* object) {
        for (zRenderable2* renderable : object->getRenderables()) {
            if (renderable->isKindOf(cWaterRenderable::getStaticClass()))
                waters.push_back(static_cast<cGroundCellRenderable*>(renderable));
            if (renderable->isKindOf(cOverhangRenderable::getStaticClass()))
                overhangs.push_back(static_cast<cGroundCellRenderable*>(renderable));
        }
    });
    std::vector<zWorld2Obj*> sensors;
    main.getObjectsOfClass(cWaterDetectionZone::getStaticClass(), sensors);
    EXPECT_EQ(sensors.size(), 2u) << "the traced pond and the pool zone";
    // The shore band lies outside the water: half a unit beyond the pond's
    // edge is shore, its middle is not.
    const auto onShore = [&](const zVec2f& point) {
        for (zWorld2Obj* sensor : sensors)
            for (const zCollisionFixture2* shape : sensor->getBody()->getShapes())
                for (const b2Fixture* fixture : shape->getFixtures())
                    if (fixture->TestPoint(b2Vec2(point.x, point.y)))
                        return true;
        return false;
    };
    const auto world = [](float x, float y) { return zVec2f(x / 32.0f - 32.0f, y / 32.0f - 32.0f); };
    EXPECT_TRUE(onShore(world(1776, 1472))) << "above the pond";
    EXPECT_TRUE(onShore(world(1890, 1584))) << "right of the pond";
    EXPECT_FALSE(onShore(world(1776, 1584))) << "the pond's middle";
    EXPECT_TRUE(onShore(world(324 + 64 + 16, 1324))) << "beside the pool";
    // The pond crosses the edge between two rows of cells; the pool lies in one cell.
    EXPECT_EQ(waters.size(), 3u);
    // The raised edge along the bottom runs under four cells: a filled piece and a band piece each.
    EXPECT_EQ(overhangs.size(), 8u);

    for (const std::vector<cGroundCellRenderable*>* kind : {&waters, &overhangs})
        for (cGroundCellRenderable* piece : *kind) {
            // Every vertex stays on its own side of each edge between cells
            // (cells of 16 units from -32 to 32; the map's own border cuts nothing).
            const zVec2f centre = piece->getCellCentre() / 32.0f;
            const zAABB2f bounds = piece->getMesh()->computeBounds();
            const auto low = [](float c) { return c - 8.0f < -31.0f ? -1e9f : c - 8.0f - 1e-4f; };
            const auto high = [](float c) { return c + 8.0f > 31.0f ? 1e9f : c + 8.0f + 1e-4f; };
            EXPECT_GE(bounds.minX, low(centre.x));
            EXPECT_LE(bounds.maxX, high(centre.x));
            EXPECT_GE(bounds.minY, low(centre.y));
            EXPECT_LE(bounds.maxY, high(centre.y));
            EXPECT_EQ(piece->getMaterial().getTexture(0), piece->getCellSprite()->getTexture());
        }
}

// A level comes with its HUD, whose briefing holds the game layer until it
// is dismissed; then the level runs.
TEST_F(DemoPackGameTest, TheLevelHasItsHudAndRunsOnceTheBriefingIsDismissed) {
    cTestApp* game = startInLevel();
    ASSERT_NE(game, nullptr);
    zWorld2Layer& main = *game->getWorld()->getLayers()[0];
    zWorld2Layer& hudLayer = *game->getWorld()->getLayers()[1];
    ASSERT_NE(gHudResources, nullptr);
    ASSERT_NE(gHud, nullptr);
    std::vector<zWorld2Obj*> huds;
    hudLayer.forEachObject([&](zWorld2Obj* object) {
        if (object->isKindOf(cHud::getStaticClass()))
            huds.push_back(object);
    });
    ASSERT_EQ(huds.size(), 1u);
    EXPECT_EQ(huds.front(), gHud);
    EXPECT_EQ(toNarrow(gHud->getName()), "HUD");
    ASSERT_NE(gHud->loadingScreen.get(), nullptr);
    EXPECT_FALSE(main.isUpdateEnabled()) << "the briefing holds the game";

    dismissBriefing();
    EXPECT_EQ(gHud->loadingScreen.get(), nullptr);
    EXPECT_TRUE(main.isUpdateEnabled());
    EXPECT_TRUE(main.isVisible());
}

// The default level's zones: a hiding zone and a hiding area, and a
// checkpoint whose script opens the exit when the tank drives through it.
TEST_F(DemoPackGameTest, TheDefaultLevelsCheckpointOpensItsExit) {
    cTestApp* game = startInLevel();
    ASSERT_NE(game, nullptr);
    zWorld2Layer& main = *game->getWorld()->getLayers()[0];
    EXPECT_NE(main.getFirstObjectOfClass(cHidingZone::getStaticClass()), nullptr);
    auto* thicket = static_cast<cHidingArea*>(main.getFirstObjectOfClass(cHidingArea::getStaticClass()));
    ASSERT_NE(thicket, nullptr);
    EXPECT_NE(thicket->renderable, nullptr) << "its scene is among the object definitions";
    auto* checkpoint = dynamic_cast<cSensorZone*>(main.getObjectByName(u"Checkpoint"));
    ASSERT_NE(checkpoint, nullptr);
    auto* exit = dynamic_cast<cLevelEndZone*>(main.getObjectByName(u"Exit"));
    ASSERT_NE(exit, nullptr);
    EXPECT_FLOAT_EQ(exit->radius, 2.0f);
    EXPECT_FALSE(exit->isEnabled());

    for (int i = 0; i < cLoadingScreen::READY_UPDATES + 2; ++i)
        m_engine->update();
    m_platform->windowProc(nullptr, os::WM_KEYDOWN, os::VK_ESCAPE, 1);
    m_engine->update();
    m_platform->windowProc(nullptr, os::WM_KEYUP, os::VK_ESCAPE, 1);
    m_engine->update();
    ASSERT_TRUE(main.isUpdateEnabled());
    ASSERT_NE(gPlayerTank.get(), nullptr);
    zEventUpdate first = gametest::stepEvent();
    main.update(&first);
    EXPECT_FALSE(exit->isEnabled()) << "not before the checkpoint";
    gPlayerTank->setPosition(checkpoint->getPosition());
    // The layer stepped as the frame steps it, without waiting for the clock.
    for (int i = 0; i < 3; ++i) {
        zEventUpdate update = gametest::stepEvent();
        main.update(&update);
    }
    EXPECT_TRUE(exit->isEnabled());
}

// The level's objective counts its two patrols down as they fall, and the
// script object placed beside it runs its own script.
TEST_F(DemoPackGameTest, TheDefaultLevelsObjectiveCountsItsPatrolsDown) {
    zWorld2Layer* layer = nullptr;
    ASSERT_NO_FATAL_FAILURE(playDefaultLevel(layer));
    zWorld2Layer& main = *layer;

    auto* objective = asObjective(main.getObjectByName(u"KnockOutThePatrols"));
    ASSERT_NE(objective, nullptr);
    EXPECT_EQ(objective->state, cObjective::STATE_ACTIVE);
    EXPECT_EQ(gCurrentObjective, objective);
    EXPECT_EQ(toNarrow(objective->getDescription()), "KNOCK OUT THE PATROLS");
    EXPECT_EQ(objective->targets.size(), 2u);
    int32_t done = -1, total = -1;
    ASSERT_TRUE(objective->getTargetCounts(done, total));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(total, 2);

    zWorld2Obj* alarm = main.getObjectByName(u"PatrolAlarm");
    ASSERT_NE(alarm, nullptr);
    EXPECT_NE(alarm->findComponent(zScriptComponent::getStaticClass()), nullptr);

    const char* targets[] = {"PatrolJeep", "EastPanzer"};
    for (int i = 0; i < 2; ++i) {
        auto* target = dynamic_cast<cVorlashObject*>(main.getObjectByName(toWide(targets[i])));
        ASSERT_NE(target, nullptr) << targets[i];
        const float kOverwhelming = 1.0e6f;
        target->takeDamage(cEventTakeDamage(kOverwhelming, zVec2f(1, 0), target->getPosition(),
                                             cEventTakeDamage::KIND_EXPLOSION, 0));
        for (int update = 0; update < 3; ++update)
            m_engine->update();
        ASSERT_TRUE(main.isUpdateEnabled()) << "the game runs on";
        ASSERT_TRUE(objective->getTargetCounts(done, total));
        EXPECT_EQ(done, i + 1) << targets[i];
    }
    EXPECT_EQ(objective->state, cObjective::STATE_COMPLETE);
}

// The default level's panzer column and its two goods wagons: the column
// spawns its formation on the patrol route and waits for the view; each
// wagon shuttles along the convoy loop under its own controller.
TEST_F(DemoPackGameTest, TheDefaultLevelsConvoyAndWagonsRunOnTheirPaths) {
    zWorld2Layer* layer = nullptr;
    ASSERT_NO_FATAL_FAILURE(playDefaultLevel(layer));
    zWorld2Layer& main = *layer;

    auto* column = dynamic_cast<cConvoyManager*>(main.getObjectByName(u"PanzerColumn"));
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(static_cast<zWorld2Obj*>(column->path.get()), main.getObjectByName(u"Patrol Route"));
    EXPECT_EQ(column->initialCount, 2);
    EXPECT_EQ(column->liveCount, 2);
    EXPECT_TRUE(column->allowBreakup);
    EXPECT_TRUE(column->allowDeactivation);
    EXPECT_FALSE(column->train);
    ASSERT_EQ(column->groups.size(), 1u);
    ASSERT_EQ(column->groups.front().members.size(), 2u);
    EXPECT_LT(column->groups.front().members[0].longitudinalOffset, 0.0f) << "the lead in front";
    for (const zWeakRefT<zWorld2Obj>& vehicle : column->vehicles) {
        ASSERT_NE(vehicle.get(), nullptr);
        EXPECT_EQ(vehicle.get()->getLayer(), &main);
    }

    // The tank (and with it the view) beside the wagons, off their loop.
    ASSERT_NE(gPlayerTank.get(), nullptr);
    gPlayerTank->setPosition(zVec2f(20, -2));
    std::vector<std::pair<cTrain*, zVec2f>> wagons;
    for (const char16_t* name : {u"Wagon East", u"Wagon South East"}) {
        auto* wagon = dynamic_cast<cTrain*>(main.getObjectByName(name));
        ASSERT_NE(wagon, nullptr);
        wagons.emplace_back(wagon, wagon->getPosition());
    }
    for (int i = 0; i < 90; ++i) {
        zEventUpdate update = gametest::stepEvent();
        main.update(&update);
    }
    for (const auto& [wagon, start] : wagons) {
        auto* controller = static_cast<cControllerTrain*>(wagon->findComponent(cControllerTrain::getStaticClass()));
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(static_cast<zWorld2Obj*>(controller->driver.path), main.getObjectByName(u"Convoy Loop"));
        EXPECT_EQ(controller->stateMachine.getCurrentState(),
                  static_cast<cControllerTrain::State>(&cControllerTrain::stateShuttle));
        EXPECT_GT((wagon->getPosition() - start).length(), 0.5f) << "under way";
    }
}

// One rifleman of the default level patrols the closed loop; the others
// wander about where they stand.
TEST_F(DemoPackGameTest, TheDefaultLevelsRiflemanPatrolsTheClosedLoop) {
    zWorld2Layer* layer = nullptr;
    ASSERT_NO_FATAL_FAILURE(playDefaultLevel(layer));
    zWorld2Layer& main = *layer;
    m_engine->update();
    const struct {
        const char* name;
        const char* path;
    } riflemen[] = {{"YardRiflemanNorth", "Convoy Loop"}, {"YardRiflemanSouth", nullptr}};
    for (const auto& rifleman : riflemen) {
        zWorld2Obj* soldier = main.getObjectByName(toWide(rifleman.name));
        ASSERT_NE(soldier, nullptr) << rifleman.name;
        auto* controller =
            static_cast<cControllerSoldier*>(soldier->findComponent(cControllerSoldier::getStaticClass()));
        ASSERT_NE(controller, nullptr) << rifleman.name;
        const cPathObject* path = controller->patrolPath.get();
        if (!rifleman.path) {
            EXPECT_EQ(path, nullptr) << rifleman.name;
            continue;
        }
        ASSERT_NE(path, nullptr) << rifleman.name;
        EXPECT_EQ(toNarrow(path->getName()), rifleman.path);
        EXPECT_TRUE(path->isClosed());
        // Out of view he may not be active yet: the patrol is then still to begin.
        const cControllerSoldier::State patrol = &cControllerSoldier::statePatrol;
        const cControllerSoldier::State state = controller->stateMachine.getPendingState()
                                                    ? controller->stateMachine.getPendingState()
                                                    : controller->stateMachine.getCurrentState();
        EXPECT_TRUE(state == patrol) << "active: " << soldier->isActive();
    }
}

// The default level's enemy fighter flies the closed convoy loop with its
// two wing guns.
TEST_F(DemoPackGameTest, TheDefaultLevelsFighterFliesTheConvoyLoop) {
    zWorld2Layer* layer = nullptr;
    ASSERT_NO_FATAL_FAILURE(playDefaultLevel(layer));
    zWorld2Layer& main = *layer;

    zWorld2Obj* found = main.getObjectByName(u"LoopFighter");
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(found->isKindOf(cPlane::getStaticClass()));
    auto* fighter = static_cast<cPlane*>(found);
    EXPECT_EQ(fighter->getTeam(), cVorlashObject::TEAM_ENEMY);
    ASSERT_EQ(fighter->weapons.size(), 2u);
    for (const cWeapon* gun : fighter->weapons)
        EXPECT_TRUE(gun->isKindOf(cWeaponPlaneMinigun::getStaticClass()));
    auto* ai = static_cast<cBaddyControllerPlane*>(found->findComponent(cBaddyControllerPlane::getStaticClass()));
    ASSERT_NE(ai, nullptr);
    ASSERT_NE(ai->patrolPath.get(), nullptr);
    EXPECT_EQ(toNarrow(ai->patrolPath->getName()), "Convoy Loop");
    EXPECT_TRUE(ai->patrolPath->isClosed());
    const zVec2f start = fighter->getPosition();
    for (int update = 0; update < 30; ++update)
        m_engine->update();
    EXPECT_GT((fighter->getPosition() - start).length(), 1.0f) << "on the wing";
    EXPECT_GT(fighter->speed, 0.0f);
}

} // namespace
