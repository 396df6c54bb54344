// The drop-slot page of the demo pack's upgrade screen: dragging powers into
// and out of the slots, taps that open the buy screen, the loadout written to
// and read back from the tank record, the desktop's slots unlocked by levels,
// slots bought on a touch device, and the price lines.

#include "game/UI/support/ShopTestSupport.h"
#include "game/UI/support/TextNotingGfx.h"
#include "platform/zFileSystemWin.h"
#include "platform/zEngineEvents.h"
#include "platform/zPlatformWin.h"
#include "support/LogCapture.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <string>

namespace {

using shoptest::ShopFixture;
using testsupport::LogCapture;

constexpr int32_t kBombs = cWeaponStats::ITEM_BOMBS;
constexpr int32_t kMinigun = cWeaponStats::ITEM_MINIGUN;
constexpr int32_t kFlamer = cWeaponStats::ITEM_FLAMER;
constexpr int32_t kRockets = cWeaponStats::ITEM_ROCKETS;
constexpr int32_t kWildCard = cWeaponStats::ITEM_WILD_CARD;
constexpr int32_t kEmpty = cDropSlotEntry::EMPTY;
// A device type of the phone family, which has a store.
constexpr int32_t kPhoneType = 1;

class PhonePlatform : public zPlatformWin {
public:
    PhonePlatform() { m_deviceType = kPhoneType; }
    bool isStoreAvailable() override { return true; }
};

class DropSlotsTest : public ShopFixture {
protected:
    // The game with the tank record as the test sets it before the page reads it.
    template <typename Setup>
    void startWith(Setup setup) {
        startGame();
        setup(tank());
        frame();
        ASSERT_NE(frontEnd(), nullptr);
        showShop(cFrontEnd::SCREEN_DROP_SLOTS);
        ASSERT_TRUE(dropSlotsPage()->active);
    }
    // Screen points of a power's cell and of a slot.
    zVec2i powerPoint(int32_t type) const {
        const zVec2f at = dropSlotsPage()->powers[(size_t)type].homePosition;
        return onScreen(at);
    }
    zVec2i slotPoint(int32_t slot) const { return onScreen(dropSlotsPage()->slots[(size_t)slot].position); }
    zVec2i onScreen(const zVec2f& at) const {
        return zVec2i((int32_t)(dropSlotsPage()->getOffset().x + at.x), (int32_t)(dropSlotsPage()->getOffset().y + at.y));
    }
    void moveTo(const zVec2i& at) { m_engine->postEvent(new zMouseMoveEvent(at.x, at.y, MOUSE_LEFT)); }
    // Presses at one point, moves to the other in steps and lets go there.
    // The touch state the press schedules starts on the next update and reads
    // where the touch is then: the finger rests for that update.
    void drag(const zVec2i& from, const zVec2i& to) {
        mouseDown(from);
        frames(2);
        constexpr int kSteps = 4;
        for (int i = 1; i <= kSteps; ++i) {
            moveTo(zVec2i(from.x + (to.x - from.x) * i / kSteps, from.y + (to.y - from.y) * i / kSteps));
            frame();
        }
        mouseUp(to);
        frames(2);
    }
    // A press that moves less than the drag distance.
    void tap(const zVec2i& at) { drag(at, zVec2i(at.x + 10, at.y + 5)); }
    std::vector<int32_t> slotPowers() const {
        std::vector<int32_t> held;
        for (const cDropSlotEntry& slot : dropSlotsPage()->slots)
            held.push_back(slot.powerIndex);
        return held;
    }
};

TEST_F(DropSlotsTest, DraggingPutsPowersIntoSlotsReplacingAndEmptyingThem) {
    startWith([](cPlayerTankRecord& tank) {
        tank.itemCounts[kBombs] = 3;
        tank.itemCounts[kMinigun] = 100;
        tank.itemCounts[kRockets] = 20;
        tank.itemCounts[kFlamer] = 0;
        tank.dropSlots = {kBombs};
        tank.dropSlotCount = 2;
    });
    cEditDropSlotsMenu* page = dropSlotsPage();
    EXPECT_EQ(slotPowers(), (std::vector<int32_t>{kBombs, kEmpty, kEmpty, kEmpty}));
    EXPECT_TRUE(page->powers[kBombs].inSlot);

    const struct {
        const char* move;
        zVec2i from, to;
        std::vector<int32_t> slots;
        std::vector<int32_t> written;
    } cases[] = {
        {"the minigun onto the bombs", powerPoint(kMinigun), slotPoint(0), {kMinigun, kEmpty, kEmpty, kEmpty},
         {kMinigun}},
        {"the bombs into the second slot", powerPoint(kBombs), slotPoint(1), {kMinigun, kBombs, kEmpty, kEmpty},
         {kMinigun, kBombs}},
        {"the bombs back onto the grid", slotPoint(1), powerPoint(kRockets), {kMinigun, kEmpty, kEmpty, kEmpty},
         {kMinigun}},
        {"the flamer, which has no ammunition", powerPoint(kFlamer), slotPoint(1), {kMinigun, kEmpty, kEmpty, kEmpty},
         {kMinigun}},
        {"the rockets onto a locked slot", powerPoint(kRockets), slotPoint(2), {kMinigun, kEmpty, kEmpty, kEmpty},
         {kMinigun}},
    };
    for (const auto& c : cases) {
        drag(c.from, c.to);
        EXPECT_EQ(slotPowers(), c.slots) << c.move;
        EXPECT_EQ(tank().dropSlots, c.written) << c.move;
        for (const cDropPowerEntry& power : page->powers) {
            bool held = false;
            for (int32_t index : c.slots)
                held = held || index == power.type;
            EXPECT_EQ(power.inSlot, held) << c.move << ": " << toNarrow(power.name);
        }
        EXPECT_EQ(page->draggedPower, cEditDropSlotsMenu::NONE) << c.move;
        EXPECT_EQ(page->stateMachine.getCurrentState(), &cBaseMenu::stateRunning) << c.move;
        EXPECT_EQ(openScreen<cBuyUpgradeScreen>(), nullptr) << c.move;
    }
    EXPECT_EQ(tank().dropSlotCount, 2);

    // A tap on the rockets opens their buy screen; they stay where they were.
    gPlayerStats->gold = 10000;
    tap(powerPoint(kRockets));
    cBuyUpgradeScreen* buy = openScreen<cBuyUpgradeScreen>();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getForm(), cBuyUpgradeScreen::FORM_POWER);
    EXPECT_EQ(buy->power, &page->powers[kRockets]);
    EXPECT_FALSE(page->powers[kRockets].inSlot);
    buy->onButton(u"BuyReload");
    buy->onButton(u"Cancel");
    frames(2);
    EXPECT_EQ(openScreen<cBuyUpgradeScreen>(), nullptr);
    EXPECT_EQ(page->powers[kRockets].ammo, 40) << "the page shows the refill";
    EXPECT_EQ(page->draggedPower, cEditDropSlotsMenu::NONE);
}

