// The options screen of the front end and of play: the page it opens on,
// the tabs and titles, Back and Help, the reset page, the settings page's
// volumes, screen mode and steering, the control options page with its rows,
// reposition mode and change events, and the texts the screens write.

#include "game/UI/support/FrontEndTestSupport.h"
#include "game/UI/support/TextNotingGfx.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cControlSettings.h"
#include "Game/UI/frontend/cHelpScreenStarter.h"
#include "Game/UI/options/cControlOptionsMenu.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "Game/UI/options/cOptionsPages.h"
#include "Game/UI/options/cVolumeMenu.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerSlider.h"
#include "gla/cGlaControllerSprite.h"
#include "platform/zStartupSettings.h"
#include "render/zSprite.h"

#include "gla/support/GlaSceneBuilder.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using frontendtest::FrontEndFixture;

// Counts the control settings reported to the HUD layer's objects.
class ControlsWatcher : public zWorld2Obj {
public:
    // Registers a handler for cEventControlsChanged, so count and last record each report and the
    // settings object it carried.
    ControlsWatcher() {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<ControlsWatcher, cEventControlsChanged>(this, &ControlsWatcher::onChanged)));
    }
    // Reports received so far.
    int32_t count = 0;
    // The settings of the latest report; the tests expect gPlayerStats->controls.
    cControlSettings* last = nullptr;

private:
    void onChanged(cEventControlsChanged* event) {
        ++count;
        last = event->controls;
    }
};

class OptionsMenuTest : public FrontEndFixture {
protected:
    void SetUp() override {
        FrontEndFixture::SetUp();
        // The desktop test flips the full screen setting through the page, so its value is saved
        // here and put back in TearDown.
        m_fullScreen = startupSettings().fullScreen;
    }
    void TearDown() override {
        startupSettings().fullScreen = m_fullScreen;
        FrontEndFixture::TearDown();
    }
    // The frame lets the front end make its options menu, which the assert then requires.
    void startMenu() {
        startGame();
        frame();
        ASSERT_NE(options(), nullptr);
    }
    // Null when there is no front end.
    cOptionsMenu* options() const { return frontEnd() ? frontEnd()->getOptionsMenu() : nullptr; }
    // Shows the options as the main menu does and waits for the first page.
    void openOptions() {
        // The last argument is the screen value; with 1, Back returns to the main menu, and with 0
        // to the level select, as two tests check.
        frontEnd()->showScreen(cFrontEnd::SCREEN_OPTIONS, false, false, 1);
        // Ready when exactly one page shows, within 10 frames.
        ASSERT_TRUE(framesUntil([this] { return shownPages().size() == 1; }, 10));
    }
    // Lists the visible pages among the five; pages the menu did not make are null and skipped.
    std::vector<cSubMenu*> shownPages() const {
        std::vector<cSubMenu*> shown;
        cOptionsMenu* menu = options();
        for (cSubMenu* page : std::initializer_list<cSubMenu*>{menu->settingsPage, menu->controlsPage, menu->resetPage,
                                                             menu->legalPage, menu->creditsPage})
            if (page && page->isVisible())
                shown.push_back(page);
        return shown;
    }
    // Looks the control up by name in the menu's scene and fails the test if it is absent or the
    // menu has no scene.
    void clickNamed(const cBaseMenu& menu, const char16_t* name) {
        auto* control = menu.scene ? menu.scene->findElementAs<cGlaControllerGuiObject>(name) : nullptr;
        ASSERT_NE(control, nullptr) << toNarrow(name);
        click(menu, *control);
    }
    // Clicks the tab and lets the page state run.
    void openTab(const char16_t* tab) {
        clickNamed(*options(), tab);
        // The page switch happens in the menu's state, which needs one frame after the click.
        frame();
    }
    // Renders the menu into a gfx that notes each text drawn with its colour.
    std::vector<TextNotingGfx::Text> textsOf(cBaseMenu& menu) {
        TextNotingGfx gfx(m_engine->getRenderer());
        menu.render(&gfx);
        return gfx.texts;
    }
    // False for a tab the menu cannot find.
    bool tabEnabled(const char16_t* tab) const {
        cGlaControllerToggleButton* control = options()->getTab(tab);
        return control && control->isEnabled();
    }
    // The watcher hangs on the HUD layer, where the change events reach it.
    ControlsWatcher* addWatcher() {
        auto* watcher = new ControlsWatcher();
        hudLayer()->addObject(watcher);
        return watcher;
    }

private:
    int32_t m_fullScreen = 0;
};

