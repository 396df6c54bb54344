#pragma once
// The game's 42 global script functions, through which level and objective
// scripts drive objectives, the level's end, convoys, objects, props, the AI
// and sound. The game application registers them once, on the engine's
// script state.

struct lua_State;

void registerGameScriptApi(lua_State* state);
