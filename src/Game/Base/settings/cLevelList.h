#pragma once
// The game's levels in play order: each level's scene name (looked up in the
// levels file by the level loader) and its title for the menus. Level i of
// the list is level record i of the player stats. The list is read from the
// level information file on first use; while it is empty every call tries
// the file again, and once read it never changes.

#include "core/zString.h"

#include <cstdint>

// "res/level_information.zdf": a "levels" array of {"map_scene", "level_name"}.
extern const char16_t* const LEVEL_INFORMATION_FILE;

int32_t getLevelCount();
// Empty for an index outside the list.
zString getLevelScene(int32_t index);
zString getLevelTitle(int32_t index);
// The index of the first level of that scene name; -1 when the list has
// none (or the name is empty).
int32_t findLevelIndex(const zString& sceneName);

// Drops the list read so far, so that the next call reads the file again
// (a different resource tree).
void forgetLevelList();
