// The program's own parts load the tuning at start and make and delete the
// common and level resource records inside the flow's asset sets.

#include "Game/App/cTestApp.h"

#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "game/App/support/FlowTestSupport.h"
#include "support/LogCapture.h"

#include "assets/zAssetManager.h"
#include "render/zSprite.h"
#include "core/zEventPostQueue.h"
#include "world2D/zWorld2.h"

#include <filesystem>
#include <fstream>

namespace {

// startGame reuses an engine a test already started and checks that the factory built a cTestApp.
// TearDown puts the global weapon stats back to a default-constructed value so one test's tuning
// does not reach the next.
class ResourceWiringTest : public flowtest::GameEngineFixture {
protected:
    void TearDown() override {
        gWeaponStats = cWeaponStats();
        GameEngineFixture::TearDown();
    }
    // Creates the parent folders first, since the stream alone cannot open a file in a missing
    // folder; the path comes from startFile.
    void writeStart(const std::string& name, const std::string& text) {
        const std::string path = startFile(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << text;
    }
    // The engine first: it makes itself the log's sink.
    cTestApp* startGame(const zString& commandLine) {
        if (!m_engine)
            startGameEngine(commandLine);
        zApplication* made = m_engine->createApplication(&createApplication);
        EXPECT_TRUE(made && made->isKindOf(cTestApp::getStaticClass()));
        return static_cast<cTestApp*>(made);
    }
    void step(cTestApp* game) {
        zTimeInfo time;
        game->update(time);
    }
};

TEST_F(ResourceWiringTest, ATuningFileWithoutItsObjectGivesZerosOneLineAndTheGameStillStarts) {
    // The desktop run reads the COMPUTER file. Here its top object is named "stats", not
    // "weaponstats", so the value 10 is never read, and the other file's 20 must not be taken
    // either.
    writeStart("res/weaponstatsCOMPUTER.zdf", "{\"stats\": {\"respawn_cost\": 10}}");
    writeStart("res/weaponstats.zdf", "{\"weaponstats\": {\"respawn_cost\": 20}}");
    startGameEngine(u"quarnel -nosplash");
    testsupport::LogCapture log;
    cTestApp* game = startGame(u"quarnel -nosplash");
    EXPECT_EQ(gWeaponStats.respawn_cost, 0) << "the other family's file is not consulted";
    int naming = 0;
    // Counts the captured lines naming the faulty file; exactly one is expected.
    for (const std::string& line : log.lines)
        naming += line.find("res/weaponstatsCOMPUTER.zdf") != std::string::npos ? 1 : 0;
    EXPECT_EQ(naming, 1);

    step(game);
    EXPECT_NE(gCommonResources, nullptr) << "the main menu is up";
    EXPECT_EQ(gLevelResources, nullptr);
    EXPECT_EQ(getPostedEventCount(), 0u);
}

TEST_F(ResourceWiringTest, TheFlowMakesTheLevelRecordInItsSetAndDropsBothOnTheWayToTheMenu) {
    writeStart("res/weaponstatsCOMPUTER.zdf", "{\"weaponstats\": {\"respawn_cost\": 30}}");
    cTestApp* game = startGame(u"quarnel -game");
    // A well-formed COMPUTER file is read at start, before any update.
    EXPECT_EQ(gWeaponStats.respawn_cost, 30);
    step(game);
    ASSERT_NE(gCommonResources, nullptr);
    ASSERT_NE(gLevelResources, nullptr);
    // Every entry of a list is none (nothing on disk for sounds), but the
    // placeholder pictures are held by the level's set.
    zWeakRef smoke(gLevelResources->smokeSprites[0]);
    ASSERT_NE(smoke.get(), nullptr);
    EXPECT_EQ(gLevelResources->buildingExplosionSounds.size(), 3u);

    // Once the main-menu event is handled on the next step, the level record is deleted and the
    // weak reference to its smoke sprite empties, while the common record stays.
    cEventLoadMenu menu(cEventLoadMenu::SCREEN_MAIN_MENU);
    game->getWorld()->postEvent(&menu);
    step(game);
    EXPECT_EQ(gLevelResources, nullptr);
    EXPECT_NE(gCommonResources, nullptr);
    EXPECT_EQ(smoke.get(), nullptr) << "gone with the level's set";
}

} // namespace
