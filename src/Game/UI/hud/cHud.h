#pragma once
// The in-game overlay of a level, named "HUD" in the world's "HUD" layer:
// it owns the HUD's widgets and in-game menus as its components and places
// them on the screen, turns objective and tutorial events into queued
// announcements shown one at a time, and runs the level's HUD states. One
// exists per loaded level; gHud names it.

#include "Game/Base/cStateMachine.h"
#include "Game/UI/hud/cHudQueueEntry.h"
#include "Game/UI/cKeyCodes.h"
#include "core/math/zVec2f.h"
#include "core/math/zVec2i.h"
#include "gfx2d/debug/zDbgHelper.h"
#include "world2D/zWorld2Obj.h"

#include <cstdint>
#include <memory>
#include <vector>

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
class cPlacedPower;
class cPlayerTank;
class cVehicleTD;
class cVorlashObject;
class cRespawnMenu;
class cTutorialPopup;
class zEventInputUpdate;
class zEventScreenSize;
class zEventWorldInitialise;
class zJoystick;
class zRenderableSprite;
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
    // The engine's key codes the play reads.
    enum Key : int32_t {
        KEY_MOUSE_LEFT = keyCode::MOUSE_LEFT,
        KEY_MOUSE_RIGHT = keyCode::MOUSE_RIGHT,
        KEY_ESCAPE = keyCode::ESCAPE,
        KEY_LEFT = keyCode::LEFT,
        KEY_RIGHT = keyCode::RIGHT,
        KEY_UP = keyCode::UP,
        KEY_DOWN = keyCode::DOWN,
        KEY_A = keyCode::A,
        KEY_D = keyCode::D,
        KEY_Q = keyCode::Q,
        KEY_S = keyCode::S,
        KEY_W = keyCode::W,
    };
    // A stick pushed further than this hands play to the pad.
    static constexpr float PAD_TAKEOVER = 0.3f;
    // A mouse moved this many pixels in one step hands play to the pointer.
    static constexpr int32_t MOUSE_TAKEOVER_PIXELS = 10;
    // Aim assist: the cone (20 degrees) at full strength, the reach in world
    // units, the closeness weight, and the ray's collision group.
    static constexpr float AIM_ASSIST_CONE = 0.34906587f;
    static constexpr float AIM_ASSIST_REACH = 16.0f;
    static constexpr float AIM_ASSIST_CLOSENESS_WEIGHT = 0.5f;
    static constexpr int32_t LINE_OF_FIRE_GROUP = 9;
    // The pad's right stick moves the reticule this many pixels per update.
    static constexpr float RETICULE_SPEED = 10.0f;
    // The colour the slot of a fitted gun power flashes.
    static constexpr uint32_t FLASH_COLOUR = 0xffffff;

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
    // Shows the next waiting banner and the next waiting tutorial page, at
    // most one of each, when their places are free.
    void serveQueues();

    // Player input. The drive vector steers the tank (x right, y down), the
    // aim vector turns its gun, fire pulls the gun's trigger once.
    void applyTankInput(const zVec2f& drive, const zVec2f& aim, bool fire, bool assist);
    // The aim angle turned onto the best enemy unit near the aim line, if any.
    float aimAssistAngle(float angle);
    // Nothing stands between the tank and the candidate.
    bool hasLineOfFire(const cVorlashObject& candidate);
    // Use the power of the slot bar's selected slot, by pointer or by pad.
    void usePowerMouse();
    void usePowerPad();
    // A drag of a power from the slot bar at the pointer; true while it goes on.
    bool dragPower(const zVec2i& point, bool held);
    // Drops the pending power at the reticule point unless the player keeps aiming.
    void placePadPower(const zVec2f& point, bool keepAiming);
    // The power being placed, while one is; none once it is used.
    cPlacedPower* pendingPower() const;
    // The power made last, used or not, while its object lives.
    cPlacedPower* activePowerControl() const;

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

    zDbgHelper debugHelper;
    // The object named PLAYER_TANK_NAME, once found.
    zWeakRef playerTank;
    cPickupMenu* slotBar = nullptr;
    cPauseMenu* pauseMenu = nullptr;
    zWeakRef levelEndMenu;
    StateMachine states{this};
    float aimAssist = 1.0f;
    zJoystick* gamepad = nullptr; // not owned
    int32_t wildCardSlot = 0;
    zWeakRef loadingScreen;
    cArcingIcon* arcingIcon = nullptr;
    std::vector<std::unique_ptr<cHudQueueEntry>> messageQueue;
    std::vector<std::unique_ptr<cHudQueueEntry>> tutorialQueue;
    cCompassSet* statusCluster = nullptr;
    cObjectiveNotification* notification = nullptr;
    cNewObjectivesPopup* newObjectivePopup = nullptr;
    cTutorialPopup* tutorialPopup = nullptr;
    cRespawnMenu* respawnMenu = nullptr;
    cMissionFailedMenu* missionFailedMenu = nullptr;
    // The power made last by the slot bar; the HUD deletes it while no layer holds it.
    zWeakRef activePower;
    zVec2f reticulePoint;
    zRenderableSprite* reticule = nullptr;
    int32_t padSlotButton = 0;
    bool triggerArmed = false;
    cObjectiveTimer* objectiveTimer = nullptr;
    float wonTimer = 0.0f;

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
    cVehicleTD* tankInPlay() const;
    cPlayerTank* playerTankInPlay() const;
    // The camera of the tank's layer, and screen points through it.
    zWorld2Camera* tankCamera() const;
    zVec2f screenToWorld(const zVec2f& point) const;
    // Steps 3 and 4 of an input update: the pad or the pointer takes over play.
    void switchPlayDevice();
    // The tank's current gun's position, or the tank's own.
    zVec2f aimOrigin() const;
    bool keyPressed(int32_t key) const;
    bool keyDown(int32_t key) const;
    bool padPressed(int32_t input) const;
    float padValue(int32_t input) const;
    // The keyboard's drive vector, normalised: D over A, S over W.
    zVec2f keyboardDrive() const;
    // Uses the selected slot's power; the pointer flag asks for a mouse press
    // and highlights the slot.
    void useSelectedPower(bool byPointer);
    void useGunPower(cPlayerTank& tank, int32_t powerType);
    void useWildCard();
    // Makes the power object of a drop-slot power type; none for other types.
    cPlacedPower* makePower(int32_t powerType, cPlayerTank& tank);
    void setActivePower(cPlacedPower* power);
    // Deletes the power made last when no layer holds it, and forgets it.
    void dropActivePower();
    // Gives a cancelled power's use back (gun powers use none).
    static void refundPower(int32_t powerType);
    // Puts the power's object at the point and into the game layer, activated
    // at the point in world units.
    void placePower(cPlacedPower& power, const zVec2f& screenPoint);
    // Removes and deletes the countdown when it shows that objective.
    void dropObjectiveTimer(const zObject* objective);
    void queueMessage(std::unique_ptr<cHudQueueEntry> entry);
    void queueTutorial(std::unique_ptr<cHudQueueEntry> entry);
    void serveMessageQueue();
    void serveTutorialQueue();
    bool isLoadingScreenShown() const;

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
    // The interface of the object activePower names.
    cPlacedPower* m_activeControl = nullptr;
};

// The live HUD object, or none.
extern cHud* gHud;
