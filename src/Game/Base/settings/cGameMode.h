#pragma once
// The game modes a level runs in. The endless mode is on while the loaded
// level's name begins with "endless"; the game application sets it when it
// loads a level and the units read it when they choose their AI.

#include "core/zString.h"

extern bool gEndlessMode;

bool isEndlessLevelName(const zString& levelName);
