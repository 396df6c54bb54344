/*
 * Shows the screen between the menus and a level: a plain scene, or in objective mode a briefing
 * with the level's name, description, objectives and graphic. On entering the world it centres
 * itself and builds its scene; in objective mode it also reads the level's texts and layout and
 * stops the game layer. After that, each update either posts the level-load event, once
 * setLevelEvent has supplied one, or counts a few updates before enabling Play. Play, Escape, or a
 * pad's Start, A or B calls start, which pushes the running state and enters stateStart; leaving
 * stateStart restarts the game layer and removes the screen.
 */
#include "Game/UI/level/cLoadingScreen.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/Level/cObjective.h"
#include "Game/Map/cMapControl.h"
#include "Game/UI/cKeyCodes.h"
#include "Game/UI/frontend/cFrontEndResources.h"
#include "Game/UI/level/cLevelInPlay.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "Game/UI/menu/cPadInput.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zLog.h"
#include "files/zDataFile.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSprite.h"
#include "platform/zEngine.h"
#include "platform/zJoystick.h"
#include "platform/zPlatformServices.h"
#include "platform/zServiceEvents.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cLoadingScreen, cBaseMenu)

namespace {

const zString kPlainScene = u"LoadingScreen";
const zString kObjectiveScene = u"ObjectiveLoadingScreen";
const zString kPlayButton = u"PlayBtn";
const zString kPlayAction = u"Play";
const zString kLoadingAnimation = u"LoadingAnimation";
const zString kLevelGraphicPlaceholder = u"LevelGraphicSprite";
const zString kLevelGraphicArea = u"LevelGraphicPos";

// The position of a control of the scene; a missing one is logged and reads (0, 0).
zVec2f controlPosition(const cGlaControllerScene& scene, const zString& name) {
    const cGlaController* control = scene.findController(name);
    if (!control) {
        logPrintfNarrow("Loading screen: the scene has no \"%s\"", toNarrow(name).c_str());
        return zVec2f();
    }
    return zVec2f(control->positionX, control->positionY);
}

zVec2f minus(const zVec2f& a, const zVec2f& b) { return zVec2f(a.x - b.x, a.y - b.y); }

} // namespace

cLoadingScreen::cLoadingScreen(bool objectiveMode)
    : cBaseMenu(gCommonResources ? gCommonResources->menuSet : nullptr), objectiveMode(objectiveMode) {
    replaceHandler(this, &cLoadingScreen::onWorldInitialise);
    replaceHandler(this, &cLoadingScreen::onUpdate);
    setSortLayer(SORT_LAYER);
    textFont = gCommonResources ? gCommonResources->fontTypewriter18 : nullptr;
    // Text wraps at TEXT_WIDTH, doubled on hi-res displays; both layouts share the font, the width
    // and a unit scale.
    const int32_t width = gDisplaySettings && gDisplaySettings->hiRes ? 2 * TEXT_WIDTH : TEXT_WIDTH;
    for (zTextLayout* layout : {&objectiveLayout, &descriptionLayout}) {
        layout->setFont(textFont);
        layout->setMaxWidth(width);
        layout->setScale(1.0f);
    }
    setMouseCursorMode(cMouseRenderable::MODE_HIDDEN);
}

void cLoadingScreen::setLevelEvent(const zEventLoadLevel& event) {
    // Only the file and the level name are copied; the flag lets onUpdate start posting the event.
    levelEvent.levelsFile = event.levelsFile;
    levelEvent.levelName = event.levelName;
    levelEventReady = true;
    setMouseCursorMode(cMouseRenderable::MODE_HIDDEN);
}

void cLoadingScreen::onButton(const zString& action) {
    if (action == kPlayAction)
        start();
}

// Called from the Play button and from the start inputs.
void cLoadingScreen::start() {
    stateMachine.pushState(&cBaseMenu::stateRunning, 0);
    stateMachine.setState(menuState(&cLoadingScreen::stateStart));
}

