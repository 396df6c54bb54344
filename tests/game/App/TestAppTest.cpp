// The game application: options to the first flow event, the world it builds,
// focus loss, screen size, the debug buttons and its tear-down.

#include "Game/App/cTestApp.h"

#include "Game/App/cWorldController.h"
#include "Game/Base/collision/cCollisionMatrix.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/objects/cVorlashLayer.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/frontend/cSplashNew.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "audio/zSoundManager.h"
#include "core/zEventPostQueue.h"
#include "debug/DebugTestSupport.h"
#include "game/App/support/FlowTestSupport.h"
#include "gfx2d/debug/zDbgPage.h"
#include "gla/cGlaControllerElement.h"
#include "platform/zFileSystemWin.h"
#include "world2D/zLayerRenderTree.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using debugtest::findRow;
using debugtest::rowLabels;
using flowtest::Journal;

// Checks the path cPlayerStats saves to, so journal entries can tell whether a save has happened
// yet.
bool saveFileExists() {
    return std::filesystem::exists(toNarrow(cPlayerStats::getSaveFilePath()));
}

// The desktop platform reporting another device type.
class TypedPlatform : public zPlatformWin {
public:
    // Only the stored device type differs from the desktop platform this class derives from.
    explicit TypedPlatform(int32_t deviceType) { m_deviceType = deviceType; }
};

// startApp starts the engine and builds the game around recording parts that write each call into
// journal. The parts pointer stays usable because the game owns the parts. TearDown destroys the
// game before the engine fixture tears down.
class TestAppTest : public flowtest::GameEngineFixture {
protected:
    void TearDown() override {
        // The game's destruction saves progress and clears globals, so it runs while the engine
        // fixture still stands.
        app.reset();
        GameEngineFixture::TearDown();
    }

    void startApp(const zString& commandLine = u"quarnel") {
        startGameEngine(commandLine);
        auto recording = std::make_unique<flowtest::RecordingParts>(journal);
        // Taken before the move; after it the unique_ptr is empty and only this pointer reaches
        // the parts.
        parts = recording.get();
        app = std::make_unique<cTestApp>(std::move(recording));
    }
    void startAppOnDevice(int32_t deviceType) {
        // Installed before startApp, so the game built there is built for this device type, as the
        // device-3 test relies on.
        m_platform = new TypedPlatform(deviceType);
        new zFileSystem_Win(u"TestCompany", u"TestApp");
        startApp();
    }
    void step() {
        zTimeInfo time;
        app->update(time);
    }
    // Index 0 is Main, 1 is HUD and, on the desktop, 2 is Mouse; at() throws past the end.
    zWorld2Layer* layer(size_t index) { return app->getWorld()->getLayers().at(index); }

    std::unique_ptr<cTestApp> app;
    flowtest::RecordingParts* parts = nullptr;
};

// Construction only registers the script API, attaches the cursor and posts one event. The splash
// is built when the first update delivers that event, which leaves nothing posted.
TEST_F(TestAppTest, StartUpCallsThePartsInOrderAndLeavesTheFirstScreenToTheFirstUpdate) {
    startApp();
    const Journal expected = {"script api registered", "cursor attached"};
    EXPECT_EQ(journal, expected);
    ASSERT_NE(gPlayerStats, nullptr);
    EXPECT_EQ(gPlayerStats->levels.size(), 3u) << "one record per listed level";
    EXPECT_EQ(getPostedEventCount(), 1u);
    step();
    EXPECT_TRUE(flowtest::contains(journal, "splash created"));
    EXPECT_EQ(getPostedEventCount(), 0u);
}

