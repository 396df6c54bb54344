// The level-end menu's settling of the run, its buttons and its action states.

#include "Game/UI/level/cLevelEndMenu.h"

#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/Level/cLevelDestructibles.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/menu/cMenuElements.h"
#include "audio/zMusicSystem.h"
#include "core/math/zMathUtil.h"
#include "core/zEventUpdate.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaSet.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>

Z_DEFINE_CLASS(cLevelEndMenu, cBaseMenu)
Z_REGISTER_CLASS(cLevelEndMenu, nullptr);

using namespace menuElements;

namespace {

const char16_t* const kScene = u"MissionCompleteScreen";
const char16_t* const kDestructionBar = u"DestructionBarSprite";
const char16_t* const kNextLevel = u"NextLevel";
const char16_t* const kReplay = u"Replay";
const char16_t* const kMainMenu = u"MainMenu";
// These values are passed to cBaseMenu::stateLoading as its argument; only the replay button
// passes the second one.
constexpr int32_t kPlainLoading = 0;
constexpr int32_t kReplayLoading = 1;

// One heading of the sheet: the scene element to play, an optional text drawn at the named
// rectangle's position, and a phase copied into the label entry.
struct LabelLayout {
    const char16_t* element;
    const char16_t* text; // none for pieces without a heading
    const char16_t* textRectangle;
    uint8_t phase;
};

// Order matters: buildLabels gives entry i the delay (i + 1) * LABEL_DELAY_STEP, and
// SECONDARY_LABEL indexes this table.
const LabelLayout kLabels[cLevelEndMenu::LABEL_COUNT] = {
    {u"Header", nullptr, nullptr, 1},
    {u"Ribbon", nullptr, nullptr, 1},
    {u"WordFlash1", u"PRIMARY OBJECTIVE....................................", u"PrimaryObjectivePos", 1},
    {u"WordFlash2", u"SECONDARY OBJECTIVE...............................", u"SecondaryObjectivePos", 1},
    {u"WordFlash3", u"DESTRUCTION", u"DestructionPos", 1},
    {u"WordFlash4", u"INTEL", u"IntelPos", 1},
    {u"DollarAppearance", nullptr, nullptr, 0},
    {u"StarAppearance", nullptr, nullptr, 0},
    {u"DogTag", nullptr, nullptr, 0},
};

// False when the level has no objectives.
bool anyOptionalObjective() {
    return std::any_of(gObjectives.begin(), gObjectives.end(),
                       [](const cObjective* objective) { return objective->optional; });
}

// Every optional objective of the level is complete (also when there is none).
bool allOptionalObjectivesDone() {
    // Non-optional objectives are ignored, whatever their state.
    for (const cObjective* objective : gObjectives)
        if (objective->optional && objective->state != cObjective::STATE_COMPLETE)
            return false;
    return true;
}

} // namespace

// Starts with no set; onWorldInitialise takes the HUD set.
cLevelEndMenu::cLevelEndMenu() : cBaseMenu(static_cast<cGlaSet*>(nullptr)) {
    replaceHandler(this, &cLevelEndMenu::onWorldInitialise);
    replaceHandler(this, &cLevelEndMenu::onUpdate);
    setSortLayer(SORT_LAYER);
    m_font = gCommonResources ? gCommonResources->fontBold48 : nullptr;
}

// ---- Settling the run ---------------------------------------------------------

