// The HUD's resource set: what it loads from the demo pack on each device
// family, its shared players, the x2 images at high resolution, and its
// release.

#include "game/UI/support/MenuTestSupport.h"

#include "Game/UI/hud/cHudResources.h"
#include "assets/zAssetLoader.h"
#include "gla/cGlaSet.h"
#include "support/LogCapture.h"

#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;

class HudResourcesTest : public menutest::MenuFixture {
protected:
    void TearDown() override {
        // The HUD record is destroyed before the asset manager it was loaded through is reset.
        cHudResources::destroy();
        assets.reset();
        MenuFixture::TearDown();
    }
    cHudResources* load() {
        // A fresh asset manager is made current only while create runs, so every load goes into
        // it; it is popped straight after.
        assets = std::make_unique<zAssetManager>();
        assets->pushCurrent();
        cHudResources* loaded = cHudResources::create();
        assets->popCurrent();
        return loaded;
    }
    // Every image field in the order of the record.
    static std::vector<zSprite*> images(const cHudResources& hud) {
        // reticuleImage is last, and the x2 test relies on that when it takes it off the end.
        std::vector<zSprite*> all = {hud.counterEmpty, hud.counterFilled, hud.timerIcon};
        all.insert(all.end(), hud.boostIcons.begin(), hud.boostIcons.end());
        for (zSprite* sprite :
             {hud.timerBack, hud.timerFront, hud.timerRed, hud.ammoDisplay, hud.slotBackground, hud.slotActive,
              hud.iconBomb, hud.iconAirstrikeS, hud.iconAirstrikeM, hud.iconAirstrikeL, hud.iconFlamer,
              hud.iconMinigun, hud.iconBunkerBuster, hud.iconRockets, hud.iconPropaganda, hud.iconSupplyDrop,
              hud.iconSabotage, hud.iconHelmSilver, hud.iconHelmGold, hud.iconWildCard, hud.buttonA, hud.buttonB,
              hud.buttonX, hud.buttonY, hud.reticuleImage})
            all.push_back(sprite);
        return all;
    }
    // Makes the linked folder under "res/" a real one whose entries link to
    // the pack's, so that files can be added beside them.
    void unfold(const std::string& folder) {
        const fs::path path = startFile("res/" + folder);
        // A relative link target is not followed; the folder is taken from the pack's res instead.
        const fs::path target = fs::read_symlink(path).is_absolute()
                                    ? fs::read_symlink(path)
                                    : fs::path(QUARNEL_DEMO_PACK) / "res" / folder;
        // The link is replaced by a real folder of per-entry links, so new files land beside the
        // pack's files without being written into the pack.
        fs::remove(path);
        fs::create_directory(path);
        for (const auto& entry : fs::directory_iterator(target))
            fs::create_symlink(entry.path(), path / entry.path().filename());
    }

    std::unique_ptr<zAssetManager> assets;
};

TEST_F(HudResourcesTest, TheDesktopLoadsItsSetPlayersAndEveryImageFromThePack) {
    testsupport::LogCapture log;
    cHudResources* hud = load();
    EXPECT_EQ(gHudResources, hud);
    ASSERT_NE(hud->hudSet, nullptr);
    // The desktop loads hudCOMPUTER.cgla, and it is the same set the asset manager hands out by
    // that name.
    EXPECT_EQ(hud->hudSet, assets->get<cGlaSet>(u"res/menus/hudCOMPUTER.cgla"));
    ASSERT_NE(hud->objectiveTimerScene, nullptr);
    EXPECT_EQ(toNarrow(hud->objectiveTimerScene->getName()), "ObjectiveTimer");
    for (const auto& box : hud->tickBoxes) {
        ASSERT_NE(box, nullptr);
        // Every tick box stands stopped on frame 0 of the three-frame tick_box scene.
        EXPECT_EQ(box->getFrame(), 0);
        EXPECT_FALSE(box->isPlaying());
        EXPECT_EQ(toNarrow(box->getState()->getScene()->getName()), "tick_box");
        EXPECT_EQ(box->getState()->frameCount, 3) << "open, done and failed";
    }
    ASSERT_NE(hud->wildCardActivate, nullptr);
    EXPECT_TRUE(hud->wildCardActivate->getState()->isAnimated());
    ASSERT_EQ(hud->boostIcons.size(), 4u);
    for (zSprite* image : images(*hud))
        EXPECT_NE(image, nullptr);
    EXPECT_EQ(hud->slotBackground->getWidth(), 100);
    // No "WARNING: Missing" line may be logged, and the loader's x2 option must be off once the
    // load is done.
    EXPECT_EQ(log.countStartingWith("WARNING: Missing"), 0) << testing::PrintToString(log.lines);
    EXPECT_FALSE(assets->getLoader()->getUseX2Variants());
}

