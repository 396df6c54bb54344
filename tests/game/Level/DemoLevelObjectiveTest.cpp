// The demo pack's campaign levels played from the command line: the level
// loader makes their objectives. The first one's script wins the level after
// ten seconds of game time once the player has left the briefing; the
// second's is timed, with two panzers as targets that show the
// target-destroyed effect, and opens the exit, into which the player drives
// to win; on the way a sensor on the north road starts a second objective.

#include "game/App/support/FlowTestSupport.h"
#include "game/Level/support/ObjectiveTestSupport.h"

#include "Game/App/cTestApp.h"
#include "Game/Base/cLevelRecord.h"
#include "Game/Base/cPlayerStats.h"
#include "Game/Base/cPlayerTankLink.h"
#include "Game/Level/cBaddySpawner.h"
#include "Game/Level/cHidingArea.h"
#include "Game/Level/cLevelEndZone.h"
#include "Game/Level/cSensorZone.h"
#include "Game/Level/cTroopDrops.h"
#include "Game/Units/pickups/cDropZone.h"
#include "Game/UI/hud/cHud.h"
#include "Game/Base/Events/cDamageEvents.h"
#include "Game/Level/cObjectiveTargetDestroyCreator.h"
#include "Game/Level/cObjectiveTargetDestroyEffect.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/hud/cNewObjectivesPopup.h"
#include "Game/UI/hud/cObjectiveTimer.h"
#include "platform/zEngine.h"
#include "scripting/zScriptComponent.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr int32_t kTenSecondsOfUpdates = 600;

class DemoLevelObjectiveTest : public flowtest::GameEngineFixture {
protected:
    // The start folder's resource tree is the demo pack's.
    void SetUp() override {
        GameEngineFixture::SetUp();
        std::filesystem::remove_all(startFile("res"));
        std::filesystem::create_directory_symlink(std::string(QUARNEL_DEMO_PACK) + "/res", startFile("res"));
        forgetLevelList();
    }
};

TEST_F(DemoLevelObjectiveTest, HoldingTheLineForTenSecondsWinsTheLevel) {
    startGameEngine(u"quarnel -game -level demo1 -file res/levelsCOMPUTER/levels.cgla");
    auto* game = static_cast<cTestApp*>(m_engine->createApplication(&createApplication));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(gPlayerStats, nullptr);
    // A player who has read the tutorial pages.
    gPlayerStats->tutorialShown.fill(true);
    zWorld2Layer& main = *game->getWorld()->getLayers()[0];
    const int32_t updatesBefore = main.getUpdateCount();
    zTimeInfo time;
    game->update(time); // loads the level, which waits behind its briefing

    ASSERT_EQ(gObjectives.size(), 1u);
    cObjective* objective = gObjectives[0];
    EXPECT_EQ(toNarrow(objective->getName()), "HoldTheLine");
    EXPECT_EQ(objective->getLayer(), &main);
    ASSERT_NE(objective->findComponent(zScriptComponent::getStaticClass()), nullptr);
    EXPECT_EQ(objective->state, cObjective::STATE_ACTIVE);
    EXPECT_EQ(gCurrentObjective, objective);
    EXPECT_EQ(toNarrow(objective->getShortDescription()), "HOLD THE LINE");
    EXPECT_EQ(toNarrow(objective->getLongDescription()), "HOLD THE LINE");
    int32_t done = -1;
    int32_t total = -1;
    EXPECT_TRUE(objective->getTargetCounts(done, total));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(total, 0);

    objectivetest::Journal journal;
    game->getWorld()->getLayers()[1]->addObject(new objectivetest::HudWatcher(journal));
    ASSERT_NE(gHud, nullptr);
    auto* briefing = static_cast<cLoadingScreen*>(gHud->loadingScreen.get());
    ASSERT_NE(briefing, nullptr);
    briefing->onButton(u"Play");
    for (int32_t step = 0; journal.empty() && step < 3 * kTenSecondsOfUpdates; ++step)
        game->update(time);
    // Steps of a sixtieth of a second, summed as floats, may need one more.
    const int32_t updates = main.getUpdateCount() - updatesBefore;
    EXPECT_GE(updates, kTenSecondsOfUpdates);
    EXPECT_LE(updates, kTenSecondsOfUpdates + 1);
    EXPECT_EQ(journal, (objectivetest::Journal{"complete HoldTheLine 2 'Well done'", "ending won"}));
    ASSERT_NE(gPlayerStats, nullptr);
    EXPECT_TRUE(gPlayerStats->getCurrentLevel()->runPrimaryDone);
    EXPECT_TRUE(gPlayerStats->getCurrentLevel()->runSecondaryDone);
}

