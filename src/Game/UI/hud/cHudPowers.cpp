// The drop-slot powers the player uses from the slot bar: gun powers fitted
// at once, placed powers dragged by the pointer or aimed with the pad's
// reticule, and the wild card.

#include "Game/UI/hud/cHud.h"

#include "Game/Base/Events/cHudEvents.h"
#include "Game/Base/cHudLayer.h"
#include "Game/Base/cPlayerStats.h"
#include "Game/Base/cPlayerTankRecord.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/Units/powers/cDropSlotPowers.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zLog.h"
#include "platform/zEngine.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

namespace {

cPlayerTankRecord* currentTankRecord() { return gPlayerStats ? gPlayerStats->currentTank : nullptr; }

uint16_t countOf(const cPlayerTankRecord& record, int32_t powerType) {
    return (size_t)powerType < record.itemCounts.size() ? record.itemCounts[(size_t)powerType] : 0;
}

bool mouseButtonPressed() {
    const zEngine* engine = zEngine::getInstance();
    return engine && engine->getFirstPressedMouseButton() != -1;
}

// The gun powers deactivated when one of them is fitted, in sending order.
void otherGunPowers(int32_t powerType, int32_t& first, int32_t& second) {
    switch (powerType) {
    case cPickupMenu::POWER_MINIGUN:
        first = cPickupMenu::POWER_FLAMER;
        second = cPickupMenu::POWER_ROCKETS;
        return;
    case cPickupMenu::POWER_FLAMER:
        first = cPickupMenu::POWER_MINIGUN;
        second = cPickupMenu::POWER_ROCKETS;
        return;
    default:
        first = cPickupMenu::POWER_FLAMER;
        second = cPickupMenu::POWER_MINIGUN;
        return;
    }
}

} // namespace

// ---- The power being placed ---------------------------------------------------

cPlacedPower* cHud::activePowerControl() const { return activePower.get() ? m_activeControl : nullptr; }

cPlacedPower* cHud::pendingPower() const {
    cPlacedPower* power = activePowerControl();
    return power && !power->isUsed() ? power : nullptr;
}

void cHud::setActivePower(cPlacedPower* power) {
    dropActivePower();
    m_activeControl = power;
    activePower = power ? &power->getPowerObject() : nullptr;
}

void cHud::dropActivePower() {
    zObject* held = activePower.get();
    activePower.release();
    m_activeControl = nullptr;
    auto* object = static_cast<zWorld2Obj*>(held);
    if (object && !object->getLayer())
        object->deleteObject();
}

void cHud::refundPower(int32_t powerType) {
    cPlayerTankRecord* record = currentTankRecord();
    if (!record || cPickupMenu::isGunPower(powerType) || (size_t)powerType >= record->itemCounts.size())
        return;
    ++record->itemCounts[(size_t)powerType];
}

void cHud::placePower(cPlacedPower& power, const zVec2f& screenPoint) {
    const zVec2f world = screenToWorld(screenPoint);
    zWorld2Obj& object = power.getPowerObject();
    object.setPosition(world);
    power.activateAt(world);
    const zWorld2* inWorld = getWorld();
    if (!object.getLayer() && inWorld && !inWorld->getLayers().empty())
        inWorld->getLayers().front()->addObject(&object);
}

cPlacedPower* cHud::makePower(int32_t powerType, cPlayerTank& tank) {
    switch (powerType) {
    case cPickupMenu::POWER_BOMB:
    case cPickupMenu::POWER_BUNKER_BUSTER:
        return createDropItemPower(powerType);
    case cPickupMenu::POWER_AIRSTRIKE:
    case cPickupMenu::POWER_SUPPLY_DROP:
        return createGoodyPlaneAttack(powerType);
    case cPickupMenu::POWER_INVINCIBILITY:
        return createMultiPower(tank);
    default:
        return nullptr;
    }
}

// ---- Using a slot -----------------------------------------------------------------

void cHud::usePowerMouse() { useSelectedPower(true); }

void cHud::usePowerPad() {
    useSelectedPower(false);
    const cVehicleTD* tank = tankInPlay();
    const zWorld2Camera* camera = tankCamera();
    if (activePowerControl() && tank && camera) {
        const zVec2i onScreen = camera->worldToScreen(tank->getPosition());
        reticulePoint = zVec2f((float)onScreen.x, (float)onScreen.y);
    }
}