TEST_F(DropSlotsTest, TheLoadoutComesBackFromTheTankRecordWithoutGapsOrPowersOutOfAmmunition) {
    startWith([](cPlayerTankRecord& tank) {
        tank.itemCounts[kBombs] = 2;
        tank.itemCounts[kFlamer] = 0;
        tank.dropSlots.clear();
        tank.dropSlotCount = 3;
    });
    // [empty, BOMBS] is written as [BOMBS] ...
    drag(powerPoint(kBombs), slotPoint(1));
    EXPECT_EQ(slotPowers(), (std::vector<int32_t>{kEmpty, kBombs, kEmpty, kEmpty}));
    EXPECT_EQ(tank().dropSlots, std::vector<int32_t>{kBombs});
    // ... and comes back after "Home" with BOMBS in the first slot; a stored
    // power without ammunition is not placed back.
    ASSERT_TRUE(clickButton(*shop(), u"HomeBtn"));
    frames(2);
    EXPECT_FALSE(dropSlotsPage()->isVisible());
    tank().dropSlots = {kBombs, kFlamer};
    showShop(cFrontEnd::SCREEN_DROP_SLOTS);
    EXPECT_EQ(slotPowers(), (std::vector<int32_t>{kBombs, kEmpty, kEmpty, kEmpty}));
    EXPECT_TRUE(dropSlotsPage()->slots[1].unlocked);
    EXPECT_TRUE(dropSlotsPage()->slots[2].unlocked);
    EXPECT_FALSE(dropSlotsPage()->slots[3].unlocked);
    EXPECT_FALSE(dropSlotsPage()->powers[kFlamer].inSlot);
    EXPECT_EQ(tank().dropSlots, std::vector<int32_t>{kBombs});

    // More stored slots than the page has: the extra ones are ignored, once logged.
    {
        LogCapture log;
        tank().itemCounts[kMinigun] = 100;
        tank().itemCounts[kRockets] = 20;
        tank().itemCounts[kWildCard] = 1;
        tank().dropSlots = {kBombs, kMinigun, kRockets, kWildCard, kMinigun};
        dropSlotsPage()->readSlots();
        dropSlotsPage()->readSlots();
        EXPECT_EQ(log.countStartingWith("Shop: the tank record lists 5 drop slots"), 1);
    }
    EXPECT_EQ(slotPowers(), (std::vector<int32_t>{kBombs, kMinigun, kRockets, kWildCard}));
    frame();
    EXPECT_EQ(tank().dropSlots, (std::vector<int32_t>{kBombs, kMinigun, kRockets, kWildCard}));
    EXPECT_EQ(tank().dropSlotCount, 4);
}

