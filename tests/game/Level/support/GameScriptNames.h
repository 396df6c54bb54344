/*
 * Gives the game's script function names as one compile-time array of C strings in the
 * gamescripttest namespace; being inline constexpr, it has a single definition however many test
 * files include it.
 */
#pragma once
// The game's 42 script functions by name, in registration order.

namespace gamescripttest {

// Ten rows of four and a last row of two make the 42 entries; std::size on the array yields that
// count.
inline constexpr const char* kGameScriptFunctionNames[] = {
    "setSecondaryObjective", "activateObjective",     "addObjectiveTarget",    "removeObjectiveTarget",
    "setObjectiveTimer",     "stopObjectiveTimer",    "setCurrentObjective",   "setOptionalObjective",
    "activateConvoy",        "showObjectiveComplete", "showObjectiveFailed",   "showNewObjective",
    "showExtractionObjective", "showObjectDestroyed", "showLevelEndMenu",      "showLevelCompleteMenu",
    "showLevelFailedMenu",   "setObjectiveComplete",  "setObjectiveFailed",    "getConvoyInitialCount",
    "getConvoyAliveCount",   "getConvoyDeadCount",    "destroyObject",         "killAllInZone",
    "enableAI",              "playGunAnim",           "movePropTo",            "movePropToRel",
    "rotatePropTo",          "rotatePropToRel",       "movePropToT",           "movePropToRelT",
    "rotatePropToT",         "rotatePropToRelT",      "removeAI",              "fireGuns",
    "setAutoActivation",     "setBuildingCollision",  "spawnRollingBomb",      "isBuildingAlive",
    "playSound",             "playSoundLooping"};

} // namespace gamescripttest
