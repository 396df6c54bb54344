#pragma once
// Which level the in-level menus speak of. With a level loaded it is that
// level: its own entry of the level list, or none when the list lacks it
// (the endless level of "-game"), whatever the stats' current level says.
// Before a level is loaded (the front end's briefing) it is the stats'
// current level, the one about to load.

#include "core/zString.h"

#include <cstdint>

// The level list's index of the level in play; -1 for a level off the list.
int32_t getListedLevelInPlay();

// "n. title" of a listed level; a level off the list shows the title it
// gives itself, else its scene's name.
zString getLevelTitleInPlay();
