#pragma once
// The HUD's power part: the drop-slot powers the player uses from the slot
// bar. Gun powers are fitted at once; placed powers are dragged by the
// pointer or aimed with the pad's reticule; the wild card turns into a
// power not yet in the loadout. Owned by the HUD, whose slot bar, input and
// tank it uses; it holds the power made last and the pad's aiming state.

#include "core/math/zVec2f.h"
#include "core/math/zVec2i.h"
#include "core/zObject.h"

#include <cstdint>

class cHud;
class cPlacedPower;
class cPlayerTank;
class zRenderableSprite;

class cHudPowers {
public:
    // The colour the slot of a fitted gun power flashes.
    static constexpr uint32_t FLASH_COLOUR = 0xffffff;
    // The pad's right stick moves the reticule this many pixels per update.
    static constexpr float RETICULE_SPEED = 10.0f;

    explicit cHudPowers(cHud& hud);
    // Deletes the power made last when no layer holds it.
    ~cHudPowers();
    cHudPowers(const cHudPowers&) = delete;
    cHudPowers& operator=(const cHudPowers&) = delete;

    // Use the power of the slot bar's selected slot, by pointer or by pad.
    void usePowerMouse();
    void usePowerPad();
    // A drag of a power from the slot bar at the pointer; true while it goes on.
    bool dragPower(const zVec2i& point, bool held);
    // Drops the pending power at the reticule point unless the player keeps aiming.
    void placePadPower(const zVec2f& point, bool keepAiming);
    // The power being placed, while one is; none once it is used.
    cPlacedPower* pendingPower() const;
    // The power made last, used or not, while its object lives.
    cPlacedPower* activePowerControl() const;
    // The object of the power made last, while it lives.
    zObject* activePower() const { return m_activePower.get(); }

    // Pad play without a pending power: the first slot button pressed (A, B,
    // X, Y) selects its slot and uses it.
    void usePadSlotButtons();
    // Pad play with a pending power that is not instant: moves the reticule
    // with the stick, drops the power on the trigger or the shoulder, and
    // cancels one taken with B on B.
    void aimPendingPadPower(cPlacedPower& pending);
    // Leaving pad play: a pending power is cancelled and its use given back.
    void cancelPadAim();
    // Pad play with a pending instant power: starts it where the tank stands.
    void startInstantPadPower(cPlacedPower& pending);
    // Hides the reticule; with the trigger flag also disarms the trigger.
    void hideReticule(bool disarmTrigger);

    // The aiming cross of pad play, a HUD widget; none off the desktop.
    zRenderableSprite* reticule() const { return m_reticule; }
    void setReticule(zRenderableSprite* reticule) { m_reticule = reticule; }
    // Where a pad-aimed power will be dropped, in screen pixels.
    const zVec2f& reticulePoint() const { return m_reticulePoint; }
    // The trigger was released since the power was taken.
    bool triggerArmed() const { return m_triggerArmed; }
    // The loadout position of the wild card, set as the slot bar is filled.
    int32_t wildCardSlot() const { return m_wildCardSlot; }
    void setWildCardSlot(int32_t slot) { m_wildCardSlot = slot; }

private:
    // Uses the selected slot's power; the pointer flag asks for a mouse press
    // and highlights the slot.
    void useSelectedPower(bool byPointer);
    void useGunPower(cPlayerTank& tank, int32_t powerType);
    void useWildCard();
    // Makes the power object of a drop-slot power type; none for other types.
    static cPlacedPower* makePower(int32_t powerType, cPlayerTank& tank);
    void setActivePower(cPlacedPower* power);
    // Deletes the power made last when no layer holds it, and forgets it.
    void dropActivePower();
    // Gives the cancelled pending power's use back and forgets it.
    void giveBack(cPlacedPower& power);
    // Gives a cancelled power's use back (gun powers use none).
    static void refundPower(int32_t powerType);
    // Puts the power's object at the point and into the game layer, activated
    // at the point in world units.
    void placePower(cPlacedPower& power, const zVec2f& screenPoint);
    void setReticuleVisible(bool visible);

    cHud& m_hud;
    // The power made last by the slot bar; deleted here while no layer holds it.
    zWeakRef m_activePower;
    // The interface of the object m_activePower names.
    cPlacedPower* m_activeControl = nullptr;
    zRenderableSprite* m_reticule = nullptr;
    zVec2f m_reticulePoint;
    // Which pad button took the power (0 A, 1 B, 2 X, 3 Y).
    int32_t m_padSlotButton = 0;
    bool m_triggerArmed = false;
    int32_t m_wildCardSlot = 0;
};