TEST_F(OptionsMenuTest, OpensOnTheSettingsPageAndEachTabShowsItsPageAndTitle) {
    startMenu();
    openOptions();
    cOptionsMenu& menu = *options();
    EXPECT_EQ(shownPages(), std::vector<cSubMenu*>{menu.settingsPage});
    EXPECT_EQ(toNarrow(menu.title), "SETTINGS");
    // The settings tab is the current one, so it is disabled while the others are not.
    EXPECT_FALSE(tabEnabled(u"VolumeBtn"));
    EXPECT_TRUE(tabEnabled(u"ControlsBtn"));

    const struct {
        const char16_t* tab;
        const char* title;
        cSubMenu* page;
    } cases[] = {
        {u"ControlsBtn", "CONTROLS", menu.controlsPage}, {u"ResetBtn", "RESET GAME", menu.resetPage},
        {u"EULABtn", "THE LEGAL BIT", menu.legalPage},    {u"CreditsBtn", "CREDITS", menu.creditsPage},
        {u"VolumeBtn", "SETTINGS", menu.settingsPage},
    };
    // Each tab in turn; the last goes back to settings, so the render below sees its title.
    for (const auto& c : cases) {
        openTab(c.tab);
        EXPECT_EQ(shownPages(), std::vector<cSubMenu*>{c.page}) << c.title;
        EXPECT_EQ(toNarrow(menu.title), c.title);
        // Exactly the clicked tab is disabled; HelpBtn is never clicked here, so it stays enabled
        // throughout.
        for (const char16_t* tab : {u"VolumeBtn", u"ControlsBtn", u"ResetBtn", u"EULABtn", u"CreditsBtn", u"HelpBtn"})
            EXPECT_EQ(tabEnabled(tab), tab != std::u16string(c.tab)) << c.title << " " << toNarrow(tab);
        EXPECT_EQ(c.page->getOffset(), menu.getOffset()) << "pages lie on the screen";
    }
    // With the settings page back, the menu itself draws one text, the title.
    const std::vector<TextNotingGfx::Text> texts = textsOf(menu);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "SETTINGS");
    EXPECT_EQ(texts[0].colour, zRGBA(181, 24, 12, 255)) << "the title's red";
}

TEST_F(OptionsMenuTest, BackSlidesOutRightToTheMainMenuAndTheSettingsPageOpensNextTime) {
    startMenu();
    openOptions();
    cOptionsMenu& menu = *options();
    openTab(u"ControlsBtn");
    // Opening the controls tab sets the flag that would show that page first.
    EXPECT_TRUE(menu.showControlsFirst);
    // Back starts the slide at once, so after the click the offset is already right of home.
    const float home = menu.getOffset().x;
    clickNamed(menu, u"Back");
    EXPECT_FALSE(menu.showControlsFirst) << "a button of the screen clears it";
    float last = menu.getOffset().x;
    ASSERT_GT(last, home);
    frame();
    EXPECT_FLOAT_EQ(menu.getOffset().x, last + 100.0f) << "100 pixels per update";
    // Waits up to 30 frames for the slide to end and the screen to hide.
    ASSERT_TRUE(framesUntil([this] { return !options()->isVisible(); }, 30));
    EXPECT_TRUE(shownPages().empty());
    EXPECT_EQ(visibleScreens(), std::vector<cBaseMenu*>{mainMenu()});
    EXPECT_TRUE(mainMenu()->slideInFromLeft);

    // Reopened with screen value 1, the menu starts on settings, since Back cleared the flag.
    openOptions();
    EXPECT_EQ(shownPages(), std::vector<cSubMenu*>{menu.settingsPage});
}

