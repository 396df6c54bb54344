#pragma once
// The engine's global script functions, registered into every new script
// state. They take and answer values as the engine stores them (world units
// and radians). World objects cross as light userdata (zScriptWorldObjects);
// the calling object is the one the running thread is registered for.

struct lua_State;

void registerEngineScriptFunctions(lua_State* state);
