// The HUD's states: the level start and its objectives intro, the pause and
// its refusals, the run clock, and the won and failed endings with the
// achievements of a won level.

#include "game/UI/support/HudTestSupport.h"
#include "game/UI/support/FrontEndTestSupport.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/UI/hud/cCompassSet.h"
#include "Game/UI/hud/cLevelAchievements.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/UI/hud/cTutorialPopup.h"
#include "Game/UI/level/cLevelEndMenu.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/level/cMissionFailedMenu.h"
#include "Game/UI/level/cPauseMenu.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "Game/Units/vehicles/cVehicleTD.h"
#include "audio/zMusicSystem_Software.h"
#include "core/zEventHandlerT.h"
#include "platform/zJoystickXBox.h"

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using frontendtest::RecordingAchievements;

// Notes the tutorial pages announced to the HUD layer.
class PageWatcher : public zWorld2Obj {
public:
    PageWatcher() {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<PageWatcher, cEventShowTutorialPopup>(this, &PageWatcher::onPage)));
    }
    std::vector<int32_t> pages;

private:
    void onPage(cEventShowTutorialPopup* event) { pages.push_back(event->index); }
};

class HudStatesTest : public hudtest::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // A player who has read the tutorial pages, so that no card stops play.
        gPlayerStats->tutorialShown.fill(true);
    }
    void TearDown() override {
        delete m_achievements;
        HudFixture::TearDown();
    }

    // A HUD past its briefing, in mouse play, with a stand-in found as its tank.
    cHud* hudInPlay() {
        cHud* hud = addHud();
        m_tankStandIn = new zWorld2Obj();
        app->hud->addObject(m_tankStandIn);
        hud->playerTank = m_tankStandIn;
        dismissBriefing(*hud);
        frame(2);
        EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse);
        return hud;
    }
    static void dismissBriefing(cHud& hud) {
        if (auto* screen = static_cast<cLoadingScreen*>(hud.loadingScreen.get()))
            screen->onButton(u"Play");
    }
    cLevelRecord& run() { return *gPlayerStats->getCurrentLevel(); }
    RecordingAchievements* recordAchievements() {
        m_achievements = new RecordingAchievements();
        return m_achievements;
    }
    static void endLevel(bool won) {
        cEventGotEndingLevel ending(won);
        hudLayerSend(ending);
    }
    static void hudLayerSend(zEvent& event) {
        if (gHud && gHud->getLayer())
            gHud->getLayer()->sendEventToObjects(&event);
    }

    zWorld2Obj* m_tankStandIn = nullptr;

private:
    RecordingAchievements* m_achievements = nullptr;
};