TEST_F(OptionsMenuTest, BackWithNoScreenValueGoesToTheLevelSelect) {
    startMenu();
    // Screen value 0: Back then leads to the level select instead of the main menu.
    frontEnd()->showScreen(cFrontEnd::SCREEN_OPTIONS, false, false, 0);
    ASSERT_TRUE(framesUntil([this] { return shownPages().size() == 1; }, 10));
    clickNamed(*options(), u"Back");
    ASSERT_TRUE(framesUntil([this] { return !options()->isVisible(); }, 30));
    cBaseMenu* levelSelect = frontEnd()->getScreen(cFrontEnd::SCREEN_LEVEL_SELECT);
    EXPECT_EQ(visibleScreens(), std::vector<cBaseMenu*>{levelSelect});
    EXPECT_EQ(levelSelect->screenValue, 0);
    EXPECT_TRUE(levelSelect->slideInFromLeft);
}

TEST_F(OptionsMenuTest, HelpSlidesOutLeftAndOpensTheHelpOverTheHiddenScreen) {
    startMenu();
    openOptions();
    const float home = options()->getOffset().x;
    clickNamed(*options(), u"HelpBtn");
    // Help slides the screen left, the opposite way to Back.
    EXPECT_LT(options()->getOffset().x, home);
    ASSERT_TRUE(framesUntil([this] { return !options()->isVisible(); }, 30));
    EXPECT_EQ(toNarrow(options()->title), "HELP");
    // Looks among all help starters for the one whose return menu is the options screen; that one
    // must be visible.
    std::vector<cHelpScreenStarter*> helps = componentsOf<cHelpScreenStarter>();
    const auto opened = std::find_if(helps.begin(), helps.end(),
                                     [this](cHelpScreenStarter* help) { return help->returnMenu == options(); });
    ASSERT_NE(opened, helps.end());
    EXPECT_TRUE((*opened)->isVisible());
    EXPECT_TRUE(shownPages().empty());
}

// The page tells how to start afresh; its "Reset" action clears nothing, so
// it offers no button that would promise to.
TEST_F(OptionsMenuTest, TheResetPageShowsItsLinesAndItsResetActionChangesNothing) {
    startMenu();
    // Set before opening, so any change made by the Reset action would show.
    gPlayerStats->gold = 1234;
    gPlayerStats->currentLevel = 2;
    openOptions();
    openTab(u"ResetBtn");
    cResetMenu& page = *options()->resetPage;
    for (const char16_t* line : {u"FirstLineTB", u"SecondLineTB"}) {
        auto* box = page.scene->findElementAs<cGlaControllerTextBox>(line);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getFont(), gCommonResources->fontTypewriter24);
    }
    // No controller on the page may be pressable.
    for (const auto& control : page.scene->getControllers())
        EXPECT_EQ(dynamic_cast<const cGlaControllerPressable*>(control.get()), nullptr) << "a button on the page";
    // Sent straight to the page since there is no button; three frames give any reset time to act.
    page.onButton(u"Reset");
    frames(3);
    EXPECT_EQ(gPlayerStats->gold, 1234);
    EXPECT_EQ(gPlayerStats->currentLevel, 2);
    EXPECT_EQ(shownPages(), std::vector<cSubMenu*>{&page});
}

TEST_F(OptionsMenuTest, TheCreditLinesTakeTheirFontsAndScales) {
    startMenu();
    openOptions();
    openTab(u"CreditsBtn");
    cCreditsMenu& page = *options()->creditsPage;
    const struct {
        const char* stem;
        int count;
        zFont* font;
        float scale;
    } kinds[] = {{"RedTB", 8, gCommonResources->fontBold48, 0.375f},
                 {"GreyTB", 17, gCommonResources->fontTypewriter24, 0.75f}};
    // RedTB1 to RedTB8 in the bold font at 0.375, and GreyTB1 to GreyTB17 in the typewriter font
    // at 0.75, each with text.
    for (const auto& kind : kinds)
        for (int i = 1; i <= kind.count; ++i) {
            // Names are the stem plus a 1-based index, such as "GreyTB17".
            const std::string name = kind.stem + std::to_string(i);
            auto* box = page.scene->findElementAs<cGlaControllerTextBox>(zString(name.c_str()));
            ASSERT_NE(box, nullptr) << name;
            EXPECT_EQ(box->getFont(), kind.font) << name;
            EXPECT_EQ(box->getTextScale(), kind.scale) << name;
            EXPECT_FALSE(box->getText().empty()) << name;
        }
}

