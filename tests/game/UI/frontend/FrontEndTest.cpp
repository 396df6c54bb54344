// The front end as the flow builds it from the demo pack: its screens, the
// volumes and music, showScreen's numbers and slides, the social overlay and
// the "Game Kit" debug rows.

#include "Game/UI/shop/cEditMenu.h"
#include "Game/UI/frontend/cHalfwayComic.h"
#include "Game/UI/frontend/cHelpScreenStarter.h"
#include "Game/UI/frontend/cKestoTobuMenu.h"
#include "Game/UI/frontend/cLevelSelectMenu.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "game/UI/support/FrontEndTestSupport.h"
#include "support/LogCapture.h"

#include <cmath>

namespace {

using frontendtest::FrontEndFixture;
using frontendtest::RecordingAchievements;

// The fixture is used unchanged; gtest builds a fresh one for each test, so every test starts its
// own game through startGame.
class FrontEndTest : public FrontEndFixture {};

TEST_F(FrontEndTest, LoadingTheMenuShowsOnlyTheMainMenuWithTheStoredVolumesAndTheMenuMusic) {
    startGame(u"quarnel");
    // The volumes are stored before the load event is posted. The master volume of 0.25 and the
    // music volume of 0.75 that are checked afterwards must therefore have been read from
    // gPlayerStats when the menu loaded.
    gPlayerStats->sfxVolume = 0.25f;
    gPlayerStats->musicVolume = 0.75f;
    ASSERT_NE(gDisplaySettings->mouseRenderable, nullptr);
    // The cursor is hidden first, so the later MODE_POINTER check proves that loading the menu
    // switches it back.
    gDisplaySettings->mouseRenderable->cursorMode = cMouseRenderable::MODE_HIDDEN;
    cEventLoadMenu menu(cEventLoadMenu::SCREEN_MAIN_MENU);
    game->getWorld()->postEvent(&menu);
    frame();
    frame();
    ASSERT_NE(frontEnd(), nullptr);
    const std::vector<cBaseMenu*> shown = visibleScreens();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], frontEnd()->getMainMenu());
    EXPECT_EQ(zAudioSystem::getInstance()->getMasterVolume(), 0.25f);
    EXPECT_EQ(music->volume, 0.75f);
    ASSERT_FALSE(music->played.empty());
    EXPECT_EQ(music->played.back(), "res/music.ogg");
    EXPECT_EQ(gDisplaySettings->mouseRenderable->cursorMode, cMouseRenderable::MODE_POINTER);

    // The seven screens, in their order, are components of the front end on its set.
    const std::vector<const zClass*> order = {
        cMainMenu::getStaticClass(),          cLevelSelectMenu::getStaticClass(), cEditMenu::getStaticClass(),
        cHelpScreenStarter::getStaticClass(), cOptionsMenu::getStaticClass(),     cKestoTobuMenu::getStaticClass(),
        cHalfwayComic::getStaticClass()};
    // This relies on getScreens() holding at least seven entries in the listed order. Index i is
    // streamed into each failure so a mismatch names its slot.
    for (size_t i = 0; i < order.size(); ++i) {
        cBaseMenu* screen = frontEnd()->getScreens()[i];
        EXPECT_EQ(screen->getClass(), order[i]) << i;
        EXPECT_EQ(screen->getOwner(), frontEnd()) << i;
        EXPECT_EQ(screen->glaSet, gFrontEndResources->frontEndSet) << i;
        // cFrontEnd::of must lead from any screen back to the same front end that owns it.
        EXPECT_EQ(cFrontEnd::of(*screen), frontEnd()) << i;
    }
}

