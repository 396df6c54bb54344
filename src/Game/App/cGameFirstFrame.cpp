#include "Game/App/cGameFirstFrame.h"

#include "Game/App/cGameOptions.h"
#include "Game/UI/frontend/cSplashNew.h"
#include "platform/zCommandLine.h"

namespace {

// The pictures of the menu scene "LoadingScreen" on its first frame, at
// their places in it; the shade over the black clear colour stays black.
const char16_t* const kLoadingWheel = u"res/menus/common/spinner.png";
const char16_t* const kLoadingCaption = u"res/menus/common/loading-label.png";
constexpr float kCaptionBelowCentre = 48.0f;

} // namespace

std::vector<zFirstFramePicture> chooseGameFirstFrame(const zString& commandLine, int32_t width, int32_t height) {
    const cGameOptions options = readGameOptions(splitCommandLine(commandLine));
    if (options.showSplash && !options.startInLevel)
        return {{cSplashNew::visiblePicturePath(width, height), 0.0f, 0.0f}};
    return {{kLoadingWheel, 0.0f, 0.0f}, {kLoadingCaption, 0.0f, kCaptionBelowCentre}};
}
