#pragma once
// The engine's global script functions, registered into every new script state.

struct lua_State;

void registerEngineScriptFunctions(lua_State* state);
