// The script functions that move and turn props: each starts a move of the
// object's mover from where the object stands now, to a target position or
// angle, at a progress rate per second or over a number of seconds.

#include "Game/Level/cGameScriptArgs.h"
#include "Game/Level/cGameScriptFunctions.h"
#include "Game/Level/cGameScriptHooks.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>
#include <limits>

namespace {

// A move given no time at all ends at the next update.
constexpr float kImmediateRate = std::numeric_limits<float>::max();

enum class Target {
    POSITION,          // (x, y) pixels in the world
    RELATIVE_POSITION, // (dx, dy) pixels in the object's own frame
    ANGLE,             // degrees
    RELATIVE_ANGLE,    // degrees added to the current angle
};

enum class Pace { RATE, SECONDS };

float rateOf(float value, Pace pace) {
    if (pace == Pace::RATE)
        return value;
    return value > 0.0f ? std::min(1.0f / value, kImmediateRate) : kImmediateRate;
}

int startMove(lua_State* state, Target target, Pace pace) {
    zWorld2Obj* object = scriptObjectArg(state, 1);
    if (!object)
        return 0;
    cPropMove move;
    move.startPosition = object->getPosition();
    move.startAngle = object->getAngle();
    move.targetPosition = move.startPosition;
    move.targetAngle = move.startAngle;
    int paceIndex = 3;
    switch (target) {
    case Target::POSITION:
        move.targetPosition = zVec2f(scriptWorldUnitsArg(state, 2), scriptWorldUnitsArg(state, 3));
        paceIndex = 4;
        break;
    case Target::RELATIVE_POSITION:
        move.targetPosition = object->localToWorld(zVec2f(scriptWorldUnitsArg(state, 2), scriptWorldUnitsArg(state, 3)));
        paceIndex = 4;
        break;
    case Target::ANGLE:
        move.targetAngle = scriptRadiansArg(state, 2);
        break;
    case Target::RELATIVE_ANGLE:
        move.targetAngle = move.startAngle + scriptRadiansArg(state, 2);
        break;
    }
    move.rate = rateOf(scriptFloatArg(state, paceIndex), pace);
    startPropMove(*object, move);
    return 0;
}

} // namespace

namespace gameScript {

int movePropTo(lua_State* state) { return startMove(state, Target::POSITION, Pace::RATE); }
int movePropToRel(lua_State* state) { return startMove(state, Target::RELATIVE_POSITION, Pace::RATE); }
int rotatePropTo(lua_State* state) { return startMove(state, Target::ANGLE, Pace::RATE); }
int rotatePropToRel(lua_State* state) { return startMove(state, Target::RELATIVE_ANGLE, Pace::RATE); }
int movePropToT(lua_State* state) { return startMove(state, Target::POSITION, Pace::SECONDS); }
int movePropToRelT(lua_State* state) { return startMove(state, Target::RELATIVE_POSITION, Pace::SECONDS); }
int rotatePropToT(lua_State* state) { return startMove(state, Target::ANGLE, Pace::SECONDS); }
int rotatePropToRelT(lua_State* state) { return startMove(state, Target::RELATIVE_ANGLE, Pace::SECONDS); }

} // namespace gameScript
