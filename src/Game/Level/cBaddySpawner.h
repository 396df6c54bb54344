#pragma once
// The enemy spawner of a building ("Baddy - Spawner" elements of its scene):
// when the building comes into view, the player comes near or the building
// is alerted, its door opens and units of up to four kinds come out one at
// a time and fan out, within limits on how many may live at once and how
// many it makes in all. The building owns it (one per element); it puts the
// door's renderable on the building and takes it away again when detached.

#include "Game/Base/cStateMachine.h"
#include "core/math/zSpline2f.h"
#include "core/math/zVec2f.h"
#include "core/zComponent2.h"

#include <memory>
#include <vector>

class cEventAlertToEnemy;
class cEventSpawnedObjectDestroyed;
class cGlaElement;
class cGlaSceneState;
class cVorlashGlaRenderable;
class cVorlashObject;
class zEventUpdate;
class zEventWorldInitialise;

class cBaddySpawner : public zComponent2 {
    Z_DECLARE_CLASS(cBaddySpawner)
public:
    static constexpr int32_t DEFAULT_MAX_TOTAL = 30;
    static constexpr float MIN_SPAWN_TIME = 0.1f;
    // The door closes this many spawn times after it opened.
    static constexpr float DOOR_OPEN_SPAN = 4.0f;
    // "Activate": when the spawner wakes by itself.
    static constexpr int32_t ACTIVATE_IN_VIEW = 0;
    static constexpr int32_t ACTIVATE_PLAYER_NEAR = 1;
    // Mode 0 wakes with the building this far inside the view; mode 1 with
    // the player closer than 12 units; Active holds within 8 units of the view.
    static constexpr float WAKE_INSIDE_VIEW = 1.0f;
    static constexpr float PLAYER_NEAR_SQUARED = 144.0f;
    static constexpr float ACTIVE_VIEW_MARGIN = 8.0f;

    // Inert, after a message box, when the element names no unit kinds.
    cBaddySpawner(cGlaElement& element, cGlaSceneState& buildingState);
    ~cBaddySpawner() override;

    // Detached from a building that stays: takes the door away with it.
    void onRemovedFromWorld(zWorld2Obj* owner) override;
    // What it has still to make: "Max Total" minus the units made.
    int32_t remaining() const { return maxTotal - spawned; }

    bool isFinished() const { return spawned == maxTotal; }
    cVorlashGlaRenderable* getDoor() const;

    bool hasTarget = false;
    zVec2f spawnOffset;
    float spawnAngle = 0.0f;
    int32_t maxAlive = 0;
    int32_t maxTotal = DEFAULT_MAX_TOTAL;
    float spawnTime = MIN_SPAWN_TIME;
    // Indices into the level's enemy definitions.
    std::vector<int32_t> spawnTypes;
    int32_t activateMode = ACTIVATE_IN_VIEW;
    int32_t spawned = 0;
    int32_t alive = 0;
    float spawnTimer = 0.0f;
    bool doorOpen = false;
    bool doorRequested = false;
    // In the building's frame.
    zVec2f targetPoint;
    cGlaElement& element;
    cGlaSceneState& ownerState;
    std::vector<std::unique_ptr<zSpline2f>> paths;
    std::vector<zWeakRef> pathUsers;

    int32_t stateIdle(int32_t phase, int32_t argument);
    int32_t stateActive(int32_t phase, int32_t argument);
    int32_t stateSpawning(int32_t phase, int32_t argument);
    int32_t stateFinished(int32_t phase, int32_t argument);

private:
    cVorlashObject* building() const;
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void onSpawnedObjectDestroyed(cEventSpawnedObjectDestroyed* event);
    void onAlert(cEventAlertToEnemy* event);
    void buildDoor();
    void buildPaths();
    void keepDoor();
    bool isDoorPlaying() const;
    void playDoor(float speed);
    // Whether the building's position lies in the view grown by the margin (shrunk when negative).
    bool isBuildingInView(float margin) const;
    void spawnUnit();

    float m_timeStep = 0.0f;

    bool m_spawnWhenAlerted = false;
    zWeakRefT<zWorld2Obj> m_alertTarget;
    zWeakRef m_door;
    float m_doorTimer = 0.0f;

    cStateMachine<cBaddySpawner> m_stateMachine;
};
