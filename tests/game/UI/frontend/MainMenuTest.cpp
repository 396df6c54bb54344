// The main menu of the demo pack's front end: its intro, the click that
// speeds it up, the three routes of Play, the other buttons and the pad, the
// money popup, the re-arming when it was hidden early, and missing elements.

#include "Game/UI/frontend/cHelpScreenStarter.h"
#include "Game/UI/frontend/cKestoTobuMenu.h"
#include "Game/UI/frontend/cLevelSelectMenu.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "Game/UI/frontend/cShowingMoneyPopup.h"
#include "game/UI/support/FrontEndTestSupport.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaSet.h"
#include "support/LogCapture.h"

namespace {

using frontendtest::FrontEndFixture;
using frontendtest::HandPad;
using frontendtest::RecordingAchievements;
using menuElements::player;

class MainMenuTest : public FrontEndFixture {
protected:
    // Starts the game and runs one frame, after which the main menu's intro is playing.
    void startMenu() {
        startGame();
        frame();
        ASSERT_NE(mainMenu(), nullptr);
    }
    std::vector<cGlaControllerSceneElement*> introAnimations() const {
        cMainMenu* menu = mainMenu();
        // Four intro animations: the Play animation and one for each of the three buttons.
        return {menu->getPlayAnimation(), menu->getButtonAnimation(0), menu->getButtonAnimation(1),
                menu->getButtonAnimation(2)};
    }
    std::vector<cGlaControllerButton*> buttons() const {
        cMainMenu* menu = mainMenu();
        return {menu->getPlayButton(), menu->getButton(0), menu->getButton(1), menu->getButton(2)};
    }
    // True if any of the four buttons is enabled. Until the intro ends, this must stay false.
    bool anyButtonEnabled() const {
        for (cGlaControllerButton* button : buttons())
            if (button->isEnabled())
                return true;
        return false;
    }
    // Frames until the main menu has slid off and another screen shows.
    bool leaveMainMenu() {
        // At most 60 frames for the main menu to slide off.
        return framesUntil([this] { return !mainMenu()->isVisible(); }, 60);
    }
};

TEST_F(MainMenuTest, TheButtonsStayDisabledUntilEveryIntroAnimationHasStopped) {
    startMenu();
    cMainMenu* menu = mainMenu();
    ASSERT_NE(menu->getButton(0), nullptr);
    // The menu asks for a fourth button and gets null, since the pack's scene has none.
    EXPECT_EQ(menu->getButton(3), nullptr) << "the demo pack has no fourth button";
    for (cGlaControllerSceneElement* animation : introAnimations()) {
        ASSERT_NE(animation, nullptr);
        EXPECT_TRUE(animation->visible);
        EXPECT_TRUE(player(animation)->isPlaying());
        EXPECT_EQ(player(animation)->getSpeed(), cMainMenu::INTRO_SPEED);
    }
    EXPECT_FALSE(anyButtonEnabled());

    // A click makes the Play animation end early; the others still play.
    mouseDown(zVec2i(5, 5));
    ASSERT_TRUE(framesUntil([&] { return !player(menu->getPlayAnimation())->isPlaying(); }));
    mouseUp(zVec2i(5, 5));
    EXPECT_TRUE(player(menu->getButtonAnimation(2))->isPlaying());
    // Only the Play animation is sped up; the button animations play on at intro speed, so the
    // buttons stay disabled.
    EXPECT_FALSE(anyButtonEnabled());

    int finishedAt = -1;
    for (int i = 0; i < 300 && finishedAt < 0; ++i) {
        // The state is sampled before the frame. If that frame enables Play, every button
        // animation must already have stopped beforehand, which shows the enabling waits for all
        // of them.
        const bool allStopped = !player(menu->getButtonAnimation(2))->isPlaying() &&
                                !player(menu->getButtonAnimation(1))->isPlaying() &&
                                !player(menu->getButtonAnimation(0))->isPlaying();
        frame();
        if (menu->getPlayButton()->isEnabled()) {
            finishedAt = i;
            EXPECT_TRUE(allStopped) << "enabled before the copies stopped";
        }
    }
    ASSERT_GE(finishedAt, 0);
    for (cGlaControllerButton* button : buttons())
        EXPECT_TRUE(button->isEnabled());
    for (cGlaControllerSceneElement* animation : introAnimations())
        EXPECT_FALSE(animation->visible);
    ASSERT_NE(menu->getPlayGlow(), nullptr);
    // Once the buttons are enabled, the Play glow loops at its own speed.
    EXPECT_TRUE(player(menu->getPlayGlow())->isPlaying());
    EXPECT_TRUE(player(menu->getPlayGlow())->isLooping());
    EXPECT_EQ(player(menu->getPlayGlow())->getSpeed(), cMainMenu::GLOW_SPEED);
}

TEST_F(MainMenuTest, AClickSpeedsThePlayAnimationUpOnceAndHoldingTheButtonDoesNotAgain) {
    startMenu();
    cGlaControllerScene* intro = player(mainMenu()->getPlayAnimation());
    mouseDown(zVec2i(5, 5));
    frame();
    EXPECT_EQ(intro->getSpeed(), cMainMenu::FAST_INTRO_SPEED);
    // The step is the speed scaled by the scene's frame rate over 30. With a frame rate of 60, the
    // step is twice the speed.
    EXPECT_EQ(intro->getStep(), cMainMenu::FAST_INTRO_SPEED * intro->getState()->frameRate / 30.0f);
    // The speed is reset by hand while the button stays down. Three more frames must not raise it
    // again, because only a new press does.
    intro->setSpeed(cMainMenu::INTRO_SPEED);
    frames(3);
    EXPECT_EQ(intro->getSpeed(), cMainMenu::INTRO_SPEED) << "held, not pressed again";
    mouseUp(zVec2i(5, 5));
    frame();
    // Releasing and pressing again is a new press, which speeds the intro up once more.
    mouseDown(zVec2i(5, 5));
    frame();
    EXPECT_EQ(intro->getSpeed(), cMainMenu::FAST_INTRO_SPEED) << "pressed anew";
}

TEST_F(MainMenuTest, PlayBeforeTheHelpWasSeenShowsTheHelpStarterWithoutASlide) {
    startMenu();
    // helpFlag is left unset, so Play has to go through the help starter.
    finishIntro();
    click(*mainMenu(), *mainMenu()->getPlayButton());
    // The slide starts on the click itself, to the left of the home position.
    EXPECT_LT(mainMenu()->getOffset().x, mainMenu()->homePosition.x) << "the main menu slides off to the left";
    ASSERT_TRUE(leaveMainMenu());
    cHelpScreenStarter* starter = frontEnd()->getHelpStarter();
    ASSERT_EQ(visibleScreens(), std::vector<cBaseMenu*>{starter});
    EXPECT_FALSE(starter->slideInFromLeft);
    EXPECT_FALSE(starter->slideInFromRight);
    frame();
    // The starter appears at its home position, with no slide of its own.
    EXPECT_EQ(starter->getOffset().x, starter->homePosition.x);
}

TEST_F(MainMenuTest, PlayAfterTheHelpWithTheFirstLevelOpenSlidesInTheLoadingScreenOfTheCurrentLevel) {
    startMenu();
    // With the help seen and level 0 not completed, Play goes straight to the current level.
    gPlayerStats->helpFlag = true;
    finishIntro();
    click(*mainMenu(), *mainMenu()->getPlayButton());
    ASSERT_TRUE(framesUntil([this] { return !componentsOf<cLoadingScreen>().empty(); }, 60));
    const std::vector<cLoadingScreen*> loading = componentsOf<cLoadingScreen>();
    ASSERT_EQ(loading.size(), 1u);
    EXPECT_TRUE(loading[0]->objectiveMode);
    EXPECT_TRUE(loading[0]->levelEventReady);
    EXPECT_EQ(toNarrow(loading[0]->levelEvent.levelsFile), "res/levelsCOMPUTER/levels.cgla");
    EXPECT_EQ(loading[0]->levelEvent.levelName, gPlayerStats->getCurrentLevelName());
    EXPECT_EQ(toNarrow(loading[0]->levelEvent.levelName), "demo1");
    EXPECT_TRUE(loading[0]->isVisible());
    EXPECT_TRUE(loading[0]->slideInFromRight);
    EXPECT_FALSE(mainMenu()->isVisible());
    // The loading screen is not one of the front-end screens, so none of those is left visible.
    EXPECT_TRUE(visibleScreens().empty());
}

TEST_F(MainMenuTest, PlayAfterTheFirstLevelWasCompletedSlidesInTheLevelSelect) {
    startMenu();
    // Once level 0 is completed, Play leads to the level select instead of a level.
    gPlayerStats->levels.front()->completed = true;
    finishIntro();
    click(*mainMenu(), *mainMenu()->getPlayButton());
    ASSERT_TRUE(leaveMainMenu());
    cLevelSelectMenu* levels = frontEnd()->getLevelSelect();
    ASSERT_EQ(visibleScreens(), std::vector<cBaseMenu*>{levels});
    // Here the level select gets screen value 0; Options and Links get 1.
    EXPECT_EQ(levels->screenValue, 0);
    EXPECT_TRUE(levels->slideInFromRight);
    EXPECT_GT(levels->getOffset().x, levels->homePosition.x) << "on its way in from the right";
    EXPECT_TRUE(componentsOf<cLoadingScreen>().empty());
}

TEST_F(MainMenuTest, OptionsAndLinksSlideInFromTheRightWithValueOneAndExitQuits) {
    const struct {
        size_t button;
        int32_t screen;
    } cases[] = {{0, cFrontEnd::SCREEN_OPTIONS}, {1, cFrontEnd::SCREEN_LINKS}};
    startMenu();
    for (const auto& c : cases) {
        frontEnd()->showScreen(cFrontEnd::SCREEN_MAIN_MENU, false, false, 0);
        finishIntro();
        // The test waits for the main menu to rest at home before clicking, since a menu still
        // sliding in is not clicked.
        ASSERT_TRUE(framesUntil([this] { return mainMenu()->getOffset().x == mainMenu()->homePosition.x; }));
        click(*mainMenu(), *mainMenu()->getButton(c.button));
        ASSERT_TRUE(leaveMainMenu()) << c.button;
        cBaseMenu* target = frontEnd()->getScreen(c.screen);
        ASSERT_EQ(visibleScreens(), std::vector<cBaseMenu*>{target}) << c.button;
        EXPECT_EQ(target->screenValue, 1) << c.button;
        EXPECT_TRUE(target->slideInFromRight) << c.button;
        EXPECT_FALSE(target->slideInFromLeft) << c.button;
        // Back on the main menu from the left, as the other screens bring it.
        frontEnd()->showScreen(cFrontEnd::SCREEN_MAIN_MENU, true, false, 0);
    }
    ASSERT_TRUE(framesUntil([this] { return mainMenu()->getOffset().x == mainMenu()->homePosition.x; }));
    EXPECT_FALSE(m_engine->isQuitting());
    // Button 2 quits the engine at once, with no slide first.
    click(*mainMenu(), *mainMenu()->getButton(2));
    EXPECT_TRUE(m_engine->isQuitting());
}

TEST_F(MainMenuTest, ThePadsBQuitsAndStartOrAPlaysWithoutTheSlide) {
    // The game is started afresh for each input. Input 15 quits, while 12 and 14 both play; the
    // help is unseen, so the help starter shows.
    for (int input : {12, 14, 15}) {
        startGame();
        auto* pad = new HandPad();
        m_engine->addJoystick(pad);
        frame();
        finishIntro();
        pad->press(input);
        frame();
        pad->hold();
        if (input == 15) {
            EXPECT_TRUE(m_engine->isQuitting());
        } else {
            EXPECT_FALSE(m_engine->isQuitting()) << input;
            frame();
            EXPECT_EQ(visibleScreens(), std::vector<cBaseMenu*>{frontEnd()->getHelpStarter()}) << input;
            // Playing from the pad shows the help starter without moving the main menu from home.
            EXPECT_EQ(mainMenu()->getOffset().x, mainMenu()->homePosition.x) << "no slide";
        }
        // The platform is deleted and its pointer cleared, so the next iteration's startGame
        // starts over.
        delete m_platform;
        m_platform = nullptr;
    }
}

TEST_F(MainMenuTest, GameCentreHidesTheOverlayShowsAchievementsAndBringsTheOverlayBackFiveUpdatesLater) {
    startMenu();
    finishIntro();
    mainMenu()->onButton(u"GameCentre");
    // With no achievements service present, the button does nothing and starts no countdown.
    EXPECT_EQ(mainMenu()->overlayCountdown, 0) << "nothing without a service";

    // Creating RecordingAchievements is what makes a service present for the next press.
    auto* achievements = new RecordingAchievements();
    mainMenu()->onButton(u"GameCentre");
    EXPECT_EQ(achievements->notes, (std::vector<std::string>{"overlay off", "achievements shown"}));
    // Four more frames bring nothing new; the fifth puts the overlay back.
    frames(4);
    EXPECT_EQ(achievements->notes.size(), 2u);
    frame();
    EXPECT_EQ(achievements->notes.back(), "overlay on");
}

TEST_F(MainMenuTest, TheMoneyPopupShowsOnceAfterTheIntroOverAGreyMenuAndCloseResumesTheMenu) {
    startMenu();
    // The popup is requested by setting the flag while the intro is still running.
    gDisplaySettings->showMoneyPopup = true;
    ASSERT_TRUE(framesUntil([this] { return !componentsOf<cShowingMoneyPopup>().empty(); }));
    EXPECT_TRUE(mainMenu()->getPlayButton()->isEnabled()) << "after the intro";
    // Showing the popup clears the flag, so it shows only once.
    EXPECT_FALSE(gDisplaySettings->showMoneyPopup);
    cShowingMoneyPopup* popup = componentsOf<cShowingMoneyPopup>().front();
    // The popup is drawn two sort layers below the main menu.
    EXPECT_EQ(popup->getSortLayer(), mainMenu()->getSortLayer() - 2);
    frame();
    // While the popup is up, the main menu is tinted grey and held in its forward state.
    EXPECT_EQ(mainMenu()->getColour(), zRGBA(150, 150, 150, 255));
    EXPECT_EQ(mainMenu()->stateMachine.getCurrentState(), &cBaseMenu::stateForward);

    cGlaControllerButton* close = menuElements::button(popup->scene.get(), u"button");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getActionName(), u"Close");
    click(*popup, *close);
    frames(2);
    EXPECT_TRUE(componentsOf<cShowingMoneyPopup>().empty());
    EXPECT_EQ(mainMenu()->getColour(), zRGBA(255, 255, 255, 255));
    // Closing the popup restores the white tint and the running state.
    EXPECT_EQ(mainMenu()->stateMachine.getCurrentState(), &cBaseMenu::stateRunning);

