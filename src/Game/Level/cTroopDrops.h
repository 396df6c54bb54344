#pragma once
// Enemy reinforcements from the air: the enemy drop zone ("Zone - Enemy
// Drop") calls in a wave of transport planes the first time the player's
// tank touches it, and then goes; the wave launches its planes one a second
// across the view and goes after the last. The planes themselves, which
// drop the commandos, come through the hook their layer installs. The level
// layer owns both objects.

#include "Game/Base/cVorlashObject.h"

#include <functional>

class cGlaElementZone;
class zEventContact2;
class zEventUpdate;
class zWorld2Layer;

class cEnemyDropZone : public cVorlashObject {
    Z_DECLARE_CLASS(cEnemyDropZone)
public:
    explicit cEnemyDropZone(const cGlaElementZone& element);

    // A soldier type (4 to 11).
    int32_t enemyType;
    // Planes in the wave.
    int32_t enemyAmount;
    // Commandos the wave brings in all.
    int32_t troopTotal;
    bool triggered = false;

private:
    void onUpdate(zEventUpdate* event);
    void onContact(zEventContact2* event);
};

class cBaddyCommandoDrops : public cVorlashObject {
    Z_DECLARE_CLASS(cBaddyCommandoDrops)
public:
    static constexpr float LAUNCH_INTERVAL = 1.0f;

    cBaddyCommandoDrops(int32_t soldierType, int32_t planeCount);

    int32_t soldierType;
    zWeakRef plane;
    int32_t launched = 0;
    int32_t planeCount;
    zVec2f dropPoint;
    float launchTimer = LAUNCH_INTERVAL;
    float launchInterval = LAUNCH_INTERVAL;

private:
    void onUpdate(zEventUpdate* event);
    void launch();
};

// The commandos one transport plane drops: the sum of "Amount Of Items" of
// the "Gun - ItemDrop" elements of the state "Flying" of the scene
// "TroopDrop" in the level's object definitions; 0, with one log line, when
// they lack the scene or the state.
int32_t countCommandosPerPlane();

// Makes a transport plane of the scene "TroopDrop" heading down the view
// (angle pi) from the start through the drop point with its pickup
// controller, its item weapons dropping commandos of the soldier type, and
// adds it to the layer; answers it, or none.
using cTroopPlaneLauncher =
    std::function<zWorld2Obj*(zWorld2Layer& layer, const zVec2f& start, const zVec2f& dropPoint, int32_t soldierType)>;
// The planes' layer installs it; without one no plane is made (one log line per run).
void installTroopPlaneLauncher(cTroopPlaneLauncher launcher);
