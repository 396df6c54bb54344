#include "game/Campaign/support/ShopVisit.h"

#include "game/Campaign/support/CampaignSession.h"
#include "game/Campaign/support/MenuWaits.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/UI/shop/cBuyUpgradeScreen.h"
#include "Game/UI/shop/cEditDropSlotsMenu.h"
#include "Game/UI/shop/cEditMenu.h"
#include "Game/UI/shop/cEditUpgradesMenu.h"
#include "Game/UI/shop/cShopServices.h"

#include <algorithm>

namespace campaigntest {

namespace {

using Menu = cPickupMenu;

// Upgrades by what helps a mortal tank first, and the gold the powers cost
// (the first gold level doubles the nuggets); the lowest level is raised first.
constexpr int32_t kUpgradeOrder[] = {cWeaponStats::UPGRADE_ARMOUR,       cWeaponStats::UPGRADE_GOLD_POWER,
                                     cWeaponStats::UPGRADE_GUN_DAMAGE,   cWeaponStats::UPGRADE_HEALTH_REGEN,
                                     cWeaponStats::UPGRADE_FIRE_RATE,    cWeaponStats::UPGRADE_TANK_SPEED,
                                     cWeaponStats::UPGRADE_MANOEUVRABILITY, cWeaponStats::UPGRADE_RAMMING_POWER};
// Other powers that fill a slot whose wanted power has no ammunition.
constexpr int32_t kSparePowers[] = {Menu::POWER_ROCKETS, Menu::POWER_MINIGUN, Menu::POWER_FLAMER, Menu::POWER_BOMB,
                                    Menu::POWER_BUNKER_BUSTER, Menu::POWER_SUPPLY_DROP};
// The purchases' worth of each wanted power the player keeps in stock, and
// of bunker busters.
constexpr int32_t kStockedRefills = 1;
constexpr int32_t kStockedBusters = 1;
// Purchases of one visit at most, whatever the prices.
constexpr int32_t kMostPurchases = 40;
const char16_t* const kBuyButton = u"BuyReload";
const char16_t* const kCancelButton = u"Cancel";

int32_t upgradeRank(int32_t category) {
    const auto* at = std::find(std::begin(kUpgradeOrder), std::end(kUpgradeOrder), category);
    return (int32_t)(at - std::begin(kUpgradeOrder));
}

// The row to buy next: affordable, not maxed, the lowest level, then the most wanted.
const cUpgradeEntry* nextUpgrade(const cEditUpgradesMenu& page) {
    const cUpgradeEntry* best = nullptr;
    for (const cUpgradeEntry& entry : page.entries) {
        if (entry.maxed || entry.price > shop::playerPoints())
            continue;
        if (!best || entry.level < best->level ||
            (entry.level == best->level && upgradeRank(entry.category) < upgradeRank(best->category)))
            best = &entry;
    }
    return best;
}

// The page that takes input after the tab's button, once it does.
bool showTab(CampaignSession& session, cEditMenu& shop, int32_t tab, const zString& action, cBaseMenu* page) {
    if (!page)
        return false;
    if (shop.currentTab != tab)
        session.clickButton(shop, action);
    return session.updateUntil(
        [&] { return page->active && menuRunning(page) && page->alpha == cBaseMenu::OPAQUE_ALPHA; }, kScreenUpdates);
}

// Confirms the purchase on the open buy screen as often as asked and it
// sells, then leaves it; the purchases made.
int32_t buyOnTheScreen(CampaignSession& session, cBaseMenu& page, int32_t times) {
    const zClass* screenClass = cBuyUpgradeScreen::getStaticClass();
    if (!waitForRunning(session, screenClass))
        return 0;
    auto* screen = static_cast<cBuyUpgradeScreen*>(runningMenu(session, screenClass));
    int32_t bought = 0;
    const bool closesOnBuy = screen->getForm() == cBuyUpgradeScreen::FORM_UPGRADE;
    for (; bought < times && screen->isAffordable() && !screen->full; ++bought) {
        if (!standsStill(session, *screen) || !session.clickButton(*screen, kBuyButton))
            break;
        if (closesOnBuy) {
            ++bought;
            break;
        }
        session.update();
    }
    if (runningMenu(session, screenClass))
        session.clickButton(*runningMenu(session, screenClass), kCancelButton);
    const bool closed = waitUntilGone(session, screenClass) &&
                        session.updateUntil([&] { return menuRunning(&page); }, kScreenUpdates);
    return closed ? bought : 0;
}

int32_t buyUpgrades(CampaignSession& session, cEditUpgradesMenu& page) {
    int32_t bought = 0;
    for (int32_t i = 0; i < kMostPurchases; ++i) {
        const cUpgradeEntry* entry = nextUpgrade(page);
        if (!entry)
            break;
        const int32_t row = entry->row;
        const int32_t level = entry->level;
        if (!session.clickButton(page, u"Upgrade" + shop::decimal(row + 1)) || buyOnTheScreen(session, page, 1) == 0)
            break;
        const cUpgradeEntry* after = page.findRow(row);
        if (!after || after->level <= level)
            break;
        ++bought;
    }
    return bought;
}

zVec2f onScreen(const cBaseMenu& page, const zVec2f& pagePoint) { return page.getOffset() + pagePoint; }

const cDropPowerEntry* powerOfType(const cEditDropSlotsMenu& page, int32_t type) {
    for (const cDropPowerEntry& power : page.powers)
        if (power.type == type)
            return &power;
    return nullptr;
}

int32_t unlockedSlots(const cEditDropSlotsMenu& page) {
    return (int32_t)std::count_if(page.slots.begin(), page.slots.end(),
                                  [](const cDropSlotEntry& slot) { return slot.unlocked; });
}

// Tapping a power in the grid opens its buy screen: one refill of the
// power when it holds fewer than kStockedRefills refills' worth (the
// bunker busters kStockedBusters) and the gold suffices; the purchases
// made, by power.
int32_t buyOneRefill(CampaignSession& session, cEditDropSlotsMenu& page, int32_t type, ShopVisit& visit) {
    const cDropPowerEntry* power = powerOfType(page, type);
    const int32_t refills = type == kFirstSlotPower ? kStockedBusters : kStockedRefills;
    const int32_t stocked = refills * cBuyUpgradeScreen::refillAmount(type);
    if (!power || power->price > shop::playerGold() || power->ammo >= std::min(stocked, power->maxAmmo) ||
        page.powerAt(power->homePosition) != power->row)
        return 0;
    const zVec2f at = onScreen(page, power->homePosition);
    session.clickAt(at.x, at.y);
    const int32_t bought = buyOnTheScreen(session, page, 1);
    visit.refillsByPower[type] += bought;
    return bought;
}

// The first slot's bunker buster first, as the last level's briefing asks
// (kept for the bunkers, it waits in stock from one visit to the next);
// then the other slots' powers in turn. While the second slot's power, the
// one least tried, is out of stock and out of reach, the gold is saved up for it.
int32_t buyRefills(CampaignSession& session, cEditDropSlotsMenu& page, const std::vector<int32_t>& wanted,
                   ShopVisit& visit) {
    int32_t bought = buyOneRefill(session, page, wanted[0], visit);
    for (int32_t slot = 1; slot < unlockedSlots(page) && (size_t)slot < wanted.size(); ++slot) {
        const int32_t got = buyOneRefill(session, page, wanted[(size_t)slot], visit);
        const cDropPowerEntry* power = powerOfType(page, wanted[(size_t)slot]);
        if (slot == 1 && got == 0 && power && power->ammo == 0)
            break;
        bought += got;
    }
    return bought;
}

// The power for the slot: the wanted one when it has ammunition, else a
// spare one with ammunition that no other slot holds; -1 for none.
int32_t powerForSlot(const cEditDropSlotsMenu& page, int32_t slot, const std::vector<int32_t>& wanted,
                     const std::vector<int32_t>& taken) {
    const auto usable = [&](int32_t type) {
        const cDropPowerEntry* power = powerOfType(page, type);
        return power && power->ammo > 0 && std::find(taken.begin(), taken.end(), type) == taken.end();
    };
    if ((size_t)slot < wanted.size() && usable(wanted[(size_t)slot]))
        return wanted[(size_t)slot];
    for (int32_t type : kSparePowers)
        if (usable(type))
            return type;
    return -1;
}

// Drags each slot's power from the grid onto the slot.
int32_t fillSlots(CampaignSession& session, cEditDropSlotsMenu& page, const std::vector<int32_t>& wanted) {
    int32_t filled = 0;
    std::vector<int32_t> taken;
    for (int32_t slot = 0; slot < unlockedSlots(page) && (size_t)slot < page.slots.size(); ++slot) {
        const int32_t type = powerForSlot(page, slot, wanted, taken);
        if (type < 0)
            continue;
        taken.push_back(type);
        const cDropSlotEntry& entry = page.slots[(size_t)slot];
        if (entry.powerIndex != cDropSlotEntry::EMPTY && entry.powerType == type)
            continue;
        const cDropPowerEntry* power = powerOfType(page, type);
        session.dragFromTo(onScreen(page, power->homePosition), onScreen(page, entry.position));
        session.updateUntil([&] { return menuRunning(&page); }, kScreenUpdates);
        const cDropSlotEntry& after = page.slots[(size_t)slot];
        filled += after.powerIndex != cDropSlotEntry::EMPTY && after.powerType == type ? 1 : 0;
    }
    return filled;
}

} // namespace

ShopVisit spendThePay(CampaignSession& session, cEditMenu& shop, const std::map<int32_t, int32_t>& boughtBefore,
                      const std::set<int32_t>& gunsFiredBoosted) {
    ShopVisit result;
    cEditUpgradesMenu* upgrades = shop.upgradesPage.get();
    cEditDropSlotsMenu* drops = shop.getDropSlotsPage();
    if (!standsStill(session, shop) || !showTab(session, shop, cEditMenu::TAB_UPGRADES, u"Upgrades", upgrades))
        return result;
    result.upgradesBought = buyUpgrades(session, *upgrades);
    if (!showTab(session, shop, cEditMenu::TAB_DROP_SLOTS, u"DropSlots", drops))
        return result;
    const std::vector<int32_t> wanted = wantedPowers(boughtBefore, gunsFiredBoosted, unlockedSlots(*drops));
    result.refillsBought = buyRefills(session, *drops, wanted, result);
    result.slotsFilled = fillSlots(session, *drops, wanted);
    result.completed = menuRunning(&shop);
    return result;
}

} // namespace campaigntest
