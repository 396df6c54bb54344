/*
 * Builds and runs the level select. World initialisation makes the scene, reads the layout once in
 * readLayout, and builds one entry per level by joining the level information file with the
 * player's saved records; it then scrolls the strip to the stored selection. While the screen is
 * hidden, an update only flags a refresh, and the first visible update rebuilds entries, gold
 * text, awards and the drop-slot pulse. Buttons become states on the menu's state machine: level
 * and difficulty choices act at once, while Close, Upgrades, Drops and Play slide the screen out
 * first.
 */
#include "Game/UI/frontend/cLevelSelectMenu.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/frontend/cFrontEndResources.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cMenuFormat.h"
#include "core/zEventUpdate.h"
#include "core/zLog.h"
#include "core/zStringMatch.h"
#include "files/zDataFile.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSprite.h"
#include "render/zSprite.h"
#include "world2D/zWorld2Obj.h"

#include <string>

Z_DEFINE_CLASS(cLevelSelectMenu, cBaseMenu)
Z_REGISTER_CLASS(cLevelSelectMenu, nullptr);

const char16_t* const cLevelSelectMenu::DESCRIPTION_BOX = u"LevelDescriptionPos";

using namespace menuElements;

namespace {

const char16_t* const kScene = u"levelSelectNew";
const char16_t* const kMiniTagPrefix = u"mini";
const char16_t* const kEmptySlotsPulse = u"EmptySlotsPulse";
const char16_t* const kLevelPrefix = u"level";
// All four are hidden before showAwards shows the ones the selected level has earned.
const char16_t* const kAwards[] = {u"GoldOakLeaves", u"GoldStarSprite", u"SilverOakLeaves", u"SilverStarSprite"};
// Hidden on world initialisation; showDifficulty then shows the pair for the stored difficulty.
const char16_t* const kHiddenAtStart[] = {u"EasyOff", u"EasyOn", u"HardOff", u"HardOn", u"DestructionBarFull",
                                          u"DestructionBarEmpty"};
// Passed as the last argument when Close leads back to the main menu.
constexpr int32_t kMainMenuValue = 0;

// The number after the prefix; -1 when none follows.
int32_t numberAfter(const zString& text, size_t start) {
    // Reads at most 9 digits, so the value always fits in int32_t, and the first non-digit ends
    // it. From start 5, "level12" gives 12, "level3a" gives 3 and "levelX" gives -1.
    int64_t number = 0;
    size_t digits = 0;
    for (size_t i = start; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && digits < 9; ++i, ++digits)
        number = number * 10 + (text[i] - u'0');
    return digits == 0 ? -1 : (int32_t)number;
}

void showSprite(const cGlaControllerScene* scene, const char16_t* name, bool shown) {
    setShown(sprite(scene, name), shown);
}

} // namespace

// Sort layer -1 is the base that the thumbnail layers in drawStrip are counted down from.
cLevelSelectMenu::cLevelSelectMenu(cFrontEnd* owner) : cBaseMenu(owner) {
    replaceHandler(this, &cLevelSelectMenu::onWorldInitialise);
    replaceHandler(this, &cLevelSelectMenu::onUpdate);
    setSortLayer(-1);
    m_description.setScale(1.0f);
}

// ---- Entries ------------------------------------------------------------------

