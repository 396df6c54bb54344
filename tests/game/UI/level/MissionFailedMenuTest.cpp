// The mission-failed screen on the demo pack's HUD set: hidden until shown,
// its two buttons (exact names) leave through the loading screen and post
// their flow event once, after it; the player stats stay as they were.

#include "Game/UI/level/cMissionFailedMenu.h"

#include "game/UI/support/LevelEndTestSupport.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaSet.h"

namespace {

using levelendtest::InLevelFixture;

class MissionFailedMenuTest : public InLevelFixture {
protected:
    cMissionFailedMenu* showMenu() {
        auto* menu = attach(new cMissionFailedMenu(menuElements::hudSet()), false);
        EXPECT_FALSE(menu->isVisible()) << "it starts hidden";
        frame();
        menu->setVisible(true);
        frame();
        return menu;
    }
};

TEST_F(MissionFailedMenuTest, EachButtonPostsItsFlowEventOnceAfterTheLoadingScreenShowedForFourTicks) {
    const struct {
        const char* action;
        int32_t loadingMode;
        const char* posted;
        const char* next; // what the flow builds from it
    } cases[] = {
        {"restart", 1, "restart", "level"},
        {"mainMenu", 0, "menu 1", "front end"},
    };
    for (const auto& c : cases) {
        startInLevel();
        cMissionFailedMenu* menu = showMenu();
        ASSERT_NE(menu->scene, nullptr);
        ASSERT_NE(menu->scene->getState(), nullptr) << "the pack's \"MissionFailedScreen\"";
        gPlayerStats->lives = 2;
        gPlayerStats->victoryPoints = 7;
        gPlayerStats->getCurrentLevel()->completed = false;

        menu->onButton(toWide(c.action));
        int ticks = 0;
        while (flowEvents.empty() && ticks < 20) {
            frame();
            ++ticks;
            if (flowEvents.empty()) {
                ASSERT_EQ(loadingScreens().size(), 1u) << c.action;
                EXPECT_EQ(loadingScreens()[0]->objectiveMode, c.loadingMode == 1) << c.action;
                EXPECT_TRUE(loadingScreens()[0]->isVisible()) << c.action;
            }
        }
        // The loading state's four ticks take two frames of two updates each.
        EXPECT_GE(ticks, 2) << c.action;
        EXPECT_EQ(flowEvents, std::vector<std::string>{c.posted}) << c.action;
        frames(2);
        EXPECT_EQ(flowEvents.size(), 1u) << "posted once: " << c.action;
        EXPECT_EQ(gPlayerStats->lives, 2) << c.action;
        EXPECT_EQ(gPlayerStats->victoryPoints, 7) << c.action;
        EXPECT_FALSE(gPlayerStats->getCurrentLevel()->completed) << c.action;
        if (std::string(c.next) == "front end")
            EXPECT_NE(frontEnd(), nullptr);
        else
            EXPECT_EQ(frontEnd(), nullptr);
        delete m_platform;
        m_platform = nullptr;
        flowEvents.clear();
    }
}

// The panel names the level played: one off the list (the endless level of
// "-game") shows its own title, not the stats' current level's.
TEST_F(MissionFailedMenuTest, TheTitleIsTheLevelPlayedEvenOffTheList) {
    expectTheTitleOfTheLevelPlayed([this] { return showMenu(); });
}

TEST_F(MissionFailedMenuTest, NamesAreComparedExactlyAndTheRealButtonsSendTheirActions) {
    startInLevel();
    cMissionFailedMenu* menu = showMenu();
    for (const char16_t* other : {u"Restart", u"MainMenu", u"restart ", u""})
        menu->onButton(other);
    frames(10);
    EXPECT_TRUE(flowEvents.empty());
    EXPECT_TRUE(loadingScreens().empty());

    // The scene's own button, clicked on screen.
    auto* mainMenu = menu->scene->findButton(u"MainMenu");
    ASSERT_NE(mainMenu, nullptr);
    ASSERT_TRUE(framesUntil([&] { return menu->scene->getFrame() >= menu->scene->getState()->frameCount - 1; }, 60));
    click(*menu, *mainMenu);
    ASSERT_TRUE(framesUntil([&] { return !flowEvents.empty(); }, 20));
    EXPECT_EQ(flowEvents, std::vector<std::string>{"menu 1"});
}

} // namespace
