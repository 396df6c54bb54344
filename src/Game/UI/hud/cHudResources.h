#pragma once
// What the HUD's widgets share during a level: the HUD scene set with the
// countdown scene, the shared tick-box and wild-card players, and the
// images of the objective lines, the boost gauge, the slot bar, the pad
// button hints and the reticule. One record exists while a level is loaded
// (gHudResources); the flow makes it with the HUD's asset set current, and
// that set holds the images and scenes, so the record owns only its players.
// The on-screen sticks are not the HUD's: their images are not loaded here.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class cGlaControllerScene;
class cGlaScene;
class cGlaSet;
class zSprite;

class cHudResources {
public:
    static const char16_t* const HUD_SET_DESKTOP;
    static const char16_t* const HUD_SET_OTHER;
    static const char16_t* const OBJECTIVE_TIMER_SCENE;
    static const char16_t* const TICK_BOX_SCENE;
    static const char16_t* const WILD_CARD_SCENE;
    static constexpr size_t TICK_BOX_COUNT = 3;
    static constexpr size_t BOOST_KIND_COUNT = 4;

    cHudResources();
    ~cHudResources();
    cHudResources(const cHudResources&) = delete;
    cHudResources& operator=(const cHudResources&) = delete;

    // Fills every field through the current asset set; answers the record.
    cHudResources* load();
    // Loads a record and publishes it; a record already published is replaced.
    static cHudResources* create();
    // Deletes the owned players and the boost-icon list; the rest stays with
    // the asset set.
    void clear();
    // Clears and frees the published record; nothing without one.
    static void destroy();
    // Three players of the "tick_box" scene of hudSet on their first frame
    // (-1 for a state without frames), stopped; none without the scene.
    void makeTickBoxes();

    cGlaSet* hudSet = nullptr;
    cGlaScene* objectiveTimerScene = nullptr;
    std::array<std::unique_ptr<cGlaControllerScene>, TICK_BOX_COUNT> tickBoxes;
    zSprite* counterEmpty = nullptr;
    zSprite* counterFilled = nullptr;
    zSprite* timerIcon = nullptr;
    // By boost kind: speed, armour, cannon, multi.
    std::vector<zSprite*> boostIcons;
    zSprite* timerBack = nullptr;
    zSprite* timerFront = nullptr;
    zSprite* timerRed = nullptr;
    zSprite* ammoDisplay = nullptr;
    zSprite* slotBackground = nullptr;
    zSprite* slotActive = nullptr;
    std::unique_ptr<cGlaControllerScene> wildCardActivate;
    zSprite* iconBomb = nullptr;
    zSprite* iconAirstrikeS = nullptr;
    zSprite* iconAirstrikeM = nullptr;
    zSprite* iconAirstrikeL = nullptr;
    zSprite* iconFlamer = nullptr;
    zSprite* iconMinigun = nullptr;
    zSprite* iconBunkerBuster = nullptr;
    zSprite* iconRockets = nullptr;
    zSprite* iconPropaganda = nullptr;
    zSprite* iconSupplyDrop = nullptr;
    zSprite* iconSabotage = nullptr;
    zSprite* iconHelmSilver = nullptr;
    zSprite* iconHelmGold = nullptr;
    zSprite* iconWildCard = nullptr;
    // Desktop family only, else none.
    zSprite* buttonA = nullptr;
    zSprite* buttonB = nullptr;
    zSprite* buttonX = nullptr;
    zSprite* buttonY = nullptr;
    zSprite* reticuleImage = nullptr;
};

// The loaded record, or none.
extern cHudResources* gHudResources;
