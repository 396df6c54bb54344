#include "scripting/zEngineScriptFunctions.h"

#include <lua.hpp>

namespace {

// Name and function of each engine global, ended by a null entry.
const luaL_Reg kEngineScriptFunctions[] = {
    {nullptr, nullptr},
};

} // namespace

void registerEngineScriptFunctions(lua_State* state) {
    lua_pushglobaltable(state);
    luaL_setfuncs(state, kEngineScriptFunctions, 0);
    lua_pop(state, 1);
}