void cLevelEndMenu::onWorldInitialise(zEventWorldInitialise* event) {
    // Stops and hides the world's first layer while the sheet is up; leaveLevel runs it again.
    runGameLayer(false);
    glaSet = hudSet();
    if (glaSet && glaSet->findScene(kScene))
        makeScene(kScene);
    else
        logText(zString(u"Level end: no scene [") + kScene + u"] in the HUD set");
    const zVec2f centre = screenCentre();
    // Moves only when the offset differs from the screen centre.
    if (getOffset().x != centre.x || getOffset().y != centre.y)
        moveTo(centre);
    if (zMusicSystem* music = zMusicSystem::getInstance())
        if (gCommonResources && gCommonResources->menuMusic)
            music->play(gCommonResources->menuMusic);

    // Hides every tick, cross and award piece before anything is revealed.
    resolveElements();
    hasSecondaryObjective = anyOptionalObjective();
    // With no optional objective the secondary row is dropped from the layout and the rows below
    // it move up into its place.
    if (!hasSecondaryObjective)
        closeUpRows();
    levelTitle.place(*this);
    // The bar's sprite is kept in destructionBarSprite, and the scene's own bar is hidden.
    if (cGlaControllerSprite* bar = sprite(scene.get(), kDestructionBar)) {
        destructionBarSprite = bar->getSprite();
        bar->visible = false;
    }

    // A level off the list settles on its own run record and earns none of
    // a campaign level's awards: no first-time life, no merge, no points.
    cLevelRecord* record = gPlayerStats ? gPlayerStats->getCurrentLevel() : nullptr;
    const bool campaign = record && !gPlayerStats->isPlayingOffList();
    // Tested before mergeResult below; e.g. with MAX_INTEL 5, runIntel 5 and bestIntel 3 grant the
    // life, and bestIntel 5 does not.
    if (campaign && record->runIntel != record->bestIntel && record->runIntel == MAX_INTEL) {
        lifeGained = true;
        cEventIncrementLifeCount life;
        // The event goes to the objects of this menu's own layer.
        if (zWorld2Layer* layer = getLayer())
            layer->sendEventToObjects(&life);
    }
    zWorld2* world = getWorld();
    if (world && !world->getLayers().empty())
        countLevelDestructibles(*world->getLayers().front(), false);
    if (campaign)
        record->mergeResult(gPlayerStats->difficulty);

    // Built after hasSecondaryObjective is set and the record merged, since buildLabels reads the
    // flag and buildRows the record.
    buildLabels();
    buildRows();
    setRankTag();

    // The base handler runs after the sheet is built, and the reveal state then starts the
    // animation.
    eventWorldInitialise(event);
    stateMachine.setState(menuState(&cLevelEndMenu::stateRevealLabels));
    // Every level with a record is credited, on or off the list; only the points and the level
    // step are kept for campaign levels.
    if (record)
        creditRun(*record);
}

void cLevelEndMenu::creditRun(cLevelRecord& record) {
    // Totals minus remainders, computed in 64 bits and then saturated to int32.
    gPlayerStats->addDestroyed(saturateToInt32((int64_t)record.unitTotal - record.unitsRemaining),
                               saturateToInt32((int64_t)record.objectTotal - record.objectsRemaining));
    if (!gPlayerStats->isPlayingOffList()) {
        gPlayerStats->addVictoryPoints(record.runPoints);
        // Moves the selection on by one; stateReplay takes this step back.
        gPlayerStats->selectedLevel += 1;
    }
    // Saved every time, also for a level off the list.
    gPlayerStats->save();
}

void cLevelEndMenu::resolveElements() {
    static const char16_t* const marks[] = {u"PrimaryTick", u"PrimaryCross", u"SecondaryTick", u"SecondaryCross"};
    static const char16_t* const awards[] = {u"Intel1",   u"Intel2",        u"Intel3",       u"Intel4",
                                             u"Intel5",   u"SilverStar",    u"GoldStar",     u"SilverStarPlus",
                                             u"GoldStarPlus", u"GainLife"};
    m_elements.clear();
    for (const char16_t* name : marks) {
        cGlaControllerSceneElement* element = sceneElement(scene.get(), name);
        setShown(element, false);
        // Ticks and crosses sit one sort layer below the menu.
        if (element)
            element->layerOffset = getSortLayer() - 1;
        // Missing elements are stored as null; the map is cleared first, so a second call leaves
        // no stale entries.
        m_elements[name] = element;
    }
    for (const char16_t* name : awards) {
        cGlaControllerSceneElement* element = sceneElement(scene.get(), name);
        setShown(element, false);
        m_elements[name] = element;
    }
}

zVec2f cLevelEndMenu::rectanglePosition(const zString& name) const {
    const cGlaController* rectangle = scene ? scene->findController(name) : nullptr;
    if (!rectangle) {
        if (scene)
            logText(zString(u"Level end: the scene has no rectangle [") + name + u"]");
        // A missing rectangle falls back to the menu's offset, which is the screen centre after
        // onWorldInitialise; the log is written only when a scene exists.
        return getOffset();
    }
    // Scene position plus the menu's offset; e.g. a rectangle at (-200, 40) with offset (512, 384)
    // gives (312, 424).
    return zVec2f(rectangle->positionX + getOffset().x, rectangle->positionY + getOffset().y);
}

