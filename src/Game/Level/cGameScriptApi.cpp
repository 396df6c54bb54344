/*
 * Makes the game's script functions global names on a Lua state, each bound to its native in the
 * gameScript namespace. The table pairs every Lua name with the native behind it, and registration
 * walks it once from start to end. Every native is pushed as a plain C function without upvalues,
 * so each one finds all it needs on the Lua stack or through the running script thread. Adding a
 * function to the scripts takes one new entry here and its declaration in the natives' header.
 */
#include "Game/Level/cGameScriptApi.h"

#include "Game/Level/cGameScriptFunctions.h"
#include "scripting/zScriptVM.h"

#include <lua.hpp>

namespace {

// In registration order. Two pairs share a native: setSecondaryObjective
// and activateObjective; showLevelEndMenu and showLevelCompleteMenu.
const luaL_Reg kGameScriptFunctions[] = {
    {"setSecondaryObjective", gameScript::activateObjective},
    {"activateObjective", gameScript::activateObjective},
    {"addObjectiveTarget", gameScript::addObjectiveTarget},
    {"removeObjectiveTarget", gameScript::removeObjectiveTarget},
    {"setObjectiveTimer", gameScript::setObjectiveTimer},
    {"stopObjectiveTimer", gameScript::stopObjectiveTimer},
    {"setCurrentObjective", gameScript::setCurrentObjective},
    {"setOptionalObjective", gameScript::setOptionalObjective},
    {"activateConvoy", gameScript::activateConvoy},
    {"showObjectiveComplete", gameScript::showObjectiveComplete},
    {"showObjectiveFailed", gameScript::showObjectiveFailed},
    {"showNewObjective", gameScript::showNewObjective},
    {"showExtractionObjective", gameScript::showExtractionObjective},
    {"showObjectDestroyed", gameScript::showObjectDestroyed},
    {"showLevelEndMenu", gameScript::showLevelEndMenu},
    {"showLevelCompleteMenu", gameScript::showLevelEndMenu},
    {"showLevelFailedMenu", gameScript::showLevelFailedMenu},
    {"setObjectiveComplete", gameScript::setObjectiveComplete},
    {"setObjectiveFailed", gameScript::setObjectiveFailed},
    {"getConvoyInitialCount", gameScript::getConvoyInitialCount},
    {"getConvoyAliveCount", gameScript::getConvoyAliveCount},
    {"getConvoyDeadCount", gameScript::getConvoyDeadCount},
    {"destroyObject", gameScript::destroyObject},
    {"killAllInZone", gameScript::killAllInZone},
    {"enableAI", gameScript::enableAI},
    {"playGunAnim", gameScript::playGunAnim},
    {"movePropTo", gameScript::movePropTo},
    {"movePropToRel", gameScript::movePropToRel},
    {"rotatePropTo", gameScript::rotatePropTo},
    {"rotatePropToRel", gameScript::rotatePropToRel},
    {"movePropToT", gameScript::movePropToT},
    {"movePropToRelT", gameScript::movePropToRelT},
    {"rotatePropToT", gameScript::rotatePropToT},
    {"rotatePropToRelT", gameScript::rotatePropToRelT},
    {"removeAI", gameScript::removeAI},
    {"fireGuns", gameScript::fireGuns},
    {"setAutoActivation", gameScript::setAutoActivation},
    {"setBuildingCollision", gameScript::setBuildingCollision},
    {"spawnRollingBomb", gameScript::spawnRollingBomb},
    {"isBuildingAlive", gameScript::isBuildingAlive},
    {"playSound", gameScript::playSound},
    {"playSoundLooping", gameScript::playSoundLooping},
};

} // namespace

// Call once per state; a second call just binds the same names to the same natives again.
void registerGameScriptApi(lua_State* state) {
    // Inside a protected call: running out of memory is logged, not thrown.
    zScriptVM::callProtected(state, [](lua_State* inside) {
        // Pushes and sets use the state that the protected call passes in, not the outer one.
        for (const luaL_Reg& function : kGameScriptFunctions) {
            // Zero upvalues, so this is the same as pushing a plain C function.
            lua_pushcclosure(inside, function.func, 0);
            // Pops the pushed function and stores it under its name, replacing any global of that
            // name already there.
            lua_setglobal(inside, function.name);
        }
    });
}
