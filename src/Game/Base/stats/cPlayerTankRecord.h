#pragma once
// One of the player's two tanks: upgrade levels, owned drop slots and the
// items in them. Owned by cPlayerStats.

#include <cstdint>
#include <vector>

class cPlayerTankRecord {
public:
    static constexpr int UPGRADE_KIND_COUNT = 8;  // armour ... gold power
    static constexpr int ITEM_KIND_COUNT = 9;     // bombs ... wild card
    static constexpr uint8_t MAX_UPGRADE_LEVEL = 3;
    static constexpr int32_t DEFAULT_DROP_SLOT_COUNT = 1;

    explicit cPlayerTankRecord(int32_t index);

    // Item kinds run from 0 to ITEM_KIND_COUNT - 1.
    static bool isItemKind(int32_t kind) { return kind >= 0 && kind < ITEM_KIND_COUNT; }
    // Whether the item kind fills one of the drop slots.
    bool hasDropSlot(int32_t kind) const;

    int32_t dropSlotCount = DEFAULT_DROP_SLOT_COUNT;
    std::vector<uint8_t> upgradeLevels;   // by upgrade kind, 0-3
    std::vector<uint8_t> itemFlags;       // by item kind; kept and saved only
    std::vector<int32_t> dropSlots;       // item kind in each filled slot
    std::vector<int32_t> itemLimits;      // most of each item kind held; not saved
    int32_t tankIndex;
    std::vector<uint16_t> itemCounts;     // by item kind (ammunition for the guns)
    // itemCounts as the current level started; not saved.
    std::vector<uint16_t> powerCountsAtStart;
};
