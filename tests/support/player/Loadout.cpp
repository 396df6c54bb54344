#include "Loadout.h"

#include "Game/Base/cPlayerStats.h"
#include "Game/Base/cPlayerTankRecord.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "platform/zEngineEvents.h"

namespace testplayer {

void fitBombSlot() {
    cPlayerTankRecord* tank = gPlayerStats ? gPlayerStats->currentTank : nullptr;
    if (!tank || tank->hasDropSlot(cPickupMenu::POWER_BOMB) || tank->hasDropSlot(cPickupMenu::POWER_BUNKER_BUSTER) ||
        (int32_t)tank->dropSlots.size() >= tank->dropSlotCount)
        return;
    tank->dropSlots.push_back(cPickupMenu::POWER_BUNKER_BUSTER);
    if (!gHud)
        return;
    // The bar is laid out again as after a change of the screen's size.
    gHud->rebuildSlotBar();
    zEventScreenSize laidOut;
    gHud->sendEvent(&laidOut);
}

} // namespace testplayer
