#pragma once
// The in-game overlay of a level, named "HUD" in the world's "HUD" layer:
// it owns the HUD's widgets and in-game menus as its components and places
// them on the screen, turns objective and tutorial events into queued
// announcements shown one at a time, and runs the level's HUD states. One
// exists per loaded level; gHud names it.

#include "Game/Base/cStateMachine.h"
#include "Game/UI/cHudQueueEntry.h"
#include "core/math/zVec2f.h"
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
class cRespawnMenu;
class cTutorialPopup;
class zEventInputUpdate;
class zEventScreenSize;
class zEventWorldInitialise;
class zJoystick;
class zRenderableSprite;

class cHud : public zWorld2InputObj {
    Z_DECLARE_CLASS(cHud)
public:
    using StateMachine = cStateMachine<cHud>;

    static const char16_t* const PLAYER_TANK_NAME;
    // The class the object named PLAYER_TANK_NAME must be of.
    static const char16_t* const PLAYER_TANK_CLASS;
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

    void debugEndLevel();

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
    // Removes and deletes the countdown when it shows that objective.
    void dropObjectiveTimer(const zObject* objective);
    void queueMessage(std::unique_ptr<cHudQueueEntry> entry);
    void queueTutorial(std::unique_ptr<cHudQueueEntry> entry);
    void serveMessageQueue();
    void serveTutorialQueue();
    bool isLoadingScreenShown() const;
};

// The live HUD object, or none.
extern cHud* gHud;
