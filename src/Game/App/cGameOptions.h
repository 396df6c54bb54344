#pragma once
// The game's command-line options: which level to start in, and whether the
// splash screens come first.

#include "core/zString.h"

#include <vector>

// The levels file used when no other is named.
constexpr const char16_t* kDefaultLevelsFile = u"res/levels/levels.cgla";
constexpr const char16_t* kDefaultLevelName = u"endless1";

struct cGameOptions {
    zString levelsFile = kDefaultLevelsFile;
    zString levelName = kDefaultLevelName;
    bool startInLevel = false;
    bool showSplash = true;
};

// Reads "-file <path>" (backslashes become slashes, one trailing slash is
// dropped), "-level <name>", "-game" and "-nosplash"; names match whole and
// case-sensitively, a missing value is empty and anything else is ignored.
cGameOptions readGameOptions(const std::vector<zString>& arguments);
