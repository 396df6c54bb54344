// What the game's window shows first, chosen from the command line alone.

#include "Game/App/cGameFirstFrame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> paths(const std::vector<zFirstFramePicture>& pictures) {
    std::vector<std::string> names;
    for (const zFirstFramePicture& picture : pictures)
        names.push_back(toNarrow(picture.path));
    return names;
}

// The splash's visible picture for the window's size when the splash comes
// first; the loading screen's wheel and caption before a level or the menu.
TEST(GameFirstFrameTest, TheSplashPictureOrTheLoadingScreenAtRest) {
    const std::vector<std::string> splash = {"res/splash/Marvendex-splash-800x600.png"};
    const std::vector<std::string> loading = {"res/menus/common/spinner.png", "res/menus/common/loading-label.png"};
    const struct {
        const char16_t* commandLine;
        std::vector<std::string> expected;
    } cases[] = {
        {u"quarnel", splash},
        {u"quarnel -level c3", splash},
        {u"quarnel -nosplash", loading},
        {u"quarnel -game", loading},
        {u"quarnel -game -level c3", loading},
    };
    for (const auto& c : cases)
        EXPECT_EQ(paths(chooseGameFirstFrame(c.commandLine, 800, 600)), c.expected) << toNarrow(c.commandLine);
}

} // namespace
