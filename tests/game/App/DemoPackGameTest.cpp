// The program's game started in the demo pack's folder: "-game" takes it to
// the pack's default level, the endless one, while the campaign of the level
// list starts on its first level.

#include "Game/App/cTestApp.h"

#include "Game/App/cGameOptions.h"
#include "Game/App/cWorldController.h"
#include "Game/Base/cLevelList.h"
#include "Game/Base/cPlayerStats.h"
#include "game/App/support/FlowTestSupport.h"
#include "gla/cGlaSet.h"
#include "world2D/zWorld2.h"

#include <filesystem>

namespace {

class DemoPackGameTest : public flowtest::GameEngineFixture {
protected:
    // The start folder's resource tree is the demo pack's.
    void SetUp() override {
        GameEngineFixture::SetUp();
        std::filesystem::remove_all(startFile("res"));
        std::filesystem::create_directory_symlink(std::string(QUARNEL_DEMO_PACK) + "/res", startFile("res"));
        forgetLevelList();
    }
};

TEST_F(DemoPackGameTest, TheGameOptionStartsInThePacksDefaultLevel) {
    startGameEngine(u"quarnel -game");
    zApplication* made = m_engine->createApplication(&createApplication);
    ASSERT_NE(made, nullptr);
    auto* game = static_cast<cTestApp*>(made);
    zTimeInfo time;
    game->update(time);

    auto* flow = static_cast<cWorldController*>(game->getWorld()->findComponent(cWorldController::getStaticClass()));
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->getLevelsFile(), zString(kDefaultLevelsFile));
    EXPECT_EQ(flow->getLevelName(), zString(kDefaultLevelName));
    ASSERT_NE(gPlayerStats, nullptr);
    EXPECT_EQ(toNarrow(gPlayerStats->getCurrentLevelName()), "demo1") << "the first level of the list";

    cGlaSet* levels = m_engine->getEngineAssets()->get<cGlaSet>(flow->getLevelsFile());
    ASSERT_NE(levels, nullptr);
    EXPECT_NE(levels->findScene(flow->getLevelName()), nullptr);
}

} // namespace
