#pragma once
// The natives behind the game's global script functions; registerGameScriptApi
// gives them their Lua names. Each answers the number of results it pushed.

struct lua_State;

namespace gameScript {

// Objectives (the caller must be an objective, unless an objective is
// passed).
int activateObjective(lua_State* state); // also setSecondaryObjective
int addObjectiveTarget(lua_State* state);
int removeObjectiveTarget(lua_State* state);
int setObjectiveTimer(lua_State* state);
int stopObjectiveTimer(lua_State* state);
int setCurrentObjective(lua_State* state);
int setOptionalObjective(lua_State* state);
int showObjectiveComplete(lua_State* state);
int showObjectiveFailed(lua_State* state);
int showNewObjective(lua_State* state);
int showExtractionObjective(lua_State* state);
int showObjectDestroyed(lua_State* state);
int setObjectiveComplete(lua_State* state);
int setObjectiveFailed(lua_State* state);

// The level's end (the caller must be an objective).
int showLevelEndMenu(lua_State* state); // also showLevelCompleteMenu
int showLevelFailedMenu(lua_State* state);

// Convoys.
int activateConvoy(lua_State* state);
int getConvoyInitialCount(lua_State* state);
int getConvoyAliveCount(lua_State* state);
int getConvoyDeadCount(lua_State* state);

// Objects, props, AI and sound (the object is the first argument).
int destroyObject(lua_State* state);
int killAllInZone(lua_State* state);
int enableAI(lua_State* state);
int playGunAnim(lua_State* state);
int movePropTo(lua_State* state);
int movePropToRel(lua_State* state);
int rotatePropTo(lua_State* state);
int rotatePropToRel(lua_State* state);
int movePropToT(lua_State* state);
int movePropToRelT(lua_State* state);
int rotatePropToT(lua_State* state);
int rotatePropToRelT(lua_State* state);
int removeAI(lua_State* state);
int fireGuns(lua_State* state);
int setAutoActivation(lua_State* state);
int setBuildingCollision(lua_State* state);
int spawnRollingBomb(lua_State* state);
int isBuildingAlive(lua_State* state);
int playSound(lua_State* state);
int playSoundLooping(lua_State* state);

} // namespace gameScript