// The first `addHud` runs with every run counter, flag and the clock dirtied beforehand. Each is
// seen back at zero or false afterwards, so the reset is done by the level start itself and not by
// the fixture.
TEST_F(HudStatesTest, TheLevelStartResetsTheRunSnapshotsThePowersAndAnnouncesThreePages) {
    // Clearing the flags undoes SetUp, so the level start's announcement of pages 0 to 2 is not
    // filtered away as already read.
    gPlayerStats->tutorialShown = {};
    cLevelRecord& record = run();
    record.runIntel = 3;
    record.unitTotal = 9;
    record.runGold = 40;
    record.died = true;
    record.firedCannon = true;
    record.runTime = 12.0f;
    record.clockStopped = false;
    cPlayerTankRecord& tank = *gPlayerStats->currentTank;
    tank.itemCounts = {3, 1, 500, 0, 20, 2, 1, 0, 1};
    // A one-entry vector can never equal the nine-entry `itemCounts`, so the equality checked
    // after `addHud` shows that the HUD copied the counts into the snapshot.
    tank.powerCountsAtStart = {9};
    auto* music = static_cast<zMusicSystem_Software*>(zMusicSystem::getInstance());
    ASSERT_NE(gCommonResources->menuMusic, nullptr);
    // Music is started here so that the null stream checked after `addHud` can only come from the
    // level start stopping it.
    music->play(gCommonResources->menuMusic);
    ASSERT_NE(music->getCurrentStream(), nullptr);
    // The watcher joins the HUD layer before the HUD exists, so it hears the pages the HUD
    // announces while it is being created.
    auto* watcher = new PageWatcher();
    app->hud->addObject(watcher);

    cHud* hud = addHud();
    EXPECT_EQ(record.runIntel, 0);
    EXPECT_EQ(record.unitTotal, 0);
    EXPECT_EQ(record.runGold, 0);
    EXPECT_FALSE(record.died);
    EXPECT_FALSE(record.firedCannon);
    EXPECT_EQ(record.runTime, 0.0f);
    EXPECT_EQ(tank.powerCountsAtStart, tank.itemCounts);
    EXPECT_EQ(music->getCurrentStream(), nullptr) << "the music stopped";
    EXPECT_EQ(watcher->pages, (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(hud->announcements().tutorialQueue().size(), 3u);
    // The intro is only pending until the first update switches to it. The play state picked for
    // mouse or pad sits on the state stack underneath it.
    EXPECT_EQ(hud->states.getPendingState(), &cHud::stateObjectivesIntro);
    EXPECT_EQ(hud->states.getStackDepth(), 1u) << "the chosen play state, still pending, waits";

    // Over these updates the intro becomes current and marks the record paused with its clock
    // stopped, so the briefing time is not counted.
    frame(3);
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::stateObjectivesIntro) << "the briefing is up";
    EXPECT_TRUE(record.paused);
    EXPECT_TRUE(record.clockStopped);
    dismissBriefing(*hud);
    // The first update after Play removes the loading screen, and the second enters play and
    // clears both the paused and clock flags.
    frame();
    EXPECT_EQ(hud->loadingScreen.get(), nullptr);
    frame();
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse);
    EXPECT_FALSE(record.paused);
    EXPECT_FALSE(record.clockStopped);
}

// SDL attaches a virtual game controller with every standard axis and button and no hats. The
// engine then holds an XBox pad as its active joystick, which the HUD must take up and enable.
TEST_F(HudStatesTest, APadOfAKnownClassAtTheLevelStartChoosesPadPlay) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0);
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(device, 0) << SDL_GetError();
    // Index 0 expects the virtual device to be the first joystick SDL reports after the subsystem
    // starts.
    auto* pad = new zJoystickXBox(0);
    m_engine->addJoystick(pad);
    ASSERT_EQ(m_engine->getActiveJoystick(), pad);
    cHud* hud = addHud();
    EXPECT_EQ(hud->input().gamepad(), pad);
    EXPECT_TRUE(pad->isEnabled());
    frame(2);
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::stateObjectivesIntro);
    dismissBriefing(*hud);
    frame(2);
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingPad);
    // The HUD is deleted and a frame finishes the removal before the virtual device is detached
    // and SDL's joystick subsystems are shut down.
    hud->deleteObject();
    frame();
    SDL_JoystickDetachVirtual(device);
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
}

TEST_F(HudStatesTest, PauseIsRefusedInTheIntroWithACardUpOrWithoutATank) {
    cHud* hud = addHud();
    // The HUD itself fills `playerTank`, so the missing-tank refusal cannot be what blocks the
    // first two pauses.
    hud->playerTank = hud; // any object found stands in for the tank here
    frame();
    cEventPauseGame pause;
    // A pause sent while the objectives intro is current leaves the intro in place.
    hudLayerSend(pause);
    frame();
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::stateObjectivesIntro) << "in the intro";

    dismissBriefing(*hud);
    frame(2);
    ASSERT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse);
    // A visible tutorial card is enough to refuse the pause; it is hidden again so the last case
    // isolates the missing tank.
    hud->tutorialPopup->setVisible(true);
    hudLayerSend(pause);
    frame();
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse) << "with a card up";
    hud->tutorialPopup->setVisible(false);

    hud->playerTank = nullptr;
    hudLayerSend(pause);
    frame();
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse) << "without a tank";
    // An empty state stack and a main layer that still updates show that no refused pause left a
    // paused state behind.
    EXPECT_EQ(hud->states.getStackDepth(), 0u);
    EXPECT_TRUE(app->main->isUpdateEnabled());
}