TEST_F(HudResourcesTest, OtherFamiliesUseThePlainSetWithoutButtonsOrReticule) {
    // Off the desktop the plain hud.cgla is used; the pad buttons and the reticule are left null,
    // while the other images such as the wild card still load.
    gDisplaySettings->isDesktop = false;
    cHudResources* hud = load();
    EXPECT_EQ(hud->hudSet, assets->get<cGlaSet>(u"res/menus/hud.cgla"));
    for (zSprite* image : {hud->buttonA, hud->buttonB, hud->buttonX, hud->buttonY, hud->reticuleImage})
        EXPECT_EQ(image, nullptr);
    EXPECT_NE(hud->iconWildCard, nullptr);
}

TEST_F(HudResourcesTest, AtHighResolutionEveryImageIsTheX2FileAndTheOptionGoesOffAfter) {
    // Parents are unfolded before children. A child's link is removed inside its parent, so the
    // parent must already be a real folder and not a link into the pack.
    for (const char* folder : {"menus", "sprites", "computer"})
        unfold(folder);
    for (const char* folder : {"menus/hud", "menus/COMPUTER"})
        unfold(folder);
    // Every x2 file is one 22-pixel picture, a size no image of the set has.
    const fs::path x2Picture = fs::path(QUARNEL_DEMO_PACK) / "res/menus/hud/tick-open.png";
    std::vector<std::string> named;
    for (const char* folder : {"menus/hud", "menus/COMPUTER", "sprites", "computer"})
        for (const auto& entry : fs::directory_iterator(startFile(std::string("res/") + folder)))
            if (entry.path().extension() == ".png")
                named.push_back(entry.path().string());
    // Each png gets a sibling named stem plus "x2.png", copied from the 22-pixel picture.
    for (const std::string& path : named) {
        const fs::path file(path);
        fs::copy_file(x2Picture, file.parent_path() / (file.stem().string() + "x2.png"));
    }
    gDisplaySettings->hiRes = true;
    // With hiRes on, every image of the record except the reticule must come out 22 by 22, which
    // shows the x2 file was chosen.
    cHudResources* hud = load();
    std::vector<zSprite*> loaded = images(*hud);
    // The reticule is also the common set's: the engine's loader hands out
    // that copy, loaded before at the resolution of its day.
    ASSERT_EQ(loaded.back(), hud->reticuleImage);
    loaded.pop_back();
    for (size_t i = 0; i < loaded.size(); ++i) {
        ASSERT_NE(loaded[i], nullptr);
        EXPECT_EQ(loaded[i]->getWidth(), 22) << "image " << i;
        EXPECT_EQ(loaded[i]->getHeight(), 22) << "image " << i;
    }
    EXPECT_FALSE(assets->getLoader()->getUseX2Variants()) << "later loads are unaffected";
    // hiRes is turned back off so it does not carry into later tests.
    gDisplaySettings->hiRes = false;
}

TEST_F(HudResourcesTest, TickBoxesStandOnTheirFirstFrameOrMinusOneWithoutFrames) {
    for (int32_t frames : {0, 3}) {
        menutest::SceneKit kit;
        // The kit's set holds a tick-box scene with 0 or 3 frames. A local record is pointed at
        // it, so makeTickBoxes runs without the pack: 0 frames gives frame -1 and 3 frames gives
        // frame 0, neither playing.
        kit.scenes.addSceneState(cHudResources::TICK_BOX_SCENE, frames);
        cHudResources hud;
        hud.hudSet = &kit.scenes.set;
        hud.makeTickBoxes();
        for (const auto& box : hud.tickBoxes) {
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->getFrame(), frames == 0 ? -1 : 0) << frames << " frames";
            EXPECT_FALSE(box->isPlaying());
        }
    }
}

TEST_F(HudResourcesTest, ClearAndDestroyReleaseThePlayersAndTheRecord) {
    cHudResources* hud = load();
    // clear drops the tick boxes, the wild-card player and the boost icons, but keeps hudSet.
    hud->clear();
    for (const auto& box : hud->tickBoxes)
        EXPECT_EQ(box, nullptr);
    EXPECT_EQ(hud->wildCardActivate, nullptr);
    EXPECT_TRUE(hud->boostIcons.empty());
    EXPECT_NE(hud->hudSet, nullptr) << "scenes and images stay with the asset set";
    cHudResources::destroy();
    EXPECT_EQ(gHudResources, nullptr);
    // A second destroy with no record left is allowed and leaves gHudResources null.
    cHudResources::destroy();
    EXPECT_EQ(gHudResources, nullptr);
}

} // namespace
