// The front end's resource record: its scene file by device family, the
// splash picture of the screen size or its fallback written into the two
// scenes, one thumbnail and loading picture per listed level, and the
// loader's resolution options.

#include "Game/Base/settings/cLevelList.h"
#include "Game/UI/frontend/cFrontEndResources.h"
#include "assets/zAssetLoader.h"
#include "assets/zAssetManager.h"
#include "game/Base/support/DeviceTestSupport.h"
#include "game/UI/support/FrontEndTestSupport.h"
#include "render/zSprite.h"
#include "gla/cGlaSet.h"
#include "image/zImage.h"

#include <memory>

namespace {

using frontendtest::FrontEndFixture;

class FrontEndResourcesTest : public FrontEndFixture, protected devicetest::CurrentDevice {
protected:
    // Destroys the global front-end resources first, then drops the current device, and only then
    // runs the base fixture's teardown.
    void TearDown() override {
        cFrontEndResources::destroy();
        dropDevice();
        FrontEndFixture::TearDown();
    }
    // Tests call this after starting the engine and before cFrontEndResources::create(), so the
    // device type and family are set when the resources are made.
    void useDevice(int32_t type, int32_t family) {
        makeDeviceCurrent(*m_engine, type, family);
        pushNewAssets();
    }
    // Keyframe sprites of "BackgroundTank" in the first state of the scene.
    static std::vector<zSprite*> splashKeys(const zString& sceneName) {
        std::vector<zSprite*> keys;
        cGlaScene* scene = gFrontEndResources->frontEndSet->findScene(sceneName);
        // Expects the scene to exist, to have at least one state, and to hold a "BackgroundTank"
        // sprite in its first state. It collects the sprite each keyframe points at.
        for (const auto& key : scene->getStates().front()->findSprite(u"BackgroundTank")->sprite.getKeys())
            keys.push_back(key.value);
        return keys;
    }
    // A resource tree of the test's own in place of the demo pack's.
    void useOwnTree() {
        // Then makes "res/levels", so the test can write level pictures and the level information
        // file under its own tree.
        std::filesystem::remove(startFile("res"));
        std::filesystem::create_directories(startFile("res/levels"));
    }
    void writePicture(const std::string& name) {
        // A 4x4 RGBA image is enough for the loader to find a picture. The ASSERT only returns
        // from this helper, but its failure is still recorded against the test.
        zImage image(4, 4, RGBA_8888, 1);
        ASSERT_TRUE(image.save(zString(startFile(name).c_str())));
    }
};

// Tracing the cases: a desktop without the sized picture falls back to 1280x720. Other families
// fall back by width, so 1601 and 1920 get 2048x1536 and 1600 gets 1024x768. When the sized
// picture is present, its own name is used.
TEST(FrontEndSplashPicture, TheSizedPictureWhenPresentElseTheFamilysOrTheSizesFallback) {
    const struct {
        int32_t width, height;
        bool desktop, present;
        const char* expected;
    } cases[] = {
        {1280, 720, true, true, "res/splash/splashscreen1280x720.png"},
        {1024, 768, true, false, "res/splash/splashscreen1280x720.png"},
        {1920, 1080, false, false, "res/splash/splashscreen2048x1536.png"},
        {1601, 900, false, false, "res/splash/splashscreen2048x1536.png"},
        {1600, 900, false, false, "res/splash/splashscreen1024x768.png"},
        {800, 600, false, true, "res/splash/splashscreen800x600.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toNarrow(cFrontEndResources::splashPicturePath(c.width, c.height, c.desktop, c.present)),
                  c.expected)
            << c.width << "x" << c.height;
}

TEST_F(FrontEndResourcesTest, TheDesktopLoadsTheComputerSetAndPutsTheFallbackSplashIntoBothScenes) {
    startEngineOnly();
    useDevice(devicetest::kDesktopType, devicetest::kDesktopFamily);
    cFrontEndResources* made = cFrontEndResources::create();
    ASSERT_EQ(made, gFrontEndResources);
    ASSERT_NE(made->frontEndSet, nullptr);
    EXPECT_EQ(toNarrow(made->frontEndSet->getAssetName()), "res/menus/frontendCOMPUTER.cgla");
    ASSERT_NE(made->splashPicture, nullptr);
    // The window size from startEngineOnly() has no splash picture in the pack, so the desktop
    // fallback is chosen.
    EXPECT_EQ(toNarrow(made->splashPicture->getAssetName()), "res/splash/splashscreen1280x720.png")
        << "the pack has no 1024x768 splash picture";
    // Every keyframe of both scenes must point at the one loaded splash sprite.
    for (const char16_t* scene : {u"SplashScreen", u"MainNew"}) {
        const std::vector<zSprite*> keys = splashKeys(scene);
        ASSERT_FALSE(keys.empty());
        for (zSprite* key : keys)
            EXPECT_EQ(key, made->splashPicture) << toNarrow(scene);
    }
    ASSERT_EQ(made->levelThumbnails.size(), (size_t)getLevelCount()) << "one entry per level of the pack";
    ASSERT_GE(getLevelCount(), 2);
    for (zSprite* thumbnail : made->levelThumbnails)
        EXPECT_NE(thumbnail, nullptr);
    ASSERT_EQ(made->loadingGraphics.size(), (size_t)getLevelCount());
    for (zSprite* picture : made->loadingGraphics)
        EXPECT_NE(picture, nullptr) << "every level of the pack has its briefing picture";
    // On the desktop, the loader ends up with x2 variants off and GLA set scaling on.
    EXPECT_FALSE(assets->getLoader()->getUseX2Variants());
    EXPECT_TRUE(assets->getLoader()->getScaleGlaSets());

    cFrontEndResources::destroy();
    EXPECT_EQ(gFrontEndResources, nullptr);
    // A second destroy(), with nothing left to destroy, must pass without failing.
    cFrontEndResources::destroy();
}

TEST_F(FrontEndResourcesTest, OtherFamiliesLoadThePlainSetAndTheSizedPictureWhenThePackHasIt) {
    // The pack has a 1280x720 picture, so a handheld at that size gets the sized picture rather
    // than a width fallback.
    startEngineOnly(u"quarnel", 1280, 720);
    useDevice(devicetest::kHandheldType, devicetest::kHandheldFamily);
    cFrontEndResources* made = cFrontEndResources::create();
    ASSERT_NE(made->frontEndSet, nullptr);
    EXPECT_EQ(toNarrow(made->frontEndSet->getAssetName()), "res/menus/frontend.cgla");
    EXPECT_EQ(toNarrow(made->splashPicture->getAssetName()), "res/splash/splashscreen1280x720.png");
}

TEST_F(FrontEndResourcesTest, HighResolutionDoublesTheSetWhileLoadingAndIsResetAfter) {
    startEngineOnly();
    useDevice(devicetest::kHiResType, devicetest::kHiResFamily);
    ASSERT_TRUE(gDisplaySettings->hiRes);
    cFrontEndResources* made = cFrontEndResources::create();
    ASSERT_NE(made->frontEndSet, nullptr);
    // The set is loaded at scale 2, and x2 variants are off again once create() returns.
    EXPECT_EQ(made->frontEndSet->getScale(), 2.0f);
    EXPECT_FALSE(assets->getLoader()->getUseX2Variants());
}

TEST_F(FrontEndResourcesTest, EachListedLevelGetsItsPicturesOrNoneWhereMissing) {
    useOwnTree();
    startEngineOnly();
    writePicture("res/levels/one.png");
    writePicture("res/levels/one_loading.png");
    // Level "a" has both pictures written, "b" names a thumbnail that was never written, and "c"
    // names no pictures. Each level still keeps its slot by index.
    filestest::writeText(startFile("res/level_information.zdf"), R"({"levels": [
        {"map_scene": "a", "level_thumbnail": "res/levels/one.png", "loading_graphic": "res/levels/one_loading.png"},
        {"map_scene": "b", "level_thumbnail": "res/levels/gone.png"},
        {"map_scene": "c"}]})");
    useDevice(devicetest::kDesktopType, devicetest::kDesktopFamily);
    cFrontEndResources* made = cFrontEndResources::create();
    // The test's own tree has no menu set, so frontEndSet stays null while create() still returns
    // the record and its level lists.
    EXPECT_EQ(made->frontEndSet, nullptr);
    ASSERT_EQ(made->levelThumbnails.size(), 3u);
    ASSERT_EQ(made->loadingGraphics.size(), 3u);
    ASSERT_NE(made->levelThumbnails[0], nullptr);
    EXPECT_EQ(toNarrow(made->levelThumbnails[0]->getAssetName()), "res/levels/one.png");
    ASSERT_NE(made->loadingGraphics[0], nullptr);
    EXPECT_EQ(toNarrow(made->loadingGraphics[0]->getAssetName()), "res/levels/one_loading.png");
    for (size_t i : {1u, 2u}) {
        EXPECT_EQ(made->levelThumbnails[i], nullptr) << i;
        EXPECT_EQ(made->loadingGraphics[i], nullptr) << i;
    }
}

TEST_F(FrontEndResourcesTest, WithoutTheLevelInformationFileTheListsStayEmpty) {
    useOwnTree();
    startEngineOnly();
    useDevice(devicetest::kDesktopType, devicetest::kDesktopFamily);
    // With no level_information.zdf, create() still succeeds and both per-level lists are empty.
    cFrontEndResources* made = cFrontEndResources::create();
    EXPECT_TRUE(made->levelThumbnails.empty());
    EXPECT_TRUE(made->loadingGraphics.empty());
}

} // namespace
