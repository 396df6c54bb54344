#include "Loadout.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/UI/shop/cBuyUpgradeScreen.h"
#include "platform/zEngineEvents.h"

#include <algorithm>
#include <vector>

namespace testplayer {
namespace {

using Menu = cPickupMenu;

// The powers after the bomb kind, by the number of unlocked slots (1 to 4):
// the rockets with the second slot, the super boost and the minigun with the
// third, the super boost, the flamer and the rockets with the fourth. The
// bar's powers are used in slot order, so a gun fitted next fires boosted.
const std::vector<int32_t> kPowersBySlotCount[] = {
    {},
    {Menu::POWER_ROCKETS},
    {Menu::POWER_INVINCIBILITY, Menu::POWER_MINIGUN},
    {Menu::POWER_INVINCIBILITY, Menu::POWER_FLAMER, Menu::POWER_ROCKETS},
};
constexpr int32_t kMostSlots = (int32_t)(sizeof(kPowersBySlotCount) / sizeof(kPowersBySlotCount[0]));

bool bombKind(int32_t power) { return power == Menu::POWER_BOMB || power == Menu::POWER_BUNKER_BUSTER; }

// One purchase's ammunition of the power when it has none.
void stock(cPlayerTankRecord& tank, int32_t power) {
    if (!cPlayerTankRecord::isItemKind(power) || (size_t)power >= tank.itemCounts.size() ||
        tank.itemCounts[(size_t)power] > 0)
        return;
    const int32_t raised = std::min<int32_t>(cBuyUpgradeScreen::refillAmount(power), tank.itemLimits[(size_t)power]);
    tank.itemCounts[(size_t)power] = (uint16_t)raised;
}

} // namespace

void fitLoadout() {
    cPlayerTankRecord* tank = gPlayerStats ? gPlayerStats->currentTank : nullptr;
    if (!tank || tank->dropSlotCount <= 0)
        return;
    const auto fittedBomb = std::find_if(tank->dropSlots.begin(), tank->dropSlots.end(), bombKind);
    const int32_t bomb = fittedBomb != tank->dropSlots.end() ? *fittedBomb : (int32_t)Menu::POWER_BUNKER_BUSTER;
    tank->dropSlots.assign(1, bomb);
    const int32_t slots = std::min(tank->dropSlotCount, kMostSlots);
    for (int32_t power : kPowersBySlotCount[slots - 1]) {
        tank->dropSlots.push_back(power);
        stock(*tank, power);
    }
    if (!gHud)
        return;
    // The bar is laid out again as after a change of the screen's size.
    gHud->rebuildSlotBar();
    zEventScreenSize laidOut;
    gHud->sendEvent(&laidOut);
}

} // namespace testplayer