void cHud::useSelectedPower(bool byPointer) {
    cPlayerTank* tank = playerTankInPlay();
    cPlayerTankRecord* record = currentTankRecord();
    const int32_t index = slotBar->selectedIndex;
    if (!tank || !record || pendingPower() || index < 0 || (size_t)index >= slotBar->barSlots.size())
        return;
    const int32_t type = slotBar->barSlots[(size_t)index].powerType;
    if (countOf(*record, type) == 0)
        return;
    if (type == cPickupMenu::WILD_CARD) {
        useWildCard();
        return;
    }
    if (byPointer && !mouseButtonPressed())
        return;
    if (cPickupMenu::isGunPower(type)) {
        useGunPower(*tank, type);
        return;
    }
    cPlacedPower* power = makePower(type, *tank);
    if (!power)
        return;
    setActivePower(power);
    if (byPointer)
        slotBar->highlightSlot(type);
    --record->itemCounts[(size_t)type];
}

void cHud::useGunPower(cPlayerTank& tank, int32_t powerType) {
    const int32_t gun = cPickupMenu::gunOfPower(powerType);
    if (tank.gunIndex == gun) {
        cEventSwitchWeapon cannon(cPlayerTank::GUN_CANNON);
        tank.sendEvent(&cannon);
        cEventDeactivateFlashingPower deactivate(powerType);
        sendEventToHudLayer(this, &deactivate);
        return;
    }
    cEventSwitchWeapon fit(gun);
    tank.sendEvent(&fit);
    cEventFlashPickup flash(powerType, FLASH_COLOUR);
    sendEventToHudLayer(this, &flash);
    int32_t first = 0;
    int32_t second = 0;
    otherGunPowers(powerType, first, second);
    for (int32_t other : {first, second}) {
        cEventDeactivateFlashingPower deactivate(other);
        sendEventToHudLayer(this, &deactivate);
    }
}

void cHud::useWildCard() {
    cPlayerTankRecord* record = currentTankRecord();
    if (!record || wildCardSlot < 0 || (size_t)wildCardSlot >= record->dropSlots.size())
        return;
    bool anyFree = false;
    for (int32_t type = 0; type < cPickupMenu::WILD_CARD; ++type)
        anyFree = anyFree || !record->hasDropSlot(type);
    if (!anyFree) {
        static bool s_reported = false;
        if (!s_reported)
            logPrintfNarrow("HUD: every power is in the loadout already; the wild card stays as it is");
        s_reported = true;
        return;
    }
    int32_t drawn = cPickupMenu::WILD_CARD;
    while (drawn == cPickupMenu::WILD_CARD || record->hasDropSlot(drawn))
        drawn = (int32_t)((unsigned)randomInt() % (unsigned)cPickupMenu::POWER_TYPE_COUNT);
    record->dropSlots[(size_t)wildCardSlot] = drawn;
    const int32_t limit = (size_t)drawn < record->itemLimits.size() ? record->itemLimits[(size_t)drawn] : 0;
    if ((size_t)drawn < record->itemCounts.size())
        record->itemCounts[(size_t)drawn] = (uint16_t)(limit & 0xffff);
    if ((size_t)cPickupMenu::WILD_CARD < record->itemCounts.size())
        record->itemCounts[(size_t)cPickupMenu::WILD_CARD] = 0;
    slotBar->replaceSlot(wildCardSlot, drawn);
}

// ---- Placing ------------------------------------------------------------------------

bool cHud::dragPower(const zVec2i& point, bool held) {
    const zVec2f screenPoint((float)point.x, (float)point.y);
    if (cPlacedPower* pending = pendingPower()) {
        if (held) {
            pending->activateAt(screenToWorld(screenPoint));
            return true;
        }
        // Instant powers start when released over the bar, dropped items
        // when released over the world.
        const bool start = pending->isInstant() == slotBar->isPointerInside();
        slotBar->clearHighlights();
        if (start) {
            pending->commit();
            return true;
        }
        pending->cancel();
        refundPower(pending->getPowerType());
        return false;
    }
    if (!held) {
        slotBar->clearHighlights();
        return false;
    }
    if (!slotBar->isPointerInside())
        return true;
    usePowerMouse();
    if (cPlacedPower* made = pendingPower())
        placePower(*made, screenPoint);
    return true;
}

void cHud::placePadPower(const zVec2f& point, bool keepAiming) {
    cPlacedPower* pending = pendingPower();
    if (!pending || keepAiming)
        return;
    placePower(*pending, zVec2f((float)truncateToInt(point.x), (float)truncateToInt(point.y)));
    pending->commit();
}
