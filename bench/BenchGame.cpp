/*
 * Sets up and drives the game for the bench modes that run it. makeGame gives the platform its
 * application and keeps the pointer, so that game() and mainLayer() can reach the world later.
 * enterScratchFolder has to run before the platform starts, because it changes HOME, the headless
 * flag and the current folder. startPlay needs a running engine and the gPlayerStats and gHud
 * globals.
 */
#include "BenchGame.h"

#include "Game/App/cTestApp.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "os/osWindow.h"
#include "platform/zEngine.h"
#include "platform/zPlatformWin.h"
#include "support/player/Loadout.h"
#include "support/player/PlayerInput.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace benchgame {

namespace {

// How many engine updates startPlay waits for the briefing before it answers false.
constexpr int32_t kMostBriefingFrames = 600;
cTestApp* s_game = nullptr;

} // namespace

cTestApp* game() { return s_game; }

zApplication* makeGame() {
    s_game = static_cast<cTestApp*>(createApplication());
    return s_game;
}

bool enterScratchFolder(std::string& folder) {
    const std::filesystem::path pack = std::filesystem::current_path() / "res";
    if (!std::filesystem::is_directory(pack))
        return false;
    // mkdtemp writes the folder's name over the XXXXXX in place, so this must be a writable array.
    char name[] = "/tmp/quarnel-level-XXXXXX";
    if (!mkdtemp(name))
        return false;
    folder = name;
    // The pack is linked, not copied, so the game finds res/ relative to the new current folder;
    // this call throws std::filesystem_error if it fails.
    std::filesystem::create_directory_symlink(pack, folder + "/res");
    std::filesystem::create_directories(folder + "/home");
    std::ofstream(folder + "/quarnel_startup.zdf") << "{\"quarnel_startup\": {\"debug\": 0}}\n";
    setenv("HOME", (folder + "/home").c_str(), 1);
    setenv("QUARNEL_HEADLESS", "1", 1);
    // Of all the steps, only chdir's result is returned; the earlier filesystem steps report
    // failure by throwing.
    return chdir(folder.c_str()) == 0;
}

// Null until makeGame has run; at(0) throws std::out_of_range when the world has no layers.
zWorld2Layer* mainLayer() { return s_game ? s_game->getWorld()->getLayers().at(0) : nullptr; }

bool startPlay(zPlatformWin& platform, zEngine& engine) {
    if (!gPlayerStats || !s_game)
        return false;
    gPlayerStats->tutorialShown.fill(true);
    testplayer::fitLoadout();
    zEventRestartLevel restart;
    s_game->getWorld()->postEvent(&restart);
    testplayer::PlayerInput hands(platform);
    // The loading screen must have counted more than READY_UPDATES updates before Escape is
    // tapped. One more update then lets the tap take effect before returning true.
    for (int32_t frame = 0; frame < kMostBriefingFrames; ++frame) {
        auto* briefing = gHud ? static_cast<cLoadingScreen*>(gHud->loadingScreen.get()) : nullptr;
        if (briefing && briefing->readyCount > cLoadingScreen::READY_UPDATES) {
            hands.tapKey(os::VK_ESCAPE);
            engine.update();
            return true;
        }
        engine.update();
    }
    return false;
}

} // namespace benchgame