TEST_F(HudStatesTest, APauseStopsAndHidesTheGameAndTheClosedMenuReturnsToPlay) {
    cHud* hud = hudInPlay();
    // The cursor starts hidden so the pointer mode checked below can only come from the pause
    // showing its menu.
    auto* cursor = new cMouseRenderable();
    holder->addComponent(cursor);
    gDisplaySettings->mouseRenderable = cursor;
    cursor->cursorMode = cMouseRenderable::MODE_HIDDEN;
    cEventPauseGame pause;
    hudLayerSend(pause);
    frame();
    // The played time is read after the pause has taken hold; five more updates must leave it
    // unchanged.
    const float playedBefore = run().runTime;
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePaused);
    EXPECT_FALSE(app->main->isUpdateEnabled());
    EXPECT_FALSE(app->main->isVisible());
    EXPECT_TRUE(hud->pauseMenu->isVisible());
    EXPECT_FALSE(hud->statusCluster->isVisible());
    EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_POINTER);
    EXPECT_TRUE(run().paused);
    EXPECT_TRUE(run().clockStopped);
    // A second pause while paused pushes nothing: the stack stays at depth 1.
    hudLayerSend(pause);
    frame(5);
    EXPECT_EQ(hud->states.getStackDepth(), 1u) << "a second pause is ignored";
    EXPECT_TRUE(run().clockStopped) << "paused time does not count";
    EXPECT_EQ(run().runTime, playedBefore);

    // The menu closes in the update after the key, the HUD resumes in the next.
    pressKey(os::VK_ESCAPE);
    // Key down, one update, key up, then two updates: one update closes the menu and the next
    // resumes play, unhiding the main layer and status cluster.
    frame();
    releaseKey(os::VK_ESCAPE);
    frame(2);
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::statePlayingMouse);
    EXPECT_EQ(hud->states.getStackDepth(), 0u);
    EXPECT_TRUE(app->main->isUpdateEnabled());
    EXPECT_TRUE(app->main->isVisible());
    EXPECT_TRUE(hud->statusCluster->isVisible());
    EXPECT_FALSE(run().paused);
    EXPECT_FALSE(run().clockStopped);
}

TEST_F(HudStatesTest, TheRunClockCountsOnlyUnpausedPlay) {
    cHud* hud = hudInPlay();
    EXPECT_FALSE(run().clockStopped);
    // Paused through the record as the states mark it: input updates leave
    // the clock stopped.
    run().beginPause((uint32_t)m_engine->getTimeMs());
    // `beginPause` is called on the record directly with no pause state, to show the input updates
    // only read the record's `paused` flag.
    const float counted = run().runTime;
    frame(10);
    EXPECT_TRUE(run().clockStopped);
    EXPECT_EQ(run().runTime, counted);
    // Clearing only the flag restarts the clock on the next update, so the clock follows `paused`
    // and does not need a state change.
    run().paused = false;
    frame();
    EXPECT_FALSE(run().clockStopped) << "an unpaused update starts it again";
    (void)hud;
}

