// The flow controller: what each flow event tears down, in which order, and
// what it builds, with the game's parts recorded by a double.

#include "Game/App/cWorldController.h"

#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "core/zEventUpdate.h"
#include "game/App/support/FlowTestSupport.h"
#include "game/support/GameWorld.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2Camera.h"

#include <functional>
#include <memory>

namespace {

using flowtest::Journal;
using flowtest::JournalObject;

// Fixture for the flow tests. The engine fixture supplies the journal and the engine, and
// GameWorld supplies the world and its main and HUD layers. SetUp adds a cWorldController wired to
// a RecordingParts, so each call the controller makes into the game's parts lands in the journal.
// Tests post flow events through deliver and compare the journal with the expected order.
class WorldControllerTest : public flowtest::GameEngineFixture, protected gametest::GameWorld {
protected:
    // Order matters here. The platform comes first so that startGameEngine keeps it. The engine
    // must run before the world is built. The asset sets can only be named once the controller
    // that owns them exists.
    void SetUp() override {
        GameEngineFixture::SetUp();
        // This is virtual so a subclass can pick the platform. startGameEngine calls makePlatform
        // only when no platform exists yet, so this call must come before it.
        makeCasePlatform();
        startGameEngine();
        auto* level = new zWorld2Layer();
        level->addLayerComponent(new zPhysicsSystem2());
        buildWorld(level);
        // parts is built with the journal, which lives in the GameEngineFixture base and is
        // constructed before this class's members.
        controller = new cWorldController(parts);
        world->addComponent(controller);
        // Naming each set lets RecordingParts end a creation note with " in <name>" for whichever
        // set is current, for example "hud object created in hud".
        parts.nameAssetSet(&controller->getLevelAssets(), "level");
        parts.nameAssetSet(&controller->getFrontEndAssets(), "front-end");
        parts.nameAssetSet(&controller->getHudAssets(), "hud");
        parts.nameAssetSet(&controller->getCommonAssets(), "common");
        parts.nameAssetSet(&controller->getGameEndAssets(), "game-end");
        parts.nameAssetSet(&controller->getSplashAssets(), "splash");
    }
    virtual void makeCasePlatform() { makePlatform(); }
    // The world is dropped while the engine still runs. The two globals that some tests create are
    // deleted and nulled, so the next test starts without display settings or player stats.
    void TearDown() override {
        dropWorld();
        delete gDisplaySettings;
        gDisplaySettings = nullptr;
        delete gPlayerStats;
        gPlayerStats = nullptr;
        GameEngineFixture::TearDown();
    }

    // Posts the event and runs the update that delivers it.
    void deliver(const zEvent& event) {
        // Posting only queues the event; nothing happens until step runs an update. The event is
        // taken by reference and must outlive that update.
        world->postEvent(&event);
        step();
    }
    // Runs one update at 60 steps per second, which is when the controller handles queued events.
    void step() {
        zEventUpdate update;
        update.timeStep = 1.0f / 60.0f;
        update.stepsPerSecond = 60.0f;
        world->update(&update);
    }
    // Every resource set exists and every asset set holds one asset. The level
    // and common sets come from a level load, as only the controller that owns
    // them makes them; that load's screens go, and a screen named stands on
    // the HUD in their place.
    void fillEverything(const char* screenLeft = nullptr) {
        // The controller only makes the common and level sets during a level load, so a load runs
        // whenever either set is missing.
        if (!gLevelResources || !gCommonResources) {
            deliver(zEventLoadLevel(u"fill.cgla", u"fill"));
            // Clearing both layers and dropping the loader now means their deletions land in the
            // journal before it is cleared at the end. The event under test therefore never
            // reports them.
            main->clear();
            hud->clear();
            parts.deleteLevelLoader();
            // A screen is placed only when the load ran. After a screen event leaves
            // gLevelResources null, the next fillEverything call takes this branch again.
            if (screenLeft)
                hud->addObject(new JournalObject(journal, screenLeft));
        }
        // These are created straight on the double, so RecordingParts marks them as existing and
        // notes their later deletion.
        parts.createHudResources();
        parts.createFrontEndResources();
        parts.createGameEndResources();
        addAssetsToEverySet();
        // Clearing here leaves only what the event under test does in the journal.
        journal.clear();
    }
    // Each set gets one JournalAsset, whose destructor notes "<label> assets emptied" when the set
    // lets it go.
    void addAssetsToEverySet() {
        flowtest::addJournalAsset(controller->getLevelAssets(), journal, "level");
        flowtest::addJournalAsset(controller->getFrontEndAssets(), journal, "front-end");
        flowtest::addJournalAsset(controller->getHudAssets(), journal, "hud");
        flowtest::addJournalAsset(controller->getCommonAssets(), journal, "common");
        flowtest::addJournalAsset(controller->getGameEndAssets(), journal, "game-end");
        flowtest::addJournalAsset(controller->getSplashAssets(), journal, "splash");
    }
    // Objects are listed in the order forEachObject visits them; the tests expect the camera
    // first.
    std::vector<zWorld2Obj*> hudObjects() {
        std::vector<zWorld2Obj*> objects;
        hud->forEachObject([&](zWorld2Obj* object) { objects.push_back(object); });
        return objects;
    }

