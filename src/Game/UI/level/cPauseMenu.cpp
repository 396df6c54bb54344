// The pause screen's scene, input, buttons and states.

#include "Game/UI/level/cPauseMenu.h"

#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/resources/cResourceLoader.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/objects/cPlayerTankLink.h"
#include "Game/Level/cObjective.h"
#include "Game/Map/cMapControl.h"
#include "Game/UI/cKeyCodes.h"
#include "Game/UI/level/cLevelInPlay.h"
#include "Game/UI/level/cMenuFlow.h"
#include "Game/UI/menu/cAreYouSureMessage.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "Game/UI/menu/cPadInput.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "core/zLog.h"
#include "gfx2d/zFont.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "platform/zEngine.h"
#include "render/zSprite.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cPauseMenu, cBaseMenu)

const char16_t* const cPauseMenu::SCENE = u"MapScreen";
const char16_t* const cPauseMenu::MARKER_SCENE = u"Marker";
const char16_t* const cPauseMenu::PLAYER_MARKER_SCENE = u"player_marker";
// Both questions also act as keys: onSubMenuClosed compares the answered message's question with
// them to pick quit or restart, so the text and the branch change together.
const char16_t* const cPauseMenu::RESTART_QUESTION = u"ARE YOU SURE YOU WANT TO RESTART?";
const char16_t* const cPauseMenu::QUIT_QUESTION = u"ARE YOU SURE YOU WANT TO QUIT?";

namespace {

const char16_t* const kClose = u"close";
const char16_t* const kRestart = u"restart";
const char16_t* const kMainMenu = u"mainmenu";
const char16_t* const kSettings = u"settings";
const char16_t* const kCloseButton = u"CloseBtn";
const char16_t* const kObjectiveRectangle = u"ObjectiveRectangle";
const char16_t* const kMapSprite = u"MapSprite";
const char16_t* const kLevelNamePos = u"LevelNamePos";
// Loading mode used on quit; restart uses LOADING_WITH_OBJECTIVES.
constexpr int32_t kPlainLoading = 0;
// The map's edges move in by these many pixels (times 2 at high resolution).
constexpr float kMapInsetTopLeft = 2.0f;
constexpr float kMapInsetBottomRight = 32.0f;

bool isDesktop() { return gDisplaySettings && gDisplaySettings->isDesktop; }

cPlayerTankRecord* currentTankRecord() { return gPlayerStats ? gPlayerStats->currentTank : nullptr; }

// A looping player of the named scene of the set at that speed; none (the
// loader logs the miss) for a missing scene.
std::unique_ptr<cGlaControllerScene> loopingPlayer(const cGlaSet* set, const zString& name, float speed) {
    // Only the first state of the scene is played, and it is started at once so it loops from the
    // first update.
    cGlaSceneState* state = cResourceLoader::firstState(set, name);
    if (!state)
        return nullptr;
    auto player = std::make_unique<cGlaControllerScene>(nullptr, state);
    player->start(true, speed);
    return player;
}

} // namespace

// Starts with no set; the shared menu set is taken at world initialisation. The options menu is
// owned here until adoptSettingsMenu hands it on, while settingsMenu keeps pointing at it.
cPauseMenu::cPauseMenu() : cBaseMenu(static_cast<cGlaSet*>(nullptr)), m_ownedSettings(new cOptionsMenu(this)) {
    replaceHandler(this, &cPauseMenu::onWorldInitialise);
    replaceHandler(this, &cPauseMenu::onUpdate);
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cPauseMenu, cEventObjectiveActivated>(this, &cPauseMenu::onObjectiveActivated)));
    settingsMenu = m_ownedSettings.get();
    settingsMenu->setVisible(false);
    setVisible(false);
}

cPauseMenu::~cPauseMenu() = default;

// ---- World initialisation -----------------------------------------------------

void cPauseMenu::onWorldInitialise(zEventWorldInitialise* event) {
    // Without the common resources or their menu set, the screen is not built.
    if (cGlaSet* shared = gCommonResources ? gCommonResources->menuSet : nullptr) {
        glaSet = shared;
        buildScreen();
    }
    lineHeight = gCommonResources && gCommonResources->fontTypewriter18
                     ? gCommonResources->fontTypewriter18->getLineHeight()
                     : 0;
    if (scene)
        scene->cancelTouches();
    // Initialisation leaves the game running and the menu hidden and closed, with skipInput set so
    // the first update reads no input.
    setGameLayerRunning(true);
    setVisible(false);
    closed = true;
    skipInput = true;
    eventWorldInitialise(event);
}

