// The game's own parts keep the player's progress: the stats are made and
// loaded with the application, saved when the window loses focus and when
// the application ends, and the debug button completes every listed level.

#include "Game/App/cGamePartsImpl.h"
#include "Game/App/cTestApp.h"
#include "Game/App/cWorldController.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cLevelList.h"
#include "core/zEventPostQueue.h"

#include "game/App/support/FlowTestSupport.h"
#include "support/FileTestSupport.h"

#include <filesystem>
#include <memory>

namespace {

class PlayerProgressTest : public flowtest::GameEngineFixture {
protected:
    void SetUp() override {
        GameEngineFixture::SetUp();
        forgetLevelList();
        std::filesystem::create_directories(startFile("res"));
        filestest::writeText(startFile("res/level_information.zdf"),
                             R"({"levels": [{"map_scene": "demo1", "level_name": "One"},
                                            {"map_scene": "demo2", "level_name": "Two"}]})");
    }
    void TearDown() override {
        app.reset();
        flushPostedEvents(); // the world's first flow event goes undelivered with it
        forgetLevelList();
        GameEngineFixture::TearDown();
    }

    void startApp() {
        startGameEngine();
        app = std::make_unique<cTestApp>(std::make_unique<cGamePartsImpl>());
    }
    // The stats as the save file holds them now.
    static std::unique_ptr<cPlayerStats> savedStats() {
        auto saved = std::make_unique<cPlayerStats>();
        saved->load();
        return saved;
    }

    std::unique_ptr<cTestApp> app;
};

} // namespace

TEST_F(PlayerProgressTest, StatsAreLoadedAtStartAndSavedAtFocusLossAndAtTheEnd) {
    startGameEngine();
    {
        cPlayerStats earlier;
        earlier.gold = 99;
        earlier.save();
    }
    app = std::make_unique<cTestApp>(std::make_unique<cGamePartsImpl>());
    ASSERT_NE(gPlayerStats, nullptr);
    EXPECT_EQ(gPlayerStats->gold, 99);
    EXPECT_EQ(gPlayerStats->levels.size(), 2u);

    gPlayerStats->gold = 7;
    app->onDeactivate();
    EXPECT_EQ(savedStats()->gold, 7);

    gPlayerStats->gold = 8;
    app.reset();
    EXPECT_EQ(gPlayerStats, nullptr);
    EXPECT_EQ(savedStats()->gold, 8);
}

TEST_F(PlayerProgressTest, TheNextLevelIsTheStatsCurrentOneAndTheDebugButtonCompletesEveryListedLevel) {
    startApp();
    ASSERT_NE(gPlayerStats, nullptr);
    auto* controller =
        static_cast<cWorldController*>(app->getWorld()->findComponent(cWorldController::getStaticClass()));
    ASSERT_NE(controller, nullptr);
    gPlayerStats->currentLevel = 1;
    zEventLoadNextLevel next;
    app->getWorld()->postEvent(&next);
    zTimeInfo time;
    app->update(time);
    EXPECT_EQ(toNarrow(controller->getLevelName()), "demo2");

    gPlayerStats->levels.push_back(std::make_unique<cLevelRecord>()); // past the list
    app->debugUnlockAllLevels();
    EXPECT_TRUE(gPlayerStats->levels[0]->completed);
    EXPECT_TRUE(gPlayerStats->levels[1]->completed);
    EXPECT_EQ(gPlayerStats->levels[1]->bestDifficulty, 0);
    EXPECT_FALSE(gPlayerStats->levels[2]->completed);
    EXPECT_FALSE(std::filesystem::exists(toNarrow(cPlayerStats::getSaveFilePath()))) << "the button saves nothing";
}

// The flow tells the stats which level is in play: one off the list runs
// apart from the campaign's records until play leaves it for a menu or a
// listed level.
TEST_F(PlayerProgressTest, TheFlowKeepsAnOffListLevelsRunApartUntilPlayLeavesIt) {
    startApp();
    ASSERT_NE(gPlayerStats, nullptr);
    gPlayerStats->currentLevel = 1;
    cLevelRecord* campaign = gPlayerStats->levels.at(1).get();
    const struct {
        const char* step;
        const char16_t* level; // none: the main menu
        bool offList;
    } steps[] = {{"endless level", u"endless1", true},   {"listed level", u"demo2", false},
                 {"endless again", u"endless1", true},   {"main menu", nullptr, false},
                 {"a scene nowhere", u"nowhere", true}, {"main menu again", nullptr, false}};
    zTimeInfo time;
    for (const auto& s : steps) {
        if (s.level) {
            zEventLoadLevel load(u"res/levels/levels.cgla", s.level);
            app->getWorld()->postEvent(&load);
        } else {
            cEventLoadMenu menu(cEventLoadMenu::SCREEN_MAIN_MENU);
            app->getWorld()->postEvent(&menu);
        }
        app->update(time);
        EXPECT_EQ(gPlayerStats->isPlayingOffList(), s.offList) << s.step;
        EXPECT_EQ(gPlayerStats->getCurrentLevel() == campaign, !s.offList) << s.step;
    }
    EXPECT_EQ(gPlayerStats->levels.size(), 2u);
}
