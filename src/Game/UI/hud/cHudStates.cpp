// The HUD's states: the level start, the objectives intro, the pause and the
// won and failed endings.

#include "Game/UI/hud/cHud.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/objects/cHudLayer.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/hud/cCompassSet.h"
#include "Game/UI/hud/cLevelAchievements.h"
#include "Game/UI/hud/cNewObjectivesPopup.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/UI/hud/cTutorialPopup.h"
#include "Game/UI/level/cLevelEndMenu.h"
#include "Game/UI/level/cMissionFailedMenu.h"
#include "Game/UI/level/cPauseMenu.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "audio/zAudioSystem.h"
#include "audio/zMusicSystem.h"
#include "core/zDynamicCast.h"
#include "core/zEventWorld.h"
#include "gla/cGlaControllerScene.h"
#include "platform/zEngine.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

namespace {

// The tutorial pages announced at every level start.
constexpr int32_t kStartTutorials[] = {0, 1, 2};

// Null without player stats; every caller below checks it before touching the run's clock.
cLevelRecord* currentRun() { return gPlayerStats ? gPlayerStats->getCurrentLevel() : nullptr; }

// Zero while no engine exists, so the run clock then records its pauses at time 0.
uint32_t nowMs() {
    const zEngine* engine = zEngine::getInstance();
    return engine ? (uint32_t)engine->getTimeMs() : 0u;
}

void playLevelSound(zSound* sound) {
    if (sound)
        playUiSound(cHud::SOUND_GROUP, sound, 1.0f, 1.0f, false);
}

} // namespace

// ---- Run clock --------------------------------------------------------------

void cHud::startRunClock() {
    // Ends the run's pause without any test, unlike resumeRunClock, which leaves the clock stopped
    // while the run is marked paused.
    if (cLevelRecord* run = currentRun())
        run->endPause(nowMs());
}

void cHud::resumeRunClock() {
    cLevelRecord* run = currentRun();
    // Only a stopped clock on a run not marked paused is restarted, so a resume during the pause
    // menu keeps the paused time out of the run.
    if (run && run->clockStopped && !run->paused)
        run->endPause(nowMs());
}

void cHud::stopRunClock() {
    if (cLevelRecord* run = currentRun())
        run->beginPause(nowMs());
}

// ---- Level start and requests -----------------------------------------------

void cHud::onWorldInitialise(zEventWorldInitialise*) {
    // The play state is chosen here but only runs after the intro: it is set, then pushed, then
    // replaced by the intro, whose pop returns to it.
    StateMachine::State play = &cHud::statePlayingMouse;
    if (m_input.hasPlayPad()) {
        m_input.enablePad();
        play = &cHud::statePlayingPad;
    }
    states.setState(play);
    findPlayerTank();
    if (cLevelRecord* run = currentRun())
        run->resetRun();
    // Copies the tank's item counts as its counts at the level's start.
    if (cPlayerTankRecord* tank = gPlayerStats ? gPlayerStats->currentTank : nullptr)
        tank->powerCountsAtStart = tank->itemCounts;
    if (zMusicSystem* music = zMusicSystem::getInstance())
        music->stop();
    states.pushCurrentState();
    states.setState(&cHud::stateObjectivesIntro);
    // One event goes to the HUD layer for each page, 0, 1 and 2 in that order.
    for (int32_t page : kStartTutorials) {
        cEventShowTutorialPopup tutorial(page);
        sendEventToHudLayer(this, &tutorial);
    }
}

void cHud::onGotEndingLevel(cEventGotEndingLevel* event) {
    states.setState(event->won ? &cHud::stateLevelWon : &cHud::stateLevelFailed);
}

void cHud::onPauseGame(cEventPauseGame*) {
    const StateMachine::State current = states.getCurrentState();
    // Pausing is refused with no player tank, while a tutorial popup is up, when already paused,
    // or during the objectives intro.
    if (!playerTank.get() || tutorialPopup->isVisible() || current == &cHud::statePaused ||
        current == &cHud::stateObjectivesIntro)
        return;
    // Pushing first lets the pause state's pop return to whichever play state was running.
    states.pushCurrentState();
    states.setState(&cHud::statePaused);
}

void cHud::debugEndLevel() { states.setState(&cHud::stateLevelWon); }

// ---- States -------------------------------------------------------------------