TEST_F(DemoLevelObjectiveTest, TheCrossroadsPanzersAreTimedTargetsWhoseDestructionOpensTheExit) {
    startGameEngine(u"quarnel -game -level demo2 -file res/levelsCOMPUTER/levels.cgla");
    auto* game = static_cast<cTestApp*>(m_engine->createApplication(&createApplication));
    ASSERT_NE(game, nullptr);
    gPlayerStats->tutorialShown.fill(true);
    zWorld2Layer& main = *game->getWorld()->getLayers()[0];
    zTimeInfo time;
    game->update(time);

    ASSERT_EQ(gObjectives.size(), 2u);
    cObjective* objective = gObjectives[0];
    EXPECT_EQ(toNarrow(objective->getName()), "TakeTheCrossroads");
    auto* exit = dynamic_cast<cLevelEndZone*>(main.getObjectByName(u"Exit"));
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->isEnabled());
    auto* northRoad = dynamic_cast<cSensorZone*>(main.getObjectByName(u"NorthRoad"));
    ASSERT_NE(northRoad, nullptr);
    auto* thicket = static_cast<cHidingArea*>(main.getFirstObjectOfClass(cHidingArea::getStaticClass()));
    ASSERT_NE(thicket, nullptr);
    EXPECT_NE(thicket->renderable, nullptr) << "its scene is among the object definitions";
    auto* drop = static_cast<cEnemyDropZone*>(main.getFirstObjectOfClass(cEnemyDropZone::getStaticClass()));
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->enemyType, 4);
    EXPECT_EQ(drop->troopTotal, 8) << "two planes of four commandos";
    auto* supplies = static_cast<cDropZone*>(main.getFirstObjectOfClass(cDropZone::getStaticClass()));
    ASSERT_NE(supplies, nullptr);
    EXPECT_EQ(supplies->supplies, 3);
    zWorld2Obj* barracks = main.getObjectByName(u"Barracks");
    ASSERT_NE(barracks, nullptr);
    EXPECT_NE(barracks->findComponent(cBaddySpawner::getStaticClass()), nullptr) << "its door lets out soldiers";
    EXPECT_EQ(objective->state, cObjective::STATE_ACTIVE);
    EXPECT_EQ(objective->timerLimit, 120.0f);
    ASSERT_EQ(objective->targets.size(), 2u);
    zWorld2Obj* panzers[] = {main.getObjectByName(u"NorthPanzer"), main.getObjectByName(u"WestPanzer")};
    for (zWorld2Obj* panzer : panzers) {
        ASSERT_NE(panzer, nullptr);
        EXPECT_NE(panzer->findComponent(cObjectiveTargetDestroyCreator::getStaticClass()), nullptr);
    }
    int32_t done = -1;
    int32_t total = -1;
    EXPECT_TRUE(objective->getTargetCounts(done, total));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(total, 2);

    objectivetest::Journal journal;
    game->getWorld()->getLayers()[1]->addObject(new objectivetest::HudWatcher(journal));
    ASSERT_NE(gHud, nullptr);
    static_cast<cLoadingScreen*>(gHud->loadingScreen.get())->onButton(u"Play");
    // The popup shows the timed objective, then hands over its countdown,
    // which lets the timer run once it has slid in.
    int32_t updates = 0;
    while (!objective->timerRunning && updates < 600) {
        game->update(time);
        ++updates;
    }
    ASSERT_TRUE(objective->timerRunning);
    ASSERT_NE(gHud->objectiveTimer, nullptr);
    EXPECT_EQ(gHud->objectiveTimer->objective, objective);
    EXPECT_EQ(objective->timerElapsed, 0.0f);
    game->update(time);
    EXPECT_GT(objective->timerElapsed, 0.0f);

    for (zWorld2Obj* panzer : panzers) {
        cEventDestroy destroy(zVec2f(), panzer->getPosition(), cEventTakeDamage::KIND_EXPLOSION, false);
        panzer->sendEvent(&destroy);
    }
    game->update(time);
    int32_t effects = 0;
    main.forEachObject([&](zWorld2Obj* object) {
        effects += object->findComponent(cObjectiveTargetDestroyEffect::getStaticClass()) ? 1 : 0;
    });
    EXPECT_EQ(effects, 2);
    EXPECT_EQ(journal, (objectivetest::Journal{"complete TakeTheCrossroads 2 'The crossroads are ours'"}))
        << "the exit decides";
    EXPECT_EQ(gHud->objectiveTimer, nullptr) << "the completed objective's countdown goes";
    EXPECT_TRUE(exit->isEnabled());

    const auto runUntil = [&](const std::string& line) {
        for (int32_t step = 0; step < 3 * kTenSecondsOfUpdates; ++step) {
            if (std::find(journal.begin(), journal.end(), line) != journal.end())
                return true;
            game->update(time);
        }
        return false;
    };
    ASSERT_NE(gPlayerTank.get(), nullptr);
    gPlayerTank->setPosition(northRoad->getPosition());
    ASSERT_TRUE(runUntil("complete ScoutTheNorthRoad 2 'The road is clear'"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "activated ScoutTheNorthRoad 0"), journal.end());

    gPlayerTank->setPosition(exit->getPosition());
    ASSERT_TRUE(runUntil("ending won"));
}

} // namespace
