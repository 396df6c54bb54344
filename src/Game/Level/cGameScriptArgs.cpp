/*
 * Reads a game script function's arguments from the Lua stack and turns them into the game's types
 * and units, answering null, false, 0 or empty when an argument is missing or of the wrong kind.
 */
#include "Game/Level/cGameScriptArgs.h"

#include "Game/Base/settings/cWorldScale.h"
#include "Game/Level/cObjective.h"
#include "core/math/zMathUtil.h"
#include "core/zDynamicCast.h"
#include "scripting/zScriptVM.h"
#include "scripting/zScriptWorldObjects.h"
#include "world2D/zWorld2Obj.h"

#include <lua.hpp>

// The cast gives null when the thread has no object or its object is not a world object.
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

// Deleted objects are treated as missing, so callers only ever see live ones.
zWorld2Obj* scriptObjectArg(lua_State* state, int index) {
    zWorld2Obj* object = toWorldObject(state, index);
    return object && !object->isDeleted() ? object : nullptr;
}

bool scriptIsNumberArg(lua_State* state, int index) {
    return lua_isnumber(state, index) != 0;
}

float scriptFloatArg(lua_State* state, int index) {
    return scriptFloatAt(state, index);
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

// Length is reset first, so it stays 0 when null is returned; numbers pass the check too and come
// back as their text.
const char* scriptTextArg(lua_State* state, int index, size_t& length) {
    length = 0;
    return lua_isstring(state, index) ? lua_tolstring(state, index, &length) : nullptr;
}

// Goes by length, not by a terminator: for the three bytes "a", zero, "b" with length 3 all three
// are widened, the zero one included; null bytes give an empty text.
zString widenScriptText(const char* bytes, size_t length) {
    zString text;
    if (!bytes)
        return text;
    text.reserve(length);
    for (size_t i = 0; i < length; ++i)
        text.push_back(widenByte(bytes[i]));
    return text;
}
