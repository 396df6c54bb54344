// The resources the HUD and front end share: what each field holds on the
// desktop and on other devices, the gold-coin glyphs, the high-resolution
// choices, the GUI's default click sounds, the load order and the assets'
// life in the asset set rather than the record.

#include "Game/Base/resources/cCommonResources.h"

#include "game/Base/support/ResourceTestSupport.h"

#include "assets/zAssetLoader.h"
#include "audio/zMusicSystem.h"
#include "audio/zSound.h"
#include "gfx2d/zFont.h"
#include "gla/cGlaControllerGuiObject.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "render/zSprite.h"

#include <cstring>

namespace {

using namespace resourcetest;

// Listed in the same order as the font fields checked below. Each stem's written glyph width
// follows this order, from 6 for Bold48 up to 13.
const char* const kFontStems[] = {
    "res/fonts/GearedSlab-Bold48",   "res/fonts/GearedSlab-Bold36",   "res/fonts/GearedSlab-Bold30",
    "res/fonts/GearedSlab-Bold24",   "res/fonts/GearedSlab-Bold18",   "res/fonts/AmericanTypewriter24",
    "res/fonts/AmericanTypewriter18", "res/fonts/FuturaLTCondensedBold",
};

class CommonResourcesTest : public ResourceFixture {
protected:
    // Writes every file the record reads except the music. The desktop set puts Intro before
    // MenuBackground and the other set puts it after, which is why the desktop test looks the
    // scene up by name while the handheld test takes the first scene.
    void writeCommonTree() {
        writeSceneStates("res/menus/hudandfrontendCOMPUTER.cgla", {{"Intro", 1}, {"MenuBackground", 2}});
        writeSceneStates("res/menus/hudandfrontend.cgla", {{"MenuBackground", 1}, {"Intro", 1}});
        int32_t width = 6;
        for (const char* stem : kFontStems)
            writeFont(stem, width++);
        writePicture("res/fonts/font-gold-big.png", 20, 20, 2);
        writePicture("res/fonts/font-gold-small.png", 10, 10, 3);
        writePicture("res/fonts/font-gold18.png", 14, 14, 4);
        writePicture("res/menus/upgrades/respawn-star-small.png", 16, 16, 5);
        writePicture("res/computer/cursor02.png", 8, 8, 6);
        writePicture("res/computer/reticule.png", 12, 12, 7);
        writeSounds({"res/audio/menu_button_1.ogg", "res/audio/menu_button_2.ogg", "res/audio/menu_button_up.ogg"});
    }
    // Looks up the sprite the asset set already holds under the widened name, so that tests can
    // compare pointer identity with the record's fields.
    zSprite* heldSprite(const char* name) { return assets->getSprite(zString(name, name + strlen(name))); }
};

TEST_F(CommonResourcesTest, OnTheDesktopEveryFieldHoldsItsFileAndTheSetHoldsTheAssets) {
    writeCommonTree();
    useDevice(kDesktopType, kDesktopFamily);
    testsupport::LogCapture log;
    std::unique_ptr<cCommonResources> common(new cCommonResources());
    // gtest evaluates the streamed message only when the check fails, so element 0 is read only
    // when the list is not empty.
    EXPECT_TRUE(missingLines(log).empty()) << missingLines(log)[0];

    ASSERT_NE(common->menuSet, nullptr);
    EXPECT_EQ(toNarrow(common->menuSet->getAssetName()), "res/menus/hudandfrontendCOMPUTER.cgla");
    ASSERT_NE(common->menuBackground, nullptr);
    // MenuBackground is the second scene in the desktop set. The record must find it by name and
    // take its first state.
    EXPECT_EQ(common->menuBackground->getState(),
              common->menuSet->findScene(u"MenuBackground")->getStates().front().get());
    ASSERT_NE(common->menuMusic, nullptr);
    EXPECT_EQ(toNarrow(common->menuMusic->getName()), "res/music.ogg");

    zFont* const fonts[] = {common->fontBold48,       common->fontBold36,       common->fontBold30,
                            common->fontBold24,       common->fontBold18,       common->fontTypewriter24,
                            common->fontTypewriter18, common->fontCondensed};
    for (size_t i = 0; i < 8; ++i) {
        ASSERT_NE(fonts[i], nullptr) << kFontStems[i];
        EXPECT_EQ(toNarrow(fonts[i]->getAssetName()), kFontStems[i]);
    }

    // For each font, the picture its '#' glyph must become, or null where '#' stays a plain glyph.
    // Bold36, Bold30, Bold24 and Typewriter18 all share the small coin.
    const struct {
        zFont* font;
        const char* picture; // null: the font's own "#"
    } coins[] = {
        {common->fontBold48, "res/fonts/font-gold-big.png"},   {common->fontBold36, "res/fonts/font-gold-small.png"},
        {common->fontBold30, "res/fonts/font-gold-small.png"}, {common->fontBold24, "res/fonts/font-gold-small.png"},
        {common->fontBold18, "res/fonts/font-gold18.png"},     {common->fontTypewriter24, nullptr},
        {common->fontTypewriter18, "res/fonts/font-gold-small.png"}, {common->fontCondensed, nullptr},
    };
    // A replaced '#' becomes an icon that uses the held sprite, copies the offsets of '$' and
    // advances by the picture's width: 20 on Bold48, 10 on the small coin, 14 on the 18-pixel one.
    for (const auto& coin : coins) {
        const zFontGlyph* hash = coin.font->getGlyph('#');
        const zFontGlyph* dollar = coin.font->getGlyph('$');
        ASSERT_TRUE(hash && dollar);
        const std::string name = toNarrow(coin.font->getAssetName());
        if (!coin.picture) {
            EXPECT_FALSE(hash->isIcon) << name;
            EXPECT_EQ(hash->yOffset, 4) << name;
            continue;
        }
        zSprite* gold = heldSprite(coin.picture);
        EXPECT_TRUE(hash->isIcon) << name;
        EXPECT_EQ(hash->sprite, gold) << name;
        EXPECT_EQ(hash->xOffset, dollar->xOffset) << name;
        EXPECT_EQ(hash->yOffset, dollar->yOffset) << name;
        EXPECT_EQ(hash->advance, gold->getWidth()) << name;
    }

    EXPECT_EQ(common->respawnStar, heldSprite("res/menus/upgrades/respawn-star-small.png"));
    EXPECT_EQ(common->cursorSprite, heldSprite("res/computer/cursor02.png"));
    EXPECT_EQ(common->reticuleSprite, heldSprite("res/computer/reticule.png"));
    ASSERT_EQ(common->buttonPressSounds.size(), 2u);
    ASSERT_EQ(common->buttonReleaseSounds.size(), 1u);
    EXPECT_EQ(toNarrow(common->buttonPressSounds[1]->getAssetName()), "res/audio/menu_button_2.ogg");
    EXPECT_EQ(toNarrow(common->buttonReleaseSounds[0]->getAssetName()), "res/audio/menu_button_up.ogg");
    // The GUI's default click sounds are the record's own lists, pressed on channel 0 and released
    // on channel 1.
    EXPECT_EQ(getGuiDefaultPressSounds(), common->buttonPressSounds);
    EXPECT_EQ(getGuiDefaultReleaseSounds(), common->buttonReleaseSounds);
    EXPECT_EQ(getGuiDefaultPressChannel(), 0);
    EXPECT_EQ(getGuiDefaultReleaseChannel(), 1);
    // What follows the fonts is read without high-resolution variants.
    EXPECT_FALSE(m_engine->getAssetLoader()->getUseX2Variants());
    EXPECT_TRUE(m_engine->getAssetLoader()->getScaleGlaSets());

    // Deleting the record frees its own parts; the assets stay with the set.
    zWeakRef menuSet(common->menuSet), press(common->buttonPressSounds[0]), font(common->fontBold18);
    common.reset();
    EXPECT_TRUE(getGuiDefaultPressSounds().empty()) << "no default sound outlives its set";
    EXPECT_TRUE(getGuiDefaultReleaseSounds().empty());
    EXPECT_NE(menuSet.get(), nullptr);
    EXPECT_NE(press.get(), nullptr);
    EXPECT_NE(font.get(), nullptr);
    assets->releaseAll();
    EXPECT_EQ(menuSet.get(), nullptr);
    EXPECT_EQ(press.get(), nullptr);
    EXPECT_EQ(font.get(), nullptr);
}

TEST_F(CommonResourcesTest, OtherDevicesReadTheMenuSetWithoutComputerAndHaveNoCursor) {
    writeCommonTree();
    // On a handheld the set without COMPUTER is read, and MenuBackground is its first scene. The
    // cursor and reticule stay null, while the respawn star is still loaded.
    useDevice(kHandheldType, kHandheldFamily);
    cCommonResources common;
    ASSERT_NE(common.menuSet, nullptr);
    EXPECT_EQ(toNarrow(common.menuSet->getAssetName()), "res/menus/hudandfrontend.cgla");
    EXPECT_EQ(common.menuBackground->getState(), common.menuSet->getScenes().front()->getStates().front().get());
    EXPECT_EQ(common.cursorSprite, nullptr);
    EXPECT_EQ(common.reticuleSprite, nullptr);
    EXPECT_NE(common.respawnStar, nullptr);
}

// The star (32 wide), the Bold18 font (glyph width 30) and its gold coin (advance 28) come from
// their x2 files. Bold48 has no x2 file and falls back to the plain one at width 6. The menu set
// is read at scale 2, so its state is twice kSceneWidth wide. cursor02x2 is written but never
// read, because this device is not a desktop.
TEST_F(CommonResourcesTest, HighResolutionDevicesReadDoubledPicturesFontsAndScenesUpToTheFonts) {
    writeCommonTree();
    writePicture("res/menus/upgrades/respawn-star-smallx2.png", 32, 32, 8);
    writePicture("res/fonts/font-gold18x2.png", 28, 28, 9);
    writeFont("res/fonts/GearedSlab-Bold18x2", 30);
    writePicture("res/computer/cursor02x2.png", 16, 16, 10);
    useDevice(kHiResType, kHiResFamily);
    ASSERT_TRUE(settings->hiRes);
    cCommonResources common;

    EXPECT_EQ(common.respawnStar->getWidth(), 32);
    EXPECT_EQ(common.fontBold18->getGlyph('A')->width, 30);
    EXPECT_EQ(common.fontBold18->getGlyph('#')->advance, 28);
    EXPECT_EQ(common.fontBold48->getGlyph('A')->width, 6) << "no doubled file, the plain one";
    // Scene sets read while both options are on are doubled.
    EXPECT_FLOAT_EQ(common.menuSet->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(common.menuSet->getScenes().front()->getStates().front()->size.x, 2.0f * kSceneWidth);
    EXPECT_EQ(common.cursorSprite, nullptr) << "not a desktop";
    EXPECT_FALSE(m_engine->getAssetLoader()->getUseX2Variants());
}

// With no files on disk, every miss is logged in load order. The star comes first, then the menu
// set, the eight fonts, the big coin, the cursor, the reticule and the three sounds.
TEST_F(CommonResourcesTest, WithNothingOnDiskEachMissIsLoggedInLoadOrderAndNothingBreaks) {
    useDevice(kDesktopType, kDesktopFamily);
    testsupport::LogCapture log;
    cCommonResources common;
    const std::vector<std::string> lines = missingLines(log);
    const char* const order[] = {
        "respawn-star-small.png", "hudandfrontendCOMPUTER.cgla", "GearedSlab-Bold48", "GearedSlab-Bold36",
        "GearedSlab-Bold30",     "GearedSlab-Bold24",           "GearedSlab-Bold18", "AmericanTypewriter24",
        "AmericanTypewriter18",  "FuturaLTCondensedBold",       "font-gold-big.png", "cursor02.png",
        "reticule.png",          "menu_button_1.ogg",           "menu_button_2.ogg", "menu_button_up.ogg",
    };
    // Each adjacent pair must sit on strictly increasing lines. The last name must then be on a
    // line below lines.size(), which proves it was logged at all.
    for (size_t i = 0; i + 1 < sizeof(order) / sizeof(order[0]); ++i)
        EXPECT_LT(lineHolding(lines, order[i]), lineHolding(lines, order[i + 1])) << order[i] << " / " << order[i + 1];
    EXPECT_LT(lineHolding(lines, order[15]), lines.size());

    // The background record exists even without a set, but it holds no state.
    EXPECT_EQ(common.menuSet, nullptr);
    ASSERT_NE(common.menuBackground, nullptr);
    EXPECT_EQ(common.menuBackground->getState(), nullptr);
    // Sounds have no placeholder: the lists keep their length with none entries.
    ASSERT_EQ(common.buttonPressSounds.size(), 2u);
    EXPECT_EQ(common.buttonPressSounds[0], nullptr);
    // Pictures and fonts get the asset layer's placeholders.
    EXPECT_NE(common.fontCondensed, nullptr);
    EXPECT_NE(common.cursorSprite, nullptr);
}

} // namespace

// Split in two, the record holds first the loading screen's scene alone
// and, once the rest follows, the same as a whole load; the rest loads once.
TEST_F(CommonResourcesTest, TheLoadingScreenFirstThenTheRestMakeTheWholeRecord) {
    // Adds a LoadingScreen scene to the desktop set so that the first part has something of its
    // own to load.
    writeCommonTree();
    writeSceneStates("res/menus/hudandfrontendCOMPUTER.cgla", {{"Intro", 1}, {"LoadingScreen", 1}, {"MenuBackground", 2}});
    useDevice(kDesktopType, kDesktopFamily);
    testsupport::LogCapture log;
    // The first part reads only the loading screen's scenes of the set. Every other field stays
    // null, and the sound lists stay empty.
    std::unique_ptr<cCommonResources> common(new cCommonResources(cCommonResources::Part::LOADING_SCREEN_FIRST));
    ASSERT_NE(common->menuSet, nullptr);
    EXPECT_NE(common->menuSet->findScene(u"LoadingScreen"), nullptr);
    EXPECT_EQ(common->menuSet->findScene(u"Intro"), nullptr) << "only the loading screen's scenes";
    EXPECT_EQ(common->menuBackground, nullptr);
    EXPECT_EQ(common->fontBold48, nullptr);
    EXPECT_EQ(common->menuMusic, nullptr);
    EXPECT_EQ(common->respawnStar, nullptr);
    EXPECT_TRUE(common->buttonPressSounds.empty());
    cGlaSet* const menuSet = common->menuSet;

    // loadRest puts a new, whole set in menuSet and fills the rest. The first set stays alive
    // under its name.
    common->loadRest();
    ASSERT_NE(common->menuSet, menuSet);
    EXPECT_NE(common->menuSet->findScene(u"Intro"), nullptr);
    EXPECT_EQ(toNarrow(menuSet->getAssetName()), "res/menus/hudandfrontendCOMPUTER.cgla") << "kept for the screen";
    ASSERT_NE(common->menuBackground, nullptr);
    EXPECT_NE(common->fontTypewriter18, nullptr);
    EXPECT_NE(common->menuMusic, nullptr);
    EXPECT_EQ(common->respawnStar, heldSprite("res/menus/upgrades/respawn-star-small.png"));
    ASSERT_EQ(common->buttonPressSounds.size(), 2u);
    EXPECT_EQ(getGuiDefaultPressSounds(), common->buttonPressSounds);
    const cSoundList press = common->buttonPressSounds;
    // A second loadRest changes nothing: the press list is still equal to the copy taken before
    // it. No miss is logged in either part.
    common->loadRest();
    EXPECT_EQ(common->buttonPressSounds, press);
    EXPECT_TRUE(missingLines(log).empty()) << missingLines(log)[0];
}