// ---- Initialisation -----------------------------------------------------------

void cLoadingScreen::onWorldInitialise(zEventWorldInitialise* event) {
    if (zAchievementSystem* achievements = zAchievementSystem::getInstance()) {
        zEventShowLumiqorSlim hide(false);
        achievements->sendEvent(&hide);
    }
    // Centred on the screen, for example at (640, 360) on a 1280 by 720 screen.
    moveTo(zVec2f(getScreenWidth() * 0.5f, getScreenHeight() * 0.5f));
    if (objectiveMode) {
        drawBackground = true;
        makeScene(kObjectiveScene);
        // Play stays disabled until offerPlay runs after the ready updates.
        if (cGlaControllerButton* play = scene->findButton(kPlayButton))
            play->setEnabled(false);
        else
            logPrintfNarrow("Loading screen: the scene has no \"%s\"", toNarrow(kPlayButton).c_str());
        // Level information is read first because chooseLevelGraphic needs the graphic name it
        // reads; the game layer is stopped while the briefing shows.
        readLevelInformation();
        readLayout();
        chooseLevelGraphic();
        runGameLayer(false);
    } else {
        makeScene(kPlainScene);
    }
    m_placed = true;
    eventWorldInitialise(event);
}

void cLoadingScreen::readLevelInformation() {
    primaryObjectives.clear();
    secondaryObjectives.clear();
    const int32_t level = getListedLevelInPlay();
    // A level off the list has no entry: its title and the objectives its
    // scripts give, and no other level's texts.
    if (level < 0) {
        levelName = getLevelTitleInPlay();
        for (cObjective* objective : gObjectives)
            (objective->optional ? secondaryObjectives : primaryObjectives).push_back(objective->getDescription());
        return;
    }
    zDataFile data;
    // A failed load, section or entry leaves the objective lists empty and the other texts as they
    // were.
    if (!data.load(LEVEL_INFORMATION_FILE) || !data.openSection("levels") || !data.openArrayElement(level))
        return;
    // Index 2 gets the prefix "3. ".
    levelName = formatString(u"%d. ", level + 1) + data.getString("level_name", "");
    levelDescription = data.getString("level_description", "");
    m_loadingGraphicName = data.getString("loading_graphic", "");
    data.getStringArray("primary_objectives", primaryObjectives);
    data.getStringArray("secondary_objectives", secondaryObjectives);
}

void cLoadingScreen::readLayout() {
    const cGlaControllerScene& shown = *scene;
    levelNamePos = controlPosition(shown, u"LevelNamePos");
    descriptionPos = controlPosition(shown, u"LevelDescriptionPos");
    const zVec2f firstObjective = controlPosition(shown, u"PrimaryObjective1Pos");
    // Spacing is the second objective's position minus the first: (100, 230) and (100, 200) give
    // (0, 30) per row. The first objective is kept relative to the primary heading, and the tick
    // box relative to the first objective.
    objectiveSpacing = minus(controlPosition(shown, u"PrimaryObjective2Pos"), firstObjective);
    primaryHeadingPos = controlPosition(shown, u"PrimaryObjectivesHeadingPos");
    secondaryHeadingPos = controlPosition(shown, u"SecondaryObjectivesHeadingPos");
    firstObjectiveOffset = minus(firstObjective, primaryHeadingPos);
    tickBoxOffset = minus(controlPosition(shown, u"ObjectiveTickboxPos"), firstObjective);
    if (cGlaControllerSprite* box = shown.findSpriteController(u"ObjectiveTickboxSprite"))
        tickBox = box->getSprite();
    else
        logPrintfNarrow("Loading screen: the scene has no sprite \"ObjectiveTickboxSprite\"");
    levelGraphicPos = controlPosition(shown, kLevelGraphicArea);
    if (const cGlaControllerRectangle* area = shown.findRectangle(kLevelGraphicArea))
        levelGraphicSize = zVec2f(area->scaleX, area->scaleY);
}