    click(*mainMenu(), *mainMenu()->getButton(0));
    ASSERT_TRUE(leaveMainMenu()) << "the buttons work again";
    EXPECT_TRUE(componentsOf<cShowingMoneyPopup>().empty());
}

TEST_F(MainMenuTest, HiddenBeforeItsIntroEndedItComesBackReady) {
    startMenu();
    // The main menu is hidden while its intro is still playing.
    frontEnd()->showScreen(cFrontEnd::SCREEN_LEVEL_SELECT, false, false, 0);
    frame();
    // Hiding the menu finishes its intro at once: the buttons are enabled, the animations hidden
    // and the glow looping.
    EXPECT_TRUE(mainMenu()->getPlayButton()->isEnabled());
    for (cGlaControllerSceneElement* animation : introAnimations())
        EXPECT_FALSE(animation->visible);
    EXPECT_TRUE(player(mainMenu()->getPlayGlow())->isLooping());
    frontEnd()->showScreen(cFrontEnd::SCREEN_MAIN_MENU, false, false, 0);
    frame();
    // Shown again, the menu is running straight away, and its first button works.
    EXPECT_EQ(mainMenu()->stateMachine.getCurrentState(), &cBaseMenu::stateRunning);
    click(*mainMenu(), *mainMenu()->getButton(0));
    EXPECT_TRUE(leaveMainMenu());
}