// Added outside the owner's world initialisation, which would otherwise
// reach the options a second time while it is being dispatched.
void cPauseMenu::adoptSettingsMenu() {
    // release hands ownership over once; afterwards m_ownedSettings is empty and each later call
    // does nothing. Without an owner, it waits for a later update.
    zWorld2Obj* owner = getWorldObj();
    if (m_ownedSettings && owner)
        owner->addComponent(m_ownedSettings.release());
}

void cPauseMenu::buildScreen() {
    drawBackground = true;
    // A missing close button or objective rectangle is passed over; buildMap copes with a missing
    // map sprite.
    if (makeScene(SCENE)) {
        if (cGlaControllerButton* close = menuElements::button(scene.get(), kCloseButton))
            close->layerOffset = CLOSE_BUTTON_LAYER_OFFSET;
        if (const cGlaControllerRectangle* area = menuElements::rectangle(scene.get(), kObjectiveRectangle))
            objectivesRect = area->getElement()->getRect(0);
        mapSprite = menuElements::sprite(scene.get(), kMapSprite);
        buildMap();
        title = getLevelTitleInPlay();
    }
    // These run whether or not the scene was made; the markers are null when their scenes are
    // missing from the set.
    moveTo(menuElements::screenCentre());
    m_titlePos = menuElements::positionOf(menuElements::rectangle(scene.get(), kLevelNamePos));
    marker = loopingPlayer(glaSet, MARKER_SCENE, MARKER_SPEED);
    playerMarker = loopingPlayer(glaSet, PLAYER_MARKER_SCENE, MARKER_SPEED);
    refreshObjectives();
}

void cPauseMenu::buildMap() {
    zSprite* minimap = gMapControl ? gMapControl->getMinimapSprite() : nullptr;
    const zWorld2* world = getWorld();
    // With no minimap, map sprite, world or layer, the map area is emptied, the sprite hidden and
    // no fog made.
    if (!minimap || !mapSprite || !world || world->getLayers().empty()) {
        mapRect = zAABB2f(0.0f, 0.0f, 0.0f, 0.0f);
        if (mapSprite)
            mapSprite->visible = false;
        return;
    }
    mapSprite->sprite = minimap;
    mapSprite->visible = true;
    const float halfWidth = (float)minimap->getWidth() * 0.5f;
    const float halfHeight = (float)minimap->getHeight() * 0.5f;
    const float s = gDisplaySettings && gDisplaySettings->hiRes ? 2.0f : 1.0f;
    // The map area is the sprite's extent around its position, pulled in at the edges. For
    // example, a 256 x 256 minimap at (100, 100) at high resolution gives x from 100 - 128 + 4 =
    // -24 to 100 + 128 - 64 = 164.
    mapRect = zAABB2f(mapSprite->positionX - halfWidth + kMapInsetTopLeft * s,
                      mapSprite->positionY - halfHeight + kMapInsetTopLeft * s,
                      mapSprite->positionX + halfWidth - kMapInsetBottomRight * s,
                      mapSprite->positionY + halfHeight - kMapInsetBottomRight * s);
    // The fog matches the map area's size and covers the bounds of the world's first layer.
    fog = MapFog::create(mapRect.maxX - mapRect.minX, mapRect.maxY - mapRect.minY,
                         world->getLayers().front()->getBoundsRect());
}

void cPauseMenu::onObjectiveActivated(cEventObjectiveActivated* event) {
    if (!event->objective)
        return;
    // An objective activated again (a clock started later) keeps its one line.
    for (const auto& line : lines)
        if (line->getObjective() == event->objective)
            return;
    // A new line is appended in activation order, and the list is laid out again.
    lines.push_back(std::make_unique<ObjectiveLine>(this, event->objective));
    refreshObjectives();
}

// ---- Update -------------------------------------------------------------------

