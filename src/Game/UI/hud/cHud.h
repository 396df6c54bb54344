#pragma once
// The in-game overlay of a level, named "HUD" in the world's "HUD" layer:
// it owns the HUD's widgets and in-game menus as its components and places
// them on the screen, finds the player tank, and runs the level's HUD
// states. Its parts do the rest: input and aim assist, the drop-slot
// powers, and the queued announcements of objective and tutorial events.
// One exists per loaded level; gHud names it.

#include "Game/Base/cStateMachine.h"
#include "Game/UI/hud/cHudAnnouncements.h"
#include "Game/UI/hud/cHudInput.h"
#include "Game/UI/hud/cHudPowers.h"
#include "core/math/zVec2f.h"
#include "gfx2d/debug/zDbgHelper.h"
#include "world2D/zWorld2Obj.h"

#include <cstdint>

class cArcingIcon;
class cCompassSet;
class cEventGotEndingLevel;
class cEventIncrementBombCount;
class cEventNewObjectivePopGone;
class cEventObjectiveActivated;
class cEventObjectiveComplete;
class cEventObjectiveFailed;
class cEventPauseGame;
class cEventShowNewObjective;
class cEventShowObjectiveObjectDestroyed;
class cEventShowTutorialPopup;
class cEventStopObjectiveTimer;
class cMissionFailedMenu;
class cNewObjectivesPopup;
class cObjectiveNotification;
class cObjectiveTimer;
class cPauseMenu;
class cPickupMenu;
class cPlayerTank;
class cVehicleTD;
class cRespawnMenu;
class cTutorialPopup;
class zEventInputUpdate;
class zEventScreenSize;
class zEventWorldInitialise;
class zWorld2Camera;

class cHud : public zWorld2InputObj {
    Z_DECLARE_CLASS(cHud)
public:
    using StateMachine = cStateMachine<cHud>;

    // The name of the player's vehicle (a cVehicleTD).
    static const char16_t* const PLAYER_TANK_NAME;
    static const char16_t* const DEBUG_PAGE;
    static const char16_t* const TUTORIAL_FONT;
    // Where the banner sits after a screen-size change, from the top.
    static constexpr float BANNER_TOP_AFTER_RESIZE = 230.0f;
    // Placements as fractions of the screen.
    static constexpr float BANNER_Y = 0.3f;
    static constexpr float ARCING_ICON_X = 0.37f;
    static constexpr float ARCING_ICON_SIZE = 68.0f;
    static constexpr int32_t FRONT_SORT_LAYER = 2;
    // Pickup kinds the travelling icons fly to.
    static constexpr int32_t PICKUP_KIND_COUNT = 15;
    // UI sounds play on this group.
    static constexpr uint32_t SOUND_GROUP = 1;
    // The won level coasts this long before its level-end menu.
    static constexpr float WON_SECONDS = 1.0f;
    // The tank's throttle keeps this share each update of the won state.
    static constexpr float WON_THROTTLE_DECAY = 0.975f;

    cHud();
    ~cHud() override;

    // The cluster's offset plus the position of its element for the
    // counter kind (0 gold, 1 health, 8 intel, 14 lives); any other kind
    // the cluster's offset.
    static zVec2f counterScreenPosition(int32_t kind, const cCompassSet& cluster);
    // The screen point a pickup of the kind flies to; a kind above 14 (or
    // below 0) leaves the point as it was.
    void hudTargetPosition(int32_t kind, zVec2f& target) const;

    // Empties the slot bar and fills it from the first tank record's loadout.
    void rebuildSlotBar();

    // The parts.
    cHudInput& input() { return m_input; }
    const cHudInput& input() const { return m_input; }
    cHudPowers& powers() { return m_powers; }
    const cHudPowers& powers() const { return m_powers; }
    cHudAnnouncements& announcements() { return m_announcements; }
    const cHudAnnouncements& announcements() const { return m_announcements; }

    // The player tank found by name, while it lives; as a player tank only
    // when it is one.
    cVehicleTD* tankInPlay() const;
    cPlayerTank* playerTankInPlay() const;
    // The camera of the tank's layer, and screen points through it.
    zWorld2Camera* tankCamera() const;
    zVec2f screenToWorld(const zVec2f& point) const;