// ---- The settings page ------------------------------------------------------------

TEST_F(OptionsMenuTest, TheVolumeSlidersSetTheStatsAndTheAudioButOpeningChangesNothing) {
    startMenu();
    const float musicVolume = gPlayerStats->musicVolume, effectsVolume = gPlayerStats->sfxVolume;
    // A volume no slider gives, so any volume set while opening would overwrite it.
    music->volume = -1.0f;
    openOptions();
    cVolumeMenu& page = *options()->settingsPage;
    EXPECT_EQ(music->volume, -1.0f) << "opening the page sets no volume";
    EXPECT_EQ(gPlayerStats->musicVolume, musicVolume);
    cGlaControllerSlider* musicSlider = page.getMusicSlider();
    cGlaControllerSlider* effectsSlider = page.getEffectsSlider();
    ASSERT_NE(musicSlider, nullptr);
    ASSERT_NE(effectsSlider, nullptr);
    EXPECT_EQ(musicSlider->getSegmentCount(), 11);
    EXPECT_NEAR(musicSlider->getValue(), musicVolume, 0.001f) << "placed from the stats";
    EXPECT_NEAR(effectsSlider->getValue(), effectsVolume, 0.001f);
    ASSERT_FALSE(gCommonResources->buttonPressSounds.empty());
    EXPECT_EQ(effectsSlider->getSound(), gCommonResources->buttonPressSounds.front()) << "heard at each change";

    // Drag the music slider to either end.
    const zVec2i knob = screenPointOf(page, *musicSlider);
    // Half the track's length in pixels, truncated; each drag goes that far plus 40 from the
    // pressed point, and the test expects the volume to end at 0 and at 1.
    const int32_t half = (int32_t)((musicSlider->trackMaxX - musicSlider->trackMinX) / 2.0f);
    const struct {
        int32_t toX;
        float volume;
    } ends[] = {{knob.x - half - 40, 0.0f}, {knob.x + half + 40, 1.0f}};
    for (const auto& end : ends) {
        // Each drag is a press, one move with the left button held, and a release, with a frame
        // after each so the slider sees them in order.
        mouseDown(knob);
        frame();
        m_engine->postEvent(new zMouseMoveEvent(end.toX, knob.y, MOUSE_LEFT));
        frame();
        mouseUp(zVec2i(end.toX, knob.y));
        frame();
        EXPECT_FLOAT_EQ(gPlayerStats->musicVolume, end.volume);
        EXPECT_FLOAT_EQ(music->volume, end.volume);
    }
    EXPECT_EQ(gPlayerStats->sfxVolume, effectsVolume) << "the other slider is untouched";
}

TEST_F(OptionsMenuTest, OnTheDesktopTheScreenAndSteeringButtonsFlipTheirSettingsAndLabels) {
    startMenu();
    openOptions();
    cVolumeMenu& page = *options()->settingsPage;
    // The screen and steering buttons are checked for the desktop family only, so the test stops
    // on any other.
    ASSERT_EQ(currentDeviceFamily(), zPlatform::FAMILY_DESKTOP);
    // Known starting values: windowed, and steering mode 0, whose label reads DIRECTION.
    startupSettings().fullScreen = 0;
    gPlayerStats->controls->steeringMode = 0;
    // Renders the page and returns its texts in the order drawn.
    auto labelsOf = [&] {
        TextNotingGfx gfx(m_engine->getRenderer());
        page.render(&gfx);
        std::vector<std::string> texts;
        for (const auto& text : gfx.texts)
            texts.push_back(text.text);
        return texts;
    };
    EXPECT_EQ(labelsOf(), (std::vector<std::string>{"MUSIC", "SFX", "SCREEN: WINDOWED", "KEYBOARD CONTROLS: DIRECTION"}));
    clickNamed(page, u"FullscreenBtn");
    EXPECT_EQ(startupSettings().fullScreen, 1) << "through setFullscreen";
    clickNamed(page, u"ControlModeBtn");
    EXPECT_EQ(gPlayerStats->controls->steeringMode, 1);
    EXPECT_EQ(labelsOf(), (std::vector<std::string>{"MUSIC", "SFX", "SCREEN: FULLSCREEN", "KEYBOARD CONTROLS: ROTATION"}));
    // Second clicks flip both back, so each button toggles rather than sets.
    clickNamed(page, u"FullscreenBtn");
    clickNamed(page, u"ControlModeBtn");
    EXPECT_EQ(startupSettings().fullScreen, 0);
    EXPECT_EQ(gPlayerStats->controls->steeringMode, 0);
}