void cLoadingScreen::chooseLevelGraphic() {
    const int32_t level = getListedLevelInPlay();
    // The map's own loading sprite takes priority. Otherwise a listed level with a graphic name
    // takes the front end's graphic at its index, if that index is in range. The placeholder is
    // hidden only when a graphic was found.
    if (gMapControl && gMapControl->getLoadingSprite())
        levelGraphic = gMapControl->getLoadingSprite();
    else if (!m_loadingGraphicName.empty() && gFrontEndResources && level >= 0 &&
             (size_t)level < gFrontEndResources->loadingGraphics.size())
        levelGraphic = gFrontEndResources->loadingGraphics[(size_t)level];
    if (!levelGraphic)
        return;
    if (cGlaControllerSprite* placeholder = scene->findSpriteController(kLevelGraphicPlaceholder))
        placeholder->visible = false;
}

void cLoadingScreen::runGameLayer(bool run) {
    zWorld2* world = getWorld();
    if (!world || world->getLayers().empty())
        return;
    zWorld2Layer* game = world->getLayers().front();
    // A screen in the first layer would stop itself for good.
    if (game == getLayer())
        return;
    // Update and visibility are switched together, so a stopped game layer is also hidden.
    game->setUpdateEnabled(run);
    game->setVisible(run);
}

// ---- Updates ------------------------------------------------------------------

void cLoadingScreen::onUpdate(zEventUpdate* event) {
    // Nothing further runs on an update where the state machine answers false.
    if (!updateStateMachine())
        return;
    if (objectiveMode && levelEventReady) {
        // The delay counts down even while the screen slides in, and posting waits for both.
        if (m_postDelay > 0.0f || slideInFromLeft || slideInFromRight) {
            m_postDelay -= event->timeStep;
            return;
        }
        // Again on every update until the flow replaces the screens.
        if (zWorld2* world = getWorld())
            world->postEvent(&levelEvent);
        return;
    }
    // Objective mode counts READY_UPDATES updates, then offers Play on the next one.
    if (objectiveMode && !isPlayOffered()) {
        if (readyCount >= READY_UPDATES)
            offerPlay();
        else
            ++readyCount;
        return;
    }
    // Reached in plain mode, or once Play has been offered.
    if (isStartAsked())
        start();
}

void cLoadingScreen::offerPlay() {
    if (cGlaControllerSceneElement* animation = scene->findSceneElement(kLoadingAnimation))
        animation->visible = false;
    if (cGlaControllerButton* play = scene->findButton(kPlayButton))
        play->setEnabled(true);
    ++readyCount;
    // The pointer appears together with the enabled Play button.
    setMouseCursorMode(cMouseRenderable::MODE_POINTER);
}

bool cLoadingScreen::isStartAsked() const {
    const zEngine* engine = zEngine::getInstance();
    if (engine && engine->isKeyPressed(keyCode::ESCAPE))
        return true;
    // Pad buttons count on their release.
    return padInput::isPlayPad(pad) && (padInput::wasReleased(*pad, padInput::START) ||
                                       padInput::wasReleased(*pad, padInput::A) ||
                                       padInput::wasReleased(*pad, padInput::B));
}

int32_t cLoadingScreen::stateStart(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        const zEngine* engine = zEngine::getInstance();
        // The cursor is hidden when the active joystick is a play pad, and the current level
        // record is unpaused.
        if (engine && padInput::isPlayPad(engine->getActiveJoystick()))
            setMouseCursorMode(cMouseRenderable::MODE_HIDDEN);
        popMachine();
        if (gPlayerStats)
            gPlayerStats->getCurrentLevel()->paused = false;
    } else if (phase == cStatePhase::LEAVE) {
        // Leaving restarts the game layer that was stopped at initialisation and takes the screen
        // out of the world.
        runGameLayer(true);
        removeFromWorldObject();
    }
    return 0;
}
