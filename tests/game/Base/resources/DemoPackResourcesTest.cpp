// The demo pack holds every file the tuning and the resource records read:
// a complete tuning file for a playable game under both names, and each
// picture, sound, font, scene set and effect at its exact name.

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cWeaponStats.h"

#include "game/Base/support/ResourceTestSupport.h"
#include "game/Base/support/WeaponStatsFields.h"

#include "audio/zSound.h"
#include "files/zDataFile.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zSpriteGrid.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "image/zImage.h"
#include "render/zSprite.h"
#include "render/zTexture.h"

#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace resourcetest;
using namespace weaponfields;

const std::string kPack = QUARNEL_DEMO_PACK;

zString packPath(const std::string& name) {
    const std::string path = kPack + "/" + name;
    return zString(path.begin(), path.end());
}

TEST(DemoPackTuning, BothFilesHoldEveryKeyWithValuesForAPlayableGame) {
    Stats desktop, other;
    ASSERT_TRUE(desktop.read(packPath("res/weaponstatsCOMPUTER.zdf")));
    ASSERT_TRUE(other.read(packPath("res/weaponstats.zdf")));
    EXPECT_EQ(describe(desktop), describe(other)) << "one source";

    zDataFile data;
    ASSERT_TRUE(data.load(packPath("res/weaponstats.zdf")));
    ASSERT_TRUE(data.openSection("weaponstats"));
    auto expectKind = [&data](const std::string& key, std::initializer_list<zDataKind> kinds) {
        const zDataKind kind = data.getMemberKind(key.c_str());
        EXPECT_NE(std::find(kinds.begin(), kinds.end(), kind), kinds.end()) << key;
    };
    for (const auto& field : kIntFields)
        expectKind(field.first, {zDataKind::Integer});
    for (const auto& field : kFloatFields)
        expectKind(field.first, {zDataKind::Integer, zDataKind::Real});
    for (const auto& field : kTextFields)
        expectKind(field.first, {zDataKind::String});
    for (const auto* fields : {&kUpgradePriceFields, &kLevelTableFields})
        for (const auto& field : *fields) {
            expectKind(field.first, {zDataKind::Array});
            for (uint32_t level = 0; level < Stats::kLevels; ++level)
                EXPECT_GT((desktop.*field.second)[level], 0.0f) << field.first << " " << level;
        }
    for (const char* key : kDropSlotItemKeys) {
        expectKind(key, {zDataKind::Integer});
        expectKind(std::string(key) + "_desc", {zDataKind::String});
    }
    for (int page = 1; page <= 5; ++page) {
        expectKind("tutorial_" + std::to_string(page), {zDataKind::String});
        expectKind("tutorial_" + std::to_string(page) + "_title", {zDataKind::String});
    }
    expectKind("drop_slot_prices", {zDataKind::Array});

    EXPECT_GT(desktop.number_of_drops_before_super_drop, 0);
    EXPECT_GT(desktop.number_of_drops_before_ammo_drop, 0);
    EXPECT_GT(desktop.respawn_cost, 0);
    for (const auto& field : kFloatFields)
        EXPECT_GT(desktop.*field.second, 0.0f) << field.first;
    for (const auto& field : kTextFields)
        EXPECT_FALSE((desktop.*field.second).empty()) << field.first;
    for (uint32_t kind = 0; kind < Stats::kDropSlotItemKinds; ++kind) {
        EXPECT_GT(desktop.drop_slot_item_price[kind], 0) << kind;
        EXPECT_FALSE(desktop.drop_slot_item_desc[kind].empty()) << kind;
    }
    for (uint32_t page = 0; page < Stats::kTutorialPages; ++page) {
        EXPECT_FALSE(desktop.tutorial[page].empty()) << page;
        EXPECT_FALSE(desktop.tutorial_title[page].empty()) << page;
    }
    for (uint32_t slot = 1; slot < Stats::kDropSlots; ++slot)
        EXPECT_GT(desktop.drop_slot_prices[slot], desktop.drop_slot_prices[slot - 1]) << slot;
}

// The records loaded with the pack as the working folder.
class DemoPackResourcesTest : public ResourceFixture {
protected:
    void SetUp() override {
        ResourceFixture::SetUp();
        ASSERT_EQ(chdir(kPack.c_str()), 0) << kPack;
    }

    // Misses that the pack allows: the damage effect of the game's
    // renderables until its own content is in the pack.
    static std::vector<std::string> unexpected(const std::vector<std::string>& missing) {
        const bool damageEffectInPack = std::filesystem::exists(kPack + "/res/shaders/OGL/ShowDamage.pfx");
        std::vector<std::string> left;
        for (const std::string& line : missing)
            if (damageEffectInPack || line != "WARNING: Missing Shader [ShowDamage.pfx]")
                left.push_back(line);
        return left;
    }
};

