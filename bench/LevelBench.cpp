// quarnel_bench level NAME SECONDS: the program's own start-up on the level
// NAME of the demo pack (run it in the folder that holds "res/"), played by
// the test player for SECONDS of game time at the game's own step rate
// (one fixed step of 1/60 s per frame at its 60 frames per second) without
// the frame cap. Prints the update and the draw (render and present) time
// per frame, as median, 95th
// percentile and worst, and the live objects of the level's layer at the end
// and at most, and how the level ended (won, failed or still in play) and
// when; the run stops at the level's end. With QUARNEL_LEVEL_TRACE=S set it
// prints, every S seconds, the tank's place, the player's goal and each
// objective's state and counts, and with QUARNEL_LEVEL_SHOTS=1 as well
// takes a screenshot then (into the documents folder). With
// QUARNEL_LEVEL_SOUND=FILE it mixes the sound in game time into FILE and
// prints its clipping (LevelSound.h). Runs in a scratch folder of its own (home,
// start-up file without the debug screen); message boxes never block.

#include "BenchClock.h"
#include "BenchGame.h"
#include "BenchMode.h"
#include "LevelSound.h"

#include "Game/Map/cMapControl.h"
#include "Game/UI/level/cMissionFailedMenu.h"
#include "Game/UI/hud/cHud.h"
#include "Game/App/cTestApp.h"
#include "platform/zApplication.h"
#include "platform/zEngine.h"
#include "platform/zPlatformWin.h"
#include "image/zImage.h"
#include "render/zScreen.h"
#include "support/player/PlayReport.h"
#include "support/player/TestPlayer.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr double kMedian = 0.5;
constexpr double kHighPercentile = 0.95;

struct Spread {
    double median = 0.0;
    double high = 0.0;
    double worst = 0.0;
};

Spread spreadOf(std::vector<double> times) {
    Spread spread;
    if (times.empty())
        return spread;
    std::sort(times.begin(), times.end());
    const auto at = [&](double share) { return times[std::min(times.size() - 1, (size_t)(share * (double)times.size()))]; };
    spread.median = at(kMedian);
    spread.high = at(kHighPercentile);
    spread.worst = times.back();
    return spread;
}

// "won", "failed" or "" while the level plays.
const char* levelEnding() {
    if (!gHud)
        return "";
    if (gHud->missionFailedMenu && gHud->missionFailedMenu->isVisible())
        return "failed";
    return gHud->levelEndMenu.get() ? "won" : "";
}

const char* hudState() {
    if (!gHud)
        return "none";
    const cHud::StateMachine::State state = gHud->states.getCurrentState();
    const std::pair<cHud::StateMachine::State, const char*> names[] = {
        {&cHud::statePlayingMouse, "mouse"}, {&cHud::statePlayingPad, "pad"},  {&cHud::stateDragPower, "drag"},
        {&cHud::statePaused, "paused"},      {&cHud::stateObjectivesIntro, "intro"}, {&cHud::stateLevelWon, "won"}};
    for (const auto& name : names)
        if (state == name.first)
            return name.second;
    return "other";
}

void traceLevel(double second, const testplayer::TestPlayer& player) {
    std::printf("trace t=%.0f hud=%s %s\n", second, hudState(), testplayer::describePlay(player).c_str());
}

// The level's cost map as a grey picture (white free, black blocked), for
// seeing where the player's paths may go.
void saveCostMap(zEngine& engine, const std::string& level) {
    const zImage* map = gMapControl ? gMapControl->getCostMap() : nullptr;
    if (map && engine.writeImage(*map, toWide("/tmp/costmap-" + level + ".png")))
        std::printf("cost map: /tmp/costmap-%s.png (%dx%d, cell %.2f)\n", level.c_str(), map->getWidth(),
                    map->getHeight(), (double)gMapControl->getCellSize());
}

int runLevel(const std::vector<const char*>& args) {
    const double seconds = args.size() == 2 ? std::atof(args[1]) : 0.0;
    if (!(seconds > 0.0)) {
        std::fprintf(stderr, "usage: quarnel_bench level NAME SECONDS\n");
        return 2;
    }
    const std::string level = args[0];
    // Opened here, so that a relative name is of the folder the run started in.
    LevelSound sound;
    std::string folder;
    if (!benchgame::enterScratchFolder(folder)) {
        std::fprintf(stderr, "level: run it in the folder that holds the pack's res/\n");
        return 1;
    }
    int code = 0;
    auto* platform = new zPlatformWin();
    const zString commandLine = u"quarnel_bench -game -level " + toWide(level);
    zEngine* engine = platform->initialise(commandLine, &benchgame::makeGame) ? zEngine::getInstance() : nullptr;
    if (!engine || !benchgame::startPlay(*platform, *engine) || !benchgame::mainLayer()) {
        std::fprintf(stderr, "level: \"%s\" did not come into play\n", level.c_str());
        code = 1;
    } else {
        testplayer::TestPlayer player(*platform);
        player.setInvincible(true);
        const long frames = testplayer::TestPlayer::updatesFor((float)seconds);
        const double frameSeconds = testplayer::TestPlayer::updateSeconds();
        std::vector<double> updates, draws;
        int32_t mostObjects = 0;
        const char* trace = std::getenv("QUARNEL_LEVEL_TRACE");
        const long traceFrames = trace ? testplayer::TestPlayer::updatesFor((float)std::atof(trace)) : 0;
        const bool shots = std::getenv("QUARNEL_LEVEL_SHOTS") != nullptr;
        if (shots)
            saveCostMap(*engine, level);
        const char* ending = "";
        long frame = 0;
        for (; frame < frames && !*(ending = levelEnding()); ++frame) {
            if (traceFrames && frame % traceFrames == 0) {
                traceLevel((double)frame * frameSeconds, player);
                if (shots)
                    engine->requestScreenshot();
            }
            player.step();
            const BenchClock update;
            engine->update();
            updates.push_back(update.wallMs());
            sound.advance(frameSeconds);
            const BenchClock draw;
            if (engine->render())
                engine->getWindowScreen()->present();
            draws.push_back(draw.wallMs());
            mostObjects = std::max(mostObjects, benchgame::mainLayer()->getObjectCount());
        }
        const Spread u = spreadOf(updates);
        const Spread d = spreadOf(draws);
        std::printf("level name=%s N=%ld update-median-ms=%.3f update-p95-ms=%.3f update-worst-ms=%.3f "
                    "draw-median-ms=%.3f draw-p95-ms=%.3f draw-worst-ms=%.3f objects=%d objects-most=%d ended=%s "
                    "seconds=%.1f\n",
                    level.c_str(), frame, u.median, u.high, u.worst, d.median, d.high, d.worst,
                    benchgame::mainLayer()->getObjectCount(), mostObjects, *ending ? ending : "playing",
                    (double)frame * frameSeconds);
        std::fflush(stdout);
        sound.print();
    }
    delete platform;
    std::filesystem::remove_all(folder);
    return code;
}

const BenchModeRegistrar s_registrar({"level", "NAME SECONDS", runLevel});

} // namespace
