// The demo pack's level list: every listed level is a scene of the default
// levels file and has a title for the menus.

#include "Game/App/cGameOptions.h"
#include "Game/Base/cLevelList.h"
#include "game/App/support/FlowTestSupport.h"
#include "gla/cGlaSet.h"

#include <filesystem>

namespace {

class PackLevelListTest : public flowtest::GameEngineFixture {
protected:
    void SetUp() override {
        GameEngineFixture::SetUp();
        std::filesystem::remove_all(startFile("res"));
        std::filesystem::create_directory_symlink(std::string(QUARNEL_DEMO_PACK) + "/res", startFile("res"));
        forgetLevelList();
    }
    void TearDown() override {
        forgetLevelList();
        GameEngineFixture::TearDown();
    }
};

TEST_F(PackLevelListTest, EveryListedLevelIsASceneOfTheLevelsFile) {
    startGameEngine();
    ASSERT_GE(getLevelCount(), 1) << "the game needs a level";
    cGlaSet* levels = m_engine->getEngineAssets()->get<cGlaSet>(kDefaultLevelsFile);
    ASSERT_NE(levels, nullptr);
    for (int32_t i = 0; i < getLevelCount(); ++i) {
        EXPECT_NE(levels->findScene(getLevelScene(i)), nullptr) << toNarrow(getLevelScene(i));
        EXPECT_FALSE(getLevelTitle(i).empty()) << i;
    }
}

} // namespace
