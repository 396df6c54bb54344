// The whole program path in-process: start-up, the main loop driven by real
// window events, shut-down writing the user settings; and the built program
// run as a process of its own.

#include "core/zStartupTrace.h"
#include "files/zDecodeAhead.h"
#include "image/zImage.h"
#include "image/zImageAhead.h"
#include "platform/zApplication.h"
#include "platform/zCrashHandler.h"
#include "platform/zEngine.h"
#include "platform/zPlatformWin.h"
#include "platform/zScreenWin.h"
#include "render/zRenderEnums.h"
#include "render/zRenderer.h"
#include "image/codecs/PngTestFiles.h"
#include "os/osWindow.h"
#include "platform/VideoOnPrivateDisplay.h"
#include "support/FileTestSupport.h"
#include "support/LogCapture.h"
#include "support/PrivateDisplay.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

// Closes its window through the window system after a few updates; gives up
// (and says so) when the close never arrives.
class ClosingApplication : public zApplication {
public:
    static int s_updates;
    static int s_draws;
    static bool s_sawFullscreen;
    static bool s_timedOut;
    static zApplication* create() { return new ClosingApplication(); }

    void update(zTimeInfo&) override {
        ++s_updates;
        zScreen* window = zEngine::getInstance()->getWindowScreen();
        s_sawFullscreen = window && window->isFullscreen();
        if (s_updates == 6) {
            SDL_Event close{};
            close.type = SDL_WINDOWEVENT;
            close.window.event = SDL_WINDOWEVENT_CLOSE;
            close.window.windowID = SDL_GetWindowID(
                os::getSdlWindow(static_cast<zScreenWin*>(window)->getWindow()));
            SDL_PushEvent(&close);
        }
        if (s_updates > 1200) { // 20 s of frames
            s_timedOut = true;
            zEngine::getInstance()->quit();
        }
    }
    void draw() override { ++s_draws; }
};
int ClosingApplication::s_updates = 0;
int ClosingApplication::s_draws = 0;
bool ClosingApplication::s_sawFullscreen = false;
bool ClosingApplication::s_timedOut = false;

// Notes how many frames the window had presented when it was made.
class PresentCountingApplication : public ClosingApplication {
public:
    static uint32_t s_presentedBeforeMade;
    static zApplication* create() {
        auto* window = static_cast<zScreenWin*>(zEngine::getInstance()->getWindowScreen());
        s_presentedBeforeMade = window ? window->getPresentCount() : 0;
        return new PresentCountingApplication();
    }
};
uint32_t PresentCountingApplication::s_presentedBeforeMade = 0;

// A 20 x 10 picture: opaque orange, its right half at half alpha, its top
// row blue.
constexpr int kPictureWidth = 20;
constexpr int kPictureHeight = 10;
const uint8_t kOrange[] = {200, 100, 20};
const uint8_t kBlue[] = {30, 60, 220};
constexpr float kPictureOffsetX = 30.0f;
constexpr float kPictureOffsetY = -20.0f;

// Reads what the window shows when it is made: the first frame, since
// nothing has been drawn through the renderer yet.
class FirstFrameReadingApplication : public ClosingApplication {
public:
    static std::vector<uint8_t> s_shown;
    static int s_width;
    static int s_height;
    static uint32_t s_presentedBeforeMade;
    static zApplication* create() {
        auto* window = static_cast<zScreenWin*>(zEngine::getInstance()->getWindowScreen());
        s_presentedBeforeMade = window->getPresentCount();
        EXPECT_TRUE(os::readWindowPicture(window->getWindow(), s_shown, s_width, s_height));
        // With decode workers the picture read for the frame is not read again.
        if (zDecodeAhead::getInstance()) {
            std::remove("first.png");
            std::unique_ptr<zImage> handedOver = zImageAhead::load(u"first.png");
            EXPECT_TRUE(handedOver && handedOver->getWidth() == kPictureWidth) << "the first frame's picture";
        }
        return new FirstFrameReadingApplication();
    }
    static const uint8_t* pixel(int x, int y) { return s_shown.data() + ((size_t)y * (size_t)s_width + (size_t)x) * 4; }
};
std::vector<uint8_t> FirstFrameReadingApplication::s_shown;
int FirstFrameReadingApplication::s_width = 0;
int FirstFrameReadingApplication::s_height = 0;
uint32_t FirstFrameReadingApplication::s_presentedBeforeMade = 0;

