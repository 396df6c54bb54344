// The demo pack's first campaign level: its objective, made as the level
// loader makes it, wins the level after ten seconds of game time.

#include "game/App/support/FlowTestSupport.h"
#include "game/Level/support/LevelTestSupport.h"

#include "Game/Base/cLevelRecord.h"
#include "Game/Base/cPlayerStats.h"
#include "Game/Level/cGameScriptApi.h"
#include "Game/Level/cObjectiveFactory.h"
#include "core/zEventUpdate.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "platform/zEngine.h"
#include "scripting/zScriptComponent.h"

#include <algorithm>
#include <filesystem>

namespace {

const char16_t* const kDesktopLevelsFile = u"res/levelsCOMPUTER/levels.cgla";
constexpr float kStep = 1.0f / 60.0f;

class DemoLevelObjectiveTest : public flowtest::GameEngineFixture {
protected:
    // The start folder's resource tree is the demo pack's.
    void SetUp() override {
        GameEngineFixture::SetUp();
        std::filesystem::remove_all(startFile("res"));
        std::filesystem::create_directory_symlink(std::string(QUARNEL_DEMO_PACK) + "/res", startFile("res"));
        forgetLevelList();
    }
    void TearDown() override {
        delete gPlayerStats;
        gPlayerStats = nullptr;
        GameEngineFixture::TearDown();
    }
};

TEST_F(DemoLevelObjectiveTest, HoldingTheLineForTenSecondsWinsTheLevel) {
    startGameEngine();
    registerGameScriptApi(m_engine->getScriptVM()->getState());
    gPlayerStats = new cPlayerStats();
    cGlaSet* levels = m_engine->getEngineAssets()->get<cGlaSet>(kDesktopLevelsFile);
    ASSERT_NE(levels, nullptr);
    const cGlaScene* level = levels->findScene(u"demo1");
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->getStates().empty());
    std::vector<cGlaElement*> placed;
    level->getStates()[0]->collectGameObjs(placed);

    leveltest::Journal journal;
    zWorld2 world;
    auto* main = new zWorld2Layer();
    auto* hud = new zWorld2Layer();
    world.addLayer(main);
    world.addLayer(hud);
    main->initialise();
    hud->initialise();
    hud->addObject(new leveltest::HudWatcher(journal));
    std::vector<cObjective*> objectives;
    for (cGlaElement* element : placed)
        if (isObjectiveElement(*element))
            objectives.push_back(createObjective(*element));
    ASSERT_EQ(objectives.size(), 1u);
    cObjective* objective = objectives[0];
    ASSERT_NE(objective->findComponent(zScriptComponent::getStaticClass()), nullptr) << "its script is in the pack";
    main->addObject(objective);

    const std::string name = toNarrow(objective->getName());
    EXPECT_EQ(journal, (leveltest::Journal{"activated " + name + " 0", "new " + name + " 1"}));
    EXPECT_EQ(toNarrow(objective->getShortDescription()), "HOLD THE LINE");
    EXPECT_EQ(toNarrow(objective->getLongDescription()), "HOLD THE LINE");
    int32_t done = -1;
    int32_t total = -1;
    EXPECT_TRUE(objective->getTargetCounts(done, total));
    EXPECT_EQ(done, 0);
    EXPECT_EQ(total, 0);

    int steps = 0;
    zEventUpdate update;
    update.timeStep = kStep;
    update.stepsPerSecond = 1.0f / kStep;
    while (journal.back() != "ending won" && steps < 700) {
        main->update(&update);
        ++steps;
    }
    // Ten seconds are 600 steps; float steps may need one more.
    EXPECT_GE(steps, 600);
    EXPECT_LE(steps, 601);
    EXPECT_EQ(journal, (leveltest::Journal{"activated " + name + " 0", "new " + name + " 1",
                                           "complete " + name + " 2 'Well done'", "ending won"}));
    EXPECT_TRUE(gPlayerStats->getCurrentLevel()->runPrimaryDone);
    EXPECT_TRUE(gPlayerStats->getCurrentLevel()->runSecondaryDone);
}

} // namespace
