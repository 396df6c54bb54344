// The shop on the game's road: a won level's "NextLevel" opens the upgrade
// screen, a purchase there changes the player stats, "Close" leads on to the
// level select, and what was bought survives the save file. In play, the buy
// screen sells lives over a menu of the HUD layer.

#include "Game/UI/level/cLevelEndMenu.h"
#include "Game/UI/frontend/cLevelSelectMenu.h"
#include "Game/Units/pickups/cHudTravellingIcon.h"
#include "game/UI/support/ShopTestSupport.h"

namespace {

class ShopFlowTest : public levelendtest::InLevelFixture {
protected:
    cEditMenu* shop() const { return frontEnd() ? frontEnd()->getEditMenu() : nullptr; }
    static cGlaControllerButton* buttonOf(const cBaseMenu& menu, const zString& name) {
        return menuElements::button(menu.scene.get(), name, false);
    }
    // In a level, the buy screen's life form over a menu of the HUD layer,
    // with gold for two lives and ten more.
    cBuyUpgradeScreen* openLifeForm() {
        startInLevel();
        parent = attach(new shoptest::ParentMenu());
        frame();
        cost = gWeaponStats.respawn_cost;
        gPlayerStats->gold = 2 * cost + 10;
        gPlayerStats->lives = 0;
        life.name = u"Respawn";
        life.price = cost;
        life.ammo = 1;
        life.maxAmmo = 9999;
        life.lifePurchase = true;
        auto* buy = new cBuyUpgradeScreen(&life, gPlayerStats->gold, parent);
        parent->subMenu = buy;
        holder->addComponent(buy);
        parent->stateMachine.pushState(&cBaseMenu::stateRunning, 0);
        parent->stateMachine.setState(&cBaseMenu::stateForward);
        frames(2);
        return buy;
    }