TEST_F(DropSlotsTest, PriceLinesTellTheAmmunitionOrThePrice) {
    const struct {
        int32_t ammo, maxAmmo;
        const char* line;
    } cases[] = {{1, 1, "1 AVAILABLE"}, {0, 1, "#1,500"},   {5000, 5000, "AMMO FULL"},
                 {20, 500, "#1,500"},   {0, 500, "#1,500"}, {600, 500, "AMMO FULL"}};
    for (const auto& c : cases) {
        cDropPowerEntry power;
        power.ammo = c.ammo;
        power.maxAmmo = c.maxAmmo;
        power.priceText = u"1,500";
        EXPECT_EQ(toNarrow(cEditDropSlotsMenu::priceLine(power)), c.line) << c.ammo << "/" << c.maxAmmo;
    }
}

TEST_F(DropSlotsTest, OnTheDesktopLevelsUnlockTheSlotsAndNoStoreIsOffered) {
    startWith([](cPlayerTankRecord& tank) { tank.dropSlotCount = 1; });
    cEditDropSlotsMenu* page = dropSlotsPage();
    EXPECT_FALSE(page->powers[kWildCard].maxAmmo > 1);
    EXPECT_EQ(page->powers[kMinigun].maxAmmo, 5000);
    EXPECT_EQ(toNarrow(page->powers[kBombs].name), "BOMBS");
    EXPECT_EQ(page->powers[kBombs].price, gWeaponStats.drop_slot_item_price[kBombs]);
    EXPECT_EQ(page->slots[2].price, gWeaponStats.drop_slot_prices[2]);
    ASSERT_NE(buttonOf(*page, u"BuyGoldBtn"), nullptr);
    EXPECT_FALSE(buttonOf(*page, u"BuyGoldBtn")->isVisible());
    EXPECT_FALSE(menuElements::isShown(menuElements::sprite(page->scene.get(), u"BuyGlow", false)));

    // The next locked slot does not sell itself here.
    tap(slotPoint(1));
    EXPECT_EQ(openScreen<cBuyUpgradeScreen>(), nullptr);
    EXPECT_EQ(page->selectedSlot, cEditDropSlotsMenu::NONE);
    EXPECT_EQ(page->stateMachine.getCurrentState(), &cBaseMenu::stateRunning);
    EXPECT_FALSE(page->slots[1].unlocked);

    // Completing the fourth level unlocks the second slot on the next update.
    while (gPlayerStats->levels.size() < 7)
        gPlayerStats->levels.push_back(std::make_unique<cLevelRecord>());
    gPlayerStats->levels[3]->completed = true;
    frame();
    EXPECT_TRUE(page->slots[1].unlocked);
    EXPECT_FALSE(page->slots[2].unlocked) << "level 7's record is not completed";
    frame();
    EXPECT_EQ(tank().dropSlotCount, 2);
}

