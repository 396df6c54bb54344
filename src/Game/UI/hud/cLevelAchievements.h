#pragma once
// The achievements a won level earns, read from the player stats once the
// level-end menu has merged the run into the current level record.

#include "core/zString.h"

#include <vector>

class cPlayerStats;

// The ids earned, in the order they are sent. "Every level" is every entry of
// the level list, with the stats' level records in the same order; a level
// without a record has earned nothing.
std::vector<zString> earnedLevelAchievements(cPlayerStats& stats);

// Sends each id with progress 100 to the achievement service; nothing
// without one.
void sendAchievements(const std::vector<zString>& ids);