TEST_F(HudStatesTest, AWonLevelCoastsForASecondThenShowsItsLevelEndMenuAndRestsInTheIntro) {
    cHud* hud = hudInPlay();
    ASSERT_NE(gLevelResources->panzer01Scene, nullptr);
    // A real vehicle is built because the won state works on the tank's throttle, which a plain
    // world object does not have.
    auto* tank = new cVehicleTD(gLevelResources->panzer01Scene, zVec2f(), 0.0f);
    app->main->addObject(tank);
    // The tank stands still: only the HUD changes its throttle.
    app->main->setUpdateEnabled(false);
    // With the main layer not updating, the tank never changes its own throttle, so every change
    // after 1.0 comes from the HUD.
    tank->throttle = 1.0f;
    hud->playerTank = tank;
    ASSERT_TRUE(hud->slotBar->isVisible()) << "in play";

    // One update after the ending event the won state is current and the mission-complete sound is
    // on the HUD's sound group.
    endLevel(true);
    frame();
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::stateLevelWon);
    EXPECT_EQ(soundOn(cHud::SOUND_GROUP), gLevelResources->missionCompleteSound);
    // The count starts at 1 for the update already run and adds one step per further update until
    // the steps reach `WON_SECONDS`. With a step of 0.25 s and one second, updates ends at 4 and
    // the menu must first appear after that fourth update.
    int updates = 1;
    float summed = menutest::kStep;
    while (summed < cHud::WON_SECONDS) {
        EXPECT_EQ(hud->levelEndMenu.get(), nullptr) << "update " << updates;
        frame();
        ++updates;
        summed += menutest::kStep;
    }
    ASSERT_NE(hud->levelEndMenu.get(), nullptr) << "on the update where the steps reach a second";
    // Each won update multiplies the throttle by the decay from 1.0, so after n updates it is
    // decay to the power n. For example, 0.9 over 4 updates gives about 0.656. The tolerance
    // absorbs float rounding.
    EXPECT_NEAR(tank->throttle, std::pow(cHud::WON_THROTTLE_DECAY, (float)updates), 1e-4f);
    auto* menu = static_cast<cLevelEndMenu*>(hud->levelEndMenu.get());
    EXPECT_EQ(menu->getOwner(), hud);
    EXPECT_TRUE(menu->isVisible());
    // The status cluster and slot bar are hidden once the level-end panel shows.
    EXPECT_FALSE(hud->statusCluster->isVisible()) << "not over the panel's corner";
    EXPECT_FALSE(hud->slotBar->isVisible()) << "not under the panel's foot";
    // Once the menu exists the HUD returns to the intro state and stays there for as long as the
    // menu exists.
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::stateObjectivesIntro);
    frame(3);
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::stateObjectivesIntro) << "rests while the menu exists";
}

// A lost level shows the failed menu, stops the main layer's updates, plays the failed sound and
// stays in the failed state.
TEST_F(HudStatesTest, AFailedLevelShowsTheFailedMenuAndStopsTheGame) {
    cHud* hud = hudInPlay();
    endLevel(false);
    frame();
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::stateLevelFailed);
    EXPECT_TRUE(hud->missionFailedMenu->isVisible());
    EXPECT_FALSE(app->main->isUpdateEnabled());
    EXPECT_EQ(soundOn(cHud::SOUND_GROUP), gLevelResources->missionFailedSound);
    frame(2);
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::stateLevelFailed) << "it rests there";
}

TEST_F(HudStatesTest, TheDebugRowEndsTheLevelAsWon) {
    cHud* hud = hudInPlay();
    // The debug call takes the won path: one update later the won state is current.
    hud->debugEndLevel();
    frame();
    EXPECT_EQ(hud->states.getCurrentState(), &cHud::stateLevelWon);
}

TEST_F(HudStatesTest, AWonLevelSendsItsAchievementsInOrderOnceTheLevelEndMenuEnteredTheWorld) {
    // The recorder is made before the HUD, so the level start and the level end both report to it.
    RecordingAchievements* achievements = recordAchievements();
    cHud* hud = hudInPlay();
    // Exactly two levels: the other level is left incomplete so `complete_game` is not earned.
    ASSERT_EQ(getLevelCount(), 2);
    cLevelRecord& other = *gPlayerStats->levels[1];
    other.completed = false;
    cLevelRecord& current = run();
    // Four units with one left rules out full destruction, and no secondary objective rules out
    // the secondary achievements, which leaves the three plain ones.
    current.unitTotal = 4;
    current.unitsRemaining = 1;
    current.runSecondaryDone = false;

    // Notes from the level start are dropped so only what the ending sends is compared.
    achievements->notes.clear();
    endLevel(true);
    // Seventy updates is past the won coast. The notes arrive in the order
    // `earnedLevelAchievements` lists them, each set to 100.
    frame(70);
    EXPECT_EQ(achievements->notes, (std::vector<std::string>{"set complete_level 100",
                                                             "set complete_level_no_death 100",
                                                             "set complete_level_no_shots_fired 100"}));
    ASSERT_NE(hud->levelEndMenu.get(), nullptr);
    // The menu sits at the screen centre, which is the sign checked for the menu having been
    // placed in the world when the notes were sent.
    EXPECT_EQ(static_cast<cLevelEndMenu*>(hud->levelEndMenu.get())->getOffset(),
              zVec2f(width() * 0.5f, height() * 0.5f))
        << "the menu entered the world";
}