void writeFirstFramePicture(const std::string& path) {
    pngtest::PngLayout layout;
    layout.width = kPictureWidth;
    layout.height = kPictureHeight;
    layout.colourType = PNG_COLOR_TYPE_RGBA;
    for (int y = 0; y < kPictureHeight; ++y) {
        std::vector<uint8_t> row;
        const uint8_t* colour = y == 0 ? kBlue : kOrange;
        for (int x = 0; x < kPictureWidth; ++x)
            row.insert(row.end(), {colour[0], colour[1], colour[2], (uint8_t)(x < kPictureWidth / 2 ? 255 : 128)});
        layout.rows.push_back(row);
    }
    const std::vector<uint8_t> png = pngtest::encodePng(layout);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), (std::streamsize)png.size());
}

// The picture at its offset, and one that does not exist.
std::vector<zFirstFramePicture> chooseTestPictures(const zString& commandLine, int32_t width, int32_t height) {
    EXPECT_EQ(commandLine, u"quarnel -first");
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 240);
    return {{u"first.png", kPictureOffsetX, kPictureOffsetY}, {u"missing.png", 0.0f, 0.0f}};
}

// Clears the window's top-left quarter red in every frame and reads what
// the window shows once the first frame is presented.
class QuarterDrawingApplication : public ClosingApplication {
public:
    static std::vector<uint8_t> s_shown;
    static int s_width;
    static int s_height;
    static zApplication* create() { return new QuarterDrawingApplication(); }
    void update(zTimeInfo& time) override {
        // After the first frame's drawing, which is presented before the next
        // update; the driver may hand it to the display server on a connection
        // of its own, so the window is read until some red shows, or a while.
        if (s_draws == 1 && s_shown.empty()) {
            auto* window = static_cast<zScreenWin*>(zEngine::getInstance()->getWindowScreen());
            for (int attempt = 0; attempt < kMostReads && !showsRed(); ++attempt) {
                EXPECT_TRUE(os::readWindowPicture(window->getWindow(), s_shown, s_width, s_height));
                std::this_thread::sleep_for(std::chrono::milliseconds(kReadIntervalMs));
            }
        }
        ClosingApplication::update(time);
    }
    void draw() override {
        zRenderer& renderer = *zEngine::getInstance()->getRenderer();
        const zRecti whole = renderer.getViewport();
        renderer.setClearColour(zRGBA(255, 0, 0, 255).toPacked());
        renderer.setScissor(zRecti(0, 0, whole.width / 2, whole.height / 2));
        renderer.clear(CLEAR_COLOUR);
        renderer.setScissor(whole);
        renderer.setClearColour(zRGBA(0, 0, 0, 255).toPacked());
        ClosingApplication::draw();
    }
    static const uint8_t* pixel(int x, int y) { return s_shown.data() + ((size_t)y * (size_t)s_width + (size_t)x) * 4; }
    static bool isRed(const uint8_t* shown) { return shown[0] == 255 && shown[1] == 0; }

private:
    static constexpr int kMostReads = 250;
    static constexpr int kReadIntervalMs = 20;
    static bool showsRed() {
        for (size_t at = 0; at + 4 <= s_shown.size(); at += 4)
            if (isRed(&s_shown[at]))
                return true;
        return false;
    }
};
std::vector<uint8_t> QuarterDrawingApplication::s_shown;
int QuarterDrawingApplication::s_width = 0;
int QuarterDrawingApplication::s_height = 0;