    flowtest::RecordingParts parts{journal};
    cWorldController* controller = nullptr;
};

TEST_F(WorldControllerTest, ALevelLoadTearsEverythingDownInOrderAndBuildsTheLevel) {
    // With every set filled, each teardown step of the load shows in the journal.
    fillEverything();
    main->addObject(new JournalObject(journal, "main object"));
    hud->addObject(new JournalObject(journal, "hud object before"));
    deliver(zEventLoadLevel(u"other.cgla", u"lvl"));
    // The music stops first; the HUD set goes while the common and level sets
    // still exist, the front-end set once the level set has gone, the game-end
    // set once the common set has gone.
    const Journal expected = {
        "main object deleted",
        "hud object before deleted",
        "music stopped [common level]",
        "hud resources deleted [common level]",
        "front-end resources deleted [common]",
        "game-end resources deleted []",
        "level assets emptied",
        "splash assets emptied",
        "hud assets emptied",
        "common assets emptied",
        "front-end assets emptied",
        "game-end assets emptied",
        "hud resources created in hud [common]",
        "hud object created in hud",
        "loader created [common level]",
        "load other.cgla|lvl into Main in level",
        "destructibles counted",
    };
    EXPECT_EQ(journal, expected);
    // The controller remembers the file and name of the last load; restart and next-level depend
    // on this.
    EXPECT_EQ(toNarrow(controller->getLevelsFile()), "other.cgla");
    EXPECT_EQ(toNarrow(controller->getLevelName()), "lvl");
    EXPECT_EQ(zAssetManager::getCurrent(), m_engine->getEngineAssets()) << "every set pushed was popped";

    // After a level load the HUD holds a camera, then an object named "HUD". In a level this
    // camera does not clear the screen, whereas the screen events below enable clearing to opaque
    // black.
    const std::vector<zWorld2Obj*> objects = hudObjects();
    ASSERT_EQ(objects.size(), 2u);
    ASSERT_TRUE(objects[0]->isKindOf(zWorld2Camera::getStaticClass()));
    auto* camera = static_cast<zWorld2Camera*>(objects[0]);
    EXPECT_EQ(camera->getAnchor().x, 0.0f);
    EXPECT_EQ(camera->getAnchor().y, 0.0f);
    EXPECT_NE(camera->getRenderer(), nullptr);
    EXPECT_FALSE(camera->isClearEnabled());
    EXPECT_EQ(toNarrow(objects[1]->getName()), "HUD");
    EXPECT_EQ(hud->getObjectByName(u"HUD"), objects[1]);
    EXPECT_TRUE(hud->isInitialised());

    EXPECT_EQ(main->getPhysics()->getGravity().x, 0.0f);
    EXPECT_EQ(main->getPhysics()->getGravity().y, 0.0f);
    zAssetLoader* loader = m_engine->getAssetLoader();
    // highResDuringLoad starts false, so this check alone would pass without a load.
    // glaDoublingDuringLoad starts true, so its false value at 148 shows what loadLevel saw.
    EXPECT_FALSE(parts.highResDuringLoad);
    EXPECT_FALSE(parts.glaDoublingDuringLoad);
    // Without display settings, the loader's options are the same during the load and after it.
    EXPECT_FALSE(loader->getUseX2Variants());
    EXPECT_TRUE(loader->getScaleGlaSets());
    // A level load keeps both base sets, unlike the screen events, which leave gLevelResources
    // null.
    EXPECT_NE(gCommonResources, nullptr);
    EXPECT_NE(gLevelResources, nullptr);
}

// Parts that also make the loading screen; at the level's load they note
// what is on show meanwhile.
class LoadingScreenParts : public flowtest::RecordingParts {
public:
    // main and hud are held as references to the fixture's pointers. This object is constructed
    // before SetUp builds the world, so it must read the layers as they are at load time.
    LoadingScreenParts(Journal& journal, zWorld2Layer*& main, zWorld2Layer*& hud)
        : RecordingParts(journal), m_journal(journal), m_main(main), m_hud(hud) {}
    // The pointer is kept so loadLevel can check which layer the screen stands on.
    zWorld2Obj* createLoadingScreen() override {
        m_journal.push_back("loading screen created");
        screen = new JournalObject(m_journal, "loading screen");
        return screen;
    }
    // The base call comes first, so the load note and the loader options are recorded before the
    // loading frame's notes.
    void loadLevel(const zString& levelsFile, const zString& levelName, zWorld2Layer* layer) override {
        RecordingParts::loadLevel(levelsFile, levelName, layer);
        // As when the load has run long enough for a loading frame.
        zEngine::getInstance()->presentLoadingFrame();
        // Reports "missing" if no loading screen was created, or if it is not on the HUD layer.
        const bool shown = screen && screen->getLayer() == m_hud;
        m_journal.push_back(std::string("during the load: loading screen ") + (shown ? "shown" : "missing") +
                            ", Main " + (m_main->isVisible() ? "visible" : "hidden"));
    }
    // Stays nullptr until createLoadingScreen runs.
    zWorld2Obj* screen = nullptr;

private:
    Journal& m_journal;
    zWorld2Layer*& m_main;
    zWorld2Layer*& m_hud;
};

// Notes its loading steps and draws in the journal it is given.
class LoadingFrameApplication : public zApplication {
public:
    // The journal is static because create takes no arguments. It must be set before
    // createApplication, as SetUp does.
    static Journal* s_journal;
    static zApplication* create() { return new LoadingFrameApplication(); }
    void updateLoading(zTimeInfo&) override { s_journal->push_back("loading step"); }
    void draw() override { s_journal->push_back("frame drawn"); }
    void onActivate() override { s_journal->push_back("activated"); }
    void onDeactivate() override { s_journal->push_back("deactivated"); }
};
// Stays null until a test sets it; any note made before that would go through a null pointer.
Journal* LoadingFrameApplication::s_journal = nullptr;

// Its clock stands still: however long a load takes on this machine, no
// loading frame comes due of itself.
class StoppedClockPlatform : public zPlatformWin {
public:
    // Every reading returns the same time, so no time ever passes between two readings.
    uint64_t getTimeNs() override { return kStoppedAtNs; }

private:
    static constexpr uint64_t kStoppedAtNs = 1000000000ull;
};

class WorldControllerLoadingTest : public WorldControllerTest {
protected:
    // Hands makePlatform a ready-made platform in place of the default one.
    void makeCasePlatform() override { makePlatform(new StoppedClockPlatform()); }
    void SetUp() override {
        // The base SetUp builds a controller on the plain parts; it is replaced below.
        WorldControllerTest::SetUp();
        // Removing releases the world's count, which deletes it.
        world->removeComponent(controller);
        // The replacement controller calls into loadingParts, so loading-screen creation and the
        // frame presented in loadLevel are both journalled.
        controller = new cWorldController(loadingParts);
        world->addComponent(controller);
        // Only the level and HUD sets are named. Only the notes made in them ("hud resources
        // created in hud", "load ... in level") carry a set name.
        loadingParts.nameAssetSet(&controller->getLevelAssets(), "level");
        loadingParts.nameAssetSet(&controller->getHudAssets(), "hud");
        // Set before createApplication, so any note the application makes from then on lands in
        // this journal.
        LoadingFrameApplication::s_journal = &journal;
        m_engine->createApplication(&LoadingFrameApplication::create);
    }

