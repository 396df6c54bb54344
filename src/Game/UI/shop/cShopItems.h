#pragma once
// The plain records of the shop: one upgrade row of the tank upgrades page,
// one power of the drop-slot loadout (also the respawn offer of the respawn
// screen) and one drop slot. The pages own them; the buy screen reads the
// one it sells through a pointer that its opener keeps alive.

#include "core/math/zVec2f.h"
#include "core/zString.h"

#include <cstdint>

class zSprite;

struct cUpgradeEntry {
    zString title;
    // The position of the row's button "UpgradeBtn<row+1>".
    zVec2f position;
    // Index into the tank record's upgrade levels.
    int32_t category = 0;
    // Points for the next level.
    int32_t price = 0;
    int32_t row = 0;
    int32_t level = 0;
    bool maxed = false;
    // The row's buy screen is open.
    bool purchasePending = false;
    bool affordable = true;
    zSprite* icon = nullptr; // not owned
};

struct cDropPowerEntry {
    // Power type 0-8, the index of every per-power table.
    int32_t type = 0;
    zString name;
    // Gold for one purchase.
    int32_t price = 0;
    int32_t ammo = 0;
    zSprite* sprite = nullptr; // not owned
    // Grid position; its element is "Upgrade<row+1>".
    int32_t row = 0;
    zVec2f dragPosition;
    zVec2f homePosition;
    // Ammunition at which the power is full.
    int32_t maxAmmo = 0;
    bool inSlot = false;
    // The respawn screen's offer: the buy screen sells a life.
    bool lifePurchase = false;
    // The price with commas.
    zString priceText;
};

struct cDropSlotEntry {
    static constexpr int32_t EMPTY = -1;

    zSprite* sprite = nullptr; // not owned
    // The power's type, valid while powerIndex is not EMPTY.
    int32_t powerType = 0;
    // Index into the page's powers, or EMPTY.
    int32_t powerIndex = EMPTY;
    // The position of the slot's rectangle "Slot<n>".
    zVec2f position;
    bool unlocked = false;
    // Gold to unlock it; 0 once bought.
    int32_t price = 0;
};