// With no recorder made, the won path still reaches its level-end menu.
TEST_F(HudStatesTest, WithoutAnAchievementServiceTheLevelEndGoesOn) {
    cHud* hud = hudInPlay();
    endLevel(true);
    frame(70);
    EXPECT_NE(hud->levelEndMenu.get(), nullptr);
}

TEST_F(HudStatesTest, EachAchievementIsEarnedByItsOwnRule) {
    struct Case {
        const char* name;
        std::function<void(cLevelRecord& current, cLevelRecord& other)> set;
        std::vector<std::string> earned;
    };
    // Three achievements are earned by any run with no death and no shots.
    const std::vector<std::string> plain = {"complete_level", "complete_level_no_death",
                                            "complete_level_no_shots_fired"};
    const Case cases[] = {
        {"a plain run", [](cLevelRecord&, cLevelRecord&) {}, plain},
        {"only the minigun",
         [](cLevelRecord& c, cLevelRecord&) { c.firedMinigun = true; },
         {"complete_level", "complete_level_no_death", "complete_level_only_machine_gun"}},
        {"minigun and cannon",
         [](cLevelRecord& c, cLevelRecord&) { c.firedMinigun = c.firedCannon = true; },
         {"complete_level", "complete_level_no_death"}},
        {"respawned", [](cLevelRecord& c, cLevelRecord&) { c.died = true; },
         {"complete_level", "complete_level_no_shots_fired"}},
        {"every enemy down",
         [](cLevelRecord& c, cLevelRecord&) {
             // One unit with none left earns full destruction. The next case shows a total of zero
             // does not.
             c.unitTotal = 1;
             c.unitsRemaining = 0;
         },
         {"complete_level", "get_full_destruction", "complete_level_no_death", "complete_level_no_shots_fired"}},
        {"no enemies counted", [](cLevelRecord& c, cLevelRecord&) { c.unitTotal = 0; }, plain},
        {"a secondary objective",
         [](cLevelRecord& c, cLevelRecord&) { c.runSecondaryDone = true; },
         {"complete_level", "complete_a_secondary_objective", "complete_level_no_death",
          "complete_level_no_shots_fired"}},
        {"every level done, one only easy",
         [](cLevelRecord& c, cLevelRecord& o) {
             // Both levels are complete, but the other one's best difficulty is 0, so the all-hard
             // achievement is withheld while `complete_game` is earned.
             c.completed = o.completed = true;
             c.bestDifficulty = 1;
             o.bestDifficulty = 0;
         },
         {"complete_level", "complete_game", "complete_level_no_death", "complete_level_no_shots_fired"}},
        {"every level done hard, with secondaries and intel",
         [](cLevelRecord& c, cLevelRecord& o) {
             // Secondaries done on easy for one level and on hard for the other still earn the
             // all-secondaries achievement. Best intel of 5 and 7 earns the intel one, which is
             // listed last.
             c.completed = o.completed = true;
             c.bestDifficulty = o.bestDifficulty = 1;
             c.secondaryDoneEasy = o.secondaryDoneHard = true;
             c.bestIntel = 5;
             o.bestIntel = 7;
         },
         {"complete_level", "complete_game", "complete_all_levels_hard", "complete_all_secondary_objectives",
          "complete_level_no_death", "complete_level_no_shots_fired", "collect_all_intel_in_game"}},
    };
    // `setDefaults` resets all records before each case, so no case inherits the flags of the one
    // before. `levels[1]` is the other of the two levels.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gPlayerStats->setDefaults();
        cLevelRecord& current = run();
        ASSERT_EQ(gPlayerStats->levels.size(), 2u);
        c.set(current, *gPlayerStats->levels[1]);
        std::vector<std::string> earned;
        for (const zString& id : earnedLevelAchievements(*gPlayerStats))
            earned.push_back(toNarrow(id));
        EXPECT_EQ(earned, c.earned);
    }
}

} // namespace
