// The upgrade screen of the demo pack's front end and its upgrades page:
// the tabs, leaving by Close, Home and Next, the rows built from the player
// stats, purchases through the buy screen, and actions naming no row.

#include "Game/UI/frontend/cLevelSelectMenu.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/frontend/cMainMenu.h"
#include "game/UI/support/ShopTestSupport.h"
#include "gla/support/GlaSceneBuilder.h"
#include "support/LogCapture.h"

namespace {

using testsupport::LogCapture;
using shoptest::ShopFixture;

class UpgradeScreenTest : public ShopFixture {};

// The two cases run in a fixed order. The first reads the state that screen 4 opened in after a
// trip Home. The second clicks the upgrades tab itself, so swapping them would test a different
// path.
TEST_F(UpgradeScreenTest, TheOpenTabTakesInputWhileTheOtherPageIsDimmedAndIdle) {
    startMenus();
    showShop(cFrontEnd::SCREEN_UPGRADES);
    ASSERT_NE(upgradesPage(), nullptr);
    ASSERT_NE(dropSlotsPage(), nullptr);
    EXPECT_TRUE(upgradesPage()->isVisible());
    EXPECT_TRUE(dropSlotsPage()->isVisible());
    EXPECT_TRUE(menuElements::isEnabled(shop()->getCloseButton()));
    EXPECT_EQ(shop()->getCloseButton()->layerOffset, -cEditMenu::CLOSE_BUTTON_LAYERS_IN_FRONT);

    // After a visit on the upgrades page, screen 4 opens on the drop slots.
    ASSERT_TRUE(clickButton(*shop(), u"HomeBtn"));
    // Home has to reach the main menu before screen 4 is shown, so the shop is opened afresh
    // rather than just switched between tabs.
    ASSERT_TRUE(frontEnd()->getMainMenu()->isVisible());
    showShop(cFrontEnd::SCREEN_DROP_SLOTS);
    // The page pointers are taken once, so the same two page objects must serve both cases across
    // the tab switch.
    const struct {
        const char* when;
        int32_t tab;
        cShopPage* open;
        cShopPage* behind;
    } cases[] = {{"screen 4", cEditMenu::TAB_DROP_SLOTS, dropSlotsPage(), upgradesPage()},
                 {"the upgrades tab", cEditMenu::TAB_UPGRADES, upgradesPage(), dropSlotsPage()}};
    for (const auto& c : cases) {
        // Only the second case clicks a tab; the first checks the tab state that screen 4 opened
        // on.
        if (c.tab == cEditMenu::TAB_UPGRADES) {
            ASSERT_TRUE(clickButton(*shop(), u"UpgradesBtn"));
            frame();
        }
        EXPECT_EQ(shop()->currentTab, c.tab) << c.when;
        EXPECT_TRUE(c.open->active) << c.when;
        EXPECT_FALSE(c.open->dimmed) << c.when;
        EXPECT_EQ(c.open->getColour(), zRGBA(255, 255, 255, 255)) << c.when;
        EXPECT_FALSE(c.behind->active) << c.when;
        EXPECT_TRUE(c.behind->dimmed) << c.when;
        // The page behind is tinted to 150 grey while the open page draws at full white.
        EXPECT_EQ(c.behind->getColour(), zRGBA(150, 150, 150, 255)) << c.when;
        EXPECT_EQ(c.open->getSortLayer(), c.open->baseLayer - 1) << c.when;
        // Each tab button is enabled only while its own tab is not the open one.
        EXPECT_EQ(menuElements::isEnabled(shop()->getUpgradesTabButton()), c.tab != cEditMenu::TAB_UPGRADES)
            << c.when;
        EXPECT_EQ(menuElements::isEnabled(shop()->getDropSlotsTabButton()), c.tab != cEditMenu::TAB_DROP_SLOTS)
            << c.when;
        EXPECT_EQ(shop()->stateMachine.getCurrentState(), &cBaseMenu::stateRunning) << c.when;
        // The tab switch leaves the shop running with nothing pushed on its state stack.
        EXPECT_EQ(shop()->stateMachine.getStackDepth(), 0u) << c.when;

        // A row of the upgrades page answers only while its tab is open.
        gPlayerStats->victoryPoints = 1000;
        // The points are raised and a frame is run before the click, so the row is affordable. Any
        // refusal then comes from the closed tab alone.
        frame();
        ASSERT_TRUE(clickButton(*upgradesPage(), u"UpgradeBtn1"));
        frame();
        cBuyUpgradeScreen* buy = openScreen<cBuyUpgradeScreen>();
        // The click is asserted to succeed on both tabs. Only the upgrades tab turns it into an
        // open buy screen.
        EXPECT_EQ(buy != nullptr, c.tab == cEditMenu::TAB_UPGRADES) << c.when;
        if (buy) {
            // Cancel closes the buy screen within two frames, so the next case starts without one.
            ASSERT_TRUE(clickButton(*buy, u"Cancel"));
            frames(2);
            EXPECT_EQ(openScreen<cBuyUpgradeScreen>(), nullptr);
        }
    }
}

// The page's x distance from the shop is recorded before Close. It is checked on each frame where
// the shop is still visible and has moved right of homePosition.
TEST_F(UpgradeScreenTest, CloseSlidesToTheLevelSelectWithThePagesFollowingUntilItShows) {
    startMenus();
    showShop(cFrontEnd::SCREEN_UPGRADES);
    const zVec2f pageFromShop(upgradesPage()->getOffset().x - shop()->getOffset().x,
                              upgradesPage()->getOffset().y - shop()->getOffset().y);
    ASSERT_TRUE(clickButton(*shop(), u"CloseBtn"));
    bool followed = false;
    // The slide gets at most 40 frames, and the loop stops as soon as the level select shows.
    for (int i = 0; i < 40 && !frontEnd()->getLevelSelect()->isVisible(); ++i) {
        frame();
        // Frames before the shop leaves homePosition do not count, so followed is set only once
        // the slide has begun.
        if (shop()->isVisible() && shop()->getOffset().x > shop()->homePosition.x) {
            EXPECT_TRUE(upgradesPage()->isVisible());
            EXPECT_FLOAT_EQ(upgradesPage()->getOffset().x - shop()->getOffset().x, pageFromShop.x);
            followed = true;
        }
    }
    EXPECT_TRUE(followed) << "the screen slid with its pages";
    ASSERT_TRUE(frontEnd()->getLevelSelect()->isVisible());
    EXPECT_FALSE(shop()->isVisible());
    EXPECT_FALSE(upgradesPage()->isVisible());
    EXPECT_FALSE(dropSlotsPage()->isVisible());
    // The level select is set to come in from the left.
    EXPECT_TRUE(frontEnd()->getLevelSelect()->slideInFromLeft);
}

// Levels changed while the shop is away show after "Home" (the page rebuilt
// its rows) but not after "Close" (its rows write theirs back).
TEST_F(UpgradeScreenTest, HomeAndBackRebuildsTheRowsWhileCloseAndBackKeepsThem) {
    startMenus();
    showShop(cFrontEnd::SCREEN_UPGRADES);
    // Armour is set to 2 while the shop is away. After Close, both the row and the tank read back
    // 0. After Home, both show 2.
    const struct {
        const char16_t* leave;
        int32_t armourAfterReturn;
    } cases[] = {{u"CloseBtn", 0}, {u"HomeBtn", 2}};
    for (const auto& c : cases) {
        ASSERT_TRUE(clickButton(*shop(), c.leave));
        ASSERT_TRUE(framesUntil([this] { return !shop()->isVisible(); }, 60));
        frames(2);
        EXPECT_FALSE(upgradesPage()->isVisible());
        tank().upgradeLevels[cWeaponStats::UPGRADE_ARMOUR] = 2;
        gPlayerStats->victoryPoints = 77;
        showShop(cFrontEnd::SCREEN_UPGRADES);
        EXPECT_EQ(upgradesPage()->entries[0].level, c.armourAfterReturn) << toNarrow(c.leave);
        EXPECT_EQ(tank().upgradeLevels[cWeaponStats::UPGRADE_ARMOUR], c.armourAfterReturn) << toNarrow(c.leave);
        // The points are read again on return in both cases: 77.
        EXPECT_EQ(upgradesPage()->points, 77) << toNarrow(c.leave);
        EXPECT_TRUE(upgradesPage()->active) << toNarrow(c.leave);
        EXPECT_EQ(upgradesPage()->stateMachine.getCurrentState(), &cBaseMenu::stateRunning) << toNarrow(c.leave);
        // Both the tank and the row are reset, so the Home case starts from the same 0 levels as
        // the Close case did.
        tank().upgradeLevels[cWeaponStats::UPGRADE_ARMOUR] = 0;
        upgradesPage()->entries[0].level = 0;
    }
    EXPECT_TRUE(frontEnd()->getMainMenu() != nullptr);
}

// With currentLevel 0, Next posts "menu 1" and loads without objective mode. With currentLevel 1,
// it posts "next level" with objective loading.
TEST_F(UpgradeScreenTest, NextReturnsToTheMainMenuAfterTheLastLevelAndElseLoadsTheNextOne) {
    startMenus();
    const struct {
        int32_t currentLevel;
        bool objectiveLoading;
        const char* posted;
    } cases[] = {{0, false, "menu 1"}, {1, true, "next level"}};
    for (const auto& c : cases) {
        // The events are cleared so each case sees only its own posts.
        flowEvents.clear();
        gPlayerStats->currentLevel = c.currentLevel;
        showShop(cFrontEnd::SCREEN_UPGRADES);
        ASSERT_TRUE(clickButton(*shop(), u"NextBtn"));
        const std::vector<cLoadingScreen*> loading = componentsOf<cLoadingScreen>();
        // Exactly one loading screen must exist right after Next.
        ASSERT_EQ(loading.size(), 1u) << c.currentLevel;
        EXPECT_EQ(loading[0]->objectiveMode, c.objectiveLoading) << c.currentLevel;
        EXPECT_FALSE(upgradesPage()->isVisible());
        ASSERT_TRUE(framesUntil([this] { return !flowEvents.empty(); }, 10));
        EXPECT_EQ(flowEvents, std::vector<std::string>{c.posted}) << c.currentLevel;
        // Only the main-menu path is followed further: two frames later, the front end in place
        // must show its main menu.
        if (c.currentLevel == 0) {
            frames(2);
            ASSERT_NE(frontEnd(), nullptr) << "a new front end on the main menu";
            EXPECT_TRUE(frontEnd()->getMainMenu()->isVisible());
        }
    }
}

// The points are set to the first price plus 5, so one purchase leaves exactly 5. For example, a
// first price of 30 gives 35 points, and 35 - 30 = 5.
TEST_F(UpgradeScreenTest, RowsHoldTheirCategoriesAndAPurchaseRaisesTheLevelOfThatCategory) {
    startMenus();
    showShop(cFrontEnd::SCREEN_UPGRADES);
    const struct {
        const char16_t* button;
        const char* title;
        int32_t category;
    } cases[] = {{u"UpgradeBtn5", "TANK SPEED", cWeaponStats::UPGRADE_TANK_SPEED},
                 {u"UpgradeBtn6", "HEALTH REGEN", cWeaponStats::UPGRADE_HEALTH_REGEN},
                 {u"UpgradeBtn1", "ARMOUR", cWeaponStats::UPGRADE_ARMOUR}};
    // Eight rows are built from the player stats.
    ASSERT_EQ(upgradesPage()->entries.size(), 8u);
    for (const auto& c : cases) {
        // Index 0 of getUpgradePrices is the first level's price. Index 1, checked at the end of
        // each case, is the next level's price.
        const int32_t price = (int32_t)gWeaponStats.getUpgradePrices(c.category)[0];
        gPlayerStats->victoryPoints = price + 5;
        frame();
        ASSERT_TRUE(clickButton(*upgradesPage(), c.button));
        frame();
        cBuyUpgradeScreen* buy = openScreen<cBuyUpgradeScreen>();
        ASSERT_NE(buy, nullptr) << c.title;
        ASSERT_NE(buy->upgrade, nullptr);
        EXPECT_EQ(toNarrow(buy->upgrade->title), c.title);
        EXPECT_EQ(buy->upgrade->category, c.category);
        // The row stays marked pending while its buy screen is open.
        EXPECT_TRUE(buy->upgrade->purchasePending);
        EXPECT_TRUE(upgradesPage()->dimmed) << "the page greys behind the buy screen";
        ASSERT_TRUE(clickButton(*buy, u"BuyBtn"));
        frames(2);
        EXPECT_EQ(openScreen<cBuyUpgradeScreen>(), nullptr) << c.title;
        // Each case checks only its own category. Categories bought in earlier cases stay at 1.
        EXPECT_EQ(tank().upgradeLevels[(size_t)c.category], 1) << c.title;
        EXPECT_EQ(gPlayerStats->victoryPoints, 5) << c.title;
        EXPECT_FALSE(upgradesPage()->dimmed);
        EXPECT_EQ(upgradesPage()->entries[(size_t)c.category].price,
                  (int32_t)gWeaponStats.getUpgradePrices(c.category)[1])
            << "the next level's price";
    }
    // The rest of the categories stayed at 0.
    EXPECT_EQ(tank().upgradeLevels[cWeaponStats::UPGRADE_GUN_DAMAGE], 0);
}

TEST_F(UpgradeScreenTest, AMaxedRowHasNoCostLineAndADisabledButtonAndAShortRowKeepsItsButtonAfterARefresh) {
    // The page is inspected as built, before showShop refreshes it, which is why the game is
    // started rather than only the menus.
    startGame();
    // Level 3 is the top, so the fire-rate row is built as maxed.
    gPlayerStats->currentTank->upgradeLevels[cWeaponStats::UPGRADE_FIRE_RATE] = 3;
    gPlayerStats->victoryPoints = 0;
    frame();
    ASSERT_NE(frontEnd(), nullptr);
    cEditUpgradesMenu* page = upgradesPage();
    ASSERT_NE(page, nullptr);
    const cUpgradeEntry& maxed = page->entries[cWeaponStats::UPGRADE_FIRE_RATE];
    const cUpgradeEntry& shortRow = page->entries[cWeaponStats::UPGRADE_ARMOUR];
    // As built: both buttons off.
    EXPECT_TRUE(maxed.maxed);
    // A maxed row has an empty cost line. A short row still reads "UPGRADE - <price>pts".
    EXPECT_EQ(cEditUpgradesMenu::costLine(maxed), zString());
    EXPECT_FALSE(menuElements::isEnabled(page->getRowButton(maxed.row)));
    EXPECT_FALSE(shortRow.affordable);
    EXPECT_FALSE(menuElements::isEnabled(page->getRowButton(shortRow.row)));
    EXPECT_EQ(toNarrow(cEditUpgradesMenu::costLine(shortRow)),
              "UPGRADE - " + std::to_string(shortRow.price) + "pts");

    // After the first refresh the short row's button is on again; the page's
    // activation turned the maxed one's on too, and its buy screen sells nothing.
    showShop(cFrontEnd::SCREEN_UPGRADES);
    // After the refresh, the short row's button is on even though affordable is still false, so
    // affordability alone does not gate the button.
    EXPECT_TRUE(menuElements::isEnabled(page->getRowButton(shortRow.row)));
    EXPECT_FALSE(shortRow.affordable);
    gPlayerStats->victoryPoints = 1000;
    frame();
    ASSERT_TRUE(clickButton(*page, u"UpgradeBtn3"));
    frame();
    cBuyUpgradeScreen* full = openScreen<cBuyUpgradeScreen>();
    ASSERT_NE(full, nullptr);
    // The maxed row's buy screen opens flagged full, with its buy button off.
    EXPECT_TRUE(full->full);
    EXPECT_FALSE(menuElements::isEnabled(full->getBuyButton()));
    full->onButton(u"BuyReload");
    frames(2);
    // BuyReload on a full screen leaves the same screen open. The level stays 3 and the points
    // stay 1000.
    ASSERT_EQ(openScreen<cBuyUpgradeScreen>(), full) << "a full row is not bought";
    full->onButton(u"Cancel");
    frames(2);
    EXPECT_EQ(tank().upgradeLevels[cWeaponStats::UPGRADE_FIRE_RATE], 3);
    EXPECT_EQ(gPlayerStats->victoryPoints, 1000);
    gPlayerStats->victoryPoints = 0;
    // The points go back to 0 and a frame runs, so the page sees them short before the armour row
    // is clicked.
    frame();

    // The short row's buy screen refuses the purchase.
    ASSERT_TRUE(clickButton(*page, u"UpgradeBtn1"));
    frame();
    cBuyUpgradeScreen* buy = openScreen<cBuyUpgradeScreen>();
    ASSERT_NE(buy, nullptr);
    // With 0 points the screen reports a shortfall, shows "NOT ENOUGH POINTS", and its buy button
    // neither glows nor is enabled.
    EXPECT_TRUE(buy->isCurrencyShort());
    EXPECT_EQ(toNarrow(buy->afterPurchaseText()), "NOT ENOUGH POINTS");
    EXPECT_FALSE(buy->glowBuyButton);
    EXPECT_FALSE(menuElements::isEnabled(buy->getBuyButton()));
    buy->onButton(u"Cancel");
    frames(2);
    EXPECT_EQ(tank().upgradeLevels[cWeaponStats::UPGRADE_ARMOUR], 0);
    // Cancel clears the pending mark that opening the screen set.
    EXPECT_FALSE(shortRow.purchasePending);
}

TEST_F(UpgradeScreenTest, AnUpgradeActionNamingNoRowOpensNothing) {
    startMenus();
    showShop(cFrontEnd::SCREEN_UPGRADES);
    gPlayerStats->victoryPoints = 1000;
    // None of these names is a valid row. "Upgrades" is a tab action, 0 and 9 lie outside the
    // eight rows, and the last two have no index or a negative one.
    for (const char16_t* action : {u"Upgrades", u"Upgrade0", u"Upgrade9", u"Upgrade", u"Upgrade-1"}) {
        // A fresh capture per action makes each count exactly one log line.
        LogCapture log;
        upgradesPage()->onButton(action);
        frames(2);
        EXPECT_EQ(openScreen<cBuyUpgradeScreen>(), nullptr) << toNarrow(action);
        EXPECT_EQ(log.countStartingWith("Shop: the action [" + toNarrow(action) + "] names no upgrade row"), 1)
            << toNarrow(action);
        // The page stays running after each refused action.
        EXPECT_EQ(upgradesPage()->stateMachine.getCurrentState(), &cBaseMenu::stateRunning);
    }
    // "Deselect" clears a stale mark.
    upgradesPage()->entries[2].purchasePending = true;
    upgradesPage()->onButton(u"Deselect");
    EXPECT_FALSE(upgradesPage()->entries[2].purchasePending);
}

// Every shop scene empty: each missing element is logged once and skipped;
// the screens still switch tabs, open, sell and close.
class EmptyShopScenesTest : public UpgradeScreenTest {
protected:
    // Outlives the game, whose screens keep pointing into it.
    glatest::SceneBuilder empty;
};

TEST_F(EmptyShopScenesTest, ShopScenesWithoutTheirElementsAreLoggedAndSkipped) {
    startMenus();
    // Each shop scene is registered with one state and no elements.
    for (const char16_t* name : {u"UpgradeScreen", u"Upgrades", u"DropSlotsScreen", u"BuyUpgradeMenu",
                                 u"BuyPointsScreen", u"BuyGoldScreen"})
        empty.addSceneState(name, 1);
    // Both sets are saved so they can be put back at the end.
    cGlaSet* const frontEndSet = gFrontEndResources->frontEndSet;
    cGlaSet* const sharedSet = gCommonResources->menuSet;
    gFrontEndResources->frontEndSet = &empty.set;
    gCommonResources->menuSet = &empty.set;
    LogCapture log;
    // A new edit menu is built after the swap, so it loads from the empty scenes.
    auto* menu = new cEditMenu(frontEnd());
    frontEnd()->addComponent(menu);
    menu->setVisible(true);
    frames(2);
    // Each missing element is logged exactly once.
    EXPECT_EQ(log.countStartingWith("Menu: the scene [UpgradeScreen] has no button [CloseBtn]"), 1);
    EXPECT_EQ(log.countStartingWith("Menu: the scene [Upgrades] has no button [UpgradeBtn3]"), 1);
    ASSERT_NE(menu->getUpgradesPage(), nullptr);
    EXPECT_TRUE(menu->getUpgradesPage()->active);
    menu->onButton(u"DropSlots");
    frame();
    EXPECT_EQ(menu->currentTab, cEditMenu::TAB_DROP_SLOTS);
    menu->onButton(u"Upgrades");
    frame();
    gPlayerStats->victoryPoints = 100;
    // With 100 points, Upgrade2 still opens a buy screen although the scene has no BuyBtn.
    // BuyReload then raises gun damage to 1.
    menu->getUpgradesPage()->onButton(u"Upgrade2");
    frames(2);
    std::vector<zComponent*> found;
    frontEnd()->findComponents(cBuyUpgradeScreen::getStaticClass(), found);
    ASSERT_EQ(found.size(), 1u);
    auto* buy = static_cast<cBuyUpgradeScreen*>(found.front());
    EXPECT_EQ(log.countStartingWith("Menu: the scene [BuyUpgradeMenu] has no button [BuyBtn]"), 1);
    buy->onButton(u"BuyReload");
    frames(2);
    EXPECT_EQ(tank().upgradeLevels[cWeaponStats::UPGRADE_GUN_DAMAGE], 1);
    // BuyPoints opens a points screen, which Cancel then closes.
    menu->getUpgradesPage()->onButton(u"BuyPoints");
    frames(2);
    found.clear();
    frontEnd()->findComponents(cBuyPointsScreen::getStaticClass(), found);
    ASSERT_EQ(found.size(), 1u);
    static_cast<cBuyPointsScreen*>(found.front())->onButton(u"Cancel");
    frames(2);
    // Home hides the menu within two frames even without its scene elements.
    menu->onButton(u"Home");
    frames(2);
    EXPECT_FALSE(menu->isVisible());
    // The saved sets go back into the globals.
    gFrontEndResources->frontEndSet = frontEndSet;
    gCommonResources->menuSet = sharedSet;
}

} // namespace