TEST_F(DemoPackResourcesTest, OnTheDesktopEveryFileOfBothRecordsIsThere) {
    useDevice(kDesktopType, kDesktopFamily);
    testsupport::LogCapture log;
    std::unique_ptr<cCommonResources> common(new cCommonResources());
    std::unique_ptr<cLevelResources> level(new cLevelResources());
    const std::vector<std::string> missing = missingLines(log);
    EXPECT_EQ(unexpected(missing), std::vector<std::string>());
    // The sound looked up without an extension is there too, known by its bytes.
    ASSERT_EQ(level->bazookaHitSounds.size(), 1u);
    EXPECT_NE(level->bazookaHitSounds[0], nullptr);

    // The named scenes are in their sets.
    ASSERT_NE(common->menuBackground->getState(), nullptr);
    EXPECT_NE(level->ballState, nullptr);
    EXPECT_NE(level->pantherScene, nullptr);
    EXPECT_NE(level->ssRifleScene, nullptr);
    EXPECT_NE(level->targetDestroyedState, nullptr);
    EXPECT_NE(level->shellState, nullptr);
    EXPECT_NE(level->miniGunState, nullptr);
    // Shell explosions play the first state of the effects' "Explosion" scene once.
    cGlaScene* blast = level->effectsSet->findScene(u"Explosion");
    ASSERT_NE(blast, nullptr);
    ASSERT_FALSE(blast->getStates().empty());
    EXPECT_TRUE(blast->getStates().front()->isAnimated());
    for (uint32_t i = 0; i < cLevelResources::kPickupScenes; ++i)
        EXPECT_NE(level->pickupScenes[i], nullptr) << i;
    EXPECT_NE(common->cursorSprite, nullptr);
    EXPECT_NE(level->spriteNormalMapShader, nullptr) << "the pack's effect compiles";

    // The gold coin of the 18-pixel font is its own picture.
    const zFontGlyph* coin = common->fontBold18->getGlyph('#');
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->sprite, assets->getSprite(u"res/fonts/font-gold18.png"));
    EXPECT_FALSE(common->fontCondensed->getGlyph('#')->isIcon);

    // 144 fireball frames of 144 pixels, in grid order from the smallest.
    ASSERT_NE(level->bigExplosionGrid, nullptr);
    EXPECT_EQ(level->bigExplosionGrid->getTexture()->getWidth(), 1728);
    EXPECT_EQ(level->bigExplosionGrid->getCellCount(), 144);
    for (uint32_t run = 0; run < cLevelResources::kBigExplosionRuns; ++run)
        EXPECT_EQ(std::count(level->bigExplosionSprites[run].begin(), level->bigExplosionSprites[run].end(), nullptr),
                  0);
    std::unique_ptr<zImage> sheet(zImage::load(u"res/textures/explosions_big.pvr"));
    ASSERT_NE(sheet, nullptr);
    // Cells are numbered from the top row of the picture; image row 0 is its bottom.
    auto covered = [&sheet](int32_t cell) {
        const int32_t left = (cell % 12) * 144, top = sheet->getHeight() - (cell / 12) * 144 - 144;
        int32_t count = 0;
        for (int32_t y = top; y < top + 144; ++y)
            for (int32_t x = left; x < left + 144; ++x)
                count += sheet->getPixel(x, y).a > 0 ? 1 : 0;
        return count;
    };
    EXPECT_LT(covered(0), covered(47));
    EXPECT_LT(covered(47), covered(95));

    // The gains of the lists hold on the pack's sounds.
    for (zSound* sound : level->buildingExplosionSounds)
        EXPECT_FLOAT_EQ(sound->getGain(), 0.75f);
    for (zSound* sound : level->wallSmashSounds)
        EXPECT_FLOAT_EQ(sound->getGain(), 0.4f);
}

TEST_F(DemoPackResourcesTest, OtherDevicesFindTheirSetsToo) {
    useDevice(kHandheldType, kHandheldFamily);
    testsupport::LogCapture log;
    cCommonResources common;
    cLevelResources level;
    EXPECT_EQ(unexpected(missingLines(log)), std::vector<std::string>());
    EXPECT_EQ(toNarrow(common.menuSet->getAssetName()), "res/menus/hudandfrontend.cgla");
    EXPECT_EQ(toNarrow(level.hudSet->getAssetName()), "res/menus/hud.cgla");
    EXPECT_EQ(common.cursorSprite, nullptr);
}

} // namespace
