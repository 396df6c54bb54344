// The demo pack's first two campaign levels played from the command line:
// the level loader makes their objectives. The first one's scouts are the
// targets of its objective; knocking them out opens the gate in the line,
// which becomes the current objective (the arrow points to it) and wins the
// level when the tank drives in. The second's is timed, with two panzers as
// targets that show the target-destroyed effect; then the north road out
// opens the same way, and a sensor on the west road starts an optional
// objective; its clock running out loses the level.

#include "game/App/support/FlowTestSupport.h"
#include "game/Level/support/ObjectiveTestSupport.h"

#include "Game/App/cTestApp.h"
#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Level/cHidingArea.h"
#include "Game/Level/cLevelEndZone.h"
#include "Game/Level/cObjectiveTargetDestroyCreator.h"
#include "Game/Level/cObjectiveTargetDestroyEffect.h"
#include "Game/Level/cSensorZone.h"
#include "Game/Level/cTroopDrops.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cNewObjectivesPopup.h"
#include "Game/UI/hud/cObjectiveTimer.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/Units/pickups/cDropZone.h"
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
    void SetUp() override {
        GameEngineFixture::SetUp();
        useTheDemoPack();
    }
    // The game on the demo pack's level, loaded and waiting behind its
    // briefing, for a player who has read the tutorial pages; none when it
    // did not start.
    cTestApp* startLevel(const char16_t* level) {
        startGameEngine(zString(u"quarnel -game -level ") + level + u" -file res/levelsCOMPUTER/levels.cgla");
        auto* game = static_cast<cTestApp*>(m_engine->createApplication(&createApplication));
        if (!game || !gPlayerStats)
            return nullptr;
        gPlayerStats->tutorialShown.fill(true);
        zTimeInfo time;
        game->update(time);
        return game;
    }
};

// Presses the briefing's Play with the journal watching the HUD layer, then
// runs updates until the objective's clock runs, at most ten seconds: the
// popup shows the timed objective, then hands over its countdown, which lets
// the timer run once it has slid in.
bool playUntilTheClockRuns(cTestApp& game, objectivetest::Journal& journal, const cObjective& objective) {
    game.getWorld()->getLayers()[1]->addObject(new objectivetest::HudWatcher(journal));
    if (!gHud)
        return false;
    static_cast<cLoadingScreen*>(gHud->loadingScreen.get())->onButton(u"Play");
    zTimeInfo time;
    for (int32_t step = 0; step < kTenSecondsOfUpdates && !objective.timerRunning; ++step)
        game.update(time);
    return objective.timerRunning;
}

// Runs updates until the journal holds the line, at most three tens of seconds.
bool runUntil(cTestApp& game, const objectivetest::Journal& journal, const std::string& line) {
    zTimeInfo time;
    for (int32_t step = 0; step < 3 * kTenSecondsOfUpdates; ++step) {
        if (std::find(journal.begin(), journal.end(), line) != journal.end())
            return true;
        game.update(time);
    }
    return false;
}

void destroy(zWorld2Obj* object) {
    cEventDestroy destroy(zVec2f(), object->getPosition(), cEventTakeDamage::KIND_EXPLOSION, false);
    object->sendEvent(&destroy);
}

bool isTargetOf(const cObjective& objective, const zWorld2Obj* object) {
    for (const auto& target : objective.targets)
        if (target.get() == object)
            return true;
    return false;
}