// ---- The control options page ---------------------------------------------------

TEST_F(OptionsMenuTest, FloatingSticksOffEnablesRepositioningAndGreysTheClampAndAimRows) {
    startMenu();
    // Default layout: floating sticks on, which keeps repositioning disabled.
    gPlayerStats->controls->resetLayout();
    openOptions();
    openTab(u"ControlsBtn");
    cControlOptionsMenu& page = *options()->controlsPage;
    // Row 0 swaps the sticks and rows 1 to 4 follow toggles 1 to 4, as the clicks and toggle
    // indexes below use them.
    ASSERT_EQ(page.rows.size(), 5u);
    EXPECT_TRUE(page.rows[2].isOn) << "floating sticks by default";
    EXPECT_FALSE(page.findPageButton(u"RepositionSticksBtn")->isEnabled());

    // Added after opening, so only the clicks below are counted.
    ControlsWatcher* watcher = addWatcher();
    // Turning floating sticks off makes one report, enables Reposition and disables toggles 3 and
    // 4 along with their rows.
    clickNamed(page, u"ToggleButton2");
    EXPECT_FALSE(gPlayerStats->controls->toggle2);
    EXPECT_EQ(watcher->count, 1);
    EXPECT_EQ(watcher->last, gPlayerStats->controls.get());
    EXPECT_TRUE(page.findPageButton(u"RepositionSticksBtn")->isEnabled());
    EXPECT_FALSE(page.getToggle(3)->isEnabled());
    EXPECT_FALSE(page.getToggle(4)->isEnabled());
    EXPECT_FALSE(page.rows[3].enabled || page.rows[4].enabled);

    TextNotingGfx gfx(m_engine->getRenderer());
    page.render(&gfx);
    // What cannot be chosen now, and the value not chosen, read in a muted
    // brown; the chosen value in the page's red.
    const zRGBA red(181, 24, 12, 255), cream(235, 231, 189, 255), muted(105, 96, 78, 255);
    const struct {
        const char* text;
        zRGBA colour;
    } expected[] = {{"SWAP STICKS", red},
                    {"DRIVE / SHOOT", red},
                    {"ALWAYS SHOW STICKS", red},
                    {"FLOATING STICKS", red},
                    {"CLAMP STICKS", muted},
                    {"REMEMBER AIM DIRECTION", muted},
                    {"REPOSITION STICKS", cream},
                    {"RESET TO DEFAULT", cream}};
    for (const auto& e : expected) {
        const TextNotingGfx::Text* text = gfx.find(e.text);
        ASSERT_NE(text, nullptr) << e.text;
        EXPECT_EQ(text->colour, e.colour) << e.text;
    }
    // Rows 3 and 4: labels and both texts muted; rows 1 and 2 (both off):
    // their ON muted, their OFF in red.
    int32_t mutedTexts = 0, redOff = 0;
    for (const auto& text : gfx.texts) {
        mutedTexts += text.colour == muted ? 1 : 0;
        redOff += text.text == "OFF" && text.colour == red ? 1 : 0;
    }
    // Rows 3 and 4 give three muted texts each, and rows 1 and 2 one muted ON each: 6 + 2 = 8.
    EXPECT_EQ(mutedTexts, 8);
    // The OFF of rows 1 and 2.
    EXPECT_EQ(redOff, 2);

    // Turning floating sticks back on reverses all of it, with a second report.
    clickNamed(page, u"ToggleButton2");
    EXPECT_TRUE(gPlayerStats->controls->toggle2);
    EXPECT_FALSE(page.findPageButton(u"RepositionSticksBtn")->isEnabled());
    EXPECT_TRUE(page.getToggle(3)->isEnabled());
    EXPECT_EQ(watcher->count, 2);
}

