/*
 * Applies a pickup icon's effect directly. applyPickupIconEffect switches on the icon kind.
 * Depending on the kind, it sends HUD events through the sender's HUD layer, adds hit points to
 * the player tank, starts a boost on it, or refills an item count in the current tank record.
 * refillItem reads and writes the item counts of gPlayerStats' current tank record.
 */
#include "Game/Units/cPickupHudStandIn.h"

#include "Game/Base/Events/cHudEvents.h"
#include "Game/Base/cHudLayer.h"
#include "Game/Base/cPlayerStats.h"
#include "Game/Base/cPlayerTankLink.h"
#include "Game/Units/cPickupTypes.h"
#include "Game/Units/cPlayerTank.h"

#include <algorithm>

namespace {

// Tutorial pages shown when gold and intel are first taken.
constexpr int32_t kGoldTutorialPage = 3;
constexpr int32_t kIntelTutorialPage = 4;
// Drop-slot item kinds that the icons refill.
constexpr int32_t kItemMinigun = 2;
constexpr int32_t kItemFlamer = 3;
constexpr int32_t kItemRockets = 4;
constexpr float kRefillFraction = 0.2f;

void boost(int32_t kind) {
    // Without a player tank the boost is dropped.
    cVorlashObject* tank = findPlayerTank();
    if (tank)
        static_cast<cPlayerTank*>(tank)->activateBoost(kind, PICKUP_BOOST_SECONDS);
}

template <typename Event, typename... Args>
void tellHud(zWorld2Obj& sender, Args... args) {
    Event event(args...);
    sendEventToHudLayer(&sender, &event);
}

} // namespace

void refillItem(int32_t itemKind) {
    cPlayerTankRecord* record = gPlayerStats ? gPlayerStats->currentTank : nullptr;
    // Without a record, or for a kind outside either the counts or the limits, nothing changes.
    if (!record || itemKind < 0 || (size_t)itemKind >= record->itemCounts.size() ||
        (size_t)itemKind >= record->itemLimits.size())
        return;
    const int32_t stock = record->itemLimits[(size_t)itemKind];
    const int32_t count = record->itemCounts[(size_t)itemKind];
    // Example: a limit of 50 and a count of 45 give 45 + 10 = 55, held to 50; a limit of 7 adds
    // (int)1.4 = 1.
    const int32_t refilled = std::max(0, std::min(count + (int32_t)((float)stock * kRefillFraction), stock));
    record->itemCounts[(size_t)itemKind] = (uint16_t)refilled;
}

void applyPickupIconEffect(zWorld2Obj& sender, int32_t kind, int32_t amount, int32_t pickupType) {
    switch (kind) {
    case ICON_MONEY:
        tellHud<cEventPickedUpCoins>(sender, amount);
        tellHud<cEventShowTutorialPopup>(sender, kGoldTutorialPage);
        break;
    case ICON_HEALTH:
        tellHud<cEventFlashHealthBar>(sender);
        // Without a player tank, only the health bar flashes.
        if (cVorlashObject* tank = gPlayerTank.get())
            tank->setHitPoints(tank->hitPoints + (float)amount);
        break;
    case ICON_CANNON_BOOST:
        boost(cPlayerTank::BOOST_POWER);
        break;
    case ICON_ARMOUR_BOOST:
        boost(cPlayerTank::BOOST_ARMOUR);
        break;
    case ICON_SPEED_BOOST:
        boost(cPlayerTank::BOOST_SPEED);
        break;
    case ICON_MULTI_BOOST:
        boost(cPlayerTank::BOOST_MULTI);
        break;
    case ICON_BOMB:
        // The ordinary bomb sends 0 where the big bomb below sends 1.
        tellHud<cEventIncrementBombCount>(sender, 0);
        break;
    case ICON_BIG_BOMB:
        tellHud<cEventIncrementBombCount>(sender, 1);
        break;
    case ICON_INTEL:
        tellHud<cEventIncrementIntelCount>(sender);
        tellHud<cEventShowTutorialPopup>(sender, kIntelTutorialPage);
        break;
    case ICON_FLAMER_AMMO:
        refillItem(kItemFlamer);
        break;
    case ICON_MINIGUN_AMMO:
        refillItem(kItemMinigun);
        break;
    case ICON_ROCKET_AMMO:
        refillItem(kItemRockets);
        break;
    case ICON_AIR_STRIKE:
    // The kind after ICON_AIR_STRIKE is handled the same way and passes the pickup type on.
    case ICON_AIR_STRIKE + 1:
        tellHud<cEventPickedUpAirstrike>(sender, pickupType);
        break;
    case ICON_EXTRA_LIFE:
        // An extra life only asks the HUD to refresh its gold and lives.
        tellHud<cEventRefreshStuff>(sender, cEventRefreshStuff::FLAG_GOLD | cEventRefreshStuff::FLAG_LIVES);
        break;
    default:
        break;
    }
}