void cLevelSelectMenu::buildLevelEntries() {
    // Clearing first means a failed load leaves no entries, so rendering and showAwards skip the
    // selected level. selectedLevel and the layout reads below keep their earlier values.
    m_levelEntries.clear();
    zDataFile data;
    if (!data.load(LEVEL_INFORMATION_FILE)) {
        logText(u"Level select: " + data.getErrorText());
        return;
    }
    // The level list reads the same file; reading it fills the scene names.
    getLevelCount();
    // A missing or non-array "levels" section gives no entries.
    const int count = data.openSection("levels") && data.isArray() ? data.getArraySize() : 0;
    const size_t records = gPlayerStats ? gPlayerStats->levels.size() : 0;
    const std::vector<zSprite*>* thumbnails = gFrontEndResources ? &gFrontEndResources->levelThumbnails : nullptr;
    m_thumbnailWidth = thumbnails && !thumbnails->empty() && thumbnails->front() ? thumbnails->front()->getWidth() : 0;
    for (int i = 0; i < count; ++i) {
        LevelEntry entry;
        // Levels past the saved records get no record data and keep LevelEntry's defaults.
        const cLevelRecord* record = (size_t)i < records ? gPlayerStats->levels[(size_t)i].get() : nullptr;
        // A level is unlocked when the level before it is completed, and level 0 only when its own
        // record is completed. Completed flags true, false, false unlock levels 0 and 1 but not 2.
        if (i > 0 && record)
            entry.unlocked = gPlayerStats->levels[(size_t)i - 1]->completed;
        else if (i == 0 && record)
            entry.unlocked = record->completed;
        if (record) {
            entry.completed = record->completed;
            entry.secondaryEasy = record->secondaryDoneEasy;
            entry.secondaryHard = record->secondaryDoneHard;
            entry.rankName = record->rankTitle;
            entry.bestIntel = record->bestIntel;
            entry.totalStars = record->totalPoints;
            entry.bestDifficulty = record->bestDifficulty;
            entry.bestEnemyDestruction = record->bestUnitDestruction;
            if (!record->rankBadge.empty())
                if (cGlaControllerSprite* tag = sprite(scene.get(), kMiniTagPrefix + record->rankBadge, false))
                    entry.miniTag = tag->getSprite();
        }
        if (thumbnails && (size_t)i < thumbnails->size())
            entry.thumbnail = (*thumbnails)[(size_t)i];
        // Index 0 is titled "1. " followed by its level name.
        entry.title = toWide(std::to_string(i + 1)) + u". " + data.getStringAt(i, "level_name", "");
        entry.description = data.getStringAt(i, "level_description", "");
        entry.mapScene = data.getStringAt(i, "map_scene", "");
        // Entries sit ENTRY_SPACING thumbnail widths apart along x, the first at 0.
        entry.x = (float)i * (float)m_thumbnailWidth * ENTRY_SPACING;
        m_levelEntries.push_back(entry);
    }
    data.closeSection();
    const int32_t stored = gPlayerStats ? gPlayerStats->selectedLevel : 0;
    // A stored selection that is negative or past the last entry falls back to 0.
    selectedLevel = stored >= 0 && stored < (int32_t)m_levelEntries.size() ? stored : 0;
    m_levelNamePos = positionOf(u"LevelNamePos");
    // The description's box: its text starts at the top-left corner and wraps at its width.
    const cGlaControllerRectangle* box = rectangle(scene.get(), DESCRIPTION_BOX, false);
    const zVec2f centre = menuElements::positionOf(box);
    const zVec2f size = sizeOf(box);
    // The top-left corner is the centre less half the size: centre (300, 200) and size (200, 100)
    // give (200, 150).
    m_levelDescriptionPos = zVec2f(centre.x - size.x * 0.5f, centre.y - size.y * 0.5f);
    m_descriptionWidth = (int32_t)size.x;
    m_highlightRedSprite = spriteOf(u"LevelHighlightRedSprite");
    m_highlightGreenSprite = spriteOf(u"LevelHighlightGreenSprite");
    m_darkenSprite = spriteOf(u"LevelDarkenSprite");
    m_lockSprite = spriteOf(u"LevelLockSprite");
}

zVec2f cLevelSelectMenu::positionOf(const zString& name) const {
    // A missing control, or no scene, gives a default vector.
    const cGlaController* control = scene ? scene->findController(name) : nullptr;
    return control ? zVec2f(control->positionX, control->positionY) : zVec2f();
}

zSprite* cLevelSelectMenu::spriteOf(const zString& name) const {
    const cGlaControllerSprite* found = sprite(scene.get(), name, false);
    return found ? found->getSprite() : nullptr;
}

// ---- World initialise and refresh ---------------------------------------------

