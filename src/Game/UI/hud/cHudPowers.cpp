/*
 * Handles the player's powers from the slot bar: using a slot, placing the power it makes by
 * pointer drag or by pad reticule, and refunding a power that is given back. useSelectedPower
 * checks the selected slot and the tank record's item count. It then fits a gun power, redraws the
 * wild card, or makes a placed power, holds it as the active power and takes one from the count.
 * While that power is pending, dragPower or the pad functions move it and then commit or cancel
 * it. The active power is held both as a control pointer and as an object handle; dropActivePower
 * deletes the object only if it never reached a layer.
 */
#include "Game/UI/hud/cHudPowers.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/Base/objects/cHudLayer.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cPickupMenu.h"
#include "Game/UI/menu/cPadInput.h"
#include "Game/Units/player/cPlayerTank.h"
#include "Game/Units/powers/cDropSlotPowers.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "core/zLog.h"
#include "platform/zEngine.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Layer.h"

#include <cmath>
#include <iterator>

namespace {

cPlayerTankRecord* currentTankRecord() { return gPlayerStats ? gPlayerStats->currentTank : nullptr; }

uint16_t countOf(const cPlayerTankRecord& record, int32_t powerType) {
    // An out-of-range type counts as zero, so it can never be used.
    return (size_t)powerType < record.itemCounts.size() ? record.itemCounts[(size_t)powerType] : 0;
}

bool mouseButtonPressed() {
    const zEngine* engine = zEngine::getInstance();
    // Any value other than -1 counts as a mouse press this step.
    return engine && engine->getFirstPressedMouseButton() != -1;
}

zVec2f wholePixels(const zVec2f& point) {
    return zVec2f((float)truncateToInt(point.x), (float)truncateToInt(point.y));
}

// The gun powers deactivated when one of them is fitted, in sending order.
void otherGunPowers(int32_t powerType, int32_t& first, int32_t& second) {
    // Every type other than minigun and flamer, the rockets included, sends flamer then minigun.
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

cHudPowers::cHudPowers(cHud& hud) : m_hud(hud) {}

// Destruction drops the held power, which deletes its object if the object never reached a layer.
cHudPowers::~cHudPowers() { dropActivePower(); }

// ---- The power being placed ---------------------------------------------------

cPlacedPower* cHudPowers::activePowerControl() const { return m_activePower.get() ? m_activeControl : nullptr; }

cPlacedPower* cHudPowers::pendingPower() const {
    cPlacedPower* power = activePowerControl();
    // A power stays pending until it is used. A used power still stays active until it is replaced
    // or dropped.
    return power && !power->isUsed() ? power : nullptr;
}

void cHudPowers::setActivePower(cPlacedPower* power) {
    // The previous power is dropped first, so its unplaced object is deleted before the new one is
    // held.
    dropActivePower();
    m_activeControl = power;
    m_activePower = power ? &power->getPowerObject() : nullptr;
}

void cHudPowers::dropActivePower() {
    zObject* held = m_activePower.get();
    m_activePower.release();
    m_activeControl = nullptr;
    auto* object = static_cast<zWorld2Obj*>(held);
    // An object that is in a layer is left to the world.
    if (object && !object->getLayer())
        object->deleteObject();
}

void cHudPowers::refundPower(int32_t powerType) {
    cPlayerTankRecord* record = currentTankRecord();
    // Gun powers are never counted down when used, so they are never refunded. A missing record or
    // an out-of-range type is ignored.
    if (!record || cPickupMenu::isGunPower(powerType) || (size_t)powerType >= record->itemCounts.size())
        return;
    ++record->itemCounts[(size_t)powerType];
}

void cHudPowers::giveBack(cPlacedPower& power) {
    refundPower(power.getPowerType());
    dropActivePower();
}

void cHudPowers::placePower(cPlacedPower& power, const zVec2f& screenPoint) {
    // The object is moved and the power activated at the world point. The object is added to the
    // first layer only once, so placing it again just moves it.
    const zVec2f world = m_hud.screenToWorld(screenPoint);
    zWorld2Obj& object = power.getPowerObject();
    object.setPosition(world);
    power.activateAt(world);
    const zWorld2* inWorld = m_hud.getWorld();
    if (!object.getLayer() && inWorld && !inWorld->getLayers().empty())
        inWorld->getLayers().front()->addObject(&object);
}

cPlacedPower* cHudPowers::makePower(int32_t powerType, cPlayerTank& tank) {
    // Any other type gives null, and useSelectedPower then spends nothing.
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

void cHudPowers::usePowerMouse() { useSelectedPower(true); }

void cHudPowers::usePowerPad() {
    // When a power was made, the reticule starts at the tank's screen position. Without a tank or
    // a camera it keeps its old point.
    useSelectedPower(false);
    const cVehicleTD* tank = m_hud.tankInPlay();
    const zWorld2Camera* camera = m_hud.tankCamera();
    if (activePowerControl() && tank && camera) {
        const zVec2i onScreen = camera->worldToScreen(tank->getPosition());
        m_reticulePoint = zVec2f((float)onScreen.x, (float)onScreen.y);
    }
}

void cHudPowers::useSelectedPower(bool byPointer) {
    cPlayerTank* tank = m_hud.playerTankInPlay();
    cPlayerTankRecord* record = currentTankRecord();
    cPickupMenu& slotBar = *m_hud.slotBar;
    const int32_t index = slotBar.selectedIndex;
    // Nothing happens while a power is still pending, so only one power is placed at a time. The
    // index must name a bar slot.
    if (!tank || !record || pendingPower() || index < 0 || (size_t)index >= slotBar.barSlots.size())
        return;
    const int32_t type = slotBar.barSlots[(size_t)index].powerType;
    // An empty slot does nothing, the wild card included.
    if (countOf(*record, type) == 0)
        return;
    if (type == cPickupMenu::WILD_CARD) {
        useWildCard();
        return;
    }
    // The mouse check comes after the wild card, so either device can draw a wild card. Any other
    // power used by pointer needs a mouse button pressed this step.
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
        slotBar.highlightSlot(type);
    // The count is taken only once a power was made. dragPower refunds it when the drop is
    // cancelled.
    --record->itemCounts[(size_t)type];
}

void cHudPowers::useGunPower(cPlayerTank& tank, int32_t powerType) {
    const int32_t gun = cPickupMenu::gunOfPower(powerType);
    // Using the power of the gun already fitted switches back to the cannon and stops its
    // flashing. Any other gun power fits its gun, flashes its slot and stops the other two from
    // flashing.
    if (tank.gunIndex == gun) {
        cEventSwitchWeapon cannon(cPlayerTank::GUN_CANNON);
        tank.sendEvent(&cannon);
        cEventDeactivateFlashingPower deactivate(powerType);
        sendEventToHudLayer(&m_hud, &deactivate);
        return;
    }
    cEventSwitchWeapon fit(gun);
    tank.sendEvent(&fit);
    cEventFlashPickup flash(powerType, FLASH_COLOUR);
    sendEventToHudLayer(&m_hud, &flash);
    int32_t first = 0;
    int32_t second = 0;
    otherGunPowers(powerType, first, second);
    for (int32_t other : {first, second}) {
        cEventDeactivateFlashingPower deactivate(other);
        sendEventToHudLayer(&m_hud, &deactivate);
    }
}

void cHudPowers::useWildCard() {
    cPlayerTankRecord* record = currentTankRecord();
    // The wild card's slot must be a valid index into the record's drop slots.
    if (!record || m_wildCardSlot < 0 || (size_t)m_wildCardSlot >= record->dropSlots.size())
        return;
    bool anyFree = false;
    // Only types below WILD_CARD are checked. If every one of them already has a drop slot, the
    // card stays as it is and a one-time log is written.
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
    // Draws over all power types until it hits one that is neither the wild card nor already in
    // the loadout.
    while (drawn == cPickupMenu::WILD_CARD || record->hasDropSlot(drawn))
        drawn = (int32_t)((unsigned)randomInt() % (unsigned)cPickupMenu::POWER_TYPE_COUNT);
    record->dropSlots[(size_t)m_wildCardSlot] = drawn;
    // The drawn power starts at its limit, and the wild card's own count goes to zero so the card
    // cannot be used again.
    const int32_t limit = (size_t)drawn < record->itemLimits.size() ? record->itemLimits[(size_t)drawn] : 0;
    if ((size_t)drawn < record->itemCounts.size())
        record->itemCounts[(size_t)drawn] = (uint16_t)(limit & 0xffff);
    if ((size_t)cPickupMenu::WILD_CARD < record->itemCounts.size())
        record->itemCounts[(size_t)cPickupMenu::WILD_CARD] = 0;
    m_hud.slotBar->replaceSlot(m_wildCardSlot, drawn);
}

// ---- Placing by pointer ----------------------------------------------------------

bool cHudPowers::dragPower(const zVec2i& point, bool held) {
    cPickupMenu& slotBar = *m_hud.slotBar;
    const zVec2f screenPoint((float)point.x, (float)point.y);
    if (cPlacedPower* pending = pendingPower()) {
        // While the button is held, the pending power follows the pointer each step.
        if (held) {
            pending->activateAt(m_hud.screenToWorld(screenPoint));
            return true;
        }
        // Instant powers start when released over the bar, dropped items
        // when released over the world.
        const bool start = pending->isInstant() == slotBar.isPointerInside();
        slotBar.clearHighlights();
        if (start) {
            pending->commit();
            return true;
        }
        pending->cancel();
        refundPower(pending->getPowerType());
        // Returning false ends the drag state.
        return false;
    }
    if (!held) {
        // With nothing pending, letting go ends the drag.
        slotBar.clearHighlights();
        return false;
    }
    // Held outside the bar with nothing made, the drag keeps waiting.
    if (!slotBar.isPointerInside())
        return true;
    // Held over the bar, the selected power is made and appears at the pointer at once.
    usePowerMouse();
    if (cPlacedPower* made = pendingPower())
        placePower(*made, screenPoint);
    return true;
}

// ---- Placing by pad ---------------------------------------------------------------

void cHudPowers::placePadPower(const zVec2f& point, bool keepAiming) {
    cPlacedPower* pending = pendingPower();
    // Nothing is placed while the player keeps aiming.
    if (!pending || keepAiming)
        return;
    // The reticule point is cut to whole pixels before it becomes a world point.
    placePower(*pending, wholePixels(point));
    pending->commit();
}

void cHudPowers::setReticuleVisible(bool visible) {
    if (m_reticule)
        m_reticule->setVisible(visible);
}

void cHudPowers::hideReticule(bool disarmTrigger) {
    setReticuleVisible(false);
    // Disarming makes the next aim wait for the trigger to be let go first, so a trigger held to
    // fire the gun does not also place the power.
    if (disarmTrigger)
        m_triggerArmed = false;
}

void cHudPowers::usePadSlotButtons() {
    const cHudInput& input = m_hud.input();
    const int32_t slotButtons[] = {padInput::A, padInput::B, padInput::X, padInput::Y};
    // Buttons A, B, X and Y pick slots 0 to 3, and a slot missing from the bar deselects. Only the
    // first pressed button in that order is used. Its index is kept for the B cancel in
    // aimPendingPadPower.
    for (int32_t button = 0; button < (int32_t)std::size(slotButtons); ++button) {
        if (!input.padPressed(slotButtons[button]))
            continue;
        cPickupMenu& slotBar = *m_hud.slotBar;
        slotBar.selectedIndex = (int32_t)slotBar.barSlots.size() > button ? button : -1;
        m_padSlotButton = button;
        usePowerPad();
        return;
    }
}

void cHudPowers::startInstantPadPower(cPlacedPower& pending) {
    placePower(pending, wholePixels(m_reticulePoint));
    pending.commit();
}

void cHudPowers::aimPendingPadPower(cPlacedPower& pending) {
    const cHudInput& input = m_hud.input();
    setReticuleVisible(true);
    // Each step the stick moves the reticule by up to RETICULE_SPEED pixels per axis. The point is
    // clamped to the screen at the end of the call.
    m_reticulePoint = m_reticulePoint + input.rightStick() * RETICULE_SPEED;
    const float trigger = input.padValue(padInput::RIGHT_TRIGGER);
    // The trigger arms only after it reads zero, so a trigger still held from firing cannot place
    // the power; once armed, any pull places it. The right shoulder places the power without
    // arming.
    if (!m_triggerArmed && trigger == 0.0f)
        m_triggerArmed = true;
    bool keepAiming = true;
    if (m_triggerArmed && trigger > 0.0f)
        keepAiming = false;
    else if (input.padPressed(padInput::RIGHT_SHOULDER))
        keepAiming = false;
    placePadPower(m_reticulePoint, keepAiming);
    // B cancels only when the power came from B's slot (index 1) and is still pending. Its count
    // is given back and it is dropped.
    if (m_padSlotButton == 1 && input.padPressed(padInput::B) && pendingPower()) {
        setReticuleVisible(false);
        pending.cancel();
        pending.commit();
        giveBack(pending);
    }
    if (m_reticule)
        m_reticule->setOffset(m_reticulePoint.x, m_reticulePoint.y);
    const zEngine* engine = zEngine::getInstance();
    // Without an engine the clamp range collapses to zero, which pins the reticule to the corner.
    const float width = engine ? (float)engine->getScreenWidth() : 0.0f;
    const float height = engine ? (float)engine->getScreenHeight() : 0.0f;
    m_reticulePoint.x = std::fmin(std::fmax(m_reticulePoint.x, 0.0f), width);
    m_reticulePoint.y = std::fmin(std::fmax(m_reticulePoint.y, 0.0f), height);
}

void cHudPowers::cancelPadAim() {
    // Leaving pad play hides the reticule, cancels and refunds any pending power, and disarms the
    // trigger.
    setReticuleVisible(false);
    if (cPlacedPower* pending = pendingPower()) {
        pending->cancel();
        giveBack(*pending);
    }
    m_triggerArmed = false;
}