// On its first update it runs a long load that only reports its progress,
// until a loading frame has shown and a little longer; the window loses the
// focus after that frame.
class LongLoadApplication : public ClosingApplication {
public:
    static bool s_deactivatedDuringLoad;
    static int s_windowEventsLeft;
    static uint32_t s_loadingFrames;
    static zApplication* create() { return new LongLoadApplication(); }
    void update(zTimeInfo& time) override {
        if (s_updates == 0)
            loadForAWhile();
        ClosingApplication::update(time);
    }
    void onDeactivate() override { s_deactivatedDuringLoad = s_deactivatedDuringLoad || m_loading; }

private:
    void loadForAWhile() {
        zEngine& engine = *zEngine::getInstance();
        auto* window = static_cast<zScreenWin*>(engine.getWindowScreen());
        SDL_Event focusLost{};
        focusLost.type = SDL_WINDOWEVENT;
        focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
        focusLost.window.windowID = SDL_GetWindowID(os::getSdlWindow(window->getWindow()));
        m_loading = true;
        engine.beginLoading();
        // Until the first loading frame (due a second into the load); the
        // next is not due within the load, yet the focus change is taken.
        for (int step = 0; step < kMostSteps && engine.getLoadingFrameCount() == 0; ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
            engine.loadingProgress();
        }
        s_loadingFrames = engine.getLoadingFrameCount();
        SDL_PushEvent(&focusLost);
        for (int step = 0; step < kStepsAfterFrame; ++step) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kStepMs));
            engine.loadingProgress();
        }
        // What the load's pumping left in SDL's queue, read without pumping.
        s_windowEventsLeft = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        m_loading = false;
        engine.endLoading();
    }
    static constexpr int kMostSteps = 300;
    static constexpr int kStepsAfterFrame = 30;
    static constexpr int kStepMs = 10;
    bool m_loading = false;
};
bool LongLoadApplication::s_deactivatedDuringLoad = false;
int LongLoadApplication::s_windowEventsLeft = -1;
uint32_t LongLoadApplication::s_loadingFrames = 0;

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(getcwd(m_previousFolder, sizeof(m_previousFolder)), m_previousFolder);
        ASSERT_EQ(chdir(m_home.home.path().c_str()), 0);
        ClosingApplication::s_updates = 0;
        ClosingApplication::s_draws = 0;
    }
    void TearDown() override { ASSERT_EQ(chdir(m_previousFolder), 0); }
    std::string documents() const { return m_home.home.path() + "/Documents/Quarnel"; }
    void writeStartupFile(const std::string& json) {
        std::ofstream(m_home.home.file("quarnel_startup.zdf")) << json;
    }

    filestest::ScratchHome m_home;
    char m_previousFolder[4096];
};

TEST_F(ProgramTest, RunsUntilTheWindowClosesAndWritesTheUserSettings) {
    writeStartupFile(R"({"startup": {"screen_width": 320, "screen_height": 240}})");
    EXPECT_EQ(runPlatform(u"quarnel", &ClosingApplication::create), 0);
    EXPECT_FALSE(ClosingApplication::s_timedOut);
    EXPECT_GE(ClosingApplication::s_updates, 6); // two per frame from the first frame on
    EXPECT_GE(ClosingApplication::s_draws, 3);
    EXPECT_EQ(zPlatform::getInstance(), nullptr);
    EXPECT_EQ(zEngine::getInstance(), nullptr);
    std::string settings = readFile(documents() + "/user_settings.zdf");
    EXPECT_NE(settings.find("\"full_screen\" : 0"), std::string::npos) << settings;
}

// The window shows a cleared frame before the application and its first
// screen are built, however long they take.
TEST_F(ProgramTest, AClearedFrameIsPresentedBeforeTheApplicationIsMade) {
    writeStartupFile(R"({"startup": {"screen_width": 320, "screen_height": 240}})");
    EXPECT_EQ(runPlatform(u"quarnel", &PresentCountingApplication::create), 0);
    EXPECT_FALSE(ClosingApplication::s_timedOut);
    EXPECT_EQ(PresentCountingApplication::s_presentedBeforeMade, 1u);
}

// The pictures the application names are shown before the engine and the
// application are made, blended over black at their places; a picture that
// cannot be read is reported and left out.
TEST_F(ProgramTest, TheFirstFrameShowsTheChosenPicturesBeforeTheApplicationIsMade) {
    writeStartupFile(R"({"quarnel_startup": {"renderer": {"screen_width": 320, "screen_height": 240}}})");
    const int left = 160 + (int)kPictureOffsetX - kPictureWidth / 2;
    const int top = 120 + (int)kPictureOffsetY - kPictureHeight / 2;
    writeFirstFramePicture(m_home.home.file("first.png"));
    VideoOnPrivateDisplay display(PrivateDisplay::Resets::Never);
    ASSERT_FALSE(display.name().empty()) << "no display server of the test's own";
    testsupport::LogCapture log;
    EXPECT_EQ(runPlatform(u"quarnel -first", &FirstFrameReadingApplication::create, &chooseTestPictures), 0);
    EXPECT_FALSE(ClosingApplication::s_timedOut);
    EXPECT_EQ(FirstFrameReadingApplication::s_presentedBeforeMade, 1u);
    ASSERT_EQ(FirstFrameReadingApplication::s_width, 320);
    ASSERT_EQ(FirstFrameReadingApplication::s_height, 240);
    const struct {
        int x, y;
        uint8_t red, green, blue;
    } cases[] = {
        {left, top, kBlue[0], kBlue[1], kBlue[2]}, // the right way up
        {left, top + 1, kOrange[0], kOrange[1], kOrange[2]},
        {left + kPictureWidth / 2 - 1, top + kPictureHeight - 1, kOrange[0], kOrange[1], kOrange[2]},
        {left + kPictureWidth - 1, top + 1, 100, 50, 10}, // half alpha over black
        {left - 1, top, 0, 0, 0},
        {left, top + kPictureHeight, 0, 0, 0},
        {0, 0, 0, 0, 0},
        {160, 120, 0, 0, 0}, // where the missing picture would be
    };
    for (const auto& c : cases) {
        const uint8_t* shown = FirstFrameReadingApplication::pixel(c.x, c.y);
        EXPECT_NEAR(shown[0], c.red, 1) << c.x << "," << c.y;
        EXPECT_NEAR(shown[1], c.green, 1) << c.x << "," << c.y;
        EXPECT_NEAR(shown[2], c.blue, 1) << c.x << "," << c.y;
    }
    EXPECT_EQ(log.countStartingWith("WARNING: Missing Sprite [missing.png]"), 1);
}