void cLevelEndMenu::buildLabels() {
    labels.clear();
    for (int32_t i = 0; i < LABEL_COUNT; ++i) {
        const LabelLayout& layout = kLabels[i];
        LabelEntry label;
        // The first label already waits one step; e.g. with a step of 0.1 the third label waits
        // 0.3.
        label.delay = (float)(i + 1) * LABEL_DELAY_STEP;
        label.phase = layout.phase;
        cGlaControllerSceneElement* element = sceneElement(scene.get(), layout.element);
        // The entry is still pushed, with only its delay and phase, so labels stays indexed like
        // kLabels.
        if (i == SECONDARY_LABEL && !hasSecondaryObjective) {
            // Nothing to report: the piece stays hidden and no heading is drawn.
            setShown(element, false);
            labels.push_back(label);
            continue;
        }
        label.player = player(element);
        if (layout.text) {
            label.text = layout.text;
            const zVec2f at = rectanglePosition(layout.textRectangle);
            label.x = at.x;
            label.y = at.y;
        }
        labels.push_back(label);
    }
}

void cLevelEndMenu::buildRows() {
    rows.clear();
    const cLevelRecord* record = gPlayerStats ? gPlayerStats->getCurrentLevel() : nullptr;
    // Difficulty 0 without stats, which the difficulty row shows as one star.
    const int32_t difficulty = gPlayerStats ? gPlayerStats->difficulty : 0;
    for (int32_t i = 0; i < ROW_COUNT; ++i) {
        ResultRow row;
        row.kind = i;
        // Each row starts ROW_DELAY_STEP after the one before it.
        row.delay = (float)i * ROW_DELAY_STEP;
        row.duration = ROW_DURATION;
        switch (i) {
        case ResultRow::PRIMARY:
            row.done = true;
            break;
        case ResultRow::SECONDARY:
            // Also true with no optional objectives, but then the secondary heading is hidden and
            // the row closed up.
            row.done = allOptionalObjectivesDone();
            break;
        case ResultRow::DESTRUCTION: {
            row.fraction = record ? unitDestruction(*record) : 0.0f;
            // A partial bar fills in proportionally less time; e.g. 0.4 destruction takes 0.4 *
            // ROW_DURATION.
            row.duration = ROW_DURATION * row.fraction;
            const zVec2f at = rectanglePosition(u"DestructionBarPos");
            row.x = at.x;
            row.y = at.y;
            break;
        }
        case ResultRow::INTEL:
            row.value = record ? record->runIntel : 0;
            // e.g. with MAX_INTEL 5, 3 intel take 3/5 of ROW_DURATION, and 0 intel take no time.
            row.duration = ROW_DURATION * (float)row.value / (float)MAX_INTEL;
            break;
        case ResultRow::DIFFICULTY:
            // Difficulty counts from zero; e.g. difficulty 2 fills 3 stars, taking 3 /
            // DIFFICULTY_STARS of ROW_DURATION.
            row.value = difficulty + 1;
            row.duration = ROW_DURATION * (float)row.value / (float)DIFFICULTY_STARS;
            break;
        case ResultRow::GOLD: {
            row.value = record ? record->runGold : 0;
            const zVec2f at = rectanglePosition(u"MoneyMadePos");
            row.x = at.x;
            row.y = at.y;
            row.phase = 0;
            break;
        }
        case ResultRow::STARS: {
            row.value = record ? record->runPoints : 0;
            const zVec2f at = rectanglePosition(u"StarsCollectedPos");
            row.x = at.x;
            row.y = at.y;
            row.phase = 0;
            break;
        }
        case ResultRow::EXTRA_LIFE:
            row.phase = 0;
            break;
        default:
            break;
        }
        // Phase-0 rows start SECOND_PHASE_ADVANCE before their slot; for index 0 this delay is
        // negative.
        if (row.phase == 0)
            row.delay = (float)i * ROW_DELAY_STEP - SECOND_PHASE_ADVANCE;
        // remaining counts down from the full duration.
        row.remaining = row.duration;
        rows.push_back(row);
    }
}

float cLevelEndMenu::unitDestruction(const cLevelRecord& record) {
    // No units means no destruction, not a division by zero.
    if (record.unitTotal == 0)
        return 0.0f;
    // e.g. 30 of 120 units left give 1 - 0.25 = 0.75; the clamp keeps a remainder above the total
    // from going below 0.
    return std::clamp(1.0f - (float)record.unitsRemaining / (float)record.unitTotal, 0.0f, 1.0f);
}

bool cLevelEndMenu::allUpgradesMaxed(const cPlayerTankRecord& tank) {
    // Any upgrade below MAX_UPGRADE_LEVEL means not maxed; an empty list counts as maxed.
    for (uint8_t level : tank.upgradeLevels)
        if (level < cPlayerTankRecord::MAX_UPGRADE_LEVEL)
            return false;
    return true;
}