void cPauseMenu::onUpdate(zEventUpdate* event) {
    // Tried every update until the owner exists; only the first success adds the options menu.
    adoptSettingsMenu();
    const cVorlashObject* tank = findPlayerTank();
    // The fog clears round the player's tank every update, hidden or not, so the map shows where
    // the tank has been during play.
    if (tank && fog)
        fog->clear(tank->getPosition(), FOG_CLEAR_RADIUS);
    if (isVisible()) {
        if (isDesktop())
            setMouseCursorMode(cMouseRenderable::MODE_POINTER);
        // When the state machine reports false, the rest is skipped, including the reset of
        // skipInput, so the flag stays set until an update gets through.
        if (!updateStateMachine())
            return;
        if (marker)
            marker->advance();
        if (playerMarker)
            playerMarker->advance();
        updateLines(event->timeStep);
    }
    // Input is read only when the menu is visible and skipInput is clear; the flag clears at the
    // end of each update that gets this far.
    if (!skipInput && isVisible())
        readInput();
    skipInput = false;
}

void cPauseMenu::updateLines(float dt) {
    for (const auto& line : lines) {
        const cObjective* objective = line->getObjective();
        if (!objective)
            continue;
        cObjectiveEntry& entry = line->entry;
        // The current objective is styled first; otherwise active objectives are open and the rest
        // finished.
        if (objective == gCurrentObjective)
            entry.setStyle(cObjectiveEntry::STYLE_CURRENT);
        else if (objective->state == cObjective::STATE_ACTIVE)
            entry.setStyle(cObjectiveEntry::STYLE_OPEN);
        else
            entry.setStyle(cObjectiveEntry::STYLE_FINISHED);
        // Tick state: 2 for complete, 3 for failed, 1 for any other state, active included.
        entry.tickState = objective->state == cObjective::STATE_COMPLETE ? 2
                          : objective->state == cObjective::STATE_FAILED ? 3
                                                                          : 1;
        entry.animatePulse(dt);
    }
}

void cPauseMenu::readInput() {
    // Clicks are checked before pad and keyboard, so a click can choose the current objective in
    // the same update the menu closes.
    pickClickedObjective();
    const zEngine* engine = zEngine::getInstance();
    const zJoystick* activePad = engine ? engine->getActiveJoystick() : nullptr;
    if (activePad) {
        // Start, B or Back on the active pad closes the menu; the pad's down and up step through
        // the objectives.
        if (padInput::wasPressed(*activePad, padInput::START) || padInput::wasPressed(*activePad, padInput::B) ||
            padInput::wasPressed(*activePad, padInput::BACK))
            closeFromInput();
        if (padInput::wasPressed(*activePad, padInput::DPAD_DOWN))
            cObjective::selectNextObjective();
        else if (padInput::wasPressed(*activePad, padInput::DPAD_UP))
            cObjective::selectPreviousObjective();
    }
    if (engine && engine->isKeyPressed(keyCode::ESCAPE))
        closeFromInput();
}

void cPauseMenu::pickClickedObjective() {
    const zEngine* engine = zEngine::getInstance();
    if (!engine)
        return;
    for (const auto& line : lines) {
        cObjective* objective = line->getObjective();
        // Only active objectives can be chosen by a click.
        if (!objective || objective->state != cObjective::STATE_ACTIVE)
            continue;
        for (int32_t button = 0; button < MOUSE_BUTTON_COUNT; ++button) {
            if (!engine->isMouseButtonPressed(button))
                continue;
            const zVec2i touch = engine->getTouchPosition(button);
            // The touch is turned into menu coordinates by taking off the screen's offset, the
            // same space as each line's rectangle. Edges count as inside, and the first hit ends
            // the search.
            const float x = (float)touch.x - getOffset().x;
            const float y = (float)touch.y - getOffset().y;
            if (x >= line->rect.minX && x <= line->rect.maxX && y >= line->rect.minY && y <= line->rect.maxY) {
                gCurrentObjective = objective;
                return;
            }
        }
    }
}

void cPauseMenu::closeFromInput() {
    // stateClose is queued under statePop, so the pop runs first and leads back to stateClose from
    // the stack.
    stateMachine.pushState(menuState(&cPauseMenu::stateClose), 0);
    stateMachine.setState(&cBaseMenu::statePop);
}