TEST_F(OptionsMenuTest, SwappingTheSticksFlipsTheRowAndTheSetting) {
    startMenu();
    openOptions();
    openTab(u"ControlsBtn");
    cControlOptionsMenu& page = *options()->controlsPage;
    // Precondition: sticks not swapped, so the row reads DRIVE first.
    ASSERT_FALSE(gPlayerStats->controls->option0);
    // The row's two texts joined; they swap places with the setting.
    const auto swapText = [&] { return toNarrow(page.rows[0].onText + u" / " + page.rows[0].offText); };
    EXPECT_EQ(swapText(), "DRIVE / SHOOT");
    ControlsWatcher* watcher = addWatcher();
    clickNamed(page, u"SwapSticksBtn");
    EXPECT_TRUE(gPlayerStats->controls->option0);
    EXPECT_EQ(swapText(), "SHOOT / DRIVE");
    clickNamed(page, u"SwapSticksBtn");
    EXPECT_FALSE(gPlayerStats->controls->option0);
    EXPECT_EQ(swapText(), "DRIVE / SHOOT");
    // One report per swap.
    EXPECT_EQ(watcher->count, 2);
}

TEST_F(OptionsMenuTest, RepositioningHidesTheScreenClampsTheDragAndFinishStoresWhereTheSticksAre) {
    startMenu();
    cControlSettings& controls = *gPlayerStats->controls;
    openOptions();
    openTab(u"ControlsBtn");
    cControlOptionsMenu& page = *options()->controlsPage;
    // Floating sticks must be off before the Reposition button is enabled.
    clickNamed(page, u"ToggleButton2");
    ASSERT_FALSE(controls.toggle2) << "fixed sticks can be moved";
    const zVec2f leftBefore = controls.leftStick, rightBefore = controls.rightStick;

    // Cancel first: nothing is stored and the sprites go back.
    for (const char16_t* end : {u"CancelBtn", u"FinishBtn"}) {
        clickNamed(page, u"RepositionSticksBtn");
        ASSERT_TRUE(page.repositioning);
        EXPECT_FALSE(options()->isVisible()) << "the page alone is on screen";
        EXPECT_TRUE(page.getLeftStickSprite()->visible);
        const zSprite* picture = page.getLeftStickSprite()->getSprite();
        ASSERT_NE(picture, nullptr);
        // The sprite's size sets how near the clamp lines the stick's centre may go.
        const float w = (float)picture->getWidth(), h = (float)picture->getHeight();

        // Drag the left stick far to the right and to the top.
        const zVec2i grab((int32_t)controls.leftStick.x, (int32_t)controls.leftStick.y);
        mouseDown(grab);
        frame();
        EXPECT_TRUE(page.leftStick.dragging);
        // A point near the top right corner, past both clamps.
        m_engine->postEvent(new zMouseMoveEvent(kWidth - 10, 5, MOUSE_LEFT));
        frame();
        // With a sprite 128 wide on a screen 1024 wide, x is 512 - 100 - 64 = 348.
        EXPECT_FLOAT_EQ(page.leftStick.position.x, kWidth / 2.0f - 100.0f - w / 2.0f) << "its right edge 100 left of the middle";
        // The top clamp keeps the centre half the sprite's height plus 200 below the top.
        EXPECT_FLOAT_EQ(page.leftStick.position.y, h / 2.0f + 200.0f);
        mouseUp(zVec2i(kWidth - 10, 5));
        frame();
        EXPECT_FALSE(page.leftStick.dragging);
        const zVec2f dragged = page.leftStick.position;

        // Cancel or Finish ends repositioning and hides the stick sprites; two frames later the
        // options screen is back.
        clickNamed(page, end);
        EXPECT_FALSE(page.repositioning);
        EXPECT_FALSE(page.getLeftStickSprite()->visible);
        frames(2);
        EXPECT_TRUE(options()->isVisible());
        EXPECT_EQ(shownPages(), std::vector<cSubMenu*>{&page}) << "the control options page, not the settings";
        if (end == std::u16string(u"CancelBtn")) {
            EXPECT_EQ(controls.leftStick, leftBefore);
            // Sprite positions are relative to the page, hence the page offset taken from the
            // stored x.
            EXPECT_EQ(page.getLeftStickSprite()->positionX, leftBefore.x - page.getOffset().x) << "restored";
        } else {
            EXPECT_EQ(controls.leftStick, dragged);
        }
        // Only the left stick was dragged, so the right one is unchanged either way.
        EXPECT_EQ(controls.rightStick, rightBefore);
    }
}