// The desktop sells no slots: a locked slot names the level whose win opens
// it, where a power's name would stand, and shows no price.
TEST_F(DropSlotsTest, OnTheDesktopALockedSlotNamesItsLevelAndNoPrice) {
    startWith([](cPlayerTankRecord& tank) { tank.dropSlotCount = 1; });
    cEditDropSlotsMenu* page = dropSlotsPage();
    // The texts drawn on a slot or under it, above the grid of powers.
    const auto textsAt = [this, page](int32_t slot) {
        TextNotingGfx gfx(m_engine->getRenderer());
        page->render(&gfx);
        constexpr float kHalfSlot = 48.0f;
        constexpr float kNameBelow = 30.0f;
        const zVec2f centre = page->getOffset() + page->slots[(size_t)slot].position;
        std::vector<std::string> found;
        for (const TextNotingGfx::Text& text : gfx.texts)
            if (std::fabs(text.at.x - centre.x) <= kHalfSlot && text.at.y >= centre.y - kHalfSlot &&
                text.at.y <= centre.y + kHalfSlot + kNameBelow)
                found.push_back(text.text);
        return found;
    };
    EXPECT_TRUE(textsAt(0).empty());
    for (int32_t slot = 1; slot < cEditDropSlotsMenu::SLOT_COUNT; ++slot) {
        ASSERT_FALSE(page->slots[(size_t)slot].unlocked) << slot;
        const std::string level = std::to_string(cEditDropSlotsMenu::UNLOCKING_LEVELS[slot] + 1);
        EXPECT_EQ(textsAt(slot), std::vector<std::string>{"WIN LEVEL " + level}) << "slot " << slot + 1;
        EXPECT_EQ(toNarrow(cEditDropSlotsMenu::unlockLine(slot)), "WIN LEVEL " + level);
    }

    // Won, level 4 opens slot 2, which then names nothing.
    while (gPlayerStats->levels.size() <= (size_t)cEditDropSlotsMenu::UNLOCKING_LEVELS[1])
        gPlayerStats->levels.push_back(std::make_unique<cLevelRecord>());
    gPlayerStats->levels[(size_t)cEditDropSlotsMenu::UNLOCKING_LEVELS[1]]->completed = true;
    frame();
    ASSERT_TRUE(page->slots[1].unlocked);
    EXPECT_TRUE(textsAt(1).empty());
    EXPECT_FALSE(textsAt(2).empty());
}

// The help page that tells when the slots open names the levels whose win
// opens them on the desktop.
TEST_F(DropSlotsTest, TheHelpPageNamesTheLevelsThatOpenTheSlots) {
    const std::string path = std::string(QUARNEL_CONTENT_SOURCE) + "/menus/frontend/help5.png.img";
    std::ifstream source(path);
    ASSERT_TRUE(source) << path;
    std::vector<int32_t> named;
    bool found = false;
    for (std::string line; std::getline(source, line);) {
        if (line.rfind("label ", 0) != 0 || line.find("missions") == std::string::npos)
            continue;
        found = true;
        const std::string text = line.substr(line.find('"'));
        const std::regex digits("[0-9]+");
        for (std::sregex_iterator number(text.begin(), text.end(), digits), end; number != end; ++number)
            named.push_back(std::stoi(number->str()));
    }
    ASSERT_TRUE(found) << "no line of " << path << " names the missions";
    std::vector<int32_t> opening;
    for (int32_t slot = 1; slot < cEditDropSlotsMenu::SLOT_COUNT; ++slot)
        opening.push_back(cEditDropSlotsMenu::UNLOCKING_LEVELS[slot] + 1);
    EXPECT_EQ(named, opening);
}

