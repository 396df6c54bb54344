#pragma once
// What the game's script functions ask of classes that live with their
// owners: the prop mover component (moves and gun fire), a train's AI
// controller, and the rolling bomb. The owners install their hooks at start
// (tests install their own to watch them). Without a hook the function
// changes nothing and one line per kind and run is logged.

#include "core/math/zVec2f.h"

#include <cstdint>
#include <functional>

class cTrain;
class cVorlashObject;
class zWorld2Obj;

// One move of a prop, from where it stands to the target, as the progress
// runs from 0 to 1 at the rate per second.
struct cPropMove {
    zVec2f startPosition;
    float startAngle = 0.0f; // radians
    zVec2f targetPosition;
    float targetAngle = 0.0f; // radians
    float rate = 0.0f;
};

// How a prop fires the fixed guns of its tree.
enum class cPropFireMode : int32_t {
    NONE = 0,
    FOR_DURATION = 1, // every update after the delay until the duration has run out
    ENDLESS = 2,      // every update after the delay
};

struct cGameScriptHooks {
    // Starts the move on the object's mover, made when it has none; replaces a move in progress.
    std::function<void(zWorld2Obj& object, const cPropMove& move)> startPropMove;
    // Sets the fire delay, duration and mode of the object's mover, made when it has none.
    std::function<void(zWorld2Obj& object, float delay, float duration, cPropFireMode mode)> setPropFire;
    // Switches the train's AI controller; false when the train has none.
    std::function<bool(cTrain& train, bool enabled)> setTrainAiEnabled;
    // A new rolling bomb with its body, not yet placed.
    std::function<cVorlashObject*()> createRollingBomb;
};

cGameScriptHooks& getGameScriptHooks();

// The calls through the hooks.
void startPropMove(zWorld2Obj& object, const cPropMove& move);
void setPropFire(zWorld2Obj& object, float delay, float duration, cPropFireMode mode);
bool setTrainAiEnabled(cTrain& train, bool enabled);
cVorlashObject* createRollingBomb();