TEST_F(TestAppTest, OnTheDesktopTheWorldHoldsMainHudAndMouse) {
    startApp();
    zWorld2* world = app->getWorld();
    ASSERT_EQ(world->getLayers().size(), 3u);
    EXPECT_EQ(toNarrow(layer(0)->getName()), "Main");
    EXPECT_EQ(toNarrow(layer(1)->getName()), "HUD");
    EXPECT_EQ(toNarrow(layer(2)->getName()), "Mouse");
    EXPECT_NE(world->findComponent(cWorldController::getStaticClass()), nullptr);

    zWorld2Layer* main = layer(0);
    zPhysicsSystem2* physics = main->getPhysics();
    ASSERT_NE(physics, nullptr);
    // Every pair of groups must match the matrix with its indices swapped: groupsCollide(a, b) is
    // read against gCollisionMatrix[b][a]. A group equal to the count lies outside the table and
    // collides with nothing.
    for (int32_t a = 0; a < kCollisionGroupCount; ++a)
        for (int32_t b = 0; b < kCollisionGroupCount; ++b)
            ASSERT_EQ(physics->groupsCollide(a, b), gCollisionMatrix[b][a] != 0) << a << "," << b;
    EXPECT_FALSE(physics->groupsCollide(0, kCollisionGroupCount));
    EXPECT_NE(main->findComponent(zLayerRenderTree::getStaticClass()), nullptr);
    EXPECT_NE(main->findComponent(cVorlashLayer::getStaticClass()), nullptr);
    EXPECT_TRUE(main->isDebugGridEnabled());
    EXPECT_EQ(main->getDebugGridSize(), 16.0f);

    // Channels 0 and 1 belong to no layer.
    zAudioSystem* audio = zAudioSystem::getInstance();
    ASSERT_EQ(audio->getChannelCount(), 32u);
    struct Share {
        zWorld2Layer* layer;
        uint32_t first, last;
    } shares[] = {{layer(0), 4, 31}, {layer(1), 2, 3}};
    for (const Share& share : shares) {
        auto* sounds = static_cast<zSoundManager*>(share.layer->getSoundManager());
        ASSERT_NE(sounds, nullptr) << toNarrow(share.layer->getName());
        ASSERT_EQ(sounds->getVoices().size(), share.last - share.first + 1);
        for (uint32_t i = 0; i < sounds->getVoices().size(); ++i)
            EXPECT_EQ(sounds->getVoices()[i].channel, audio->getChannel(share.first + i));
    }

    zWorld2Layer* mouse = layer(2);
    ASSERT_NE(mouse->getCamera(), nullptr);
    EXPECT_EQ(mouse->getCamera()->getAnchor().x, 0.0f);
    EXPECT_EQ(mouse->getCamera()->getAnchor().y, 0.0f);
    EXPECT_NE(mouse->getCamera()->getRenderer(), nullptr);
    ASSERT_NE(parts->lastCursorHolder, nullptr);
    // The recording parts remember the object they attached the cursor to, and that object must
    // live on the Mouse layer.
    EXPECT_EQ(parts->lastCursorHolder->getLayer(), mouse);
    EXPECT_EQ(mouse->getObjectCount(), 2);

    ASSERT_NE(gDisplaySettings, nullptr);
    EXPECT_TRUE(gDisplaySettings->isDesktop);
    EXPECT_EQ(gDisplaySettings->frameRate, 60);
    EXPECT_EQ(m_engine->getAbilities() & 4u, 4u) << "mouse movement";
    // Pairs of argument and expected offset, covering both ends, where the result is 0.
    const int32_t fonts[][2] = {{0, 0}, {1, 12}, {5, 16}, {6, 28}, {11, 38}, {16, 46}, {21, 58}, {25, 62}, {26, 0}};
    for (const auto& font : fonts)
        EXPECT_EQ(getGlaLayerOffset(font[0]), font[1]) << font[0];
}

TEST_F(TestAppTest, OtherDeviceFamiliesHaveNoMouseLayer) {
    // Device type 3 gets only Main and HUD, no cursor, and low-end, non-desktop display settings.
    startAppOnDevice(3);
    EXPECT_EQ(app->getWorld()->getLayers().size(), 2u);
    EXPECT_FALSE(flowtest::contains(journal, "cursor attached"));
    EXPECT_TRUE(gDisplaySettings->lowEnd);
    EXPECT_FALSE(gDisplaySettings->isDesktop);
}