// The first frame drawn through GL covers the window as later ones do, also
// when a picture was the first frame: the window has its size before the GL
// context is made.
TEST_F(ProgramTest, TheFirstDrawnFrameFillsTheWindowAtItsSize) {
    writeStartupFile(R"({"quarnel_startup": {"renderer": {"screen_width": 320, "screen_height": 240}}})");
    writeFirstFramePicture(m_home.home.file("first.png"));
    VideoOnPrivateDisplay display(PrivateDisplay::Resets::Never);
    ASSERT_FALSE(display.name().empty()) << "no display server of the test's own";
    // A picture first: no GL frame before the application's.
    EXPECT_EQ(runPlatform(u"quarnel -first", &QuarterDrawingApplication::create, &chooseTestPictures), 0);
    ASSERT_EQ(QuarterDrawingApplication::s_width, 320);
    ASSERT_EQ(QuarterDrawingApplication::s_height, 240);
    const struct {
        int x, y;
        bool red;
    } cases[] = {{0, 0, true},     {159, 119, true}, {160, 119, false}, {159, 120, false},
                 {319, 239, false}, {0, 239, false},  {160, 0, false}};
    for (const auto& c : cases) {
        const uint8_t* shown = QuarterDrawingApplication::pixel(c.x, c.y);
        EXPECT_EQ(QuarterDrawingApplication::isRed(shown), c.red)
            << c.x << "," << c.y << " shows " << (int)shown[0] << " " << (int)shown[1] << " " << (int)shown[2];
    }
}

// While a long load reports progress, the window's messages are taken from
// the window system (here a lost focus, which the application hears of only
// once the load is over) and a loading frame shows.
TEST_F(ProgramTest, TheWindowsMessagesArePumpedDuringALongLoad) {
    EXPECT_EQ(runPlatform(u"quarnel", &LongLoadApplication::create), 0);
    EXPECT_FALSE(ClosingApplication::s_timedOut);
    EXPECT_EQ(LongLoadApplication::s_windowEventsLeft, 0);
    EXPECT_FALSE(LongLoadApplication::s_deactivatedDuringLoad);
    EXPECT_GE(LongLoadApplication::s_loadingFrames, 1u);
}

TEST_F(ProgramTest, UserSettingsChooseFullScreen) {
    std::filesystem::create_directories(documents());
    std::ofstream(documents() + "/user_settings.zdf") << R"({"user_settings": {"full_screen": 1}})";
    EXPECT_EQ(runPlatform(u"quarnel", &ClosingApplication::create), 0);
    EXPECT_TRUE(ClosingApplication::s_sawFullscreen);
    std::string settings = readFile(documents() + "/user_settings.zdf");
    EXPECT_NE(settings.find("\"full_screen\" : 1"), std::string::npos) << settings;
}

