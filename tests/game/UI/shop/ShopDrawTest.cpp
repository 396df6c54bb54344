// The shop drawn in a real window: the stars of a row at the top level and
// of one still to buy, a row the points cannot pay drawn half transparent,
// and the buy screen's grey buy button when the points are short.

#include "game/UI/support/ShopTestSupport.h"

#include <cstdlib>

namespace {

using shoptest::ShopFixture;

class ShopDrawTest : public ShopFixture {
protected:
    static constexpr int32_t kWindowWidth = 1024;
    static constexpr int32_t kWindowHeight = 768;

    void startInWindow() { startGameInWindow(kWindowWidth, kWindowHeight); }
    zRGBA drawnPixel(const zVec2f& at) { return FrontEndFixture::drawnPixel((int)at.x, (int)at.y); }
    // Where the page draws a row's star (0-2), on the screen.
    zVec2f starOnScreen(const cUpgradeEntry& row, int32_t star) const {
        const cEditUpgradesMenu* page = upgradesPage();
        return zVec2f(page->getOffset().x + row.position.x + page->starOffset.x + page->starStep.x * (float)star,
                      page->getOffset().y + row.position.y + page->starOffset.y + page->starStep.y * (float)star);
    }
};

TEST_F(ShopDrawTest, StarsShowTheLevelsBoughtAndAShortRowIsHalfTransparent) {
    startInWindow();
    gPlayerStats->currentTank->upgradeLevels[cWeaponStats::UPGRADE_GUN_DAMAGE] = 3;
    gPlayerStats->currentTank->upgradeLevels[cWeaponStats::UPGRADE_ARMOUR] = 1;
    gPlayerStats->victoryPoints = 0;
    frame();
    ASSERT_NE(frontEnd(), nullptr);
    showShop(cFrontEnd::SCREEN_UPGRADES);
    const cUpgradeEntry& maxed = upgradesPage()->entries[cWeaponStats::UPGRADE_GUN_DAMAGE];
    const cUpgradeEntry& armour = upgradesPage()->entries[cWeaponStats::UPGRADE_ARMOUR];
    // Gold stars on the maxed row; a silver one then blank ones on armour.
    for (int32_t star = 0; star < 3; ++star) {
        const zRGBA gold = drawnPixel(starOnScreen(maxed, star));
        EXPECT_GT(gold.r, 200) << star;
        EXPECT_GT(gold.r - gold.b, 120) << "gold, not silver: " << star;
    }
    const zRGBA silver = drawnPixel(starOnScreen(armour, 0));
    EXPECT_GT(silver.b, 180);
    EXPECT_LT(std::abs((int)silver.r - (int)silver.b), 20) << "silver";
    const zRGBA blank = drawnPixel(starOnScreen(armour, 2));
    EXPECT_LT(std::abs((int)blank.r - (int)silver.r) + std::abs((int)blank.b - (int)silver.b), 400);
    EXPECT_NE(blank.toPacked(), silver.toPacked()) << "the third star is blank";

    // The short armour row's icon is drawn at half alpha: paying for it brings it to full.
    const zVec2f icon(upgradesPage()->getOffset().x + armour.position.x + upgradesPage()->iconOffset.x,
                      upgradesPage()->getOffset().y + armour.position.y + upgradesPage()->iconOffset.y + 10);
    const zRGBA faded = drawnPixel(icon);
    gPlayerStats->victoryPoints = 1000;
    frame();
    const zRGBA full = drawnPixel(icon);
    EXPECT_NE(faded.toPacked(), full.toPacked()) << "the affordable icon draws opaque";
}

TEST_F(ShopDrawTest, TheBuyButtonIsGreyWhileThePointsAreShort) {
    startInWindow();
    frame();
    ASSERT_NE(frontEnd(), nullptr);
    gPlayerStats->victoryPoints = 0;
    showShop(cFrontEnd::SCREEN_UPGRADES);
    ASSERT_TRUE(clickButton(*upgradesPage(), u"UpgradeBtn2"));
    frame();
    cBuyUpgradeScreen* buy = openScreen<cBuyUpgradeScreen>();
    ASSERT_NE(buy, nullptr);
    const zRGBA grey = drawnPixel(buy->buyButtonPos);
    gPlayerStats->victoryPoints = 1000;
    frame();
    const zRGBA green = drawnPixel(buy->buyButtonPos);
    EXPECT_GT(green.g, green.r + 40) << "the buy sprite is green";
    // Drawn in (100, 100, 100) while short: well under half as bright.
    EXPECT_LT(grey.g * 2, green.g) << "grey while short";
}

} // namespace