    LoadingScreenParts loadingParts{journal, main, hud};
};

// The loading screen is up before anything heavy of the level loads, steps
// and draws when a loading frame comes due, and is gone before the world is
// initialised. None is drawn before one is due (the clock stands still, so
// only the one the load presents): the window keeps what it showed.
TEST_F(WorldControllerLoadingTest, TheLoadingScreenStandsThroughTheLoadAndGoesBeforeItStarts) {
    deliver(zEventLoadLevel(u"levels.cgla", u"lvl"));
    const Journal expected = {
        "music stopped []",
        "loading screen created",
        "hud resources created in hud [common]",
        "hud object created in hud",
        "loader created [common level]",
        "load levels.cgla|lvl into Main in level",
        "loading step",
        "frame drawn",
        "during the load: loading screen shown, Main hidden",
        "loading screen deleted",
        "destructibles counted",
    };
    EXPECT_EQ(journal, expected);
    // Exactly one loading frame: the one presented inside loadLevel, since the stopped clock makes
    // none come due.
    EXPECT_EQ(m_engine->getLoadingFrameCount(), 1u);
    EXPECT_FALSE(m_engine->isLoading());
    EXPECT_TRUE(main->isVisible());
    // The controller drops its pointer once the screen is deleted.
    EXPECT_EQ(controller->getLoadingScreen(), nullptr);
    // The HUD layer holds its camera and the HUD only.
    EXPECT_EQ(hudObjects().size(), 2u);
}

// Focus changes met while loading reach the application when the last
// loading section closes, the latest only; outside loading at once.
TEST_F(WorldControllerLoadingTest, FocusChangesWaitForTheEndOfTheLoad) {
    // Two nested sections. Closing the inner one at 258 must not pass anything on, as 259 checks.
    m_engine->beginLoading();
    m_engine->beginLoading();
    m_engine->onDeactivate();
    m_engine->onActivate();
    m_engine->onDeactivate();
    m_engine->endLoading();
    EXPECT_TRUE(journal.empty());
    // Closing the outer section delivers only the latest change: deactivate, activate, deactivate
    // ends as one "deactivated".
    m_engine->endLoading();
    EXPECT_EQ(journal, Journal{"deactivated"});
    // Outside a section, a focus change reaches the application at once.
    m_engine->onActivate();
    EXPECT_EQ(journal, (Journal{"deactivated", "activated"}));
    // Loading frames come only inside a section.
    m_engine->presentLoadingFrame();
    EXPECT_EQ(m_engine->getLoadingFrameCount(), 0u);
}

TEST_F(WorldControllerTest, HighResolutionSettingsLoadTheLevelsX2ImagesOnly) {
    // ASSERT_TRUE on hiRes checks that these arguments give high-resolution settings before the
    // load relies on them.
    gDisplaySettings = new cDisplaySettings(*m_engine, 15, 0);
    ASSERT_TRUE(gDisplaySettings->hiRes);
    deliver(zEventLoadLevel(u"res/levels/levels.cgla", u"endless1"));
    // X2 variants are on during the load and gla scaling is off. 275–276 show both options go back
    // afterwards.
    EXPECT_TRUE(parts.highResDuringLoad);
    EXPECT_FALSE(parts.glaDoublingDuringLoad);
    EXPECT_FALSE(m_engine->getAssetLoader()->getUseX2Variants());
    EXPECT_TRUE(m_engine->getAssetLoader()->getScaleGlaSets());
}

TEST_F(WorldControllerTest, RestartAndNextLevelKeepTheLevelsFileOfTheLastLoad) {
    // No load has run yet, so the default file "res/levels/levels.cgla" and an empty name are
    // used.
    deliver(zEventRestartLevel());
    EXPECT_TRUE(flowtest::contains(journal, "load res/levels/levels.cgla| into Main in level"))
        << "before any load: the empty name from the default file";
    deliver(zEventLoadLevel(u"other.cgla", u"a"));
    gPlayerStats = new cPlayerStats();
    // With currentLevel at 2, the next-level load names "demo3", the third entry of the list the
    // fixture writes.
    gPlayerStats->currentLevel = 2;
    journal.clear();
    deliver(zEventLoadNextLevel());
    EXPECT_TRUE(flowtest::contains(journal, "load other.cgla|demo3 into Main in level"));
    EXPECT_EQ(toNarrow(controller->getLevelName()), "demo3");
    // Resetting currentLevel does not change what a restart loads: 293 shows the remembered name
    // "demo3".
    gPlayerStats->currentLevel = 0;
    journal.clear();
    deliver(zEventRestartLevel());
    EXPECT_TRUE(flowtest::contains(journal, "load other.cgla|demo3 into Main in level"));
}

// One screen event: its trace title, what the case before left on the HUD, a factory for the event
// and the journal expected after it.
struct ScreenCase {
    const char* title;
    // What the case before left on the HUD.
    const char* screenLeft;
    std::function<zEvent*()> make;
    Journal expected;
};

TEST_F(WorldControllerTest, MenusSplashAndGameCompleteDropAndBuildTheirOwnSets) {
    // The cases depend on their order. Each screenLeft names what the case before built: "front
    // end 2" from the level select, then "splash".
    const ScreenCase cases[] = {
        {"front end on the level select", nullptr,
         [] { return new cEventLoadMenu(cEventLoadMenu::SCREEN_LEVEL_SELECT); },
         {"hud resources deleted [common level]", "game-end resources deleted []",
          "front-end resources deleted []", "level assets emptied", "splash assets emptied", "hud assets emptied",
          "common assets emptied", "game-end assets emptied", "front-end assets emptied",
          "front-end resources created in front-end [common]", "front end 2 created in front-end"}},
        {"splash screens", "front end 2",
         [] { return new cEventLoadSplash(); },
         {"front end 2 deleted", "hud resources deleted [common level]", "front-end resources deleted []",
          "level assets emptied", "splash assets emptied", "hud assets emptied", "common assets emptied",
          "front-end assets emptied", "splash created in splash"}},
        {"game complete", "splash",
         [] { return new cEventGameComplete(); },
         {"splash deleted", "hud resources deleted [common level]", "front-end resources deleted [common]",
          "splash assets emptied", "level assets emptied", "hud assets emptied", "front-end assets emptied",
          "common assets emptied", "game-end resources deleted [common]",
          "game-end resources created in game-end [common]", "game complete created in game-end"}},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case refills every set. Because the case before left gLevelResources null, this
        // reloads a level and places screenLeft on the HUD.
        fillEverything(c.screenLeft);
        std::unique_ptr<zEvent> event(c.make());
        deliver(*event);
        EXPECT_EQ(journal, c.expected);
        // Every screen event drops the level set.
        EXPECT_EQ(gLevelResources, nullptr);
        const std::vector<zWorld2Obj*> objects = hudObjects();
        ASSERT_EQ(objects.size(), 2u);
        ASSERT_TRUE(objects[0]->isKindOf(zWorld2Camera::getStaticClass()));
        auto* camera = static_cast<zWorld2Camera*>(objects[0]);
        EXPECT_TRUE(camera->isClearEnabled());
        EXPECT_EQ(camera->getClearColour().toPacked(), zRGBA(0, 0, 0, 255).toPacked());
        EXPECT_EQ(camera->getAnchor().x, 0.0f);
        EXPECT_EQ(zAssetManager::getCurrent(), m_engine->getEngineAssets());
    }
    // Only the last case, game complete, leaves the game-end set existing; the common set also
    // survives.
    EXPECT_TRUE(parts.exists("game-end"));
    EXPECT_NE(gCommonResources, nullptr);
}

// Both events are queued before any update, then handled in one step in the order they were
// posted.
TEST_F(WorldControllerTest, TwoFlowEventsInOneFrameLeaveWhatTheSecondBuilt) {
    cEventLoadMenu menu(cEventLoadMenu::SCREEN_MAIN_MENU);
    cEventLoadSplash splash;
    world->postEvent(&menu);
    world->postEvent(&splash);
    EXPECT_TRUE(journal.empty()) << "nothing happens before the update";
    step();
    EXPECT_TRUE(flowtest::contains(journal, "front end 1 created in front-end"));
    // The tail starts where the splash event tears down the menu's screen; its last entry must be
    // the splash being built.
    const Journal tail = flowtest::journalFrom(journal, "front end 1 deleted");
    ASSERT_FALSE(tail.empty());
    EXPECT_EQ(tail.back(), "splash created in splash");
    EXPECT_EQ(gCommonResources, nullptr) << "the splash screens drop the menu's common set";
    EXPECT_EQ(hudObjects().size(), 2u) << "the splash and its camera";
    EXPECT_FALSE(parts.exists("front-end"));
}

TEST_F(WorldControllerTest, TheControllerGoesWithTheWorldReleasingInItsOwnOrder) {
    deliver(zEventLoadLevel(u"res/levels/levels.cgla", u"endless1"));
    // A level load builds only the HUD resources, so the front-end and game-end sets are created
    // directly to show their release.
    parts.createFrontEndResources();
    parts.createGameEndResources();
    addAssetsToEverySet();
    journal.clear();
    // Destroying the world takes the controller with it. The journal shows asset sets emptied
    // before resource sets, and the loader deleted last.
    world.reset();
    const Journal expected = {
        "hud object deleted",
        "common assets emptied",
        "hud assets emptied",
        "level assets emptied",
        "splash assets emptied",
        "front-end assets emptied",
        "game-end assets emptied",
        "front-end resources deleted [level]",
        "hud resources deleted [level]",
        "game-end resources deleted []",
        "loader deleted",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(WorldControllerTest, RegistersUnderItsNameWithoutAFactory) {
    // The class record names cWorldController with zWorld2Component as its base. createInstance
    // returns nullptr, so it cannot be made by name.
    zClass* record = cWorldController::getStaticClass();
    EXPECT_EQ(toNarrow(record->getName()), "cWorldController");
    EXPECT_EQ(record->getBase(), zWorld2Component::getStaticClass());
    EXPECT_EQ(record->createInstance(), nullptr);
}

} // namespace
