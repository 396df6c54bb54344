// The game's command-line options.

#include "Game/App/cGameOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each case gives the arguments as passed (with or without the program name) and the four values
// readGameOptions should derive from them.
struct OptionCase {
    std::vector<const char*> arguments;
    const char* levelsFile;
    const char* levelName;
    bool startInLevel;
    bool showSplash;
};

TEST(GameOptions, ArgumentsChooseTheLevelAndTheFirstScreen) {
    // The table shows the rules. Without -file the file is "res/levels/levels.cgla", and without
    // -level the level is "endless1". -file turns backslashes into slashes, so "C:\lv\x\" gives
    // "C:/lv/x" and "a\b//" gives "a/b/". A later -level wins. Names match exactly, so "-Game",
    // "-NOSPLASH" and "-game2" change nothing. A trailing option without a value gives an empty
    // value. "-level -game" takes "-game" as the level's name.
    const OptionCase cases[] = {
        {{}, "res/levels/levels.cgla", "endless1", false, true},
        {{"quarnel"}, "res/levels/levels.cgla", "endless1", false, true},
        {{"quarnel", "-nosplash"}, "res/levels/levels.cgla", "endless1", false, false},
        {{"quarnel", "-game"}, "res/levels/levels.cgla", "endless1", true, true},
        {{"-file", "C:\\lv\\x\\", "-game"}, "C:/lv/x", "endless1", true, true},
        {{"-file", "a\\b//"}, "a/b/", "endless1", false, true},
        {{"-level", "a", "-level", "b", "-game"}, "res/levels/levels.cgla", "b", true, true},
        {{"-Game", "-NOSPLASH", "-game2"}, "res/levels/levels.cgla", "endless1", false, true},
        {{"-game", "-level"}, "res/levels/levels.cgla", "", true, true},
        {{"-file"}, "", "endless1", false, true},
        {{"-level", "-game"}, "res/levels/levels.cgla", "-game", false, true},
    };
    for (const OptionCase& c : cases) {
        // The joined line is used only by SCOPED_TRACE, so a failing expectation names its case.
        std::vector<zString> arguments;
        std::string line;
        for (const char* argument : c.arguments) {
            arguments.emplace_back(argument);
            line += std::string(argument) + " ";
        }
        SCOPED_TRACE(line);
        const cGameOptions options = readGameOptions(arguments);
        EXPECT_EQ(toNarrow(options.levelsFile), c.levelsFile);
        EXPECT_EQ(toNarrow(options.levelName), c.levelName);
        EXPECT_EQ(options.startInLevel, c.startInLevel);
        EXPECT_EQ(options.showSplash, c.showSplash);
    }
}

} // namespace
