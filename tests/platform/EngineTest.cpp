/*
 * Checks the engine through the shared fixture: what its construction sets and logs, how it reads
 * the command line, the version file and the pack files in the start folder, and what it makes and
 * deletes around the application, services and joysticks. Most cases call startEngine, which first
 * makes the platform and file system unless the case already made them. A case that deletes
 * m_platform itself sets it to nullptr so the fixture's TearDown does not delete it again.
 * Deleting the platform takes the engine and file system with it, and the later checks on
 * singletons depend on that.
 */
#include "assets/zAssetManager.h"
#include "core/zEventHandlerT.h"
#include "files/zPackFile.h"
#include "core/zEventPostQueue.h"
#include "platform/zApplication.h"
#include "platform/zCommandLine.h"
#include "platform/zPlatformServices.h"
#include "platform/zJoystickWin.h"
#include "platform/zPlatformEvents.h"
#include "scripting/zScriptVM.h"

#include "platform/EngineTestSupport.h"
#include "support/FileTestSupport.h"

#include <cstdlib>

namespace {

using enginetest::EngineFixture;
using enginetest::packBytes;
using enginetest::writeFile;

TEST(EngineVersionTest, AnotherApplicationVersionEndsTheProcessWithCode999) {
    // The threadsafe style runs the statement in a fresh run of the test binary instead of a fork
    // of this process, so the child builds the engine from a clean start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    zEngineStartParams params;
    // Any version other than the engine's own must end the process during construction alone.
    params.applicationEngineVersion = u"0.2.0";
    // Exit statuses keep the low eight bits: 999 reads as 231.
    EXPECT_EXIT({ zEngine engine(params); }, testing::ExitedWithCode(999 & 0xFF), "");
}

TEST_F(EngineFixture, ConstructionSetsTheInitialValuesAndTheSingleton) {
    startEngine();
    ASSERT_NE(m_engine, nullptr);
    EXPECT_EQ(zEngine::getInstance(), m_engine);
    EXPECT_EQ(m_engine->getPlatform(), m_platform);
    EXPECT_EQ(m_engine->getFrameRate(), 30);
    // 0.016666668 is 1/60 rounded to a float, and 59.999996 is one over that float, so fixed steps
    // run at sixty per second while the frame rate reads thirty.
    EXPECT_EQ(m_engine->getTimeInfo().timeStep, 0.016666668f);
    EXPECT_EQ(m_engine->getTimeInfo().stepsPerSecond, 59.999996f);
    EXPECT_EQ(m_engine->getTimeInfo().timeScale, 1.0f);
    EXPECT_EQ(m_engine->getFrameCount(), 0u);
    EXPECT_EQ(m_engine->getAbilities(), 8u);
    EXPECT_FALSE(m_engine->isQuitting());
    // The fixture passes {1024, 768} then {1280, 720}, and the engine keeps them in that order.
    EXPECT_EQ(m_engine->getSupportedResolutions().size(), 2u);
    EXPECT_EQ(m_engine->getSupportedResolutions()[1], std::make_pair(1280, 720));
    EXPECT_EQ(m_engine->getDisplayScaleX(), 1.0f);
    EXPECT_FALSE(m_engine->getSpriteAtlasPacking());
    // The single script machine, with the classes bound into its state.
    EXPECT_EQ(m_engine->getScriptVM(), &getScriptVM());
    lua_getglobal(getScriptVM().getState(), "zEvent");
    EXPECT_TRUE(lua_istable(getScriptVM().getState(), -1));
    lua_pop(getScriptVM().getState(), 1);
    m_engine->quit();
    EXPECT_TRUE(m_engine->isQuitting());
    EXPECT_GT(m_engine->getTimeNs(), 0u);
    uint64_t milliseconds = m_engine->getTimeMs();
    // The milliseconds are read before the later nanosecond reading, so once converted they can be
    // no greater.
    EXPECT_LE(milliseconds, m_engine->getTimeNs() / 1000000);

    delete m_platform; // deletes the engine, then the file system
    m_platform = nullptr;
    // Deleting the engine clears the singleton.
    EXPECT_EQ(zEngine::getInstance(), nullptr);
    EXPECT_EQ(getFileSystem(), nullptr);
}

TEST_F(EngineFixture, TheEngineHostsTheAssetLoaderAndItsOwnCurrentSet) {
    startEngine();
    ASSERT_NE(m_engine->getAssetLoader(), nullptr);
    EXPECT_EQ(zAssetHost::getInstance(), m_engine);
    ASSERT_NE(m_engine->getEngineAssets(), nullptr);
    // After construction the engine's own asset set is the current one.
    EXPECT_EQ(zAssetManager::getCurrent(), m_engine->getEngineAssets());
    EXPECT_EQ(m_engine->getEngineAssets()->getLoader(), m_engine->getAssetLoader());
    {
        zAssetManager level;
        level.pushCurrent();
        EXPECT_EQ(zAssetManager::getCurrent(), &level);
    }  // a set that goes away leaves the stack
    EXPECT_EQ(zAssetManager::getCurrent(), m_engine->getEngineAssets());
    delete m_platform;
    m_platform = nullptr;
    EXPECT_EQ(zAssetHost::getInstance(), nullptr);
}

TEST_F(EngineFixture, NamesComeFromTheStartupSettings) {
    // The names are set before startEngine because the engine reads them while it is being built.
    startupSettings().applicationName = u"Tank";
    startupSettings().companyName = u"Acme";
    startEngine();
    EXPECT_EQ(m_engine->getApplicationName(), zString(u"Tank"));
    EXPECT_EQ(m_engine->getCompanyName(), zString(u"Acme"));
}

// Listens on the platform's dispatcher beside the platform's own handler.
class FullscreenListener : public zEventHandlerObject {
public:
    // Records each fullscreen value in the order it arrives.
    void onFullscreen(zEventSetFullscreen* event) { received.push_back(event->fullscreen); }
    std::vector<int32_t> received;
};

TEST_F(EngineFixture, FullScreenRequestIsSentAtOnceFromTheSetting) {
    struct Case {
        int32_t setting, flag;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {-1, 0}};
    for (const Case& c : cases) {
        startupSettings().fullScreen = c.setting;
        // Each case makes a fresh platform so the listener can join its dispatcher before the
        // engine exists.
        makePlatform();
        FullscreenListener listener;
        m_platform->getDispatcher().addEventHandler(listener.addEventHandler(
            new zEventHandlerT<FullscreenListener, zEventSetFullscreen>(&listener,
                                                                        &FullscreenListener::onFullscreen)));
        startEngine();
        // Exactly one request arrives, sent during construction, since no update runs in between.
        EXPECT_EQ(listener.received, std::vector<int32_t>{c.flag}) << c.setting;
        delete m_platform;
        m_platform = nullptr;
    }
}

TEST_F(EngineFixture, StartLogWithoutBuildInformation) {
    std::string log = startEngine();
    std::string start = std::filesystem::canonical(startFolder()).string();
    // The release line opens the log at position 0, and without version.txt no Build Info block
    // follows.
    EXPECT_EQ(log.find("Quarnel Release Version: 0.1.0\n"), 0u) << log;
    EXPECT_EQ(log.find("Build Info:"), std::string::npos) << log;
    // LaunchPath is the canonical start folder, which SetUp made the working folder.
    EXPECT_NE(log.find("LaunchPath : " + start + "\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ExePath : "), std::string::npos);
    EXPECT_NE(log.find("AppDataPath : "), std::string::npos);
    EXPECT_TRUE(m_engine->getBuildRepository().empty());
}

TEST_F(EngineFixture, StartLogWithBuildInformation) {
    // The first line ends in \r\n, yet the log shows the repository without the carriage return.
    writeFile(startFile("version.txt"), "git@host:quarnel\r\n2026-12-12\n16:00:01\n");
    std::string log = startEngine();
    EXPECT_EQ(log.find("Quarnel Release Version: 0.1.0\n"
                       "Build Info:\n"
                       "    Repository : git@host:quarnel\n"
                       "    Date : 2026-12-12\n"
                       "    Time : 16:00:01\n"
                       "LaunchPath : "),
              0u)
        << log;
    EXPECT_EQ(m_engine->getBuildDate(), zString(u"2026-12-12"));
    // The log indent is back to empty once construction ends.
    EXPECT_TRUE(m_engine->getLogIndent().empty());
}

TEST_F(EngineFixture, ShortBuildInformationLeavesTheMissingLinesEmpty) {
    // A single line with no newline prints the date and time lines empty.
    writeFile(startFile("version.txt"), "only-repository");
    std::string log = startEngine();
    EXPECT_NE(log.find("Build Info:\n"
                       "    Repository : only-repository\n"
                       "    Date : \n"
                       "    Time : \n"),
              std::string::npos)
        << log;
}

TEST_F(EngineFixture, CommandLineIsSplitAndKept) {
    // The quotes around the program path are removed, and the double and trailing spaces make no
    // empty arguments, so three arguments remain.
    startEngine(u"\"C:/Games/quarnel.exe\"  -game level1 ");
    ASSERT_EQ(m_engine->getArgumentCount(), 3);
    EXPECT_EQ(m_engine->getArgument(0), zString(u"C:/Games/quarnel.exe"));
    EXPECT_EQ(m_engine->getArgument(2), zString(u"level1"));
    // An index past the end and a negative index both answer an empty string.
    EXPECT_EQ(m_engine->getArgument(3), zString());
    EXPECT_EQ(m_engine->getArgument(-1), zString());
    // Pack use is on unless the option turns it off.
    EXPECT_TRUE(m_engine->getUsePack());
}

// Quotes inside a word stay part of it, a tab does not split, a quoted empty pair gives an empty
// argument, and an empty line gives no arguments.
TEST(CommandLineTest, Splitting) {
    struct Case {
        const char16_t* line;
        std::vector<zString> arguments;
    } cases[] = {
        {u"a.exe \"-Z_FileOffset\" \"my folder\"", {u"a.exe", u"-Z_FileOffset", u"my folder"}},
        {u"a  b ", {u"a", u"b"}},
        {u"x\"y z\"w v", {u"x\"y z\"w", u"v"}},
        {u"a\tb", {u"a\tb"}},
        {u"a \"\" b", {u"a", u"", u"b"}},
        {u"\"\"\"q\"\"", {u"q"}},
        {u"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(splitCommandLine(c.line), c.arguments);
}

TEST(CommandLineTest, JoiningQuotesWhatSplittingWouldBreak) {
    const char* argv[] = {"/usr/games/quarnel", "-z_fileoffset", "my folder", "", "-game"};
    // Only the argument with a space and the empty one are quoted, and splitting the joined line
    // gives back argv.
    zString line = joinCommandLine(5, argv);
    EXPECT_EQ(line, zString(u"/usr/games/quarnel -z_fileoffset \"my folder\" \"\" -game"));
    EXPECT_EQ(splitCommandLine(line),
              (std::vector<zString>{u"/usr/games/quarnel", u"-z_fileoffset", u"my folder", u"", u"-game"}));
}

// The extension matches in any case, and the name that sorts first wins even though the file
// system lists it last.
TEST_F(EngineFixture, PackWhoseNameSortsFirstIsMounted) {
    writeFile(startFile("b.zpak"), packBytes("b.txt", "B"));
    writeFile(startFile("a.ZPAK"), packBytes("a.txt", "A"));
    writeFile(startFile("c.zpak"), packBytes("c.txt", "C"));
    // The listing order must not decide: list the names backwards.
    m_platform = new zPlatformWin();
    // Made right after the platform, as makePlatform does, but this one lists names in descending
    // order.
    new filestest::DescendingListingFileSystem(u"TestCompany", u"TestApp");
    startEngine();
    zPackFile* pack = m_engine->getPackFile();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(getMountedPackFile(), pack);
    EXPECT_TRUE(pack->hasEntry(u"a.txt"));
    // Only one pack is mounted.
    EXPECT_FALSE(pack->hasEntry(u"b.txt"));
    EXPECT_FALSE(pack->hasEntry(u"c.txt"));

    delete m_platform;
    m_platform = nullptr;
    // The pack is unmounted when the platform goes.
    EXPECT_EQ(getMountedPackFile(), nullptr);
}

TEST_F(EngineFixture, DontUsePackOptionMountsNothing) {
    writeFile(startFile("data.zpak"), packBytes("a.txt", "A"));
    // The option is given in upper case here.
    startEngine(u"quarnel.exe -Z_DONT_USE_ZPAK");
    EXPECT_FALSE(m_engine->getUsePack());
    EXPECT_EQ(m_engine->getPackFile(), nullptr);
    EXPECT_EQ(getMountedPackFile(), nullptr);
}

TEST_F(EngineFixture, UnreadablePackIsReportedAndSkipped) {
    writeFile(startFile("broken.zpak"), "not a pack");
    std::string log = startEngine();
    EXPECT_EQ(m_engine->getPackFile(), nullptr);
    // The log names the file that failed.
    EXPECT_NE(log.find("broken.zpak] cannot be read"), std::string::npos) << log;
}

TEST_F(EngineFixture, FileOffsetMovesTheWorkingFolderAndThePackSearch) {
    std::filesystem::create_directories(startFile("dev tree"));
    writeFile(startFile("dev tree/dev.zpak"), packBytes("dev.txt", "D"));
    writeFile(startFile("top.zpak"), packBytes("top.txt", "T"));
    // The option is in lower case inside quotes, and the backslash before the closing quote does
    // not escape it, so the value is dev tree\.
    startEngine(u"quarnel.exe \"-z_fileoffset\" \"dev tree\\\"");
    EXPECT_EQ(m_engine->getFileOffset(), zString(u"dev tree\\"));
    ASSERT_NE(m_engine->getPackFile(), nullptr);
    EXPECT_TRUE(m_engine->getPackFile()->hasEntry(u"dev.txt"));
    char* folder = getcwd(nullptr, 0);
    // The working folder has moved into the offset folder, and the mounted pack came from there.
    EXPECT_EQ(std::filesystem::canonical(folder), std::filesystem::canonical(startFile("dev tree")));
    free(folder);
}

TEST_F(EngineFixture, FileOffsetAsLastArgumentDoesNothing) {
    startEngine(u"quarnel.exe -z_fileoffset");
    EXPECT_TRUE(m_engine->getFileOffset().empty());
    // An option with no value after it still counts as an argument.
    EXPECT_EQ(m_engine->getArgumentCount(), 2);
}

// Records what reaches it in one shared list, its own deletion included.
std::vector<std::string>* s_journal = nullptr;

class JournalApplication : public zApplication {
public:
    JournalApplication() {
        // Registers a handler for every zEvent in the constructor.
        registerEventHandler(addEventHandler(
            new zEventHandlerT<JournalApplication, zEvent>(this, &JournalApplication::onEvent)));
    }
    ~JournalApplication() override { s_journal->push_back("deleted"); }
    void onEvent(zEvent*) { s_journal->push_back("event"); }
    void onActivate() override { s_journal->push_back("activate"); }
    void onDeactivate() override { s_journal->push_back("deactivate"); }
    static zApplication* create() { return new JournalApplication(); }
};

TEST_F(EngineFixture, ApplicationIsMadeOnceAndDeletedAfterThePostedEvents) {
    std::vector<std::string> journal;
    s_journal = &journal;
    startEngine();
    m_engine->onActivate(); // no application yet: nothing happens
    zApplication* application = m_engine->createApplication(&JournalApplication::create);
    ASSERT_NE(application, nullptr);
    // A second call answers the existing application instead of making another.
    EXPECT_EQ(m_engine->createApplication(&JournalApplication::create), application);
    EXPECT_EQ(m_engine->getApplication(), application);
    m_engine->onDeactivate();
    m_engine->onActivate();
    zEvent event;
    application->postEvent(&event);
    // The event is queued here and not yet delivered.
    EXPECT_EQ(getPostedEventCount(), 1u);

    delete m_platform;
    m_platform = nullptr;
    // The queued event reaches the application during teardown, before it is deleted, and the
    // first onActivate left no entry.
    EXPECT_EQ(journal, (std::vector<std::string>{"deactivate", "activate", "event", "deleted"}));
    s_journal = nullptr;
}

TEST_F(EngineFixture, EngineDeletesThePublisherAndAchievementServices) {
    makePlatform();
    // One service is made before the engine and one after it, and the engine deletes both.
    new zPublisherSystem();
    startEngine();
    new zAchievementSystem();
    delete m_platform;
    m_platform = nullptr;
    EXPECT_EQ(zPublisherSystem::getInstance(), nullptr);
    EXPECT_EQ(zAchievementSystem::getInstance(), nullptr);
}

TEST_F(EngineFixture, JoysticksKeepTheirListPosition) {
    startEngine();
    EXPECT_EQ(m_engine->getActiveJoystick(), nullptr);
    // List indices follow the order in which joysticks are added.
    m_engine->addJoystick(new zJoystickWin(14));
    m_engine->addJoystick(new zJoystickWin(15));
    ASSERT_EQ(m_engine->getJoysticks().size(), 2u);
    EXPECT_EQ(m_engine->getJoysticks()[0]->getListIndex(), 0);
    EXPECT_EQ(m_engine->getJoysticks()[1]->getListIndex(), 1);
    EXPECT_EQ(m_engine->getActiveJoystick(), nullptr); // no device answers
}

} // namespace