void cLevelSelectMenu::onWorldInitialise(zEventWorldInitialise* event) {
    // The layout is read before the entries are built. The scroll offset is set to minus the
    // selected entry's x, so that entry sits at position 0, at full scale, in drawStrip.
    if (glaSet) {
        makeScene(kScene);
        drawBackground = true;
        moveTo(screenCentre());
        readLayout();
        buildLevelEntries();
        if (!m_levelEntries.empty())
            m_scrollOffset.x = -m_levelEntries[(size_t)selectedLevel].x;
        m_goldText = formatWithCommas(gPlayerStats ? gPlayerStats->gold : 0);
        for (const char16_t* name : kHiddenAtStart)
            showSprite(scene.get(), name, false);
        setShown(sceneElement(scene.get(), kEmptySlotsPulse), false);
        // The difficulty comes from the player stats, or EASY without them; only Play writes it
        // back.
        difficulty = gPlayerStats ? gPlayerStats->difficulty : DIFFICULTY_EASY;
        showDifficulty(difficulty);
    }
    eventWorldInitialise(event);
}

void cLevelSelectMenu::readLayout() {
    // Every named control is looked up once here, so a missing one is logged once.
    const char16_t* const positions[] = {u"LevelNamePos",     DESCRIPTION_BOX,        u"VictoryPointsTextPos",
                                         u"VictoryPointsGainedPos", u"IntelTextPos",  u"IntelResultTextPos",
                                         u"UpgradesTitlePos", u"DifficultyTitle",     u"UpgradesBtn",
                                         u"DropsBtn",         u"BtnDifficultyMedium", u"BtnDifficultyHard",
                                         u"SelectedLevelPos", u"DogTagSpritePos",     u"WarRatingTextPos",
                                         u"LevelDarkenPos",   u"ButtonTextOffset",    u"DestructionBarPos",
                                         u"ScrollArea"};
    for (const char16_t* name : positions)
        if (scene && !scene->findController(name))
            logText(zString(u"Menu: the scene [") + kScene + u"] has no [" + name + u"]");
    const char16_t* const sprites[] = {u"LevelHighlightRedSprite", u"LevelHighlightGreenSprite", u"LevelDarkenSprite",
                                       u"LevelLockSprite",         u"DestructionBarFull",        u"DestructionBarEmpty",
                                       u"EasyOff", u"EasyOn", u"HardOff", u"HardOn", u"GoldOakLeaves",
                                       u"GoldStarSprite", u"SilverOakLeaves", u"SilverStarSprite"};
    // These lookups keep nothing, so each of these names is looked up once here.
    for (const char16_t* name : sprites)
        sprite(scene.get(), name);
    sceneElement(scene.get(), kEmptySlotsPulse);

    m_victoryPointsTextPos = positionOf(u"VictoryPointsTextPos");
    m_victoryPointsGainedPos = positionOf(u"VictoryPointsGainedPos");
    m_intelTextPos = positionOf(u"IntelTextPos");
    m_intelResultTextPos = positionOf(u"IntelResultTextPos");
    m_upgradesTitlePos = positionOf(u"UpgradesTitlePos");
    m_difficultyTitlePos = positionOf(u"DifficultyTitle");
    m_upgradesButtonPos = positionOf(u"UpgradesBtn");
    m_dropsButtonPos = positionOf(u"DropsBtn");
    m_easyButtonPos = positionOf(u"BtnDifficultyMedium");
    m_hardButtonPos = positionOf(u"BtnDifficultyHard");
    m_selectedLevelPos = positionOf(u"SelectedLevelPos");
    m_dogTagPos = positionOf(u"DogTagSpritePos");
    m_warRatingTextPos = positionOf(u"WarRatingTextPos");
    const zVec2f darken = positionOf(u"LevelDarkenPos");
    // Stored relative to the selected-level spot, which drawStrip translates to before drawing the
    // darken sprite.
    m_darkenOffset = zVec2f(darken.x - m_selectedLevelPos.x, darken.y - m_selectedLevelPos.y);
    const zVec2f text = positionOf(u"ButtonTextOffset");
    // One offset, measured from the upgrades button, places the text on both buttons.
    m_buttonTextOffset = zVec2f(text.x - m_upgradesButtonPos.x, text.y - m_upgradesButtonPos.y);
    m_destructionBarPos = positionOf(u"DestructionBarPos");
    m_destructionBarEmptyPos = positionOf(u"DestructionBarEmpty");
    m_destructionBarFullSprite = spriteOf(u"DestructionBarFull");
    m_destructionBarEmptySprite = spriteOf(u"DestructionBarEmpty");
}