    void debugEndLevel();

    // The countdown on screen: an earlier one is removed and deleted first,
    // so objectiveTimer always names the one shown. Takes the new one.
    void setObjectiveTimer(cObjectiveTimer* timer);

    // States: (phase, argument) -> answer; phase 0 enter, 1 leave, 2 tick.
    int32_t statePlayingMouse(int32_t phase, int32_t argument);
    int32_t statePlayingPad(int32_t phase, int32_t argument);
    int32_t stateDragPower(int32_t phase, int32_t argument);
    int32_t statePaused(int32_t phase, int32_t argument);
    int32_t stateObjectivesIntro(int32_t phase, int32_t argument);
    int32_t stateLevelWon(int32_t phase, int32_t argument);
    int32_t stateLevelComplete(int32_t phase, int32_t argument);
    int32_t stateLevelFailed(int32_t phase, int32_t argument);

    // The object named PLAYER_TANK_NAME, once found.
    zWeakRef playerTank;
    cPickupMenu* slotBar = nullptr;
    cPauseMenu* pauseMenu = nullptr;
    zWeakRef levelEndMenu;
    StateMachine states{this};
    zWeakRef loadingScreen;
    cArcingIcon* arcingIcon = nullptr;
    cCompassSet* statusCluster = nullptr;
    cObjectiveNotification* notification = nullptr;
    cNewObjectivesPopup* newObjectivePopup = nullptr;
    cTutorialPopup* tutorialPopup = nullptr;
    cRespawnMenu* respawnMenu = nullptr;
    cMissionFailedMenu* missionFailedMenu = nullptr;
    cObjectiveTimer* objectiveTimer = nullptr;

private:
    void createWidgets();
    template <typename Widget>
    Widget* addWidget(Widget* widget);

    void onWorldInitialise(zEventWorldInitialise* event);
    void onInputUpdate(zEventInputUpdate* event);
    void onIncrementBombCount(cEventIncrementBombCount* event);
    void onObjectiveComplete(cEventObjectiveComplete* event);
    void onObjectiveFailed(cEventObjectiveFailed* event);
    void onShowNewObjective(cEventShowNewObjective* event);
    void onShowObjectiveObjectDestroyed(cEventShowObjectiveObjectDestroyed*) {}
    void onObjectiveActivated(cEventObjectiveActivated*) {}
    void onGotEndingLevel(cEventGotEndingLevel* event);
    void onScreenSize(zEventScreenSize* event);
    void onNewObjectivePopGone(cEventNewObjectivePopGone*) {}
    void onPauseGame(cEventPauseGame* event);
    void onStopObjectiveTimer(cEventStopObjectiveTimer* event);
    void onShowTutorialPopup(cEventShowTutorialPopup* event);

    // Looks the player tank up by name while none is known.
    void findPlayerTank();
    // Steps 3 and 4 of an input update: the pad or the pointer takes over play.
    void switchPlayDevice();
    // Asks for the pause state when the pause was pressed with a tank.
    bool pauseRequested();
    // A tutorial card is up (or sliding).
    bool cardShown() const;
    // Removes and deletes the countdown when it shows that objective.
    void dropObjectiveTimer(const zObject* objective);

    // The run clock of the current level record. Starting and stopping mark
    // the HUD's pause too; resuming starts a stopped clock only while the
    // HUD is not paused, so paused time never counts.
    static void startRunClock();
    static void stopRunClock();
    static void resumeRunClock();
    // Shows the popup for each active objective with a timer, in list order.
    void showTimedObjectives();
    // Sends the level's achievements once the level-end menu has settled
    // the run (its world initialisation done).
    void sendAchievementsWhenSettled();

    float m_timeStep = 0.0f;
    bool m_achievementsDue = false;
    cHudInput m_input{*this};
    cHudPowers m_powers{*this};
    cHudAnnouncements m_announcements{*this};

    float m_wonTimer = 0.0f;

    zDbgHelper m_debugHelper;
};

// The live HUD object, or none.
extern cHud* gHud;