// ---- Updates and buttons ------------------------------------------------------

void cLevelEndMenu::onUpdate(zEventUpdate* event) {
    // A hidden menu, as after leaveLevel, does no work.
    if (!isVisible())
        return;
    m_step = event->timeStep;
    // When updateStateMachine returns false, the sub-scenes and pieces are not advanced on that
    // tick.
    if (!updateStateMachine())
        return;
    if (scene) {
        scene->advanceSubScenes();
        settlePieces();
    }
}

void cLevelEndMenu::onButton(const zString& action) {
    if (action == kNextLevel) {
        // Each button pushes its action state and then sets stateLoading; only replay passes
        // kReplayLoading.
        stateMachine.pushState(menuState(&cLevelEndMenu::stateGoNextLevel), 0);
        stateMachine.setState(&cBaseMenu::stateLoading, kPlainLoading);
    } else if (action == kReplay) {
        stateMachine.pushState(menuState(&cLevelEndMenu::stateReplay), 0);
        stateMachine.setState(&cBaseMenu::stateLoading, kReplayLoading);
    } else if (action == kMainMenu) {
        stateMachine.pushState(menuState(&cLevelEndMenu::stateGoMainMenu), 0);
        stateMachine.setState(&cBaseMenu::stateLoading, kPlainLoading);
    }
}

void cLevelEndMenu::runGameLayer(bool run) {
    zWorld2* world = getWorld();
    if (!world || world->getLayers().empty())
        return;
    zWorld2Layer* game = world->getLayers().front();
    game->setUpdateEnabled(run);
    // Update and visibility of the game layer both follow the run flag.
    game->setVisible(run);
}

void cLevelEndMenu::post(zEvent& event) {
    if (zWorld2* world = getWorld())
        world->postEvent(&event);
}

void cLevelEndMenu::leaveLevel() {
    runGameLayer(true);
    setVisible(false);
}

int32_t cLevelEndMenu::stateGoMainMenu(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        cEventLoadMenu menu(cEventLoadMenu::SCREEN_MAIN_MENU);
        post(menu);
        // Switches to running straight after posting the request; the LEAVE phase then restores
        // the game layer and hides the sheet.
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (phase == cStatePhase::LEAVE) {
        leaveLevel();
    }
    return 0;
}

int32_t cLevelEndMenu::stateReplay(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        if (gPlayerStats && !gPlayerStats->isPlayingOffList()) {
            // Takes back the step the level end gave.
            gPlayerStats->selectedLevel -= 1;
            gPlayerStats->save();
        }
        zEventRestartLevel restart;
        post(restart);
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (phase == cStatePhase::LEAVE) {
        leaveLevel();
    }
    return 0;
}

int32_t cLevelEndMenu::stateGoNextLevel(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        // Goes through a second loading pass before running; the next destination is chosen in
        // LEAVE.
        stateMachine.pushState(&cBaseMenu::stateRunning, 0);
        stateMachine.setState(&cBaseMenu::stateLoading, kPlainLoading);
    } else if (phase == cStatePhase::LEAVE) {
        leaveLevel();
        if (!gPlayerStats)
            return 0;
        if (gPlayerStats->isPlayingOffList()) {
            // No campaign level follows one off the list: the player picks where to go on.
            cEventLoadMenu select(cEventLoadMenu::SCREEN_LEVEL_SELECT);
            post(select);
            return 0;
        }
        const int32_t finished = gPlayerStats->currentLevel;
        const int32_t levelCount = getLevelCount();
        // Taken before the increment: finishing index levelCount - 1 counts as the last level.
        const bool last = levelCount == finished + 1;
        gPlayerStats->currentLevel += 1;
        if (gPlayerStats->currentLevel >= levelCount)
            gPlayerStats->currentLevel = 0;
        // The halfway comic comes before the game-complete and shop screens.
        if (finished == HALFWAY_LEVEL) {
            cEventLoadMenu comic(cEventLoadMenu::SCREEN_HALFWAY_COMIC);
            post(comic);
        } else if (last) {
            cEventGameComplete complete;
            post(complete);
        } else {
            // With every upgrade maxed the other edit screen opens; with no current tank the
            // normal shop opens.
            const bool maxed = gPlayerStats->currentTank && allUpgradesMaxed(*gPlayerStats->currentTank);
            cEventLoadMenu shop(maxed ? cEventLoadMenu::SCREEN_EDIT_MENU_OTHER : cEventLoadMenu::SCREEN_EDIT_MENU);
            post(shop);
        }
    }
    return 0;
}
