#pragma once
// Reads the class bindings of the script machine.

#include "scripting/zScriptVM.h"

#include <optional>
#include <string>

// The class a class is bound under for scripts ("" for the root class), or
// nothing when the class is not bound.
inline std::optional<std::string> scriptParentOf(const char* className) {
    lua_State* state = getScriptVM().getState();
    std::optional<std::string> parent;
    luaL_getmetatable(state, className);
    if (lua_istable(state, -1)) {
        lua_getfield(state, -1, "__parent");
        if (lua_istable(state, -1)) {
            lua_getfield(state, -1, "__type");
            parent = lua_isstring(state, -1) ? lua_tostring(state, -1) : "(no type)";
            lua_pop(state, 1);
        } else {
            parent = "";
        }
        lua_pop(state, 1);
    }
    lua_pop(state, 1);
    return parent;
}

// The identity of a class's static table; null when there is none.
inline const void* scriptStaticTableOf(const char* className) {
    lua_State* state = getScriptVM().getState();
    lua_getglobal(state, className);
    const void* table = lua_istable(state, -1) ? lua_topointer(state, -1) : nullptr;
    lua_pop(state, 1);
    return table;
}
