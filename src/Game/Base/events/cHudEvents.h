/*
 * Declares the events passed between the player's side, the pickups and the HUD. None adds
 * C_EVENT_CLONE, so none can be cloned for posting. Most carry one integer code whose meaning is
 * given beside its field.
 */
#pragma once
// Events between the player's side, the pickups and the HUD. All are sent,
// never posted.

#include "Game/Base/events/cEventClass.h"
#include "core/zString.h"

#include <cstdint>

// A forward declaration is enough because only a pointer is stored.
class cControlSettings;

class cEventActivateBoost : public zEvent {
    C_EVENT_CLASS(cEventActivateBoost)
    explicit cEventActivateBoost(int32_t boostKind);

    int32_t boostKind; // 0 speed, 1 armour, 2 power, 3 multi
};

class cEventSwitchWeapon : public zEvent {
    C_EVENT_CLASS(cEventSwitchWeapon)
    explicit cEventSwitchWeapon(int32_t gun);

    int32_t gun; // 0 minigun, 1 flamer, 2 cannon, 3 rocket launcher
};

class cEventDeactivateFlashingPower : public zEvent {
    C_EVENT_CLASS(cEventDeactivateFlashingPower)
    explicit cEventDeactivateFlashingPower(int32_t powerType);

    int32_t powerType; // 2 minigun, 3 flame thrower, 4 rocket launcher
};

class cEventFlashPickup : public zEvent {
    C_EVENT_CLASS(cEventFlashPickup)
    // Always active.
    cEventFlashPickup(int32_t powerType, uint32_t colour);

    int32_t powerType;
    // Stored as a raw 32-bit value; the event does not interpret it.
    uint32_t colour;
    // Always true from the constructor; a sender can only change it after construction.
    bool active;
};

class cEventPickedUpCoins : public zEvent {
    C_EVENT_CLASS(cEventPickedUpCoins)
    explicit cEventPickedUpCoins(int32_t amount);

    int32_t amount;
};

class cEventPickedUpAirstrike : public zEvent {
    C_EVENT_CLASS(cEventPickedUpAirstrike)
    static constexpr const char16_t* PLANE_NAME = u"Lancaster";

    // The plane is always PLANE_NAME.
    explicit cEventPickedUpAirstrike(int32_t pickupType);

    // Held as a zString copied from PLANE_NAME, so it does not point at the constant.
    zString plane;
    int32_t pickupType;
};

class cEventIncrementBombCount : public zEvent {
    C_EVENT_CLASS(cEventIncrementBombCount)
    explicit cEventIncrementBombCount(int32_t powerType);

    int32_t powerType; // 0 bomb, 1 bunker buster
};

class cEventIncrementIntelCount : public zEvent {
    C_EVENT_CLASS(cEventIncrementIntelCount)
    cEventIncrementIntelCount() = default;
};

class cEventIncrementLifeCount : public zEvent {
    C_EVENT_CLASS(cEventIncrementLifeCount)
    cEventIncrementLifeCount() = default;
};

class cEventFlashHealthBar : public zEvent {
    C_EVENT_CLASS(cEventFlashHealthBar)
    cEventFlashHealthBar() = default;
};

class cEventRefreshStuff : public zEvent {
    C_EVENT_CLASS(cEventRefreshStuff)
    enum Flags : int32_t { FLAG_GOLD = 1, FLAG_LIVES = 2 };

    explicit cEventRefreshStuff(int32_t flags);

    int32_t flags;
};

class cEventShowTutorialPopup : public zEvent {
    C_EVENT_CLASS(cEventShowTutorialPopup)
    explicit cEventShowTutorialPopup(int32_t index);

    int32_t index; // tutorial page 0-4
};

// The player's control settings, read through the pointer.
class cEventControlsChanged : public zEvent {
    C_EVENT_CLASS(cEventControlsChanged)
    explicit cEventControlsChanged(cControlSettings* controls);

    // Not owned; the settings must outlive the handling of the event.
    cControlSettings* controls;
};

class cEventPauseGame : public zEvent {
    C_EVENT_CLASS(cEventPauseGame)
    cEventPauseGame() = default;
};
