// The script functions that destroy objects, move props, switch the AI,
// fire guns and play sounds. Scripts may call them already; they take effect
// once the zones, props and their controllers they drive are in the game.
// Until then each returns at once, with its neutral result.

#include "Game/Level/cGameScriptFunctions.h"

#include <lua.hpp>

namespace gameScript {

int destroyObject(lua_State*) { return 0; }
int killAllInZone(lua_State*) { return 0; }
int enableAI(lua_State*) { return 0; }
int playGunAnim(lua_State*) { return 0; }
int movePropTo(lua_State*) { return 0; }
int movePropToRel(lua_State*) { return 0; }
int rotatePropTo(lua_State*) { return 0; }
int rotatePropToRel(lua_State*) { return 0; }
int movePropToT(lua_State*) { return 0; }
int movePropToRelT(lua_State*) { return 0; }
int rotatePropToT(lua_State*) { return 0; }
int rotatePropToRelT(lua_State*) { return 0; }
int removeAI(lua_State*) { return 0; }
int fireGuns(lua_State*) { return 0; }
int setAutoActivation(lua_State*) { return 0; }
int setBuildingCollision(lua_State*) { return 0; }
int spawnRollingBomb(lua_State*) { return 0; }

int isBuildingAlive(lua_State* state) {
    lua_pushboolean(state, 0);
    return 1;
}

int playSound(lua_State*) { return 0; }
int playSoundLooping(lua_State*) { return 0; }

} // namespace gameScript
