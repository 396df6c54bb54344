// The buy screen in its power, life and slot forms, and the points and gold
// stores, opened over a menu of the test on the demo pack's front end.

#include "game/UI/support/ShopTestSupport.h"
#include "Game/UI/shop/cStorePacks.h"
#include "support/LogCapture.h"

namespace {

using testsupport::LogCapture;
using shoptest::ParentMenu;
using shoptest::RecordingStore;
using shoptest::ShopFixture;

// Fixture for the buy-screen tests: each test starts the menus, adds a parent menu, opens a screen
// over it and drives it with button clicks and frames, checking the gold, the tank's item counts
// and the parent's dim and close state.
class BuyScreensTest : public ShopFixture {
protected:
    // A power record as the drop-slot page keeps one.
    cDropPowerEntry powerOf(int32_t type, int32_t price) const {
        cDropPowerEntry power;
        power.type = type;
        power.name = u"POWER";
        power.price = price;
        power.priceText = toWide(std::to_string(price));
        // Ammo and its limit are copied from the tank record when the entry is built, so a test
        // must set itemCounts before calling this.
        power.ammo = tank().itemCounts[(size_t)type];
        power.maxAmmo = tank().itemLimits[(size_t)type];
        return power;
    }
};

TEST_F(BuyScreensTest, EachPowerPurchaseAddsItsAmountAndTakesThePriceUntilTheAmmunitionIsFull) {
    startMenus();
    ParentMenu* parent = addParent();
    const int32_t price = gWeaponStats.drop_slot_item_price[cWeaponStats::ITEM_MINIGUN];
    ASSERT_GT(price, 0);
    // Ten prices of gold means gold never runs out here; the ammunition limit is what stops the
    // purchases.
    gPlayerStats->gold = 10 * price;
    // Each purchase adds 100, so 4800 leaves room for exactly two purchases before the 5000 limit
    // shown in the ammunition line.
    tank().itemCounts[cWeaponStats::ITEM_MINIGUN] = 4800;
    cDropPowerEntry minigun = powerOf(cWeaponStats::ITEM_MINIGUN, price);
    cBuyUpgradeScreen* buy = openOver(parent, new cBuyUpgradeScreen(&minigun, gPlayerStats->gold, parent));
    EXPECT_EQ(buy->getForm(), cBuyUpgradeScreen::FORM_POWER);
    EXPECT_EQ(toNarrow(buy->afterPurchaseLabel), "GOLD AFTER PURCHASE:");
    EXPECT_TRUE(parent->dimmed);
    // The screen stays open after each purchase, so both clicks land on the same screen and add
    // up: 4900 then 5000, with gold falling to 9 and then 8 prices.
    for (int purchase = 1; purchase <= 2; ++purchase) {
        ASSERT_TRUE(clickButton(*buy, u"BuyBtn")) << purchase;
        EXPECT_TRUE(buy->bought);
        EXPECT_EQ(tank().itemCounts[cWeaponStats::ITEM_MINIGUN], 4800 + 100 * purchase);
        EXPECT_EQ(gPlayerStats->gold, (10 - purchase) * price);
        ASSERT_EQ(openScreen<cBuyUpgradeScreen>(), buy) << "the screen stays open";
    }
    // The full state, the disabled buy button and the glow are checked only after a frame has run.
    frame();
    EXPECT_TRUE(buy->full);
    EXPECT_FALSE(menuElements::isEnabled(buy->getBuyButton()));
    EXPECT_FALSE(buy->glowBuyButton);
    EXPECT_EQ(parent->closedCount, 0);

    // The ammunition line turns red once full.
    buy->updateAmmoText();
    ASSERT_NE(buy->ammoText, nullptr);
    EXPECT_EQ(toNarrow(buy->ammoText->getText()), "Ammo: 5000/5000");
    EXPECT_EQ(buy->ammoText->colour, zRGBA(255, 29, 29, 255));

    // A purchase asked for anyway is not made.
    buy->onButton(u"BuyReload");
    EXPECT_EQ(tank().itemCounts[cWeaponStats::ITEM_MINIGUN], 5000);
    EXPECT_EQ(gPlayerStats->gold, 8 * price);

    // Cancel keeps both purchases.
    ASSERT_TRUE(clickButton(*buy, u"Cancel"));
    frame();
    EXPECT_EQ(openScreen<cBuyUpgradeScreen>(), nullptr);
    EXPECT_EQ(parent->closedCount, 1);
    EXPECT_FALSE(parent->dimmed);
    EXPECT_EQ(tank().itemCounts[cWeaponStats::ITEM_MINIGUN], 5000);
}

TEST_F(BuyScreensTest, TheAfterPurchaseTextCountsDownToNotEnoughFunds) {
    startMenus();
    ParentMenu* parent = addParent();
    // With a price of 100, the preview is gold minus price. 250 gives #150; after one purchase 150
    // gives #50; after a second purchase 50 cannot cover 100.
    gPlayerStats->gold = 250;
    tank().itemCounts[cWeaponStats::ITEM_BOMBS] = 0;
    cDropPowerEntry bombs = powerOf(cWeaponStats::ITEM_BOMBS, 100);
    cBuyUpgradeScreen* buy = openOver(parent, new cBuyUpgradeScreen(&bombs, gPlayerStats->gold, parent));
    EXPECT_EQ(toNarrow(buy->afterPurchaseText()), "#150");
    // Entries are the texts after the first, second and third clicks. The third click finds the
    // button disabled, so gold stays at 50 and the bombs stay at 2.
    const char* expected[] = {"#50", "NOT ENOUGH FUNDS", "NOT ENOUGH FUNDS"};
    for (int purchase = 0; purchase < 3; ++purchase) {
        ASSERT_TRUE(clickButton(*buy, u"BuyBtn"));
        EXPECT_EQ(toNarrow(buy->afterPurchaseText()), expected[purchase]) << purchase;
    }
    EXPECT_TRUE(buy->isCurrencyShort());
    EXPECT_EQ(tank().itemCounts[cWeaponStats::ITEM_BOMBS], 2) << "the third click met a disabled button";
    EXPECT_FALSE(menuElements::isEnabled(buy->getBuyButton())) << "the desktop disables what it cannot pay";
    EXPECT_EQ(gPlayerStats->gold, 50);
}

TEST_F(BuyScreensTest, TheSlotFormClosesAfterItsPurchaseWithBoughtSetForThePageToApply) {
    startMenus();
    ParentMenu* parent = addParent();
    cDropSlotEntry slot;
    slot.price = 300;
    // A gold of 100 is short of the 300 price, so Buy is disabled and the screen is left with
    // Cancel. A gold of exactly 300 enables Buy, and buying closes the screen. Gold is unchanged
    // in both cases because the slot screen takes no gold itself.
    const struct {
        int32_t gold;
        bool enabled;
        bool closesBought;
    } cases[] = {{100, false, false}, {300, true, true}};
    for (const auto& c : cases) {
        gPlayerStats->gold = c.gold;
        cBuyUpgradeScreen* buy = openOver(parent, new cBuyUpgradeScreen(&slot, c.gold, parent));
        EXPECT_EQ(buy->getForm(), cBuyUpgradeScreen::FORM_SLOT);
        EXPECT_EQ(buy->description(), zString(cBuyUpgradeScreen::SLOT_DESCRIPTION));
        EXPECT_EQ(menuElements::isEnabled(buy->getBuyButton()), c.enabled) << c.gold;
        ASSERT_TRUE(clickButton(*buy, c.enabled ? u"BuyBtn" : u"Cancel"));
        frame();
        EXPECT_EQ(openScreen<cBuyUpgradeScreen>(), nullptr) << c.gold;
        EXPECT_EQ(gPlayerStats->gold, c.gold) << "the slot's price is the page's to take";
    }
    // Each case opens and closes its own screen over the same parent, hence two closes.
    EXPECT_EQ(parent->closedCount, 2);
}

TEST_F(BuyScreensTest, PackLabelsShowThePriceToTheNearestHundredth) {
    const struct {
        float price;
        const char* label;
    } cases[] = {{12.5f, "$12.50"}, {7.25f, "$7.25"}, {0.99f, "$0.99"}, {2.0f, "$2.00"},
                 {1.05f, "$1.05"},  {4.99f, "$4.99"}, {0.0f, "$0.00"}};
    for (const auto& c : cases)
        EXPECT_EQ(toNarrow(storePacks::priceLabel(u"$", c.price)), c.label) << c.price;
    // The product id is the base name followed by the pack index.
    EXPECT_EQ(toNarrow(storePacks::productId(u"buyGold", 2)), "buyGold2");
}

TEST_F(BuyScreensTest, ThePointsStoreRequestsItsPackAndClosesAtOnceWithOrWithoutAService) {
    startMenus();
    ParentMenu* parent = addParent();
    for (bool withService : {true, false}) {
        // The store lives for one loop pass only. In the pass without a service it stays null, so
        // the packs read "NA" with a price of 0.
        std::unique_ptr<RecordingStore> store;
        if (withService) {
            store.reset(new RecordingStore());
            store->offer(u"buyPoints0", u"$", 0.99f);
            store->offer(u"buyPoints1", u"$", 12.5f);
        }
        cBuyPointsScreen* points = openOver(parent, new cBuyPointsScreen(parent));
        EXPECT_EQ(toNarrow(gWeaponStats.pointsPacks[1].label), withService ? "$12.50" : "NA");
        EXPECT_EQ(gWeaponStats.pointsPacks[1].price, withService ? 12.5f : 0.0f);
        // Pack 2 has no offer even with the service present, so its label stays "NA".
        EXPECT_EQ(toNarrow(gWeaponStats.pointsPacks[2].label), "NA") << "a product the service lacks";
        // Button numbers start at 1 and product ids at 0, so BuyPointsBtn2 requests buyPoints1.
        ASSERT_TRUE(clickButton(*points, u"BuyPointsBtn2"));
        frame();
        EXPECT_EQ(openScreen<cBuyPointsScreen>(), nullptr) << withService;
        if (store) {
            EXPECT_EQ(store->requests, std::vector<std::string>{"buyPoints1"});
        }
    }
    EXPECT_EQ(parent->closedCount, 2);
}

TEST_F(BuyScreensTest, TheGoldStoreWaitsForTheServicesAnswerAndOffersNothingWhileItCannotSell) {
    startMenus();
    ParentMenu* parent = addParent();
    RecordingStore store;
    store.offer(u"buyGold3", u"$", 4.99f);
    // The store is closed before the screen is built, so the screen starts in its unavailable
    // state.
    store.open = false;
    cBuyGoldScreen* gold = openOver(parent, new cBuyGoldScreen(parent));
    const char16_t* buttons[] = {u"BuyBtn1", u"BuyBtn2", u"BuyBtn3", u"BuyBtn4"};
    ASSERT_NE(gold->statusText, nullptr);
    EXPECT_EQ(toNarrow(gold->statusText->getText()), "Not available at this time.");
    for (const char16_t* name : buttons)
        EXPECT_FALSE(menuElements::isEnabled(buttonOf(*gold, name))) << toNarrow(name);

    // Reopening takes effect only after a frame: the status clears and all four buttons become
    // enabled.
    store.open = true;
    frame();
    EXPECT_EQ(toNarrow(gold->statusText->getText()), "");
    for (const char16_t* name : buttons)
        EXPECT_TRUE(menuElements::isEnabled(buttonOf(*gold, name))) << toNarrow(name);
    EXPECT_EQ(toNarrow(gWeaponStats.goldPacks[3].label), "$4.99");

    // BuyBtn4 maps to buyGold3, following the same one-based button numbering. The screen then
    // waits, and all its buttons are disabled.
    ASSERT_TRUE(clickButton(*gold, u"BuyBtn4"));
    EXPECT_EQ(store.requests, std::vector<std::string>{"buyGold3"});
    EXPECT_TRUE(gold->waiting);
    for (const char16_t* name : buttons)
        EXPECT_FALSE(menuElements::isEnabled(buttonOf(*gold, name))) << toNarrow(name);
    // While it waits, Cancel does nothing and a plain event is no answer.
    ASSERT_TRUE(clickButton(*gold, u"Cancel"));
    zEvent plain;
    frontEnd()->sendEvent(&plain);
    // Several frames pass to show that neither Cancel nor a plain event closes the screen while it
    // waits.
    frames(3);
    ASSERT_EQ(openScreen<cBuyGoldScreen>(), gold);
    EXPECT_TRUE(parent->dimmed);

    // Only a purchase-complete event naming the requested product ends the wait. The screen then
    // closes within two frames and undims the parent.
    zEventPurchaseComplete answer(u"buyGold3");
    frontEnd()->sendEvent(&answer);
    frames(2);
    EXPECT_EQ(openScreen<cBuyGoldScreen>(), nullptr);
    EXPECT_FALSE(parent->dimmed);
    EXPECT_EQ(parent->closedCount, 1);
}

} // namespace