TEST_F(OptionsMenuTest, ClosingTheOptionsWithTheControlsPageOpenReportsTheSettingsOnceMore) {
    startMenu();
    openOptions();
    openTab(u"ControlsBtn");
    // Added after the controls page opened, so a report made on opening would not be counted.
    ControlsWatcher* watcher = addWatcher();
    frames(2);
    EXPECT_EQ(watcher->count, 0) << "nothing while it stays open";
    clickNamed(*options(), u"Back");
    ASSERT_TRUE(framesUntil([this] { return !options()->isVisible(); }, 30));
    // One frame after hiding lets the report arrive.
    frame();
    EXPECT_EQ(watcher->count, 1);
}

TEST_F(OptionsMenuTest, DefaultAllResetsTheLayoutAndReports) {
    startMenu();
    cControlSettings& controls = *gPlayerStats->controls;
    // Three values away from the defaults, so the reset of each shows.
    controls.toggle1 = true;
    controls.toggle4 = false;
    controls.leftStick = controls.leftStickDefault + zVec2f(30, 0);
    openOptions();
    openTab(u"ControlsBtn");
    ControlsWatcher* watcher = addWatcher();
    // Sent straight to the page, without a click.
    options()->controlsPage->onButton(u"DefaultAll");
    EXPECT_FALSE(controls.toggle1);
    EXPECT_TRUE(controls.toggle4);
    EXPECT_EQ(controls.leftStick, controls.leftStickDefault);
    EXPECT_TRUE(options()->controlsPage->getToggle(4)->isChecked());
    EXPECT_EQ(watcher->count, 1);
    // Names outside 1 to 4, one a digit and one a letter, must not report.
    options()->controlsPage->onButton(u"ToggleButton9");
    options()->controlsPage->onButton(u"ToggleButtonX");
    EXPECT_EQ(watcher->count, 1) << "only toggles 1 to 4";
}

// ---- In play ----------------------------------------------------------------------

// The menu the in-game options return to.
class PauseStandIn : public cBaseMenu {
public:
    explicit PauseStandIn(cGlaSet* set) : cBaseMenu(set) {}
    // Ignores each action; the test only checks that it is shown again when the options close.
    void onButton(const zString&) override {}
};