    shoptest::ParentMenu* parent = nullptr;
    cDropPowerEntry life;
    int32_t cost = 0;
};

TEST_F(ShopFlowTest, AWonLevelLeadsToTheShopWhosePurchasesSurviveTheSaveFileAndCloseOpensTheLevelSelect) {
    startInLevel(u"demo1"); // a campaign level: one off the list leads on to the level select instead
    gPlayerStats->currentLevel = 0;
    gPlayerStats->victoryPoints = 20;
    gPlayerStats->gold = 5000;
    cLevelRecord& record = *gPlayerStats->getCurrentLevel();
    record.runPrimaryDone = true;
    auto* end = attach(new cLevelEndMenu());
    ASSERT_TRUE(framesUntil([end] { return end->stateMachine.getCurrentState() == &cBaseMenu::stateRunning; },
                            600));
    end->onButton(u"NextLevel");
    ASSERT_TRUE(framesUntil([this] { return shop() && shop()->isVisible(); }, 30));
    EXPECT_EQ(flowEvents, std::vector<std::string>{"menu 3"});
    frames(3);
    cEditUpgradesMenu* page = shop()->getUpgradesPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    ASSERT_TRUE(page->active);
    const int32_t points = gPlayerStats->victoryPoints;
    ASSERT_GE(points, 20) << "the level end credited its points";

    // One level of gun damage, and a power refill bought over the page.
    ASSERT_NE(buttonOf(*page, u"UpgradeBtn2"), nullptr);
    click(*page, *buttonOf(*page, u"UpgradeBtn2"));
    frame();
    cBuyUpgradeScreen* buy = componentsOf<cBuyUpgradeScreen>().empty() ? nullptr
                                                                         : componentsOf<cBuyUpgradeScreen>().front();
    ASSERT_NE(buy, nullptr);
    click(*buy, *buttonOf(*buy, u"BuyBtn"));
    frames(2);
    const int32_t price = (int32_t)gWeaponStats.gun_damage_upgrade[0];
    EXPECT_EQ(gPlayerStats->victoryPoints, points - price);
    EXPECT_EQ(gPlayerStats->currentTank->upgradeLevels[cWeaponStats::UPGRADE_GUN_DAMAGE], 1);
    cDropPowerEntry rockets;
    rockets.type = cWeaponStats::ITEM_ROCKETS;
    rockets.price = 250;
    rockets.maxAmmo = 500;
    auto* refill = new cBuyUpgradeScreen(&rockets, gPlayerStats->gold, page);
    page->subMenu = refill;
    frontEnd()->addComponent(refill);
    frames(2);
    refill->onButton(u"BuyReload");
    refill->onButton(u"Cancel");
    frames(2);
    EXPECT_EQ(gPlayerStats->gold, 5000 - 250);

    // The shop only changes the stats; the next save keeps them.
    gPlayerStats->save();
    cPlayerStats saved;
    saved.load();
    EXPECT_EQ(saved.victoryPoints, points - price);
    EXPECT_EQ(saved.gold, 5000 - 250);
    ASSERT_NE(saved.currentTank, nullptr);
    EXPECT_EQ(saved.currentTank->upgradeLevels[cWeaponStats::UPGRADE_GUN_DAMAGE], 1);
    EXPECT_EQ(saved.currentTank->itemCounts[cWeaponStats::ITEM_ROCKETS],
              gPlayerStats->currentTank->itemCounts[cWeaponStats::ITEM_ROCKETS]);
    EXPECT_EQ(saved.currentTank->itemCounts[cWeaponStats::ITEM_ROCKETS], 20);

    // Close: on to the level select.
    click(*shop(), *buttonOf(*shop(), u"CloseBtn"));
    ASSERT_TRUE(framesUntil([this] { return frontEnd()->getLevelSelect()->isVisible(); }, 40));
    EXPECT_FALSE(shop()->isVisible());
    EXPECT_FALSE(page->isVisible());
}

TEST_F(ShopFlowTest, InPlayTheLifeFormSellsALifeForTheRespawnCostAndStartsAnExtraLifeIcon) {
    shoptest::RecordingIcons icons;
    cBuyUpgradeScreen* buy = openLifeForm();
    ASSERT_GT(cost, 0);
    EXPECT_EQ(buy->getForm(), cBuyUpgradeScreen::FORM_LIFE);
    EXPECT_EQ(buy->glaSet, gCommonResources->menuSet);
    EXPECT_EQ(buy->description(), gWeaponStats.respawn_desc);
    for (int bought = 1; bought <= 2; ++bought) {
        click(*buy, *buttonOf(*buy, u"BuyBtn"));
        EXPECT_EQ(gPlayerStats->lives, bought);
        EXPECT_EQ(gPlayerStats->gold, (2 - bought) * cost + 10);
        ASSERT_EQ(icons.icons.size(), (size_t)bought);
        const shoptest::RecordingIcons::Icon& icon = icons.icons.back();
        EXPECT_EQ(icon.kind, 14);
        EXPECT_EQ(icon.type, 9);
        EXPECT_EQ(icon.amount, 0);
        EXPECT_EQ(icon.object->getPosition(), buy->buyButtonPos) << "from the buy button";
        EXPECT_EQ(icon.object->getLayer(), hudLayer());
        EXPECT_TRUE(buy->done);
    }
    EXPECT_FALSE(menuElements::isEnabled(buttonOf(*buy, u"BuyBtn"))) << "10 gold buys no life";
    click(*buy, *buttonOf(*buy, u"Cancel"));
    frame();
    EXPECT_EQ(parent->closedCount, 1);
}

TEST_F(ShopFlowTest, ABoughtLifeSendsTheGamesOwnTravellingIcon) {
    cBuyUpgradeScreen* buy = openLifeForm();
    click(*buy, *buttonOf(*buy, u"BuyBtn"));
    ASSERT_EQ(gPlayerStats->lives, 1);
    std::vector<zWorld2Obj*> icons;
    hudLayer()->getObjectsOfClass(cHudTravellingIcon::getStaticClass(), icons);
    ASSERT_EQ(icons.size(), 1u) << "no test maker: the game's icon flies";
    const auto* icon = static_cast<cHudTravellingIcon*>(icons[0]);
    EXPECT_EQ(icon->pathPoints[0], buy->buyButtonPos) << "from the buy button";
    EXPECT_EQ(icon->pickupType, cHudTravellingIcon::EXTRA_LIFE_PICKUP);
}

} // namespace
