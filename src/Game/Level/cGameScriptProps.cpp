// The script functions that move and turn props: each starts a move of the
// object's mover from where the object stands now, to a target position or
// angle, at a progress rate per second or over a number of seconds.

#include "Game/Level/cGameScriptArgs.h"
#include "Game/Level/cGameScriptFunctions.h"
#include "Game/Level/cPropMover.h"
#include "Game/Units/cMoverController.h"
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

// The target's numbers, then the pace.
bool moveArgsFit(lua_State* state, const char* function, Target target, Pace pace) {
    const zScriptNumberKind& paceKind = pace == Pace::RATE ? ScriptNumber::RATE : ScriptNumber::MOVE_SECONDS;
    if (target == Target::POSITION || target == Target::RELATIVE_POSITION)
        return scriptNumbersFit(state, function,
                                {{2, ScriptNumber::PIXELS}, {3, ScriptNumber::PIXELS}, {4, paceKind}});
    return scriptNumbersFit(state, function, {{2, ScriptNumber::DEGREES}, {3, paceKind}});
}

int startMove(lua_State* state, const char* function, Target target, Pace pace) {
    if (!moveArgsFit(state, function, target, pace))
        return 0;
    zWorld2Obj* object = scriptObjectArg(state, 1);
    if (!object)
        return 0;
    const zVec2f startPosition = object->getPosition();
    const float startAngle = object->getAngle();
    zVec2f targetPosition = startPosition;
    float targetAngle = startAngle;
    int paceIndex = 3;
    switch (target) {
    case Target::POSITION:
        targetPosition = zVec2f(scriptWorldUnitsArg(state, 2), scriptWorldUnitsArg(state, 3));
        paceIndex = 4;
        break;
    case Target::RELATIVE_POSITION:
        targetPosition = object->localToWorld(zVec2f(scriptWorldUnitsArg(state, 2), scriptWorldUnitsArg(state, 3)));
        paceIndex = 4;
        break;
    case Target::ANGLE:
        targetAngle = scriptRadiansArg(state, 2);
        break;
    case Target::RELATIVE_ANGLE:
        targetAngle = startAngle + scriptRadiansArg(state, 2);
        break;
    }
    // A new move replaces the one in progress.
    propMoverOf(*object).setMotion(startPosition, startAngle, targetPosition, targetAngle,
                                   rateOf(scriptFloatArg(state, paceIndex), pace));
    return 0;
}

} // namespace

namespace gameScript {

int movePropTo(lua_State* state) { return startMove(state, "movePropTo", Target::POSITION, Pace::RATE); }
int movePropToRel(lua_State* state) {
    return startMove(state, "movePropToRel", Target::RELATIVE_POSITION, Pace::RATE);
}
int rotatePropTo(lua_State* state) { return startMove(state, "rotatePropTo", Target::ANGLE, Pace::RATE); }
int rotatePropToRel(lua_State* state) {
    return startMove(state, "rotatePropToRel", Target::RELATIVE_ANGLE, Pace::RATE);
}
int movePropToT(lua_State* state) { return startMove(state, "movePropToT", Target::POSITION, Pace::SECONDS); }
int movePropToRelT(lua_State* state) {
    return startMove(state, "movePropToRelT", Target::RELATIVE_POSITION, Pace::SECONDS);
}
int rotatePropToT(lua_State* state) { return startMove(state, "rotatePropToT", Target::ANGLE, Pace::SECONDS); }
int rotatePropToRelT(lua_State* state) {
    return startMove(state, "rotatePropToRelT", Target::RELATIVE_ANGLE, Pace::SECONDS);
}

} // namespace gameScript