TEST_F(DropSlotsTest, OnATouchDeviceTheNextLockedSlotIsBoughtWithGoldAndOnlyThatOne) {
    m_platform = new PhonePlatform();
    new zFileSystem_Win(u"TestCompany", u"TestApp");
    startWith([](cPlayerTankRecord& tank) { tank.dropSlotCount = 1; });
    cEditDropSlotsMenu* page = dropSlotsPage();
    const int32_t price = page->slots[1].price;
    ASSERT_GT(price, 0);
    gPlayerStats->gold = price + 40;
    EXPECT_TRUE(buttonOf(*page, u"BuyGoldBtn")->isVisible()) << "a platform with a store";

    // A later locked slot does nothing.
    tap(slotPoint(2));
    EXPECT_EQ(openScreen<cBuyUpgradeScreen>(), nullptr);
    EXPECT_EQ(page->selectedSlot, cEditDropSlotsMenu::NONE);

    tap(slotPoint(1));
    cBuyUpgradeScreen* buy = openScreen<cBuyUpgradeScreen>();
    ASSERT_NE(buy, nullptr);
    EXPECT_EQ(buy->getForm(), cBuyUpgradeScreen::FORM_SLOT);
    EXPECT_EQ(buy->slot, &page->slots[1]);
    EXPECT_TRUE(menuElements::isEnabled(buy->getBuyButton()));
    buy->onButton(u"BuyReload");
    frames(2);
    EXPECT_EQ(openScreen<cBuyUpgradeScreen>(), nullptr);
    EXPECT_TRUE(page->slots[1].unlocked);
    EXPECT_EQ(page->slots[1].price, 0);
    EXPECT_EQ(gPlayerStats->gold, 40);
    EXPECT_EQ(tank().dropSlotCount, 2);
    EXPECT_EQ(page->selectedSlot, cEditDropSlotsMenu::NONE);

    // A purchase reported when the gold no longer pays changes nothing.
    LogCapture log;
    cDropSlotEntry& next = page->slots[2];
    page->selectedSlot = 2;
    auto* late = new cBuyUpgradeScreen(&next, gPlayerStats->gold, page);
    late->done = late->bought = true;
    page->subMenu = late;
    page->onSubMenuClosed();
    EXPECT_FALSE(next.unlocked);
    EXPECT_EQ(gPlayerStats->gold, 40);
    EXPECT_EQ(log.countStartingWith("Shop: 40 gold cannot pay drop slot 3"), 1);
    page->subMenu = nullptr;
    delete late;

    // "BuyGold" opens the gold store over the page.
    page->onButton(u"BuyGold");
    frame();
    EXPECT_NE(openScreen<cBuyGoldScreen>(), nullptr);
}

TEST_F(DropSlotsTest, AfterABuyActionThePageIgnoresTouchesUntilItIsParked) {
    startWith([](cPlayerTankRecord& tank) {
        tank.itemCounts[kBombs] = 2;
        tank.dropSlots.clear();
    });
    dropSlotsPage()->onButton(u"BuyNothing");
    frame();
    drag(powerPoint(kBombs), slotPoint(0));
    EXPECT_EQ(slotPowers()[0], kEmpty);
    ASSERT_TRUE(clickButton(*shop(), u"HomeBtn"));
    frames(2);
    showShop(cFrontEnd::SCREEN_DROP_SLOTS);
    drag(powerPoint(kBombs), slotPoint(0));
    EXPECT_EQ(slotPowers()[0], kBombs);
}

} // namespace