TEST_F(ProgramTest, NoWindowEndsStartUpWithFailure) {
    os::stopVideo(); // the driver is chosen when video starts
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    int code = runPlatform(u"quarnel", &ClosingApplication::create);
    std::string messages = testing::internal::GetCapturedStderr();
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(code, kStartupFailedExitCode);
    EXPECT_EQ(ClosingApplication::s_updates, 0);
    EXPECT_NE(messages.find("Quarnel Error"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(documents() + "/user_settings.zdf"));
}

class CrashingApplication : public zApplication {
public:
    static zApplication* create() { return new CrashingApplication(); }
    void update(zTimeInfo&) override { raise(SIGSEGV); }
};

int runCrashingProgram(void*) {
    return runPlatform(u"quarnel", &CrashingApplication::create);
}

TEST_F(ProgramTest, MainThreadCrashLeavesDumpAndNoSettings) {
    EXPECT_EXIT(runGuarded(runCrashingProgram, nullptr), ::testing::ExitedWithCode(kCrashExitCode),
                "Dumping debug file to \\[MiniDump.dmp\\]");
    EXPECT_TRUE(std::filesystem::exists(m_home.home.file("MiniDump.dmp")));
    EXPECT_FALSE(std::filesystem::exists(documents() + "/user_settings.zdf"));
}

// How a run of the built program ended.
struct ProgramRun {
    bool ended = false; // false: killed after the time limit
    int exitCode = -1;
    std::string errors; // standard error
};

// Environment changes for a run; a null value removes the variable.
using EnvironmentChanges = std::vector<std::pair<std::string, const char*>>;

// Called once, with the program's process, when its standard error first
// holds every marker.
struct WhenWritten {
    std::vector<std::string> markers;
    std::function<void(pid_t program)> action;
};

bool holdsAll(const std::string& text, const std::vector<std::string>& markers) {
    return std::all_of(markers.begin(), markers.end(),
                       [&](const std::string& marker) { return text.find(marker) != std::string::npos; });
}

// Runs the built program in the current folder with the arguments, stdin
// closed and the environment changed; kills it when it has not ended in time.
ProgramRun runBuiltProgram(const std::vector<std::string>& arguments, const EnvironmentChanges& changes,
                           WhenWritten whenWritten = {}) {
    // A sanitized build loading a level on a busy machine takes a minute.
    const auto kTimeLimit = std::chrono::seconds(180);
    const auto kPollInterval = std::chrono::milliseconds(10);
    const char kErrorsFile[] = "program-errors.txt";

    // The program carries no suppressions for the leaks of the system's
    // libraries (D-Bus, X) that the test programs suppress: its leak check
    // is off unless the run sets the sanitizer's options.
    EnvironmentChanges allChanges = changes;
    if (std::none_of(changes.begin(), changes.end(), [](const auto& change) { return change.first == "ASAN_OPTIONS"; }))
        allChanges.emplace_back("ASAN_OPTIONS", "detect_leaks=0");

    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        std::string entry = *variable;
        bool changed = false;
        for (const auto& change : allChanges)
            changed = changed || entry.rfind(change.first + "=", 0) == 0;
        if (!changed)
            environment.push_back(entry);
    }
    for (const auto& change : allChanges)
        if (change.second)
            environment.push_back(change.first + "=" + change.second);

    std::vector<char*> argv{const_cast<char*>(QUARNEL_PROGRAM)};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, kErrorsFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t child = 0;
    int spawned = posix_spawn(&child, QUARNEL_PROGRAM, &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    ProgramRun run;
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << QUARNEL_PROGRAM;
        return run;
    }

    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (whenWritten.action && holdsAll(readFile(kErrorsFile), whenWritten.markers)) {
            whenWritten.action(child);
            whenWritten.action = nullptr;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            run.errors = readFile(kErrorsFile);
            return run;
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    run.ended = WIFEXITED(status);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.errors = readFile(kErrorsFile);
    return run;
}

TEST_F(ProgramTest, WithoutADisplayStartUpFailsWithAMessage) {
    const char* const kNoDisplay[] = {nullptr, ":987"}; // unset, or naming no server
    for (const char* display : kNoDisplay) {
        SCOPED_TRACE(display ? display : "DISPLAY unset");
        ProgramRun run = runBuiltProgram({}, {{"DISPLAY", display},
                                              {"WAYLAND_DISPLAY", nullptr},
                                              {"SDL_VIDEODRIVER", nullptr},
                                              {"QUARNEL_HEADLESS", nullptr}});
        ASSERT_TRUE(run.ended) << run.errors;
        EXPECT_EQ(run.exitCode, kStartupFailedExitCode) << run.errors;
        EXPECT_NE(run.errors.find("Failed to create the window"), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find("no display could be opened"), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(documents() + "/user_settings.zdf"));
    }
}

// The display goes away while the program runs: it saves the user settings
// and ends with its own code. Its standard error holds its own lines only:
// one that it runs silent (the sound library finds no device and says
// nothing), one that the display was lost.
TEST_F(ProgramTest, LosingTheDisplaySavesTheSettingsAndEndsWithItsCode) {
    PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << "no display server of the test's own";
    std::ofstream(m_home.home.file("no-devices.conf")) << "\n";
    const char* const kStarted = "runs silent";
    ProgramRun run = runBuiltProgram({}, {{"DISPLAY", display.name().c_str()},
                                          {"WAYLAND_DISPLAY", nullptr},
                                          {"SDL_VIDEODRIVER", nullptr},
                                          {"SDL_AUDIODRIVER", "alsa"},
                                          {"ALSA_CONFIG_PATH", m_home.home.file("no-devices.conf").c_str()},
                                          {"QUARNEL_HEADLESS", "1"}},
                                     {{kStarted}, [&](pid_t) { display.end(); }});
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, kDisplayLostExitCode) << run.errors;
    std::string settings = readFile(documents() + "/user_settings.zdf");
    EXPECT_NE(settings.find("\"full_screen\" : 0"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("ALSA lib"), std::string::npos) << run.errors;
    auto count = [&](const std::string& text) {
        size_t found = 0;
        for (size_t at = run.errors.find(text); at != std::string::npos; at = run.errors.find(text, at + 1))
            ++found;
        return found;
    };
    EXPECT_EQ(count("Sound: no audio device; the program runs silent."), 1u) << run.errors;
    EXPECT_EQ(count("The display was lost"), 1u) << run.errors;
}

// The game on the built pack, started as a player starts it (its working
// folder given by -z_fileoffset) in each start mode, and ended as the system
// asks a program to end (SIGTERM, which SDL turns into a quit) once its
// first screen stands: it asks only for files the pack holds and ends with
// status 0. Under the address sanitizer the leak check at the exit finds
// nothing: the threads of ours that called SDL (the sound output's among
// them) leave nothing of SDL's behind, with the silent and the file-writing
// sound drivers alike.
TEST_F(ProgramTest, TheGameOnThePackAsksOnlyForWhatItHoldsAndEndsWithoutLeaks) {
    const std::string pack = std::filesystem::relative(QUARNEL_DEMO_PACK, m_home.home.path()).string();
    const std::string soundFile = m_home.home.file("sound.raw");
    const std::string kScreenReady = std::string("Startup: ") + zStartupTrace::kScreenReady;
    const struct {
        const char* startMode;
        const char* soundDriver;
        std::vector<std::string> markers;
    } cases[] = {
        {nullptr, "dummy", {kScreenReady, "runs silent"}}, // the splash first
        {"-game", "disk", {kScreenReady}},                 // the loading screen first, then a level
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.startMode ? c.startMode : "the splash first");
        std::vector<std::string> arguments = {"-z_fileoffset", pack};
        if (c.startMode)
            arguments.push_back(c.startMode);
        const std::string startTime = std::to_string(zStartupTrace::nowNanoseconds());
        ProgramRun run = runBuiltProgram(arguments,
                                         {{"ASAN_OPTIONS", "detect_leaks=1"},
                                          {"SDL_AUDIODRIVER", c.soundDriver},
                                          {"SDL_DISKAUDIOFILE", soundFile.c_str()},
                                          {"QUARNEL_HEADLESS", "1"},
                                          {zStartupTrace::kEnvironmentVariable, startTime.c_str()}},
                                         {c.markers, [](pid_t program) { kill(program, SIGTERM); }});
        ASSERT_TRUE(run.ended) << run.errors;
        EXPECT_EQ(run.exitCode, 0) << run.errors;
        EXPECT_TRUE(holdsAll(run.errors, c.markers)) << run.errors;
        EXPECT_EQ(run.errors.find("Missing"), std::string::npos) << run.errors;
    }
}

TEST_F(ProgramTest, TheCrashMessageModeOnlyShowsTheMessage) {
    ProgramRun run = runBuiltProgram({kCrashMessageSwitch, "Quarnel Fatal Error", "Dumping debug file to [MiniDump.dmp]"},
                                     {{"QUARNEL_HEADLESS", "1"}});
    ASSERT_TRUE(run.ended) << run.errors;
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "[Quarnel Fatal Error]\nDumping debug file to [MiniDump.dmp]\n");
    EXPECT_FALSE(std::filesystem::exists(documents()));
}

} // namespace
