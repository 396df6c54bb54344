// quarnel_bench still SCREEN SECONDS: the program's own start-up on one
// screen left alone, run at the game's own frame rate and paced as the main
// loop paces it (run it in the folder that holds "res/"). SCREEN is "menu"
// (the main menu after its intro), "pause" (the pause menu over the level
// demo1) or "play" (demo1 in play with nobody at the controls). Prints the
// share of one core the process used over SECONDS and the frames drawn,
// then the GL work of one frame: draw calls, triangles, clears, render
// target switches and texture uploads. With QUARNEL_STILL_TRACE=FILE it
// writes that frame's GL calls to FILE (an absolute name: the run goes on
// in a scratch folder); with QUARNEL_STILL_SHOT=FILE it saves that frame's
// picture to FILE as a binary PPM. QUARNEL_STILL_LEVEL=NAME pauses or plays
// that level instead of demo1.

#include "BenchGame.h"
#include "BenchMode.h"

#include "Game/UI/hud/cHud.h"
#include "core/zString.h"
#include "os/osClock.h"
#include "os/osWindow.h"
#include "platform/zEngine.h"
#include "platform/zPlatformWin.h"
#include "render/zGLCalls.h"
#include "render/zScreen.h"
#include "support/player/PlayerInput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <time.h>
#include <vector>

namespace {

constexpr double kSettleSeconds = 4.0; // intros and fades end meanwhile
constexpr int32_t kMostPauseFrames = 300;
constexpr unsigned kTriangleModeCode = 4; // GL_TRIANGLES
constexpr int32_t kTriangleCorners = 3;
constexpr int32_t kShotChannels = 3;
constexpr int32_t kShotMaxValue = 255;

double processCpuSeconds() {
    timespec now;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return (double)now.tv_sec + (double)now.tv_nsec * 1e-9;
}

// One frame as the main loop makes it, then asleep until the next is due:
// one interval after this frame started. As in the main loop, a frame that
// ran late is not made up by running the next ones back to back.
class Pacer {
public:
    explicit Pacer(zEngine& engine) : m_engine(engine) {}
    // With a shot path the frame's picture is saved there before it is shown.
    void frame(const char* shotPath = nullptr) {
        const uint64_t interval = 1000000000ull / (uint64_t)std::max(1, m_engine.getFrameRate());
        const uint64_t start = m_engine.getTimeNs();
        m_engine.update();
        if (m_engine.render()) {
            if (shotPath)
                saveShot(shotPath);
            m_engine.getWindowScreen()->present();
        }
        os::sleepUntilNanoseconds(start + interval);
    }
    void run(double seconds) {
        const long frames = (long)(seconds * m_engine.getFrameRate());
        for (long i = 0; i < frames; ++i)
            frame();
    }

private:
    void saveShot(const char* path) const {
        const zScreen* screen = m_engine.getWindowScreen();
        const int32_t width = screen->getWidth();
        const int32_t height = screen->getHeight();
        std::vector<unsigned char> pixels((size_t)width * (size_t)height * kShotChannels);
        zGL::readPixels(0, 0, width, height, GL_RGB, pixels.data());
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << width << ' ' << height << '\n' << kShotMaxValue << '\n';
        // GL's rows run bottom-up; the file's top-down.
        const size_t row = (size_t)width * kShotChannels;
        for (int32_t y = height - 1; y >= 0; --y)
            out.write(reinterpret_cast<const char*>(pixels.data() + (size_t)y * row), (std::streamsize)row);
        if (!out)
            std::fprintf(stderr, "still: could not write %s\n", path);
    }