TEST_F(DemoLevelObjectiveTest, KnockingOutTheScoutsOpensTheGateTheArrowPointsToAndDrivingInWins) {
    cTestApp* game = startLevel(u"demo1");
    ASSERT_NE(game, nullptr);
    zWorld2Layer& main = *game->getWorld()->getLayers()[0];
    zTimeInfo time;

    ASSERT_EQ(gObjectives.size(), 2u);
    cObjective* scouts = gObjectives[0];
    cObjective* gap = gObjectives[1];
    EXPECT_EQ(toNarrow(scouts->getName()), "HoldTheLine");
    EXPECT_EQ(toNarrow(gap->getName()), "CloseTheGap");
    EXPECT_EQ(scouts->getLayer(), &main);
    EXPECT_EQ(scouts->state, cObjective::STATE_ACTIVE);
    EXPECT_EQ(gap->state, cObjective::STATE_INACTIVE);
    EXPECT_EQ(gCurrentObjective, scouts);
    EXPECT_EQ(toNarrow(scouts->getShortDescription()), "KNOCK OUT THE SCOUTS");
    EXPECT_EQ(toNarrow(gap->getDescription()), "CLOSE THE GAP");
    zWorld2Obj* targets[] = {main.getObjectByName(u"RadioMast"), main.getObjectByName(u"ScoutTruck")};
    ASSERT_EQ(scouts->targets.size(), 2u);
    for (zWorld2Obj* target : targets) {
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(isTargetOf(*scouts, target));
    }
    int32_t done = -1;
    int32_t total = -1;
    EXPECT_TRUE(scouts->getTargetCounts(done, total));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(total, 2);
    // Something to try the gun on, and intel to find off the way.
    EXPECT_NE(main.getObjectByName(u"Drum 1"), nullptr);
    EXPECT_NE(main.getObjectByName(u"OrchardIntel"), nullptr);
    auto* gate = dynamic_cast<cLevelEndZone*>(main.getObjectByName(u"Gate"));
    ASSERT_NE(gate, nullptr);
    EXPECT_FALSE(gate->isEnabled());

    objectivetest::Journal journal;
    game->getWorld()->getLayers()[1]->addObject(new objectivetest::HudWatcher(journal));
    ASSERT_NE(gHud, nullptr);
    static_cast<cLoadingScreen*>(gHud->loadingScreen.get())->onButton(u"Play");
    game->update(time);
    std::string counted;
    for (zWorld2Obj* target : targets) {
        destroy(target);
        for (int32_t step = 0; step < 60; ++step)
            game->update(time);
        scouts->getTargetCounts(done, total);
        counted += std::to_string(done) + "; ";
    }
    const bool opened = runUntil(*game, journal, "extraction CloseTheGap 1");
    EXPECT_TRUE(scouts->getTargetCounts(done, total));
    ASSERT_TRUE(opened) << counted << testing::PrintToString(journal);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "complete HoldTheLine 2 'The scouts are down'"),
              journal.end());
    EXPECT_TRUE(scouts->getTargetCounts(done, total));
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(gate->isEnabled());
    EXPECT_EQ(gap->state, cObjective::STATE_ACTIVE);
    EXPECT_EQ(gCurrentObjective, gap) << "the arrow turns to the gate";
    EXPECT_TRUE(isTargetOf(*gap, gate));

    ASSERT_NE(gPlayerTank.get(), nullptr);
    gPlayerTank->setPosition(gate->getPosition());
    ASSERT_TRUE(runUntil(*game, journal, "ending won"));
    EXPECT_TRUE(gPlayerStats->getCurrentLevel()->runPrimaryDone);
    EXPECT_TRUE(gPlayerStats->getCurrentLevel()->runSecondaryDone) << "the level has no optional objective";
}

