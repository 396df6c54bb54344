// The script functions that work on convoys. Each takes the convoy as its
// argument; the counts answer one number, 0 for anything but a convoy.

#include "Game/Level/cConvoyLink.h"
#include "Game/Level/cGameScriptArgs.h"
#include "Game/Level/cGameScriptFunctions.h"

#include <lua.hpp>

#include <cstdint>

namespace {

zWorld2Obj* convoyArg(lua_State* state) {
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
    zWorld2Obj* convoy = convoyArg(state);
    if (!convoy)
        return 0;
    cConvoyLink& link = *cConvoyLink::get();
    if (!link.isActive(convoy))
        link.setVehiclesActive(convoy, true);
    link.setActive(convoy, true);
    link.setAllowDeactivation(convoy, false);
    return 0;
}

int getConvoyInitialCount(lua_State* state) {
    zWorld2Obj* convoy = convoyArg(state);
    return pushCount(state, convoy ? cConvoyLink::get()->getInitialCount(convoy) : 0);
}

int getConvoyAliveCount(lua_State* state) {
    zWorld2Obj* convoy = convoyArg(state);
    return pushCount(state, convoy ? cConvoyLink::get()->getAliveCount(convoy) : 0);
}

int getConvoyDeadCount(lua_State* state) {
    zWorld2Obj* convoy = convoyArg(state);
    if (!convoy)
        return pushCount(state, 0);
    const cConvoyLink& link = *cConvoyLink::get();
    return pushCount(state, (int64_t)link.getInitialCount(convoy) - link.getAliveCount(convoy));
}

} // namespace gameScript
