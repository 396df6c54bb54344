/*
 * Builds the HUD power bar. Nine fixed per-power records are filled once from the HUD resources.
 * appendSlot copies a record into the displayed list and lays the row out again. relayout writes
 * each position into the displayed copy and back into the fixed record, which is what
 * getSlotPosition reads. halfPitch comes from the slot background's width, so without HUD
 * resources every slot sits on the offset.
 */
#include "Game/UI/cPickupMenu.h"

#include "Game/Base/cCommonResources.h"
#include "Game/UI/cHudResources.h"
#include "core/zLog.h"
#include "render/zSprite.h"

Z_DEFINE_CLASS(cPickupMenu, zRenderable2)

namespace {

// Indexed by power type. Type 0 has an empty name here, while its icon is the bomb.
const char16_t* const kPowerNames[cPickupMenu::POWER_TYPE_COUNT] = {
    u"", u"Bunker Buster", u"Minigun", u"Flamer", u"Rockets", u"Airstrike", u"Supply Drop", u"Invincibility",
    u"Wild Card"};

zSprite* powerIcon(int32_t powerType) {
    if (!gHudResources)
        return nullptr;
    zSprite* const icons[cPickupMenu::POWER_TYPE_COUNT] = {
        gHudResources->iconBomb,       gHudResources->iconBunkerBuster, gHudResources->iconMinigun,
        gHudResources->iconFlamer,     gHudResources->iconRockets,      gHudResources->iconAirstrikeL,
        gHudResources->iconSupplyDrop, gHudResources->iconHelmGold,     gHudResources->iconWildCard};
    // There is no range check here; its only caller, initPowerSlot, gets types 0 to 8 from the
    // constructor loop.
    return icons[powerType];
}

} // namespace

cPickupMenu::cPickupMenu() {
    setVisible(true);
    if (gHudResources) {
        ammoBadge = gHudResources->ammoDisplay;
        slotBackground = gHudResources->slotBackground;
        activeFrame = gHudResources->slotActive;
    }
    countFont = gCommonResources ? gCommonResources->fontCondensed : nullptr;
    const float backgroundWidth = slotBackground ? (float)slotBackground->getWidth() : 0.0f;
    // A 60-pixel background gives 60 × 0.5 + 4 × 0.5 = 32, so neighbouring slot centres are 64
    // pixels apart.
    halfPitch = backgroundWidth * 0.5f + SLOT_GAP * 0.5f;
    barHeight = slotBackground ? (float)slotBackground->getHeight() : 0.0f;
    for (int32_t type = 0; type < POWER_TYPE_COUNT; ++type)
        initPowerSlot(type);
}

void cPickupMenu::initPowerSlot(int32_t powerType) {
    cPickupSlot& slot = powerSlot(powerType);
    slot.powerType = powerType;
    slot.flashing = false;
    slot.name = kPowerNames[powerType];
    slot.icon = powerIcon(powerType);
}

cPickupSlot& cPickupMenu::powerSlot(int32_t powerType) {
    Z_ASSERT(powerType >= 0 && powerType < POWER_TYPE_COUNT, u"a power type is 0-8");
    // When the assert does not stop it, an out-of-range type falls back to record 0 instead of
    // indexing past the array.
    return powerSlots[(size_t)(powerType >= 0 && powerType < POWER_TYPE_COUNT ? powerType : 0)];
}

const cPickupSlot& cPickupMenu::powerSlot(int32_t powerType) const {
    return const_cast<cPickupMenu*>(this)->powerSlot(powerType);
}

void cPickupMenu::appendSlot(int32_t powerType) {
    barSlots.push_back(powerSlot(powerType));
    barWidth += 2.0f * halfPitch;
    relayout();
}

void cPickupMenu::clearSlots() { barSlots.clear(); }

void cPickupMenu::relayout() {
    const float count = (float)barSlots.size();
    for (size_t i = 0; i < barSlots.size(); ++i) {
        // Centres the row on the offset. With 3 slots and halfPitch 32, i = 0, 1 and 2 give x
        // offsets of -64, 0 and +64.
        const zVec2f position(getOffset().x + (2.0f * (float)i - (count - 1.0f)) * halfPitch, getOffset().y);
        barSlots[i].position = position;
        // Also written into the fixed record, because barSlots holds copies and getSlotPosition
        // reads the record.
        powerSlot(barSlots[i].powerType).position = position;
    }
}

zVec2f cPickupMenu::getSlotPosition(int32_t powerType) const { return powerSlot(powerType).position; }