TEST_F(TestAppTest, LosingFocusDeliversPendingEventsSavesAndPausesTheHud) {
    startApp(u"quarnel -game");
    // Each journal entry gets a suffix telling whether the save file existed when the entry was
    // written, which exposes where the save falls among the other steps.
    parts->screenDetail = [] { return saveFileExists() ? " [saved]" : " [unsaved]"; };
    step();
    ASSERT_TRUE(flowtest::contains(journal, "load res/levels/levels.cgla|endless1 into Main"));
    zEventRestartLevel restart;
    app->getWorld()->postEvent(&restart);
    journal.clear();
    // Deactivation first delivers the posted restart, so the HUD object is deleted and the level
    // reloaded before anything is saved. Only then is progress saved and the HUD object paused,
    // once.
    app->onDeactivate();
    EXPECT_EQ(journal.front(), "hud object deleted [unsaved]") << "the posted restart went before the save";
    EXPECT_TRUE(flowtest::contains(journal, "load res/levels/levels.cgla|endless1 into Main"));
    EXPECT_EQ(journal.back(), "hud object paused [saved]");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "hud object paused [saved]"), 1);
    EXPECT_TRUE(saveFileExists());

    // On a menu the pause goes to whatever the HUD layer holds.
    std::filesystem::remove(toNarrow(cPlayerStats::getSaveFilePath()));
    cEventLoadMenu menu(cEventLoadMenu::SCREEN_MAIN_MENU);
    app->getWorld()->postEvent(&menu);
    journal.clear();
    app->onDeactivate();
    EXPECT_EQ(journal.back(), "front end 1 paused [saved]");

    journal.clear();
    // Screen size reaches only the front end, the one entry recorded.
    app->onScreenSize(800, 600);
    EXPECT_EQ(journal, (Journal{"front end 1 size 800x600"}));
}

TEST_F(TestAppTest, TheFrameGoesToTheWorld) {
    // The time fields pass unchanged to the Main layer, which records the last values it stepped
    // with.
    startApp(u"quarnel -nosplash");
    zTimeInfo time;
    time.timeStep = 0.02f;
    time.stepsPerSecond = 50.0f;
    time.timeScale = 0.5f;
    app->update(time);
    EXPECT_TRUE(flowtest::contains(journal, "front end 1 created"));
    EXPECT_EQ(layer(0)->getLastTimeStep(), 0.02f);
    EXPECT_EQ(layer(0)->getLastStepsPerSecond(), 50.0f);
    EXPECT_EQ(layer(0)->getLastTimeScale(), 0.5f);
}

TEST_F(TestAppTest, TheGamePageUnlocksTheLevelsAndPostsTheGameComplete) {
    // Set before the game is built, so the debug helper has a page to read.
    startupSettings().debug = 1;
    startApp(u"quarnel -nosplash");
    step();
    zDbgPage* page = app->getDebugHelper().getPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(rowLabels(*page), (std::vector<std::string>{"<header: Game>", "Unlock All Levels", "Show end game",
                                                          "Back"}));
    ASSERT_EQ(gPlayerStats->levels.size(), 3u);
    // Releasing a row at the origin runs its action; unlocking marks all three level records
    // completed.
    findRow(*page, "Unlock All Levels")->onRelease(zVec2i(0, 0));
    for (const auto& level : gPlayerStats->levels)
        EXPECT_TRUE(level->completed);
    findRow(*page, "Show end game")->onRelease(zVec2i(0, 0));
    EXPECT_FALSE(flowtest::contains(journal, "game complete created")) << "posted, not sent";
    step();
    EXPECT_TRUE(flowtest::contains(journal, "game complete created"));
}

TEST_F(TestAppTest, DestructionStopsMusicDeletesTheWorldThenSavesAndDropsTheRecords) {
    startApp(u"quarnel -game");
    // Destruction stops the music first and deletes the world before saving, so the HUD object
    // goes while still unsaved. The loader is deleted, the global records are cleared, and the
    // saved file keeps the gold set here.
    parts->screenDetail = [] { return saveFileExists() ? " [saved]" : " [unsaved]"; };
    step();
    gPlayerStats->gold = 321;
    journal.clear();
    app.reset();
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "music stopped [common level]");
    EXPECT_TRUE(flowtest::contains(journal, "hud object deleted [unsaved]")) << "the world goes before the save";
    EXPECT_TRUE(flowtest::contains(journal, "loader deleted"));
    EXPECT_EQ(gPlayerStats, nullptr);
    EXPECT_EQ(gDisplaySettings, nullptr);
    cPlayerStats saved;
    saved.load();
    EXPECT_EQ(saved.gold, 321);
}

TEST_F(TestAppTest, RegistersUnderItsNameWithoutAFactory) {
    zClass* record = cTestApp::getStaticClass();
    EXPECT_EQ(toNarrow(record->getName()), "cTestApp");
    EXPECT_EQ(record->getBase(), zApplication::getStaticClass());
    // With no factory registered, createInstance gives null; the game is made only through the
    // application factory.
    EXPECT_EQ(record->createInstance(), nullptr);
}