int32_t cHud::statePaused(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        statusCluster->setVisible(false);
        pauseMenu->refreshObjectives();
        setMouseCursorMode(cMouseRenderable::MODE_POINTER);
        if (pauseMenu->scene)
            pauseMenu->scene->cancelTouches();
        // The first layer is taken as the game layer: it stops updating and is hidden behind the
        // menu.
        if (zWorld2* world = getWorld(); world && !world->getLayers().empty()) {
            world->getLayers().front()->setUpdateEnabled(false);
            world->getLayers().front()->setVisible(false);
        }
        pauseMenu->setVisible(true);
        pauseMenu->closed = false;
        pauseMenu->skipInput = true;
        stopRunClock();
        setMouseCursorMode(cMouseRenderable::MODE_POINTER);
    } else if (phase == cStatePhase::TICK) {
        // Waits for the menu to report closed, then restarts the clock and returns to the pushed
        // state.
        if (pauseMenu->closed) {
            startRunClock();
            states.popState();
        }
    } else {
        // Any phase other than enter and tick, the leave among them, shows the cluster again and
        // clears the run's paused flag.
        statusCluster->setVisible(true);
        if (cLevelRecord* run = currentRun())
            run->paused = false;
    }
    return 0;
}

int32_t cHud::stateObjectivesIntro(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        // The clock stops for the whole intro and restarts on leave, so intro time is not counted
        // in the run.
        stopRunClock();
    } else if (phase == cStatePhase::LEAVE) {
        startRunClock();
    } else {
        // Ticks also carry the retry of achievements after a level end, because stateLevelComplete
        // sets this state while its menu may not have entered yet.
        sendAchievementsWhenSettled();
        // Leaves only once neither a loading screen nor a level-end menu exists, then announces
        // the timed objectives.
        if (!loadingScreen.get() && !levelEndMenu.get()) {
            states.popState();
            showTimedObjectives();
        }
    }
    return 0;
}

void cHud::showTimedObjectives() {
    // A copy: showing an objective must not disturb the walk.
    const std::vector<cObjective*> objectives = gObjectives;
    for (cObjective* objective : objectives) {
        // Only active objectives with a nonzero time limit get the popup; inactive and untimed
        // ones are skipped.
        if (objective->state == cObjective::STATE_INACTIVE || objective->timerLimit == 0.0f)
            continue;
        newObjectivePopup->setObjective(objective);
        newObjectivePopup->show();
    }
}

int32_t cHud::stateLevelWon(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        m_wonTimer = 0.0f;
        playLevelSound(gLevelResources ? gLevelResources->missionCompleteSound : nullptr);
    } else if (phase == cStatePhase::TICK) {
        // Only a cVehicleTD tank is slowed: each tick scales its throttle by WON_THROTTLE_DECAY,
        // so it fades step by step rather than stopping at once.
        if (auto* tank = zDynamicCast<cVehicleTD>(playerTank.get()))
            tank->throttle *= WON_THROTTLE_DECAY;
        // Time adds up per tick from m_timeStep; once it reaches WON_SECONDS the ending moves on
        // to the level-end panel.
        m_wonTimer += m_timeStep;
        if (m_wonTimer >= WON_SECONDS)
            states.setState(&cHud::stateLevelComplete);
    }
    return 0;
}

int32_t cHud::stateLevelComplete(int32_t phase, int32_t) {
    if (phase != cStatePhase::ENTER)
        return 0;
    // Held in levelEndMenu, whose presence keeps the intro state from leaving while the panel is
    // up.
    auto* menu = new cLevelEndMenu();
    levelEndMenu = menu;
    menu->setVisible(true);
    addComponent(menu);
    // The panel fills the screen's middle: the status cluster would lie over
    // its corner, and the slot bar would stand under its foot, over the
    // hidden game.
    statusCluster->setVisible(false);
    slotBar->setVisible(false);
    // The intro state serves as a waiting state here: its ticks retry the achievements, and it
    // cannot leave while levelEndMenu exists.
    states.setState(&cHud::stateObjectivesIntro);
    setMouseCursorMode(cMouseRenderable::MODE_POINTER);
    // The menu settles the run as it enters the world, which a layer pass
    // may put off to its end: the achievements wait for it.
    m_achievementsDue = true;
    // Tried at once; if the menu has not entered yet, the flag stays set and the intro's ticks
    // retry.
    sendAchievementsWhenSettled();
    return 0;
}

void cHud::sendAchievementsWhenSettled() {
    const auto* menu = static_cast<const cLevelEndMenu*>(levelEndMenu.get());
    // Waits until the menu's owner is this HUD, which marks it as entered; the flag is cleared
    // before sending, so each level end sends once.
    if (!m_achievementsDue || !menu || menu->getOwner() != this || !gPlayerStats)
        return;
    m_achievementsDue = false;
    sendAchievements(earnedLevelAchievements(*gPlayerStats));
}

int32_t cHud::stateLevelFailed(int32_t phase, int32_t) {
    if (phase != cStatePhase::ENTER)
        return 0;
    playLevelSound(gLevelResources ? gLevelResources->missionFailedSound : nullptr);
    missionFailedMenu->setVisible(true);
    // Freezes the game layer without hiding it, unlike the pause, so the world stays visible
    // behind the failed menu.
    if (zWorld2* world = getWorld(); world && !world->getLayers().empty())
        world->getLayers().front()->setUpdateEnabled(false);
    setMouseCursorMode(cMouseRenderable::MODE_POINTER);
    return 0;
}
