#include "Game/Level/cGameScriptArgs.h"

#include "Game/Base/cWorldScale.h"
#include "Game/Level/cObjective.h"
#include "core/zLog.h"
#include "core/math/zMathUtil.h"
#include "core/zDynamicCast.h"
#include "scripting/zScriptVM.h"
#include "scripting/zScriptWorldObjects.h"
#include "world2D/zWorld2Obj.h"

#include <lua.hpp>

#include <cmath>
#include <limits>

namespace {

// Past the float range the value becomes an infinity of its sign, as the
// hardware would round it, without leaving the defined conversions.
float narrowToFloat(double value) {
    constexpr double highest = std::numeric_limits<float>::max();
    if (value > highest)
        return std::numeric_limits<float>::infinity();
    if (value < -highest)
        return -std::numeric_limits<float>::infinity();
    return (float)value;
}

// A day: no level lasts longer, and below it the frame steps that a timer
// adds up in a float are still counted.
constexpr double kLongestScriptSeconds = 24.0 * 60.0 * 60.0;
// Far beyond any level's edge, where world units still hold fractions.
constexpr double kFarthestScriptPixels = 1.0e6;

// Why the value does not suit the kind; null when it does.
const char* unfitReason(double value, ScriptNumber kind) {
    if (!std::isfinite(value))
        return "is no finite number";
    if (std::fabs(value) > std::numeric_limits<float>::max())
        return "is beyond the float range";
    switch (kind) {
    case ScriptNumber::SECONDS:
        if (value < 0.0)
            return "is a negative time";
        return value > kLongestScriptSeconds ? "is longer than a day" : nullptr;
    case ScriptNumber::MOVE_SECONDS:
        return value > kLongestScriptSeconds ? "is longer than a day" : nullptr;
    case ScriptNumber::RATE:
    case ScriptNumber::LEVEL:
        return value < 0.0 ? "is negative" : nullptr;
    case ScriptNumber::PIXELS:
        return std::fabs(value) > kFarthestScriptPixels ? "lies more than a million pixels out" : nullptr;
    case ScriptNumber::DEGREES:
    case ScriptNumber::SPEED:
        return nullptr;
    }
    return nullptr;
}

} // namespace

bool scriptNumbersFit(lua_State* state, const char* function, std::initializer_list<ScriptNumberRule> rules) {
    for (const ScriptNumberRule& rule : rules) {
        if (!lua_isnumber(state, rule.index))
            continue;
        const double value = lua_tonumber(state, rule.index);
        if (const char* reason = unfitReason(value, rule.kind)) {
            logPrintfNarrow("Script: %s refused: argument %d (%g) %s", function, rule.index, value, reason);
            return false;
        }
    }
    return true;
}

zWorld2Obj* scriptCaller(lua_State* state) {
    zObject* object = zScriptVM::getThreadObject(state);
    return zDynamicCast<zWorld2Obj>(object);
}

cObjective* scriptCallingObjective(lua_State* state) {
    return asObjective(scriptCaller(state));
}

int scriptArgCount(lua_State* state) {
    return lua_gettop(state);
}

zWorld2Obj* scriptObjectArg(lua_State* state, int index) {
    zWorld2Obj* object = toWorldObject(state, index);
    return object && !object->isDeleted() ? object : nullptr;
}

bool scriptIsNumberArg(lua_State* state, int index) {
    return lua_isnumber(state, index) != 0;
}

float scriptFloatArg(lua_State* state, int index) {
    return narrowToFloat(lua_tonumber(state, index));
}

float scriptWorldUnitsArg(lua_State* state, int index) {
    return scriptFloatArg(state, index) * WORLD_UNITS_PER_PIXEL;
}

float scriptRadiansArg(lua_State* state, int index) {
    return scriptFloatArg(state, index) * Z_DEGREES_TO_RADIANS;
}

bool scriptTruthArg(lua_State* state, int index) {
    return lua_toboolean(state, index) != 0;
}

const char* scriptTextArg(lua_State* state, int index, size_t& length) {
    length = 0;
    return lua_isstring(state, index) ? lua_tolstring(state, index, &length) : nullptr;
}

zString widenScriptText(const char* bytes, size_t length) {
    zString text;
    if (!bytes)
        return text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i)
        text.push_back(widenByte(bytes[i]));
    return text;
}
