// The demo pack's level list: every listed level is a scene of the default
// levels file and of the desktop's, and has a title for the menus, a
// briefing picture and a map that fits the pause screen's frame; the first
// level has an objective, so that it can be won.

#include "Game/App/cGameOptions.h"
#include "Game/Base/settings/cLevelList.h"
#include "Game/Level/cObjectiveFactory.h"
#include "files/zDataFile.h"
#include "files/zFileFunctions.h"
#include "gla/cGlaElement.h"
#include "game/App/support/FlowTestSupport.h"
#include "gla/cGlaSet.h"
#include "image/zImage.h"
#include "render/zSprite.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

class PackLevelListTest : public flowtest::GameEngineFixture {
protected:
    void SetUp() override {
        GameEngineFixture::SetUp();
        useTheDemoPack();
    }
    void TearDown() override {
        forgetLevelList();
        GameEngineFixture::TearDown();
    }
};

TEST_F(PackLevelListTest, EveryListedLevelIsASceneOfBothLevelsFiles) {
    startGameEngine();
    ASSERT_GE(getLevelCount(), 1) << "the game needs a level";
    for (const char16_t* file : {kDefaultLevelsFile, u"res/levelsCOMPUTER/levels.cgla"}) {
        SCOPED_TRACE(toNarrow(file));
        cGlaSet* levels = m_engine->getEngineAssets()->get<cGlaSet>(file);
        ASSERT_NE(levels, nullptr);
        for (int32_t i = 0; i < getLevelCount(); ++i) {
            EXPECT_NE(levels->findScene(getLevelScene(i)), nullptr) << toNarrow(getLevelScene(i));
            EXPECT_FALSE(getLevelTitle(i).empty()) << i;
        }
    }
}

// A briefing shows the level's picture whichever way the level is reached:
// from the menus by the list's "loading_graphic", in the level by its
// scene's "loadingsprite".
TEST_F(PackLevelListTest, EveryListedLevelHasItsBriefingPictureInTheListAndInItsScene) {
    startGameEngine();
    ASSERT_GE(getLevelCount(), 1);
    zDataFile data;
    ASSERT_TRUE(data.load(LEVEL_INFORMATION_FILE));
    ASSERT_TRUE(data.openSection("levels"));
    for (int32_t i = 0; i < getLevelCount(); ++i) {
        SCOPED_TRACE(toNarrow(getLevelScene(i)));
        const zString listed = data.getStringAt(i, "loading_graphic", "");
        EXPECT_FALSE(listed.empty()) << "the list names the picture";
        EXPECT_TRUE(listed.empty() || fileExists(listed)) << toNarrow(listed);
        for (const char16_t* file : {kDefaultLevelsFile, u"res/levelsCOMPUTER/levels.cgla"}) {
            cGlaSet* levels = m_engine->getEngineAssets()->get<cGlaSet>(file);
            ASSERT_NE(levels, nullptr);
            const cGlaScene* scene = levels->findScene(getLevelScene(i));
            ASSERT_NE(scene, nullptr);
            ASSERT_FALSE(scene->getStates().empty());
            const cGlaElementSprite* picture = scene->getStates()[0]->findSprite(u"loadingsprite");
            ASSERT_NE(picture, nullptr) << toNarrow(file) << ": the scene holds its picture";
            EXPECT_NE(picture->getSprite(), nullptr) << toNarrow(file);
        }
    }
}

// The pause screen shows a level's map in its frame: every listed level's
// map fits the frame, and so stays on the screen's panel.
TEST_F(PackLevelListTest, EveryListedLevelsMapFitsThePauseScreensFrame) {
    startGameEngine();
    ASSERT_GE(getLevelCount(), 1);
    cGlaSet* menus = m_engine->getEngineAssets()->get<cGlaSet>(u"res/menus/hudandfrontend.cgla");
    ASSERT_NE(menus, nullptr);
    const cGlaScene* pause = menus->findScene(u"MapScreen");
    ASSERT_NE(pause, nullptr);
    ASSERT_FALSE(pause->getStates().empty());
    const cGlaElementSprite* frame = pause->getStates()[0]->findSprite(u"MapFrame");
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->getSprite(), nullptr);
    const int32_t frameWidth = frame->getSprite()->getWidth();
    const int32_t frameHeight = frame->getSprite()->getHeight();
    for (const char16_t* file : {kDefaultLevelsFile, u"res/levelsCOMPUTER/levels.cgla"}) {
        cGlaSet* levels = m_engine->getEngineAssets()->get<cGlaSet>(file);
        ASSERT_NE(levels, nullptr);
        for (int32_t i = 0; i < getLevelCount(); ++i) {
            SCOPED_TRACE(toNarrow(file) + ": " + toNarrow(getLevelScene(i)));
            const cGlaScene* scene = levels->findScene(getLevelScene(i));
            ASSERT_NE(scene, nullptr);
            ASSERT_FALSE(scene->getStates().empty());
            const cGlaElementSprite* map = scene->getStates()[0]->findSprite(u"minimap");
            ASSERT_NE(map, nullptr);
            ASSERT_NE(map->getSprite(), nullptr);
            EXPECT_LE(map->getSprite()->getWidth(), frameWidth);
            EXPECT_LE(map->getSprite()->getHeight(), frameHeight);
        }
    }
}

// The pause screen draws a level's map without blending, over its frame:
// every map of the pack, and the empty one shown without a level's, is opaque.
TEST_F(PackLevelListTest, EveryMapOfThePackIsOpaque) {
    startGameEngine();
    const std::filesystem::path res = std::filesystem::path(QUARNEL_DEMO_PACK) / "res";
    std::vector<std::filesystem::path> maps = {res / "menus" / "pause" / "map-empty.png"};
    for (const auto& level : std::filesystem::directory_iterator(res / "levels"))
        if (std::filesystem::exists(level.path() / "minimap.png"))
            maps.push_back(level.path() / "minimap.png");
    EXPECT_GE(maps.size(), 3u) << "the empty map and the levels' maps";
    for (const auto& path : maps) {
        SCOPED_TRACE(path.string());
        std::unique_ptr<zImage> map(zImage::load(toWide(path.string())));
        ASSERT_NE(map, nullptr);
        int32_t clear = 0;
        for (int32_t y = 0; y < map->getHeight(); ++y)
            for (int32_t x = 0; x < map->getWidth(); ++x)
                clear += map->getPixel(x, y).a != 255 ? 1 : 0;
        EXPECT_EQ(clear, 0) << "pixels not opaque";
    }
}

TEST_F(PackLevelListTest, TheFirstLevelHasAnObjective) {
    startGameEngine();
    ASSERT_GE(getLevelCount(), 1);
    cGlaSet* levels = m_engine->getEngineAssets()->get<cGlaSet>(u"res/levelsCOMPUTER/levels.cgla");
    ASSERT_NE(levels, nullptr);
    const cGlaScene* first = levels->findScene(getLevelScene(0));
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->getStates().empty());
    std::vector<cGlaElement*> placed;
    first->getStates()[0]->collectGameObjs(placed);
    EXPECT_TRUE(std::any_of(placed.begin(), placed.end(),
                            [](const cGlaElement* element) { return isObjectiveElement(*element); }));
}

} // namespace