TEST_F(DemoLevelObjectiveTest, TheCrossroadsPanzersAreTimedTargetsWhoseDestructionOpensTheNorthRoadOut) {
    cTestApp* game = startLevel(u"demo2");
    ASSERT_NE(game, nullptr);
    zWorld2Layer& main = *game->getWorld()->getLayers()[0];
    zTimeInfo time;

    ASSERT_EQ(gObjectives.size(), 3u);
    cObjective* objective = gObjectives[0];
    cObjective* scout = gObjectives[1];
    cObjective* way = gObjectives[2];
    EXPECT_EQ(toNarrow(objective->getName()), "TakeTheCrossroads");
    EXPECT_EQ(toNarrow(scout->getName()), "ScoutTheWestRoad");
    EXPECT_TRUE(scout->optional) << "the secondary objective";
    EXPECT_EQ(toNarrow(way->getName()), "TakeTheNorthRoad");
    auto* exit = dynamic_cast<cLevelEndZone*>(main.getObjectByName(u"Exit"));
    ASSERT_NE(exit, nullptr);
    EXPECT_FALSE(exit->isEnabled());
    auto* westRoad = dynamic_cast<cSensorZone*>(main.getObjectByName(u"WestRoad"));
    ASSERT_NE(westRoad, nullptr);
    auto* thicket = static_cast<cHidingArea*>(main.getFirstObjectOfClass(cHidingArea::getStaticClass()));
    ASSERT_NE(thicket, nullptr);
    EXPECT_NE(thicket->renderable, nullptr) << "its scene is among the object definitions";
    auto* drop = static_cast<cEnemyDropZone*>(main.getFirstObjectOfClass(cEnemyDropZone::getStaticClass()));
    ASSERT_NE(drop, nullptr);
    EXPECT_EQ(drop->enemyType, 4);
    EXPECT_EQ(drop->troopTotal, 4) << "one plane of four commandos";
    auto* supplies = static_cast<cDropZone*>(main.getFirstObjectOfClass(cDropZone::getStaticClass()));
    ASSERT_NE(supplies, nullptr);
    EXPECT_EQ(supplies->supplies, 3);
    EXPECT_NE(main.getObjectByName(u"HamletIntel"), nullptr);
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
    ASSERT_TRUE(playUntilTheClockRuns(*game, journal, *objective));
    ASSERT_NE(gHud->objectiveTimer, nullptr);
    EXPECT_EQ(gHud->objectiveTimer->objective, objective);
    EXPECT_EQ(objective->timerElapsed, 0.0f);
    game->update(time);
    EXPECT_GT(objective->timerElapsed, 0.0f);

    for (zWorld2Obj* panzer : panzers)
        destroy(panzer);
    game->update(time);
    int32_t effects = 0;
    main.forEachObject([&](zWorld2Obj* object) {
        effects += object->findComponent(cObjectiveTargetDestroyEffect::getStaticClass()) ? 1 : 0;
    });
    EXPECT_EQ(effects, 2);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "complete TakeTheCrossroads 2 'The crossroads are ours'") << "the exit decides";
    EXPECT_EQ(gHud->objectiveTimer, nullptr) << "the completed objective's countdown goes";
    ASSERT_TRUE(runUntil(*game, journal, "extraction TakeTheNorthRoad 1"));
    EXPECT_TRUE(exit->isEnabled());
    EXPECT_EQ(gCurrentObjective, way) << "the arrow turns to the way out";
    EXPECT_TRUE(isTargetOf(*way, exit));

    ASSERT_NE(gPlayerTank.get(), nullptr);
    gPlayerTank->setPosition(westRoad->getPosition());
    ASSERT_TRUE(runUntil(*game, journal, "complete ScoutTheWestRoad 2 'The road is scouted'"));
    EXPECT_NE(std::find(journal.begin(), journal.end(), "activated ScoutTheWestRoad 0"), journal.end());

    gPlayerTank->setPosition(exit->getPosition());
    ASSERT_TRUE(runUntil(*game, journal, "ending won"));
    EXPECT_TRUE(gPlayerStats->getCurrentLevel()->runPrimaryDone);
    EXPECT_TRUE(gPlayerStats->getCurrentLevel()->runSecondaryDone) << "the west road scouted";
}

// The clock runs out before the panzers are down: the objective fails, the
// level is lost, and panzers knocked out after that complete nothing.
TEST_F(DemoLevelObjectiveTest, TheCrossroadsClockRunningOutLosesTheLevel) {
    cTestApp* game = startLevel(u"demo2");
    ASSERT_NE(game, nullptr);
    zWorld2Layer& main = *game->getWorld()->getLayers()[0];
    zTimeInfo time;
    ASSERT_FALSE(gObjectives.empty());
    cObjective* objective = gObjectives[0];
    ASSERT_EQ(toNarrow(objective->getName()), "TakeTheCrossroads");

    objectivetest::Journal journal;
    ASSERT_TRUE(playUntilTheClockRuns(*game, journal, *objective));
    // A moment before the relief arrives.
    objective->timerElapsed = objective->timerLimit - 0.001f;
    ASSERT_TRUE(runUntil(*game, journal, "ending lost")) << testing::PrintToString(journal);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "failed TakeTheCrossroads 3 'Their relief has arrived'"),
              journal.end())
        << testing::PrintToString(journal);
    EXPECT_EQ(objective->state, cObjective::STATE_FAILED);

    for (const char16_t* name : {u"NorthPanzer", u"WestPanzer"}) {
        zWorld2Obj* panzer = main.getObjectByName(name);
        ASSERT_NE(panzer, nullptr);
        destroy(panzer);
    }
    for (int32_t step = 0; step < 60; ++step)
        game->update(time);
    EXPECT_EQ(objective->state, cObjective::STATE_FAILED);
    EXPECT_TRUE(std::none_of(journal.begin(), journal.end(),
                             [](const std::string& line) { return line.rfind("complete ", 0) == 0; }))
        << testing::PrintToString(journal);
}

} // namespace