    zEngine& m_engine;
};

struct FrameWork {
    int drawCalls = 0;
    long triangles = 0;
    int clears = 0;
    int targetSwitches = 0;
    int uploads = 0;
    int textureBinds = 0;
};

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

FrameWork readTrace(const std::vector<std::string>& trace) {
    FrameWork work;
    for (const std::string& call : trace) {
        unsigned mode = 0;
        long count = 0;
        if (std::sscanf(call.c_str(), "glDrawElements(%u, %ld", &mode, &count) == 2) {
            ++work.drawCalls;
            work.triangles += mode == kTriangleModeCode ? count / kTriangleCorners : 0;
        } else if (startsWith(call, "glClear(")) {
            ++work.clears;
        } else if (startsWith(call, "glBindFramebuffer")) {
            ++work.targetSwitches;
        } else if (startsWith(call, "glTexImage2D") || startsWith(call, "glCompressedTexImage2D")) {
            ++work.uploads;
        } else if (startsWith(call, "glBindTexture")) {
            ++work.textureBinds;
        }
    }
    return work;
}

// Escape in play opens the pause menu; false when it did not open.
bool openPause(zPlatformWin& platform, Pacer& pacer) {
    testplayer::PlayerInput hands(platform);
    hands.tapKey(os::VK_ESCAPE);
    for (int32_t frame = 0; frame < kMostPauseFrames; ++frame) {
        if (gHud && gHud->states.getCurrentState() == &cHud::statePaused)
            return true;
        pacer.frame();
    }
    return false;
}

void measure(zEngine& engine, Pacer& pacer, const std::string& screen, double seconds, const char* tracePath) {
    zGL::clearTrace();
    zGL::setTracing(true);
    pacer.frame(std::getenv("QUARNEL_STILL_SHOT"));
    zGL::setTracing(false);
    const FrameWork work = readTrace(zGL::getTrace());
    if (tracePath) {
        std::ofstream out(tracePath);
        for (const std::string& call : zGL::getTrace())
            out << call << '\n';
    }
    zGL::clearTrace();
    const double cpuStart = processCpuSeconds();
    const uint64_t wallStart = engine.getTimeNs();
    const long frames = (long)(seconds * engine.getFrameRate());
    pacer.run(seconds);
    const double wall = (double)(engine.getTimeNs() - wallStart) * 1e-9;
    const double cpu = processCpuSeconds() - cpuStart;
    std::printf("still screen=%s N=%ld fps=%.1f cpu=%.1f%% draw-calls=%d triangles=%ld clears=%d "
                "target-switches=%d texture-binds=%d uploads=%d\n",
                screen.c_str(), frames, (double)frames / wall, 100.0 * cpu / wall, work.drawCalls, work.triangles,
                work.clears, work.targetSwitches, work.textureBinds, work.uploads);
    std::fflush(stdout);
}

int runStill(const std::vector<const char*>& args) {
    const std::string screen = args.size() == 2 ? args[0] : "";
    const double seconds = args.size() == 2 ? std::atof(args[1]) : 0.0;
    if (!(seconds > 0.0) || (screen != "menu" && screen != "pause" && screen != "play")) {
        std::fprintf(stderr, "usage: quarnel_bench still menu|pause|play SECONDS\n");
        return 2;
    }
    const char* tracePath = std::getenv("QUARNEL_STILL_TRACE");
    std::string folder;
    if (!benchgame::enterScratchFolder(folder)) {
        std::fprintf(stderr, "still: run it in the folder that holds the pack's res/\n");
        return 1;
    }
    int code = 0;
    auto* platform = new zPlatformWin();
    const char* level = std::getenv("QUARNEL_STILL_LEVEL");
    const zString commandLine = screen == "menu" ? zString(u"quarnel_bench -nosplash")
                                                 : zString(u"quarnel_bench -game -level ") + toWide(level ? level : "demo1");
    zEngine* engine = platform->initialise(commandLine, &benchgame::makeGame) ? zEngine::getInstance() : nullptr;
    bool ready = engine != nullptr;
    if (ready && screen != "menu")
        ready = benchgame::startPlay(*platform, *engine);
    if (ready) {
        Pacer pacer(*engine);
        pacer.run(kSettleSeconds);
        if (screen == "pause")
            ready = openPause(*platform, pacer);
        pacer.run(kSettleSeconds);
        if (ready)
            measure(*engine, pacer, screen, seconds, tracePath);
    }
    if (!ready) {
        std::fprintf(stderr, "still: the %s screen did not come\n", screen.c_str());
        code = 1;
    }
    delete platform;
    std::filesystem::remove_all(folder);
    return code;
}

const BenchModeRegistrar s_registrar({"still", "menu|pause|play SECONDS", runStill});

} // namespace
