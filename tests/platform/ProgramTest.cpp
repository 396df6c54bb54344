// The whole program path in-process: start-up, the main loop driven by real
// window events, shut-down writing the user settings.

#include "platform/zApplication.h"
#include "platform/zCrashHandler.h"
#include "platform/zEngine.h"
#include "platform/zPlatformWin.h"
#include "platform/zScreenWin.h"
#include "support/FileTestSupport.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>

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

} // namespace