void cPauseMenu::setGameLayerRunning(bool running) {
    zWorld2* world = getWorld();
    if (!world || world->getLayers().empty())
        return;
    // The first layer is taken as the game layer; its updates and drawing stop or start together.
    zWorld2Layer* game = world->getLayers().front();
    game->setUpdateEnabled(running);
    game->setVisible(running);
}

// ---- Buttons ------------------------------------------------------------------

void cPauseMenu::onButton(const zString& action) {
    if (action == kClose) {
        closeFromInput();
    } else if (action == kRestart) {
        ask(RESTART_QUESTION);
    } else if (action == kMainMenu) {
        ask(QUIT_QUESTION);
    } else if (action == kSettings) {
        // The pause screen slides out to the left before stateSettings shows the options.
        stateMachine.pushState(menuState(&cPauseMenu::stateSettings), 0);
        stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_LEFT);
    }
}

void cPauseMenu::ask(const zString& question) {
    // Without a world object, no question is asked. The message becomes a component of the owner
    // and the sub-menu; running is queued so the menu returns to it after going forward.
    zWorld2Obj* owner = getWorldObj();
    if (!owner)
        return;
    auto* message = new cAreYouSureMessage(this, question);
    subMenu = message;
    owner->addComponent(message);
    stateMachine.pushState(&cBaseMenu::stateRunning, 0);
    stateMachine.setState(&cBaseMenu::stateForward);
}

void cPauseMenu::onSubMenuClosed() {
    const zObject* sub = subMenu.get();
    // Only an are-you-sure message answered yes acts; other sub-menus and a no leave the menu as
    // it is.
    if (!sub || !sub->isKindOf(cAreYouSureMessage::getStaticClass()))
        return;
    const auto* message = static_cast<const cAreYouSureMessage*>(sub);
    if (!message->answer)
        return;
    // The question text decides the action; the loading state is pushed on top so it shows before
    // the quit or restart state posts its event.
    if (message->question == QUIT_QUESTION) {
        stateMachine.pushState(menuState(&cPauseMenu::stateQuit), 0);
        stateMachine.pushState(&cBaseMenu::stateLoading, kPlainLoading);
    } else if (message->question == RESTART_QUESTION) {
        stateMachine.pushState(menuState(&cPauseMenu::stateRestart), 0);
        stateMachine.pushState(&cBaseMenu::stateLoading, LOADING_WITH_OBJECTIVES);
    }
}

// ---- States -------------------------------------------------------------------

int32_t cPauseMenu::stateClose(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        // Entering switches straight to running; the closing work happens on leaving: touches are
        // cancelled, the game resumed, the menu hidden and closed, and the next input skipped.
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (phase == cStatePhase::LEAVE) {
        if (scene)
            scene->cancelTouches();
        setGameLayerRunning(true);
        setVisible(false);
        skipInput = true;
        closed = true;
    }
    return 0;
}

int32_t cPauseMenu::stateQuit(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        // Goes back to level select once the first recorded level is completed, otherwise to the
        // main menu; for example, no stats or no levels gives the main menu.
        const bool firstDone = gPlayerStats && !gPlayerStats->levels.empty() && gPlayerStats->levels.front()->completed;
        menuFlow::postLoadMenu(*this, firstDone ? cEventLoadMenu::SCREEN_LEVEL_SELECT : cEventLoadMenu::SCREEN_MAIN_MENU);
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (phase == cStatePhase::LEAVE) {
        setVisible(false);
    }
    return 0;
}

int32_t cPauseMenu::stateRestart(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        // The uses and ammunition spent since the level started come back.
        if (cPlayerTankRecord* tank = currentTankRecord()) {
            tank->itemCounts.clear();
            for (uint16_t count : tank->powerCountsAtStart)
                tank->itemCounts.push_back(count);
        }
        menuFlow::postRestartLevel(*this);
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (phase == cStatePhase::LEAVE) {
        setVisible(false);
    }
    return 0;
}

int32_t cPauseMenu::stateSettings(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (phase == cStatePhase::LEAVE) {
        // On leaving, the options menu slides in and shows while the pause screen hides.
        if (settingsMenu)
            menuElements::slideInAndShow(*settingsMenu, false, true);
        setVisible(false);
    }
    return 0;
}
