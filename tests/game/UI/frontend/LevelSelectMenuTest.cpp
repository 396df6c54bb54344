// The level select on the demo pack's front end with a level list the test
// writes: the unlock rule and the strip's reach, level buttons, the arrow
// keys and scroll buttons, easing and snapping, Play with the chosen level
// and difficulty, the awards and war rating, the pad, and an empty list;
// and every description of the pack's own list inside its box.

#include "Game/UI/frontend/cLevelSelectMenu.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/UI/shop/cEditMenu.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/menu/cMenuElements.h"
#include "game/UI/support/FrontEndTestSupport.h"
#include "game/UI/support/TextNotingGfx.h"
#include "core/math/zAABB2f.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zTextLayout.h"
#include "gla/cGlaControllerSprite.h"
#include "platform/zEngineEvents.h"

#include <filesystem>

namespace {

using frontendtest::FrontEndFixture;

// One update at 60 per second; the tests pass it straight to updateScroll, so one step moves the
// strip by velocity × step. For example, 450 × 1/60 = 7.5 pixels.
constexpr float kLevelSelectMenuStep = 1.0f / 60.0f;
// The key code the tests post in zKeyEvent as the left arrow.
constexpr int32_t kKeyLeft = 35;

// The top of the glyphs of a text line drawn at y with those flags: the 2D
// layer puts the baseline the font's top height below y (top alignment), at
// y (bottom) or half the top height below y.
float glyphTop(uint32_t flags, const zFont& font, float y) {
    // The font's tallest glyph top, in pixels, which is where the top-aligned baseline falls.
    const int32_t top = font.getMaxTop();
    // Example with top 20: top alignment gives baseline 20 and returns y; bottom gives 0 and
    // returns y − 20; neither gives 10 and returns y − 10. The integer halving truncates, so top
    // 21 gives 10 and returns y − 11.
    const int32_t baseline = (flags & ALIGN_TOP) ? top : (flags & ALIGN_BOTTOM) ? 0 : top / 2;
    return y + (float)(baseline - top);
}

// A pad whose sticks the test sets too.
class StickPad : public frontendtest::HandPad {
public:
    // The old value moves to m_previous before the new one is stored. Setting the same value on
    // two frames in a row therefore leaves previous equal to current, which the pad test reads as
    // a held stick rather than a fresh push.
    void set(int input, float value) {
        m_previous[input] = m_current[input];
        m_current[input] = value;
    }
};

// Each test writes its level list, starts the game, sets gPlayerStats, and only then shows the
// level select. The entries are built from the stats as they stand at that point.
class LevelSelectMenuTest : public FrontEndFixture {
protected:
    // The pack's resource tree with the test's level list in place of its own.
    void useLevels(const std::string& levels) {
        const std::filesystem::path res = startFile("res");
        // The old res is removed before create_directory, so the tree is rebuilt from scratch for
        // every test.
        std::filesystem::remove(res);
        std::filesystem::create_directory(res);
        // Every entry of the demo pack's res is linked into place except level_information.zdf.
        // The pack's other resources are shared, and only the list is replaced.
        for (const auto& entry : std::filesystem::directory_iterator(std::string(QUARNEL_DEMO_PACK) + "/res"))
            if (entry.path().filename() != "level_information.zdf")
                std::filesystem::create_symlink(entry.path(), res / entry.path().filename());
        // The given objects are wrapped as {"levels": [ ... ]}. An empty argument therefore gives
        // an empty levels array rather than a missing key.
        filestest::writeText(startFile("res/level_information.zdf"), "{\"levels\": [" + levels + "]}");
    }
    static std::string level(const std::string& scene, const std::string& name) {
        // One level object. Its description is "About " plus the name, and every level shares the
        // demo1 thumbnail.
        return "{\"map_scene\": \"" + scene + "\", \"level_name\": \"" + name +
               "\", \"level_description\": \"About " + name +
               "\", \"level_thumbnail\": \"res/menus/frontend/thumb-demo1.png\"}";
    }
    void useThreeLevels() {
        // Three levels, demo1 to demo3, named One, Two and Three; they are indices 0 to 2 in
        // gPlayerStats->levels.
        useLevels(level("demo1", "One") + "," + level("demo2", "Two") + "," + level("demo3", "Three"));
    }
    // The game on its main menu; the level select is then shown with the
    // stats as the test left them.
    void startMenus() {
        startGame();
        // One frame so that the front end and its screens exist before frontEnd() is checked.
        frame();
        ASSERT_NE(frontEnd(), nullptr);
    }
    cLevelSelectMenu* showLevelSelect() {
        cLevelSelectMenu* menu = frontEnd()->getLevelSelect();
        // Shown with no slide from either side. The following frame lets the menu build its
        // entries from the current stats.
        frontEnd()->showScreen(cFrontEnd::SCREEN_LEVEL_SELECT, false, false, 0);
        frame();
        return menu;
    }
    static bool shown(const cLevelSelectMenu* menu, const char16_t* name) {
        return menuElements::isShown(menuElements::sprite(menu->scene.get(), name, false));
    }
    // Runs the strip until it rests.
    void settle(cLevelSelectMenu* menu) {
        // One frame first, so that an impulse queued by onButton is applied before velocity is
        // polled. Without it, a strip still at rest would count as settled at once.
        frame();
        // At most 300 frames, which is five seconds at kLevelSelectMenuStep.
        ASSERT_TRUE(framesUntil([menu] { return menu->getScrollVelocity().x == 0.0f; }, 300));
    }
};

TEST_F(LevelSelectMenuTest, WithTheFirstLevelDoneTheStripReachesTheSecondAndTheThirdIsLocked) {
    useThreeLevels();
    startMenus();
    // Only level 0 is completed, so levels 0 and 1 are open and level 2 is not.
    gPlayerStats->levels[0]->completed = true;
    cLevelSelectMenu* menu = showLevelSelect();
    ASSERT_EQ(menu->getLevelEntries().size(), 3u);
    // The title is the 1-based index, ". ", then the name, so index 1 reads "2. Two".
    EXPECT_EQ(toNarrow(menu->getLevelEntries()[1].title), "2. Two");
    EXPECT_EQ(toNarrow(menu->getLevelEntries()[2].mapScene), "demo3");
    const bool unlocked[] = {true, true, false};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(menu->getLevelEntries()[i].unlocked, unlocked[i]) << i;
    // The reach is the index of the furthest entry the strip may rest on, here entry 1.
    EXPECT_EQ(menu->getReach(), 1);
    ASSERT_GT(menu->getThumbnailWidth(), 0);
    // Entries are spaced at 0.35 of a thumbnail width. With a width of 200, entry 2 sits at 2 ×
    // 200 × 0.35 = 140.
    EXPECT_FLOAT_EQ(menu->getLevelEntries()[2].x, 2 * menu->getThumbnailWidth() * 0.35f);

    // Buttons for levels: only unlocked ones in range select.
    const struct {
        const char16_t* action;
        int32_t selected;
    } cases[] = {{u"level3", 0}, {u"level9", 0}, {u"level0", 0}, {u"level2", 1}, {u"level1", 0}, {u"level", 0}};
    for (const auto& c : cases) {
        menu->onButton(c.action);
        settle(menu);
        EXPECT_EQ(menu->selectedLevel, c.selected) << toNarrow(c.action);
    }

    // Flung far to the right, the strip stops at the second entry.
    for (int i = 0; i < 6; ++i)
        menu->onButton(u"ScrollRight");
    settle(menu);
    EXPECT_EQ(menu->selectedLevel, 1);
    EXPECT_EQ(gPlayerStats->selectedLevel, 1) << "the nearest entry is kept in the stats";
    // Exact float equality: once the strip settles, the offset is set to the entry's negated x
    // rather than approached.
    EXPECT_EQ(menu->getScrollOffset().x, -menu->getLevelEntries()[1].x) << "snapped exactly";
}

TEST_F(LevelSelectMenuTest, TheLeftArrowAddsItsImpulseWhichFallsByATenthEachUpdate) {
    useThreeLevels();
    startMenus();
    cLevelSelectMenu* menu = showLevelSelect();
    settle(menu);
    ASSERT_EQ(menu->getScrollOffset().x, 0.0f);
    // A key-down event only, so the key stays held until the matching key-up.
    m_engine->postEvent(new zKeyEvent(kKeyLeft, true));
    frame();
    // The impulse of 450 is added and then damped once: 450 × 0.9 = 405.
    EXPECT_FLOAT_EQ(menu->getScrollVelocity().x, 450.0f * 0.9f) << "the impulse, damped once";
    // The offset moves before the damping, by 450 × 1/60 = 7.5.
    EXPECT_FLOAT_EQ(menu->getScrollOffset().x, 450.0f * kLevelSelectMenuStep);
    frame();
    // The second frame with the key held only damps the speed: 405 × 0.9 = 364.5.
    EXPECT_FLOAT_EQ(menu->getScrollVelocity().x, 450.0f * 0.9f * 0.9f) << "held: no second impulse";
    m_engine->postEvent(new zKeyEvent(kKeyLeft, false));
    frame();

    // The scroll button adds the same; one step moves by it from where the
    // strip is held (no further left than the first entry), then decays it.
    menu->placeStrip(0.0f, 0.0f);
    menu->onButton(u"ScrollLeft");
    menu->updateScroll(kLevelSelectMenuStep);
    // One direct step from 0 moves it by 450 × 1/60 = 7.5, the same as the key.
    EXPECT_FLOAT_EQ(menu->getScrollOffset().x, 450.0f * kLevelSelectMenuStep);
    // The speed is then damped once: 450 × 0.9 = 405.
    EXPECT_FLOAT_EQ(menu->getScrollVelocity().x, 405.0f);
}

TEST_F(LevelSelectMenuTest, ASlowStripEasesOntoTheSelectedEntryAndSnapsWithinAThirdOfAPixel) {
    useThreeLevels();
    startMenus();
    gPlayerStats->levels[0]->completed = true;
    // Levels 0 and 1 are completed, so all three entries are reachable and entry 1 is a legal
    // target.
    gPlayerStats->levels[1]->completed = true;
    cLevelSelectMenu* menu = showLevelSelect();
    settle(menu);
    const float target = -menu->getLevelEntries()[1].x;
    menu->selectedLevel = 1;
    // The strip is placed 20 pixels to the right of entry 1, with no speed.
    menu->placeStrip(target + 20.0f, 0.0f);
    menu->updateScroll(kLevelSelectMenuStep);
    // Easing pulls at 6 × (target − offset) = 6 × −20 = −120, which is damped to −108.
    EXPECT_FLOAT_EQ(menu->getScrollVelocity().x, 6.0f * -20.0f * 0.9f) << "6 x the gap, then damped";
    int steps = 0;
    // Capped at 500 steps. The strip may only move toward the target, and it must end exactly on
    // it.
    while (menu->getScrollOffset().x != target && steps < 500) {
        menu->updateScroll(kLevelSelectMenuStep);
        ++steps;
        EXPECT_LE(menu->getScrollOffset().x, target + 20.0f);
    }
    EXPECT_EQ(menu->getScrollOffset().x, target);
    // Snapping clears the speed as well as setting the offset.
    EXPECT_EQ(menu->getScrollVelocity().x, 0.0f);
    EXPECT_FALSE(menu->isDragging());
}

TEST_F(LevelSelectMenuTest, ADragAcrossTheStripFlingsItAndItSettlesOnTheNearestEntry) {
    useThreeLevels();
    startMenus();
    // Every level is completed, so the strip can travel over all three entries.
    for (auto& record : gPlayerStats->levels)
        record->completed = true;
    cLevelSelectMenu* menu = showLevelSelect();
    settle(menu);
    // Screen coordinates on the row of the selected entry: the menu's offset plus the entry's
    // position.
    const int32_t y = (int32_t)(menu->getOffset().y + menu->getSelectedLevelPos().y);
    // 200 pixels right of the menu's own left edge, so the press lands on the strip.
    const int32_t x = (int32_t)menu->getOffset().x + 200;

    // A press that hardly moves is no drag.
    mouseDown(zVec2i(x, y));
    frame();
    // A 3-pixel move while the button is held stays under the drag threshold.
    m_engine->postEvent(new zMouseMoveEvent(x - 3, y, MOUSE_LEFT));
    frame();
    EXPECT_FALSE(menu->isDragging());
    mouseUp(zVec2i(x - 3, y));
    settle(menu);
    // With no drag, the strip settles back on entry 0.
    EXPECT_EQ(menu->selectedLevel, 0);

    // Dragged leftwards, the strip follows and glides on.
    mouseDown(zVec2i(x, y));
    frame();
    for (int step = 1; step <= 10; ++step) {
        // Ten moves of 25 pixels, 250 pixels leftwards in all, with one frame after each so the
        // strip follows the pointer.
        m_engine->postEvent(new zMouseMoveEvent(x - 25 * step, y, MOUSE_LEFT));
        frame();
    }
    EXPECT_TRUE(menu->isDragging());
    // While dragging, the velocity follows the pointer's leftward motion, so it is negative.
    EXPECT_LT(menu->getScrollVelocity().x, 0.0f);
    mouseUp(zVec2i(x - 250, y));
    settle(menu);
    EXPECT_GE(menu->selectedLevel, 1);
    // After the release, the glide settles exactly on whichever entry it stops nearest, which must
    // be past entry 0.
    EXPECT_EQ(menu->getScrollOffset().x, -menu->getLevelEntries()[(size_t)menu->selectedLevel].x);
    EXPECT_FALSE(menu->isDragging());
    // The drag distance is reset once the drag ends.
    EXPECT_EQ(menu->getDragDistance(), 0.0f);
}

TEST_F(LevelSelectMenuTest, PlayWritesTheLevelAndDifficultyAndSlidesInTheLoadingScreenOfItsScene) {
    useThreeLevels();
    startMenus();
    gPlayerStats->levels[0]->completed = true;
    // Easy is stored in the stats, so the later 1 can only come from Play.
    gPlayerStats->difficulty = 0;
    cLevelSelectMenu* menu = showLevelSelect();
    // Button numbers are 1-based, so level2 selects index 1, which level 0's completion unlocks.
    menu->onButton(u"level2");
    frame();
    menu->onButton(u"Difficulty Hard");
    frame();
    // Choosing Hard changes only the menu's own difficulty and toggles the four On/Off sprites.
    EXPECT_EQ(menu->difficulty, 1);
    EXPECT_TRUE(shown(menu, u"HardOn"));
    EXPECT_TRUE(shown(menu, u"EasyOff"));
    EXPECT_FALSE(shown(menu, u"EasyOn"));
    EXPECT_EQ(gPlayerStats->difficulty, 0) << "written only by Play";
    settle(menu);
    // Play is pressed only after the strip settles on entry 1.
    menu->onButton(u"Play");
    ASSERT_TRUE(framesUntil([this] { return !componentsOf<cLoadingScreen>().empty(); }, 60));
    EXPECT_EQ(gPlayerStats->difficulty, 1);
    // currentLevel is the index of the selected entry, not its button number.
    EXPECT_EQ(gPlayerStats->currentLevel, 1);
    const std::vector<cLoadingScreen*> loading = componentsOf<cLoadingScreen>();
    ASSERT_EQ(loading.size(), 1u);
    EXPECT_TRUE(loading[0]->objectiveMode);
    // The loading screen is given the selected entry's map scene, demo2, as its level name.
    EXPECT_EQ(toNarrow(loading[0]->levelEvent.levelName), "demo2");
    EXPECT_EQ(toNarrow(loading[0]->levelEvent.levelsFile), "res/levelsCOMPUTER/levels.cgla");
    EXPECT_TRUE(loading[0]->slideInFromRight);
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(LevelSelectMenuTest, BeforeTheFirstLevelIsDoneOnlyItIsReachableDrawnLockedAndPlayStillStartsIt) {
    useThreeLevels();
    startMenus();
    cLevelSelectMenu* menu = showLevelSelect();
    // With nothing completed, even entry 0 is drawn locked.
    EXPECT_FALSE(menu->getLevelEntries()[0].unlocked);
    // The reach is still 0, so entry 0 stays the only resting place.
    EXPECT_EQ(menu->getReach(), 0);
    // An impulse to the right cannot carry the strip past a reach of 0.
    menu->onButton(u"ScrollRight");
    settle(menu);
    EXPECT_EQ(menu->selectedLevel, 0);
    menu->onButton(u"Play");
    ASSERT_TRUE(framesUntil([this] { return !componentsOf<cLoadingScreen>().empty(); }, 60));
    // Play starts the locked first entry all the same.
    EXPECT_EQ(toNarrow(componentsOf<cLoadingScreen>()[0]->levelEvent.levelName), "demo1");
}

TEST_F(LevelSelectMenuTest, TheAwardsAndWarRatingOfTheSelectedLevel) {
    // Each row sets level 0's record: the best difficulty and the two secondary flags. It then
    // lists the awards expected as shown; the others must be hidden.
    const struct {
        int32_t bestDifficulty;
        bool easy, hard;
        std::vector<const char16_t*> shownAwards;
    } cases[] = {
        {-1, true, true, {}},
        {0, false, false, {u"SilverStarSprite"}},
        {0, true, false, {u"SilverStarSprite", u"SilverOakLeaves"}},
        {1, true, false, {u"SilverStarSprite", u"GoldStarSprite", u"SilverOakLeaves"}},
        {1, false, true, {u"SilverStarSprite", u"GoldStarSprite", u"SilverOakLeaves", u"GoldOakLeaves"}},
    };
    useThreeLevels();
    startMenus();
    cLevelSelectMenu* menu = showLevelSelect();
    for (const auto& c : cases) {
        cLevelRecord& record = *gPlayerStats->levels[0];
        record.bestDifficulty = c.bestDifficulty;
        record.secondaryDoneEasy = c.easy;
        record.secondaryDoneHard = c.hard;
        // refresh rebuilds the entries from the changed record without showing the screen again,
        // and entry 0 stays selected.
        menu->refresh();
        for (const char16_t* award : {u"SilverStarSprite", u"GoldStarSprite", u"SilverOakLeaves", u"GoldOakLeaves"}) {
            const bool expected =
                std::find(c.shownAwards.begin(), c.shownAwards.end(), award) != c.shownAwards.end();
            EXPECT_EQ(shown(menu, award), expected) << c.bestDifficulty << " " << toNarrow(award);
        }
    }
    cLevelSelectMenu::LevelEntry entry;
    // A default entry has no rank name, so the rating reads "---".
    EXPECT_EQ(toNarrow(cLevelSelectMenu::warRating(entry)), "WAR RATING: ---");
    entry.rankName = u"DER WOLF";
    // A set rank name is quoted inside the rating text.
    EXPECT_EQ(toNarrow(cLevelSelectMenu::warRating(entry)), "WAR RATING: \"DER WOLF\"");

    // A stored rank brings its small tag.
    gPlayerStats->levels[0]->rankBadge = u"tag-hard-02";
    // The stored badge "tag-hard-02" is looked up with a "mini" prefix in the menu's scene.
    menu->refresh();
    ASSERT_NE(menu->getLevelEntries()[0].miniTag, nullptr);
    EXPECT_EQ(menu->getLevelEntries()[0].miniTag,
              menuElements::sprite(menu->scene.get(), u"minitag-hard-02")->getSprite());
}

TEST_F(LevelSelectMenuTest, PadStepsWrapAndATakesEffectOnlyOnceArmed) {
    useThreeLevels();
    // The engine starts without the game, so the pad can be added before the application is
    // created.
    startEngineOnly(u"quarnel -nosplash");
    auto* pad = new StickPad();
    m_engine->addJoystick(pad);
    game = static_cast<cTestApp*>(m_engine->createApplication(&createApplication));
    frame();
    for (auto& record : gPlayerStats->levels)
        record->completed = true;
    cLevelSelectMenu* menu = frontEnd()->getLevelSelect();
    frontEnd()->showScreen(cFrontEnd::SCREEN_LEVEL_SELECT, false, false, 0);
    // The menu starts unarmed, so a button already down must not trigger it.
    menu->padArmed = false;
    // Input 14 is the button the message below calls A. It is pressed on the first frame the
    // screen is shown, then held for four more frames.
    pad->press(14);
    frame();
    pad->hold();
    frames(4);
    EXPECT_TRUE(componentsOf<cLoadingScreen>().empty()) << "A held since before the screen came";
    // Seeing the held button does not start a level, but it does arm the pad.
    EXPECT_TRUE(menu->padArmed);

    const struct {
        int input;
        float value;
        int32_t from, to;
    } steps[] = {{0, 1.0f, 0, 1}, {0, 1.0f, 2, 0}, {0, -1.0f, 0, 2}, {1, 1.0f, 1, 1}, {1, 1.0f, 0, 2}, {1, -1.0f, 0, 2}};
    for (const auto& s : steps) {
        menu->selectedLevel = s.from;
        pad->set(s.input, s.value);
        frame();
        // The same value twice makes previous equal to current, so the second frame must not step
        // again.
        pad->set(s.input, s.value);
        frame(); // held: no second step
        EXPECT_EQ(menu->selectedLevel, s.to) << s.input << " " << s.value << " from " << s.from;
        // Releasing to 0 before the next row makes that row's push a fresh edge.
        pad->set(s.input, 0.0f);
        frame();
    }
    settle(menu);
    // Input 14 is released and then pressed anew after arming. This fresh press must start a level
    // within 10 frames.
    pad->set(14, 0.0f);
    frame();
    pad->press(14);
    frame();
    pad->hold();
    ASSERT_TRUE(framesUntil([this] { return !componentsOf<cLoadingScreen>().empty(); }, 10));
}

TEST_F(LevelSelectMenuTest, CloseUpgradesAndDropsSlideOffToTheirScreens) {
    const struct {
        const char16_t* action;
        int32_t screen;
        bool fromLeft, fromRight;
        int32_t tab;
    } cases[] = {
        {u"Close", cFrontEnd::SCREEN_MAIN_MENU, true, false, -1},
        {u"Upgrades", cFrontEnd::SCREEN_UPGRADES, false, true, cEditMenu::TAB_UPGRADES},
        {u"Vehicle Edit", cFrontEnd::SCREEN_UPGRADES, false, true, cEditMenu::TAB_UPGRADES},
        {u"Drops", cFrontEnd::SCREEN_DROP_SLOTS, false, true, cEditMenu::TAB_DROP_SLOTS},
    };
    useThreeLevels();
    startMenus();
    for (const auto& c : cases) {
        cLevelSelectMenu* menu = showLevelSelect();
        settle(menu);
        menu->onButton(c.action);
        // The level select must slide off within 60 frames before the next screen is checked.
        ASSERT_TRUE(framesUntil([menu] { return !menu->isVisible(); }, 60)) << toNarrow(c.action);
        cBaseMenu* next = frontEnd()->getScreen(c.screen);
        // Exactly one screen may be visible afterwards: the destination.
        ASSERT_EQ(visibleScreens(), std::vector<cBaseMenu*>{next}) << toNarrow(c.action);
        EXPECT_EQ(next->slideInFromLeft, c.fromLeft) << toNarrow(c.action);
        EXPECT_EQ(next->slideInFromRight, c.fromRight) << toNarrow(c.action);
        if (c.tab >= 0) {
            EXPECT_EQ(frontEnd()->getEditMenu()->currentTab, c.tab) << toNarrow(c.action);
        }
        // None of these actions may start a level.
        EXPECT_TRUE(componentsOf<cLoadingScreen>().empty()) << toNarrow(c.action);
        // Fifteen frames let the destination's slide run before the next case shows the level
        // select again.
        frames(15);
    }
}

TEST_F(LevelSelectMenuTest, AnEmptyLevelListStartsNothing) {
    // An empty argument writes an empty levels array.
    useLevels("");
    startMenus();
    cLevelSelectMenu* menu = showLevelSelect();
    EXPECT_TRUE(menu->getLevelEntries().empty());
    // With no entries, the thumbnail width stays 0.
    EXPECT_EQ(menu->getThumbnailWidth(), 0);
    // entryScale returns 1 when the width is 0, instead of dividing by it.
    EXPECT_EQ(menu->entryScale(100.0f), 1.0f) << "no division by a width of 0";
    // Play and a scroll impulse with no entries: after 30 frames there is still no loading screen,
    // and the menu is still showing.
    menu->onButton(u"Play");
    menu->onButton(u"ScrollLeft");
    frames(30);
    EXPECT_TRUE(componentsOf<cLoadingScreen>().empty());
    EXPECT_TRUE(menu->isVisible());
}

// Every level of the pack's list, drawn selected: each line of its
// description, as the game lays it out in the pack's font, lies inside the
// scene's description box, and the box ends above "VICTORY POINTS:".
TEST_F(LevelSelectMenuTest, EveryDescriptionOfThePacksListFitsItsBoxAboveTheResults) {
    // Without useLevels, the pack's own level list is in place.
    startMenus();
    cLevelSelectMenu* menu = showLevelSelect();
    ASSERT_GE(menu->getLevelEntries().size(), 2u);
    const auto* rectangle = menuElements::rectangle(menu->scene.get(), u"LevelDescriptionPos");
    ASSERT_NE(rectangle, nullptr);
    // The rectangle's position is relative to the menu, so the menu's offset is added to get
    // screen coordinates. The box runs half the rectangle's size each way from that centre.
    const zVec2f centre = menuElements::positionOf(rectangle) + menu->getOffset();
    const zVec2f half = menuElements::sizeOf(rectangle) * 0.5f;
    const zAABB2f box(centre.x - half.x, centre.y - half.y, centre.x + half.x, centre.y + half.y);

    for (size_t level = 0; level < menu->getLevelEntries().size(); ++level) {
        const std::string name = toNarrow(menu->getLevelEntries()[level].title);
        menu->selectedLevel = (int32_t)level;
        // A fresh recording renderer for each level, so its layouts hold only this level's render.
        TextNotingGfx gfx(m_engine->getRenderer());
        menu->render(&gfx);
        // Exactly one text layout per render, and it is the description; the other text is looked
        // up by content.
        ASSERT_EQ(gfx.layouts.size(), 1u) << name;
        const TextNotingGfx::Layout& drawn = gfx.layouts.front();
        const zFont* font = drawn.layout->getFont();
        ASSERT_EQ(font, gCommonResources->fontTypewriter18) << name << ": the pack's typewriter font";
        ASSERT_FALSE(drawn.layout->getLines().empty()) << name;
        // The lines are left-aligned, so each one starts at drawn.at.x and only its width decides
        // the right edge.
        ASSERT_TRUE(drawn.flags & ALIGN_LEFT) << name;
        for (const zTextLine& line : drawn.layout->getLines()) {
            // Each line's y is relative to the layout's anchor. glyphTop turns the line's drawn y
            // into the top of its glyphs.
            const float top = glyphTop(drawn.flags, *font, drawn.at.y + (float)line.y);
            const std::string at = name + ": [" + toNarrow(line.text) + "]";
            EXPECT_GE(drawn.at.x, box.minX) << at;
            EXPECT_LE(drawn.at.x + (float)line.width, box.maxX) << at;
            EXPECT_GE(top, box.minY) << at;
            // The line's bottom is its glyph top plus the font's line height, and it must stay
            // inside the box.
            EXPECT_LE(top + (float)font->getLineHeight(), box.maxY) << at;
        }
        const TextNotingGfx::Text* label = gfx.find("VICTORY POINTS:");
        ASSERT_NE(label, nullptr);
        // The label is drawn in the bold 18 font. The box's bottom edge must lie at or above the
        // label's glyph top.
        EXPECT_LE(box.maxY, glyphTop(label->flags, *gCommonResources->fontBold18, label->at.y))
            << "the box ends above the label";
    }
}

} // namespace