TEST_F(OptionsMenuTest, InPlayTheScreenHasTwoPagesAndBackBringsThePauseMenuInFromTheLeft) {
    startMenu();
    // Kept so it can be put back once the in-play screen is built; only construction sees the
    // null.
    cFrontEndResources* frontEndSet = gFrontEndResources;
    gFrontEndResources = nullptr; // play releases the front-end set
    auto* holder = new zWorld2Obj();
    auto* pause = new PauseStandIn(gCommonResources->menuSet);
    holder->addComponent(pause);
    // Given the return menu and built with no front-end set, the screen takes the shared menu set
    // and makes only the controls and settings pages.
    auto* inGame = new cOptionsMenu(pause);
    holder->addComponent(inGame);
    gFrontEndResources = frontEndSet;
    EXPECT_EQ(inGame->glaSet, gCommonResources->menuSet);
    EXPECT_NE(inGame->controlsPage, nullptr);
    EXPECT_NE(inGame->settingsPage, nullptr);
    EXPECT_EQ(inGame->resetPage, nullptr);
    EXPECT_EQ(inGame->legalPage, nullptr);
    EXPECT_EQ(inGame->creditsPage, nullptr);
    // Hidden as it would be under the options, so Back showing it can be seen.
    pause->setVisible(false);
    hudLayer()->addObject(holder);
    frame();
    // The first page opens within 10 frames of the holder joining the HUD layer.
    ASSERT_TRUE(framesUntil([&] { return inGame->settingsPage->isVisible(); }, 10));
    // Actions for pages this form did not make.
    for (const char16_t* action : {u"Reset", u"EULA", u"Credits"})
        inGame->onButton(action);
    frame();
    EXPECT_TRUE(inGame->settingsPage->isVisible()) << "pages it did not make are not opened";

    clickNamed(*inGame, u"Back");
    ASSERT_TRUE(framesUntil([&] { return !inGame->isVisible(); }, 30));
    EXPECT_TRUE(pause->isVisible());
    EXPECT_TRUE(pause->slideInFromLeft);
    // One screen width left of its home, ready to slide in from the left.
    EXPECT_FLOAT_EQ(pause->getOffset().x, pause->homePosition.x - kWidth);
}

TEST_F(OptionsMenuTest, ElementsMissingFromTheScenesAreLoggedAndSkipped) {
    startMenu();
    // A shared set whose pages' scenes hold nothing.
    glatest::SceneBuilder scenes;
    // Three scenes, each with only a Main state, so the pages' element lookups find nothing.
    cGlaSet* empty = &scenes.set;
    for (const char16_t* name : {u"optionsMenu", u"volumeMenu", u"controlsMenu"})
        glatest::SceneBuilder::addState(*scenes.addScene(name), u"Main", 1);
    // Both the shared set and the front-end set are swapped before construction and put back right
    // after, so only this screen uses the empty scenes.
    cGlaSet* shared = gCommonResources->menuSet;
    cFrontEndResources* frontEndSet = gFrontEndResources;
    gCommonResources->menuSet = empty;
    gFrontEndResources = nullptr;
    // Captures from construction on.
    testsupport::LogCapture log;
    auto* holder = new zWorld2Obj();
    auto* pause = new PauseStandIn(empty);
    holder->addComponent(pause);
    auto* inGame = new cOptionsMenu(pause);
    holder->addComponent(inGame);
    hudLayer()->addObject(holder);
    gCommonResources->menuSet = shared;
    gFrontEndResources = frontEndSet;
    frames(3);
    // The tabs are driven by action names, switching to controls twice so the page is built and
    // shown again.
    for (const char* action : {"Controls", "Volume", "Controls"}) {
        inGame->onButton(zString(action));
        frame();
    }
    cControlOptionsMenu& page = *inGame->controlsPage;
    // Each action runs against a scene with no elements; each should log and go on.
    for (const char* action : {"ToggleButton2", "SwapSticks", "RepositionSticks", "DefaultSticks", "Finish",
                               "DefaultAll", "Back"}) {
        page.onButton(zString(action));
        frame();
    }
    inGame->settingsPage->onButton(u"MusicVolume");
    inGame->settingsPage->onButton(u"fullscreen");
    // Rendering both pages with missing elements must also log and skip.
    textsOf(page);
    textsOf(*inGame->settingsPage);
    // Each scene's log entries start with its name in brackets.
    EXPECT_GT(log.countStartingWith("Menu: the scene [controlsMenu] has no"), 0);
    EXPECT_GT(log.countStartingWith("Menu: the scene [volumeMenu] has no"), 0);
    EXPECT_GT(log.countStartingWith("Menu: the scene [optionsMenu] has no tab"), 0);
    // The scenes go with this test: so does the screen.
    holder->deleteObject();
    // The frame carries out the deletion while the scenes still exist.
    frame();
}

} // namespace
