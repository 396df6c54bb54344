// What the game's window shows first, chosen from the command line alone,
// and the loading screen of the pack it stands for.

#include "Game/App/cGameFirstFrame.h"

#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "gla/cGlaSetReader.h"
#include "gla/support/GlaAssetFixture.h"
#include "render/zSprite.h"

#include <gtest/gtest.h>

#include <memory>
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

using LoadingScreenInThePack = glatest::GlaAssetFixture;

// The loading screen's wheel and caption, as the pack's menu scene
// "LoadingScreen" places them on its first frame: the first frame before a
// level is that screen at rest.
TEST_F(LoadingScreenInThePack, IsWhatTheFirstFrameShows) {
    const std::string menus = std::string(QUARNEL_DEMO_PACK) + "/res/menus/hudandfrontendCOMPUTER.cgla";
    std::unique_ptr<cGlaSet> set(loadGlaSetScenes(zString(toWide(menus)), u"LoadingScreen"));
    ASSERT_NE(set, nullptr);
    const cGlaScene* screen = set->findScene(u"LoadingScreen");
    ASSERT_TRUE(screen && !screen->getStates().empty());
    const cGlaElementScene* spinner = screen->getStates()[0]->findSceneElement(u"Spinner");
    ASSERT_NE(spinner, nullptr);
    ASSERT_NE(spinner->scene.valueAt(0), nullptr);
    ASSERT_FALSE(spinner->scene.valueAt(0)->getStates().empty());
    const cGlaSceneState& spin = *spinner->scene.valueAt(0)->getStates()[0];

    const std::vector<zFirstFramePicture> shown = chooseGameFirstFrame(u"quarnel -game", 1024, 768);
    const char16_t* const parts[] = {u"Wheel", u"Caption"};
    ASSERT_EQ(shown.size(), std::size(parts));
    for (size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(toNarrow(parts[i]));
        const cGlaElementSprite* part = spin.findSprite(parts[i]);
        ASSERT_TRUE(part && part->getSprite());
        const std::string picture = toNarrow(part->getSprite()->getAssetName());
        const std::string firstFrame = toNarrow(shown[i].path);
        // The pack's asset names are whole paths; the first frame's lie below the working folder.
        EXPECT_TRUE(picture.size() > firstFrame.size() &&
                    picture.compare(picture.size() - firstFrame.size(), firstFrame.size(), firstFrame) == 0)
            << picture << " against " << firstFrame;
        const zVec2f at = spinner->position.valueAt(0) + part->position.valueAt(0);
        EXPECT_EQ(at, zVec2f(shown[i].offsetX, shown[i].offsetY));
    }
}

} // namespace