// Rebuilds from the player stats, which may have changed while the screen was hidden.
void cLevelSelectMenu::refresh() {
    buildLevelEntries();
    m_goldText = formatWithCommas(gPlayerStats ? gPlayerStats->gold : 0);
    showAwards();
    cGlaControllerSceneElement* pulse = sceneElement(scene.get(), kEmptySlotsPulse, false);
    // The pulse is stopped and hidden, then shown and looped only while the current tank has fewer
    // drops than slots. Two drops in 3 slots pulses; 3 in 3 does not.
    stopAtCurrentFrame(player(pulse));
    setShown(pulse, false);
    const cPlayerTankRecord* tank = gPlayerStats ? gPlayerStats->currentTank : nullptr;
    if (tank && (int32_t)tank->dropSlots.size() < tank->dropSlotCount) {
        setShown(pulse, true);
        playLooping(pulse, PULSE_SPEED);
    }
}

// A best difficulty of EASY earns the silver star, plus silver leaves if the easy secondary is
// done. HARD earns both stars, silver leaves for either secondary and gold leaves for the hard
// one. Any other value shows nothing.
void cLevelSelectMenu::showAwards() {
    for (const char16_t* name : kAwards)
        setShown(sprite(scene.get(), name, false), false);
    if (m_levelEntries.empty())
        return;
    const LevelEntry& entry = m_levelEntries[(size_t)selectedLevel];
    const auto show = [this](const char16_t* name) { setShown(sprite(scene.get(), name, false), true); };
    if (entry.bestDifficulty == DIFFICULTY_EASY) {
        show(u"SilverStarSprite");
        if (entry.secondaryEasy)
            show(u"SilverOakLeaves");
    } else if (entry.bestDifficulty == DIFFICULTY_HARD) {
        show(u"SilverStarSprite");
        show(u"GoldStarSprite");
        if (entry.secondaryEasy)
            show(u"SilverOakLeaves");
        if (entry.secondaryHard) {
            show(u"SilverOakLeaves");
            show(u"GoldOakLeaves");
        }
    }
}

// A value that is neither easy nor hard hides all four sprites.
void cLevelSelectMenu::showDifficulty(int32_t chosen) {
    const bool easy = chosen == DIFFICULTY_EASY;
    const bool hard = chosen == DIFFICULTY_HARD;
    showSprite(scene.get(), u"EasyOn", easy);
    showSprite(scene.get(), u"HardOff", easy);
    showSprite(scene.get(), u"HardOn", hard);
    showSprite(scene.get(), u"EasyOff", hard);
}

// Also stored in the player stats, so the next buildLevelEntries keeps it.
void cLevelSelectMenu::setSelected(int32_t index) {
    selectedLevel = index;
    if (gPlayerStats)
        gPlayerStats->selectedLevel = index;
    showAwards();
}

// ---- Updates ------------------------------------------------------------------

void cLevelSelectMenu::onUpdate(zEventUpdate* event) {
    // The state machine steps even while hidden. A hidden frame only flags a refresh, so the first
    // visible frame rebuilds the entries before scrolling.
    if (!updateStateMachine())
        return;
    if (!isVisible()) {
        m_needsRefresh = true;
        return;
    }
    if (m_needsRefresh)
        refresh();
    updateScroll(event->timeStep);
    if (scene)
        scene->advanceSubScenes();
    m_needsRefresh = false;
}

// ---- Buttons and states -------------------------------------------------------

