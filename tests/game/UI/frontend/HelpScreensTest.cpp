// The help of the demo pack's front end: the starter's entrance and Next, the
// pages with Next, Prev and Back, the first-time difficulty page and its end
// in the loading screen, the shorter help once seen, the help that returns
// to another menu, and the halfway comic.

#include "Game/UI/shop/cEditMenu.h"
#include "Game/UI/frontend/cHalfwayComic.h"
#include "Game/UI/frontend/cHelpScreenStarter.h"
#include "Game/UI/frontend/cHelpScreens.h"
#include "Game/UI/frontend/cLevelSelectMenu.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "game/UI/support/FrontEndTestSupport.h"
#include "gla/cGlaControllerGuiObject.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaSet.h"

#include <string>

namespace {

using frontendtest::FrontEndFixture;
using menuElements::player;

// The helpers find the help page and starters among the front end's components, and they wait for
// menus before clicking.
class HelpScreensTest : public FrontEndFixture {
protected:
    void startMenu() {
        startGame();
        frame();
        ASSERT_NE(mainMenu(), nullptr);
    }
    // The page on show: the visible help page of the front end's object.
    cHelpScreens* page() const {
        // Several pages can be components for a moment while one leaves, so the visible one is
        // taken. Null is returned when none shows.
        for (cHelpScreens* candidate : componentsOf<cHelpScreens>())
            if (candidate->isVisible())
                return candidate;
        return nullptr;
    }
    // These are starters made for another menu, not the front end's own.
    std::vector<cHelpScreenStarter*> extraStarters() const {
        std::vector<cHelpScreenStarter*> extra;
        for (cHelpScreenStarter* starter : componentsOf<cHelpScreenStarter>())
            if (starter != frontEnd()->getHelpStarter())
                extra.push_back(starter);
        return extra;
    }
    // Frames until the menu is home and takes its buttons.
    bool ready(cBaseMenu* menu) {
        // Clicking waits until the menu runs and its offset is back home, so a click is never sent
        // while it still slides in.
        return framesUntil([menu] {
            return menu->stateMachine.getCurrentState() == &cBaseMenu::stateRunning &&
                   menu->getOffset().x == menu->homePosition.x;
        });
    }
    cGlaControllerButton* control(cBaseMenu* menu, const char16_t* name) {
        return menuElements::button(menu->scene.get(), name);
    }
    // Clicks the control once the menu is ready.
    void press(cBaseMenu* menu, const char16_t* name) {
        ASSERT_TRUE(ready(menu));
        cGlaControllerButton* button = control(menu, name);
        ASSERT_NE(button, nullptr) << toNarrow(name);
        click(*menu, *button);
    }
    // Frames until a page of that number shows.
    bool pageShows(int32_t number) {
        // A page counts as shown only when the global helpPage holds that number and the visible
        // page has its scene. The wait gives up after 120 frames.
        return framesUntil([this, number] { return page() && helpPage == number && page()->scene; }, 120);
    }
    // Through the starter onto page 0.
    void openFirstPage(cHelpScreenStarter* starter) {
        // Next cannot be pressed until its appearing animation has finished, so the helper waits
        // for nextShown before pressing.
        ASSERT_TRUE(framesUntil([starter] { return starter->nextShown; }));
        press(starter, u"NextBtn");
        ASSERT_TRUE(pageShows(0));
    }
    std::string sceneOf(cBaseMenu* menu) { return toNarrow(menuElements::sceneName(menu->scene.get())); }
};

TEST_F(HelpScreensTest, TheFirstTimeHelpHasSevenPagesEndsWithTheDifficultyAndLoadsTheCurrentLevel) {
    startMenu();
    finishIntro();
    click(*mainMenu(), *mainMenu()->getPlayButton());
    cHelpScreenStarter* starter = frontEnd()->getHelpStarter();
    ASSERT_TRUE(framesUntil([starter] { return starter->isVisible(); }, 60));

    // Next works only after NextBtnAppearing has played.
    EXPECT_FALSE(control(starter, u"NextBtn")->isEnabled());
    EXPECT_FALSE(control(starter, u"close")->isEnabled());
    cGlaControllerSceneElement* appearing = menuElements::sceneElement(starter->scene.get(), u"NextBtnAppearing");
    // The wait for nextAppearingStarted lets the test catch the appearing animation while it plays
    // and the entrance is already stopped.
    ASSERT_TRUE(framesUntil([starter] { return starter->nextAppearingStarted; }));
    EXPECT_TRUE(appearing->visible);
    EXPECT_TRUE(player(appearing)->isPlaying());
    EXPECT_FALSE(starter->getEntrancePlayer()->isPlaying()) << "the entrance stops when Next starts to appear";
    // A click while Next is still appearing must make no page.
    click(*starter, *control(starter, u"NextBtn"));
    EXPECT_TRUE(componentsOf<cHelpScreens>().empty()) << "Next is not there yet";
    ASSERT_TRUE(framesUntil([starter] { return starter->nextShown; }));
    EXPECT_FALSE(player(appearing)->isPlaying());
    EXPECT_FALSE(appearing->visible);
    // Where the entrance stopped, the board stands in place and opaque.
    const cGlaControllerSprite* board = menuElements::sprite(starter->getEntrancePlayer(), u"Board");
    ASSERT_NE(board, nullptr);
    // When the entrance stops, the board is fully opaque (alpha 255) and sits at y -20.
    EXPECT_EQ(board->colour.a, 255);
    EXPECT_FLOAT_EQ(board->positionY, -20.0f);
    EXPECT_TRUE(control(starter, u"NextBtn")->isEnabled());
    press(starter, u"NextBtn");

    // In the first-time help, pages 0 to 6 each load HelpScreen plus their number, and all report
    // seven pages. Only page 6 shows the difficulty choice. Next is pressed on pages 0 to 5, and
    // the last page is handled below.
    for (int32_t number = 0; number < cHelpScreens::FIRST_TIME_PAGE_COUNT; ++number) {
        ASSERT_TRUE(pageShows(number)) << number;
        cHelpScreens* shown = page();
        EXPECT_EQ(sceneOf(shown), "HelpScreen" + std::to_string(number));
        EXPECT_EQ(shown->pageCount, 7);
        EXPECT_TRUE(shown->fromFrontEnd);
        EXPECT_FALSE(control(shown, u"close")->isEnabled()) << number;
        EXPECT_EQ(shown->showDifficulty, number == 6) << number;
        if (number < 6)
            press(shown, u"NextBtn");
    }
    EXPECT_FALSE(starter->isVisible());

    cHelpScreens* last = page();
    // Easy is the default choice, stored as difficulty 0. Pressing DiffHardBtn stores 1.
    EXPECT_TRUE(last->isEasyChosen());
    EXPECT_EQ(gPlayerStats->difficulty, 0);
    press(last, u"DiffHardBtn");
    frame();
    EXPECT_EQ(gPlayerStats->difficulty, 1);
    EXPECT_FALSE(last->isEasyChosen());
    const struct {
        const char16_t* sprite;
        bool shown;
    } hard[] = {{u"EasyOn", false}, {u"EasyOff", true}, {u"HardOn", true}, {u"HardOff", false}};
    // Choosing hard swaps each On/Off sprite pair: EasyOff and HardOn show, while EasyOn and
    // HardOff hide.
    for (const auto& s : hard)
        EXPECT_EQ(menuElements::isShown(menuElements::sprite(last->scene.get(), s.sprite)), s.shown)
            << toNarrow(s.sprite);

    // The help counts as seen only once Next is pressed on the difficulty page.
    EXPECT_FALSE(gPlayerStats->helpFlag);
    press(last, u"NextBtn");
    ASSERT_TRUE(framesUntil([this] { return !componentsOf<cLoadingScreen>().empty(); }, 60));
    EXPECT_TRUE(gPlayerStats->helpFlag);
    cLoadingScreen* loading = componentsOf<cLoadingScreen>().front();
    EXPECT_TRUE(loading->objectiveMode);
    EXPECT_EQ(toNarrow(loading->levelEvent.levelsFile), "res/levelsCOMPUTER/levels.cgla");
    EXPECT_EQ(toNarrow(loading->levelEvent.levelName), "demo1");
    EXPECT_TRUE(loading->slideInFromRight);
    // Leaving the help for the level resets both helpPage and helpPreviousPage to 0.
    EXPECT_EQ(helpPage, 0);
    EXPECT_EQ(helpPreviousPage, 0);
    // Two frames let the last page take itself away, and then no front-end screen is visible.
    frames(2);
    EXPECT_TRUE(componentsOf<cHelpScreens>().empty());
    EXPECT_TRUE(visibleScreens().empty());
}

TEST_F(HelpScreensTest, PrevBringsThePreviousPageInFromTheLeftAndNextTheNextFromTheRight) {
    startMenu();
    frontEnd()->showScreen(cFrontEnd::SCREEN_HELP, false, false, 0);
    openFirstPage(frontEnd()->getHelpStarter());
    for (int32_t number = 0; number < 3; ++number) {
        ASSERT_TRUE(pageShows(number));
        // Every page reached by Next enters from the right.
        EXPECT_TRUE(page()->slideInFromRight) << number;
        press(page(), u"NextBtn");
    }
    ASSERT_TRUE(pageShows(3));
    press(page(), u"PrevBtn");
    ASSERT_TRUE(pageShows(2));
    // helpPreviousPage records the page just left, here 3. The new page is still left of home, so
    // it has only begun to slide in.
    EXPECT_EQ(helpPreviousPage, 3);
    EXPECT_TRUE(page()->slideInFromLeft);
    EXPECT_LT(page()->getOffset().x, page()->homePosition.x);
    frames(2);
    // After two frames only the new page remains.
    EXPECT_EQ(componentsOf<cHelpScreens>().size(), 1u) << "the page left takes itself away";

    // Prev on the first page returns to the starter, from the left.
    press(page(), u"PrevBtn");
    ASSERT_TRUE(pageShows(1));
    press(page(), u"PrevBtn");
    ASSERT_TRUE(pageShows(0));
    press(page(), u"PrevBtn");
    cHelpScreenStarter* starter = frontEnd()->getHelpStarter();
    ASSERT_TRUE(framesUntil([starter] { return starter->isVisible(); }, 60));
    EXPECT_TRUE(starter->slideInFromLeft);
    EXPECT_EQ(helpPage, 0);
    frames(2);
    EXPECT_TRUE(componentsOf<cHelpScreens>().empty());
}

TEST_F(HelpScreensTest, OnceSeenTheHelpHasSixPagesAndEndsOnTheLevelSelect) {
    startMenu();
    // With helpFlag already set, the help shows six pages without the difficulty choice. Its last
    // Next opens the level select instead of the loading screen.
    gPlayerStats->helpFlag = true;
    frontEnd()->showScreen(cFrontEnd::SCREEN_HELP, false, false, 0);
    openFirstPage(frontEnd()->getHelpStarter());
    for (int32_t number = 0; number < cHelpScreens::PAGE_COUNT; ++number) {
        ASSERT_TRUE(pageShows(number)) << number;
        EXPECT_EQ(page()->pageCount, 6);
        EXPECT_FALSE(page()->showDifficulty);
        press(page(), u"NextBtn");
    }
    cLevelSelectMenu* levels = frontEnd()->getLevelSelect();
    ASSERT_TRUE(framesUntil([levels] { return levels->isVisible(); }, 60));
    EXPECT_EQ(visibleScreens(), std::vector<cBaseMenu*>{levels});
    EXPECT_TRUE(levels->slideInFromRight) << "the front-end help hides its close button";
    EXPECT_TRUE(componentsOf<cLoadingScreen>().empty());
    frames(2);
    EXPECT_TRUE(componentsOf<cHelpScreens>().empty());
}

TEST_F(HelpScreensTest, BackOnAPageBringsTheMainMenuInFromTheLeftAndBackOnTheStarterTheOptions) {
    startMenu();
    frontEnd()->showScreen(cFrontEnd::SCREEN_HELP, false, false, 0);
    openFirstPage(frontEnd()->getHelpStarter());
    ASSERT_TRUE(ready(page()));
    // Back is sent through onButton directly, not through a click.
    page()->onButton(u"Back");
    ASSERT_TRUE(framesUntil([this] { return mainMenu()->isVisible(); }, 60));
    EXPECT_TRUE(mainMenu()->slideInFromLeft);
    frames(2);
    EXPECT_TRUE(componentsOf<cHelpScreens>().empty());

    cHelpScreenStarter* starter = frontEnd()->getHelpStarter();
    frontEnd()->showScreen(cFrontEnd::SCREEN_HELP, false, false, 0);
    frame();
    ASSERT_TRUE(framesUntil([starter] { return starter->nextShown; }));
    // Back on the starter leads to the options, with value 0 and entering from the left.
    starter->onButton(u"Back");
    cBaseMenu* options = frontEnd()->getOptionsMenu();
    ASSERT_TRUE(framesUntil([options] { return options->isVisible(); }, 60));
    EXPECT_EQ(visibleScreens(), std::vector<cBaseMenu*>{options});
    EXPECT_TRUE(options->slideInFromLeft);
    EXPECT_EQ(options->screenValue, 0);
}

TEST_F(HelpScreensTest, TheHelpOfAnotherMenuReturnsToItAndTakesItsPagesAway) {
    startMenu();
    cBaseMenu* returnTo = frontEnd()->getOptionsMenu();
    // The front end's screens are hidden first, so only the help made here is on show.
    frontEnd()->hideAllScreens();
    // A starter made for the options with both slide flags false still enters from the right by
    // default.
    auto* starter = new cHelpScreenStarter(returnTo, false, false);
    frontEnd()->addComponent(starter);
    EXPECT_TRUE(starter->slideInFromRight);
    openFirstPage(starter);
    // Help opened from another menu has six pages even though helpFlag is still false, and its
    // close button is enabled.
    EXPECT_FALSE(page()->fromFrontEnd);
    EXPECT_EQ(page()->pageCount, 6);
    EXPECT_TRUE(control(page(), u"close")->isEnabled());
    frames(2);
    EXPECT_TRUE(extraStarters().empty()) << "the starter took itself away";

    // Prev on the first page makes a new starter that enters from the left.
    press(page(), u"PrevBtn");
    // Prev on page 0 makes a new starter with the same return menu, entering from the left.
    ASSERT_TRUE(framesUntil([this] { return !extraStarters().empty(); }, 60));
    cHelpScreenStarter* again = extraStarters().front();
    EXPECT_TRUE(again->slideInFromLeft);
    EXPECT_EQ(again->returnMenu, returnTo);
    openFirstPage(again);

    // Back returns from the left; the end of the pages from the right.
    press(page(), u"close");
    ASSERT_TRUE(framesUntil([returnTo] { return returnTo->isVisible(); }, 60));
    EXPECT_TRUE(returnTo->slideInFromLeft);
    frames(2);
    EXPECT_TRUE(componentsOf<cHelpScreens>().empty());

    // The options are hidden so that their becoming visible again signals the return.
    returnTo->setVisible(false);
    auto* third = new cHelpScreenStarter(returnTo, false, false);
    frontEnd()->addComponent(third);
    openFirstPage(third);
    for (int32_t number = 0; number < cHelpScreens::PAGE_COUNT; ++number) {
        ASSERT_TRUE(pageShows(number)) << number;
        press(page(), u"NextBtn");
    }
    ASSERT_TRUE(framesUntil([returnTo] { return returnTo->isVisible(); }, 60));
    EXPECT_TRUE(returnTo->slideInFromRight);
    frames(2);
    EXPECT_TRUE(componentsOf<cHelpScreens>().empty());
}

// The help read to its end from the options counts as seen, so the first
// Play goes straight to the current level's briefing; closed half read, it
// does not count.
TEST_F(HelpScreensTest, TheHelpReadFromTheOptionsCountsAsSeenAtTheFirstPlay) {
    startMenu();
    cOptionsMenu* options = frontEnd()->getOptionsMenu();
    const auto openHelp = [&]() -> cHelpScreenStarter* {
        frontEnd()->showScreen(cFrontEnd::SCREEN_OPTIONS, false, false, 1);
        EXPECT_TRUE(ready(options));
        // The HelpBtn tab is looked up on the options scene. If it is missing, null is returned
        // and the failure is already recorded.
        auto* tab = options->scene ? options->scene->findElementAs<cGlaControllerGuiObject>(u"HelpBtn") : nullptr;
        EXPECT_NE(tab, nullptr);
        if (!tab)
            return nullptr;
        click(*options, *tab);
        cHelpScreenStarter* opened = nullptr;
        // The wanted starter is the visible extra one whose return menu is the options.
        framesUntil([&] {
            for (cHelpScreenStarter* starter : extraStarters())
                if (starter->returnMenu == options && starter->isVisible())
                    opened = starter;
            return opened != nullptr;
        }, 60);
        return opened;
    };
    cHelpScreenStarter* starter = openHelp();
    ASSERT_NE(starter, nullptr);
    openFirstPage(starter);
    press(page(), u"NextBtn");
    ASSERT_TRUE(pageShows(1));
    // Closed on page 1, the help leaves helpFlag false.
    press(page(), u"close");
    ASSERT_TRUE(framesUntil([options] { return options->isVisible(); }, 60));
    EXPECT_FALSE(gPlayerStats->helpFlag) << "closed on its second page";

    starter = openHelp();
    ASSERT_NE(starter, nullptr);
    openFirstPage(starter);
    for (int32_t number = 0; number < cHelpScreens::PAGE_COUNT; ++number) {
        ASSERT_TRUE(pageShows(number)) << number;
        press(page(), u"NextBtn");
    }
    ASSERT_TRUE(framesUntil([options] { return options->isVisible(); }, 60));
    EXPECT_TRUE(gPlayerStats->helpFlag) << "read to its end";

    // With helpFlag set, Play skips the help and loads demo1 directly.
    frontEnd()->showScreen(cFrontEnd::SCREEN_MAIN_MENU, true, false, 0);
    finishIntro();
    ASSERT_TRUE(ready(mainMenu()));
    click(*mainMenu(), *mainMenu()->getPlayButton());
    ASSERT_TRUE(framesUntil([this] { return !componentsOf<cLoadingScreen>().empty(); }, 60));
    EXPECT_FALSE(frontEnd()->getHelpStarter()->isVisible()) << "the help does not open again";
    EXPECT_EQ(toNarrow(componentsOf<cLoadingScreen>().front()->levelEvent.levelName), "demo1");
}

TEST_F(HelpScreensTest, TheHalfwayComicIsMarkedSeenWhenShownAndLeadsToTheUpgradeScreen) {
    startMenu();
    EXPECT_FALSE(gPlayerStats->halfwayComicShown) << "building the front end marks nothing";
    cHalfwayComic* comic = frontEnd()->getHalfwayComic();
    EXPECT_EQ(sceneOf(comic), "HalfwayComic");
    // Showing the comic marks it seen at once, before any frame runs.
    frontEnd()->showScreen(cFrontEnd::SCREEN_HALFWAY_COMIC, false, false, 0);
    EXPECT_TRUE(gPlayerStats->halfwayComicShown);
    frontEnd()->getEditMenu()->currentTab = 1;
    // The comic's Next shows only the edit menu, on its upgrades tab with value 0, entering from
    // the right.
    press(comic, u"NextBtn");
    cEditMenu* upgrades = frontEnd()->getEditMenu();
    ASSERT_TRUE(framesUntil([upgrades] { return upgrades->isVisible(); }, 60));
    EXPECT_EQ(visibleScreens(), std::vector<cBaseMenu*>{upgrades});
    EXPECT_EQ(upgrades->currentTab, cEditMenu::TAB_UPGRADES);
    EXPECT_EQ(upgrades->screenValue, 0);
    EXPECT_TRUE(upgrades->slideInFromRight);
    EXPECT_FALSE(upgrades->slideInFromLeft);
}

} // namespace
