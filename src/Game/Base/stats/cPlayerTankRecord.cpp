#include "Game/Base/stats/cPlayerTankRecord.h"

#include <algorithm>
#include <iterator>

namespace {

// Bombs, bunker busters, minigun, flamer, rockets, air strike, supply drop,
// super boost, wild card.
const int32_t kItemLimits[cPlayerTankRecord::ITEM_KIND_COUNT] = {10, 10, 5000, 5000, 500, 10, 10, 10, 1};

} // namespace

cPlayerTankRecord::cPlayerTankRecord(int32_t index)
    : upgradeLevels(UPGRADE_KIND_COUNT, 0),
      itemFlags(ITEM_KIND_COUNT, 0),
      itemLimits(std::begin(kItemLimits), std::end(kItemLimits)),
      tankIndex(index),
      itemCounts(ITEM_KIND_COUNT, 0) {}

bool cPlayerTankRecord::hasDropSlot(int32_t kind) const {
    return std::find(dropSlots.begin(), dropSlots.end(), kind) != dropSlots.end();
}