void cLevelSelectMenu::onButton(const zString& action) {
    if (!isVisible())
        return;
    const zString levelPrefix = kLevelPrefix;
    if (action == u"Close") {
        stateMachine.pushState(menuState(&cLevelSelectMenu::stateBackToMainMenu), 0);
        stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_RIGHT);
    } else if (startsWith(action, levelPrefix)) {
        // For example, "level3" asks for the third level, index 2. A missing or out-of-range
        // number is ignored.
        const int32_t number = numberAfter(action, levelPrefix.size());
        if (number >= 1 && number <= (int32_t)m_levelEntries.size())
            stateMachine.setState(menuState(&cLevelSelectMenu::stateSelectLevel), number);
    } else if (startsWith(action, u"Difficulty Easy")) {
        // Level and difficulty choices switch state directly, without a slide-out.
        stateMachine.setState(menuState(&cLevelSelectMenu::stateSetDifficulty), DIFFICULTY_EASY);
    } else if (startsWith(action, u"Difficulty Hard")) {
        stateMachine.setState(menuState(&cLevelSelectMenu::stateSetDifficulty), DIFFICULTY_HARD);
    } else if (startsWith(action, u"Vehicle Edit") || startsWith(action, u"Upgrades")) {
        stateMachine.setState(menuState(&cLevelSelectMenu::stateGoToEdit), cFrontEnd::SCREEN_UPGRADES);
    } else if (startsWith(action, u"Drops")) {
        stateMachine.setState(menuState(&cLevelSelectMenu::stateGoToEdit), cFrontEnd::SCREEN_DROP_SLOTS);
    } else if (startsWith(action, u"Play")) {
        // Without a level there is nothing to start.
        if (selectedLevel >= 0 && !m_levelEntries.empty()) {
            stateMachine.pushState(menuState(&cLevelSelectMenu::statePlay), 0);
            stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_LEFT);
        }
    } else if (startsWith(action, u"ScrollLeft")) {
        // ScrollLeft pushes with a positive impulse and ScrollRight with a negative one.
        addImpulse(SCROLL_IMPULSE);
    } else if (startsWith(action, u"ScrollRight")) {
        addImpulse(-SCROLL_IMPULSE);
    }
}

int32_t cLevelSelectMenu::stateSelectLevel(int32_t phase, int32_t number) {
    if (phase != cStatePhase::ENTER)
        return 0;
    // Locked levels are ignored, and only an accepted choice sets m_easingToChoice.
    if (number >= 1 && number <= (int32_t)m_levelEntries.size() && m_levelEntries[(size_t)number - 1].unlocked) {
        setSelected(number - 1);
        m_easingToChoice = true;
    }
    stateMachine.setState(&cBaseMenu::stateRunning);
    return 0;
}

int32_t cLevelSelectMenu::stateSetDifficulty(int32_t phase, int32_t chosen) {
    if (phase != cStatePhase::ENTER)
        return 0;
    // Kept on the menu only; Play writes it to the player stats.
    difficulty = chosen;
    showDifficulty(chosen);
    stateMachine.setState(&cBaseMenu::stateRunning);
    return 0;
}

// Runs after the slide-out that Close started.
int32_t cLevelSelectMenu::stateBackToMainMenu(int32_t phase, int32_t) {
    if (phase != cStatePhase::ENTER)
        return 0;
    if (frontEnd)
        frontEnd->showScreen(cFrontEnd::SCREEN_MAIN_MENU, true, false, kMainMenuValue);
    stateMachine.setState(&cBaseMenu::stateRunning);
    return 0;
}

int32_t cLevelSelectMenu::stateGoToEdit(int32_t phase, int32_t screen) {
    if (phase != cStatePhase::ENTER)
        return 0;
    // Records the upgrades or drop-slots screen, then slides out to the left with stateRunning
    // pushed to follow.
    nextScreen = screen;
    stateMachine.pushState(&cBaseMenu::stateRunning, 0);
    stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_LEFT);
    return 0;
}

// Stores the difficulty and level in the player stats, adds a loading screen for the selected
// entry's map scene that slides in from the right, and hides this menu. Without a world object the
// stats are still stored, but nothing loads.
int32_t cLevelSelectMenu::statePlay(int32_t phase, int32_t) {
    if (phase != cStatePhase::ENTER)
        return 0;
    stateMachine.setState(&cBaseMenu::stateRunning);
    if (m_levelEntries.empty())
        return 0;
    if (gPlayerStats) {
        gPlayerStats->difficulty = difficulty;
        gPlayerStats->currentLevel = selectedLevel;
    }
    zWorld2Obj* owner = getWorldObj();
    if (!owner)
        return 0;
    auto* loading = new cLoadingScreen(true);
    loading->setLevelEvent(zEventLoadLevel(cFrontEnd::getLevelsFile(), m_levelEntries[(size_t)selectedLevel].mapScene));
    owner->addComponent(loading);
    loading->setVisible(true);
    loading->slideInFromRight = true;
    loading->placeRightOfHome();
    setVisible(false);
    return 0;
}