TEST_F(MainMenuTest, AMissingElementIsLoggedOnceAndAMissingIntroAnimationCountsAsStopped) {
    startMenu();
    // The shared MainNew scene state in the front-end set, which every cFrontEnd built afterwards
    // reads.
    cGlaSceneState* mainNew = gFrontEndResources->frontEndSet->findScene(u"MainNew")->getStates().front().get();
    // Renaming buttonAnim2 means the second front end cannot find that animation.
    mainNew->findElement(u"buttonAnim2")->setName(u"renamed");
    testsupport::LogCapture log;
    auto* second = new cFrontEnd();
    hudLayer()->addObject(second);
    size_t mentions = 0;
    // Counts the log lines that name the element; building the menu must report it exactly once.
    for (const std::string& line : log.lines)
        mentions += line.find("buttonAnim2") != std::string::npos;
    EXPECT_EQ(mentions, 1u);
    EXPECT_EQ(second->getMainMenu()->getButtonAnimation(2), nullptr);
    // The missing animation counts as stopped, so the buttons are enabled once the other
    // animations end.
    ASSERT_TRUE(framesUntil([&] { return second->getMainMenu()->getPlayButton()->isEnabled(); }));
    EXPECT_TRUE(second->getMainMenu()->getButton(2)->isEnabled());
}

} // namespace
