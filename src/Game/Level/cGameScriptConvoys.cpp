// The script functions that work on convoys. Each takes the convoy as its
// argument; the counts answer one number, 0 for anything but a convoy.

#include "Game/Level/cGameScriptArgs.h"
#include "Game/Level/cGameScriptFunctions.h"
#include "Game/Units/vehicles/cConvoyManager.h"

#include <lua.hpp>

#include <cstdint>

namespace {

cConvoyManager* convoyArg(lua_State* state) {
    return asConvoy(scriptObjectArg(state, 1));
}

int pushCount(lua_State* state, int64_t count) {
    lua_pushnumber(state, (lua_Number)count);
    return 1;
}

} // namespace

namespace gameScript {

// Its vehicles start only when it was not active yet; either way it is
// active afterwards and may no longer be deactivated.
int activateConvoy(lua_State* state) {
    cConvoyManager* convoy = convoyArg(state);
    if (!convoy)
        return 0;
    convoy->activate();
    return 0;
}

int getConvoyInitialCount(lua_State* state) {
    const cConvoyManager* convoy = convoyArg(state);
    return pushCount(state, convoy ? convoy->initialCount : 0);
}

int getConvoyAliveCount(lua_State* state) {
    const cConvoyManager* convoy = convoyArg(state);
    return pushCount(state, convoy ? convoy->liveCount : 0);
}

int getConvoyDeadCount(lua_State* state) {
    const cConvoyManager* convoy = convoyArg(state);
    return pushCount(state, convoy ? (int64_t)convoy->initialCount - convoy->liveCount : 0);
}

} // namespace gameScript