// The program's factory makes the game with the parts that exist today; the
// splash sequence hands over to the menu.
TEST_F(TestAppTest, TheProgramsFactoryStartsTheGameAndItsFlowRuns) {
    startGameEngine(u"quarnel");
    // Unlike startApp, this uses the program's real factory and parts, so the real splash and
    // front end run.
    zApplication* made = m_engine->createApplication(&createApplication);
    ASSERT_NE(made, nullptr);
    ASSERT_TRUE(made->isKindOf(cTestApp::getStaticClass()));
    auto* game = static_cast<cTestApp*>(made);
    zTimeInfo time;
    game->update(time); // the splash
    zWorld2Layer* hud = game->getWorld()->getLayers().at(1);
    ASSERT_NE(hud->getFirstObjectOfClass(cSplashNew::getStaticClass()), nullptr);
    // Three seconds of steps later, the menu it asked for.
    const int kMostSteps = 200;
    // The loop ends as soon as the front end shows or at the bound, which keeps a stuck flow from
    // hanging the test.
    for (int step = 0; step < kMostSteps && !hud->getFirstObjectOfClass(cFrontEnd::getStaticClass()); ++step)
        game->update(time);
    ASSERT_NE(hud->getFirstObjectOfClass(cFrontEnd::getStaticClass()), nullptr);
    EXPECT_EQ(hud->getFirstObjectOfClass(cSplashNew::getStaticClass()), nullptr);
    EXPECT_EQ(hud->getObjectCount(), 2) << "the menu's camera and the front end";
    ASSERT_NE(hud->getCamera(), nullptr);
    EXPECT_TRUE(hud->getCamera()->isClearEnabled()) << "the menu's camera";
    EXPECT_EQ(getPostedEventCount(), 0u);
}

// The program's game on the desktop draws its own cursor on the "Mouse" layer.
TEST_F(TestAppTest, TheProgramsGameKeepsItsOwnCursorOnTheMouseLayer) {
    startGameEngine(u"quarnel");
    // No recording parts here: the cursor comes from the real parts and is read back through the
    // display settings.
    auto* game = static_cast<cTestApp*>(m_engine->createApplication(&createApplication));
    ASSERT_NE(game, nullptr);
    ASSERT_NE(gDisplaySettings, nullptr);
    cMouseRenderable* cursor = gDisplaySettings->mouseRenderable;
    ASSERT_NE(cursor, nullptr);
    ASSERT_NE(cursor->getLayer(), nullptr);
    EXPECT_EQ(cursor->getLayer(), game->getWorld()->getLayers().at(2));
    EXPECT_EQ(toNarrow(cursor->getLayer()->getName()), "Mouse");
    EXPECT_EQ(cursor->cursorMode, cMouseRenderable::MODE_POINTER);
    EXPECT_FALSE(m_engine->isCursorVisible()) << "the system cursor is hidden";
}

// The first flow event and what it builds, by command line.
struct FirstScreenCase {
    const char* name;
    const char16_t* commandLine;
    const char* built;
};

// Prints only the case name, so gtest output shows the name rather than the struct's bytes.
void PrintTo(const FirstScreenCase& c, std::ostream* out) {
    *out << c.name;
}

class FirstScreenTest : public TestAppTest, public testing::WithParamInterface<FirstScreenCase> {};

TEST_P(FirstScreenTest, TheCommandLineChoosesTheFirstScreen) {
    startApp(GetParam().commandLine);
    // Each command line still posts exactly one first event before any update.
    EXPECT_EQ(getPostedEventCount(), 1u);
    step();
    EXPECT_TRUE(flowtest::contains(journal, GetParam().built)) << testing::PrintToString(journal);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, FirstScreenTest,
    testing::Values(FirstScreenCase{"NoArguments", u"quarnel", "splash created"},
                    FirstScreenCase{"NoSplash", u"quarnel -nosplash", "front end 1 created"},
                    FirstScreenCase{"Game", u"quarnel -game", "load res/levels/levels.cgla|endless1 into Main"},
                    FirstScreenCase{"GameWinsOverNoSplash", u"quarnel -game -nosplash",
                                    "load res/levels/levels.cgla|endless1 into Main"},
                    FirstScreenCase{"FileWithBackslashes", u"quarnel -file C:\\lv\\x\\ -game",
                                    "load C:/lv/x|endless1 into Main"},
                    FirstScreenCase{"LastLevelWins", u"quarnel -level a -level b -game",
                                    "load res/levels/levels.cgla|b into Main"},
                    FirstScreenCase{"OptionNamesAreCaseSensitive", u"quarnel -Game", "splash created"}),
    [](const testing::TestParamInfo<FirstScreenCase>& info) { return std::string(info.param.name); });

} // namespace