TEST_F(FrontEndTest, ShowScreenShowsExactlyTheNumberedScreenWithItsValueAndUpgradeMode) {
    startGame();
    frame();
    cFrontEnd* front = frontEnd();
    ASSERT_NE(front, nullptr);
    const struct {
        int32_t number;
        cBaseMenu* screen;
        int32_t editTab; // -1: not the upgrade screen
    } cases[] = {
        {1, front->getMainMenu(), -1},   {2, front->getLevelSelect(), -1},
        {3, front->getEditMenu(), 0},    {4, front->getEditMenu(), 1},
        {5, front->getHelpStarter(), -1}, {6, front->getOptionsMenu(), -1},
        {7, front->getLinksMenu(), -1},  {8, front->getHalfwayComic(), -1},
    };
    for (const auto& c : cases) {
        // currentTab is reset to -1 on every round. This way the checks for numbers 3 and 4 show
        // that showScreen itself sets tab 0 or 1, rather than a value left over from an earlier
        // case.
        front->getEditMenu()->currentTab = -1;
        // Each number passes its own value, 40 plus the number (43 for the edit menu on tab 0). A
        // value landing on the wrong screen is therefore caught.
        front->showScreen(c.number, false, false, 40 + c.number);
        const std::vector<cBaseMenu*> shown = visibleScreens();
        ASSERT_EQ(shown.size(), 1u) << c.number;
        EXPECT_EQ(shown[0], c.screen) << c.number;
        EXPECT_EQ(c.screen->screenValue, 40 + c.number) << c.number;
        if (c.editTab >= 0) {
            EXPECT_EQ(front->getEditMenu()->currentTab, c.editTab) << c.number;
        }
    }

    // Numbers outside 1 to 8 are logged and change nothing.
    front->showScreen(6, false, false, 0);
    // 0 and 9 sit just outside each end of the range, and -1 is a negative number. Each is passed
    // with the slide flag set, so even a requested slide must leave the options menu alone.
    for (int32_t wrong : {0, 9, -1}) {
        testsupport::LogCapture log;
        front->showScreen(wrong, true, false, 7);
        // Exactly one log line is expected for each rejected number.
        EXPECT_EQ(log.lines.size(), 1u) << wrong;
        const std::vector<cBaseMenu*> shown = visibleScreens();
        ASSERT_EQ(shown.size(), 1u) << wrong;
        EXPECT_EQ(shown[0], front->getOptionsMenu()) << wrong;
        EXPECT_EQ(front->getScreen(wrong), nullptr);
    }
}

TEST_F(FrontEndTest, AScreenShownFromTheLeftStartsAScreenWidthLeftAndSlidesHomeInTenTicks) {
    startGame();
    frame();
    cFrontEnd* front = frontEnd();
    cLevelSelectMenu* levels = front->getLevelSelect();
    const zVec2f home = levels->homePosition;
    // The home x is half of kWidth, the middle of the screen.
    EXPECT_EQ(home.x, kWidth * 0.5f);
    front->showScreen(cFrontEnd::SCREEN_LEVEL_SELECT, true, false, 0);
    // A slide from the left starts one full width before home. If kWidth were 800, home would be
    // 400 and the start would be -400.
    EXPECT_EQ(levels->getOffset().x, home.x - kWidth);
    for (int tick = 1; tick <= 10; ++tick) {
        frame();
        // For ticks 1 to 9 the menu is still left of home. Only after the tenth frame does it sit
        // exactly home with slideInFromLeft cleared.
        if (tick < 10) {
            EXPECT_LT(levels->getOffset().x, home.x) << tick;
        }
    }
    EXPECT_EQ(levels->getOffset().x, home.x);
    EXPECT_FALSE(levels->slideInFromLeft);

    front->showScreen(cFrontEnd::SCREEN_OPTIONS, false, true, 0);
    // A slide from the right starts one width past home. This check reuses the level select's
    // home, so it assumes the options menu shares the same home x.
    EXPECT_EQ(front->getOptionsMenu()->getOffset().x, home.x + kWidth);
    EXPECT_TRUE(front->getOptionsMenu()->slideInFromRight);
}

TEST_F(FrontEndTest, TheSocialOverlayAndTheGameKitRowsReachTheAchievementService) {
    startGame();
    // The recorder is made after startGame but before the first frame. The flow's showing of
    // screen 1 is therefore its first note.
    auto* achievements = new RecordingAchievements();
    frame();
    cFrontEnd* front = frontEnd();
    EXPECT_EQ(achievements->notes, std::vector<std::string>{"overlay on"}) << "the flow shows screen 1";
    achievements->notes.clear();
    front->showScreen(cFrontEnd::SCREEN_OPTIONS, false, false, 0);
    // Showing the options adds nothing and showing the main menu adds one "overlay on", so only
    // the main menu turns the overlay on.
    front->showScreen(cFrontEnd::SCREEN_MAIN_MENU, false, false, 0);
    front->debugShowAchievements();
    front->debugShowLeaderboard();
    // true reports achievement1 at 100 and false reports it at 0.
    front->debugUnlockAchievement(true);
    front->debugUnlockAchievement(false);
    const std::vector<std::string> expected = {"overlay on", "achievements shown", "leaderboard Leaderboard",
                                               "set achievement1 100", "set achievement1 0"};
    EXPECT_EQ(achievements->notes, expected);
}

TEST_F(FrontEndTest, WithoutAnAchievementServiceTheOverlayAndDebugRowsDoNothing) {
    startGame();
    frame();
    // There is no achievement service here, so each call below must return without effect and the
    // main menu stays shown.
    ASSERT_EQ(zAchievementSystem::getInstance(), nullptr);
    cFrontEnd* front = frontEnd();
    front->showScreen(cFrontEnd::SCREEN_MAIN_MENU, false, false, 0);
    front->debugShowAchievements();
    front->debugShowLeaderboard();
    front->debugUnlockAchievement(true);
    EXPECT_TRUE(front->getMainMenu()->isVisible());
}

} // namespace
