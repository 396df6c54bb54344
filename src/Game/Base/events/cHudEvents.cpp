/*
 * Defines and registers the HUD event classes, all with nullptr bindings, then their constructors.
 * Most constructors only copy their arguments. Two also set fixed values: cEventFlashPickup's
 * active flag and cEventPickedUpAirstrike's plane name.
 */
#include "Game/Base/events/cHudEvents.h"

Z_DEFINE_CLASS(cEventActivateBoost, zEvent)
Z_REGISTER_CLASS(cEventActivateBoost, nullptr);
Z_DEFINE_CLASS(cEventSwitchWeapon, zEvent)
Z_REGISTER_CLASS(cEventSwitchWeapon, nullptr);
Z_DEFINE_CLASS(cEventDeactivateFlashingPower, zEvent)
Z_REGISTER_CLASS(cEventDeactivateFlashingPower, nullptr);
Z_DEFINE_CLASS(cEventFlashPickup, zEvent)
Z_REGISTER_CLASS(cEventFlashPickup, nullptr);
Z_DEFINE_CLASS(cEventPickedUpCoins, zEvent)
Z_REGISTER_CLASS(cEventPickedUpCoins, nullptr);
Z_DEFINE_CLASS(cEventPickedUpAirstrike, zEvent)
Z_REGISTER_CLASS(cEventPickedUpAirstrike, nullptr);
Z_DEFINE_CLASS(cEventIncrementBombCount, zEvent)
Z_REGISTER_CLASS(cEventIncrementBombCount, nullptr);
Z_DEFINE_CLASS(cEventIncrementIntelCount, zEvent)
Z_REGISTER_CLASS(cEventIncrementIntelCount, nullptr);
Z_DEFINE_CLASS(cEventIncrementLifeCount, zEvent)
Z_REGISTER_CLASS(cEventIncrementLifeCount, nullptr);
Z_DEFINE_CLASS(cEventFlashHealthBar, zEvent)
Z_REGISTER_CLASS(cEventFlashHealthBar, nullptr);
Z_DEFINE_CLASS(cEventRefreshStuff, zEvent)
Z_REGISTER_CLASS(cEventRefreshStuff, nullptr);
Z_DEFINE_CLASS(cEventShowTutorialPopup, zEvent)
Z_REGISTER_CLASS(cEventShowTutorialPopup, nullptr);
Z_DEFINE_CLASS(cEventControlsChanged, zEvent)
Z_REGISTER_CLASS(cEventControlsChanged, nullptr);
Z_DEFINE_CLASS(cEventPauseGame, zEvent)
Z_REGISTER_CLASS(cEventPauseGame, nullptr);

cEventActivateBoost::cEventActivateBoost(int32_t boostKind) : boostKind(boostKind) {}

cEventSwitchWeapon::cEventSwitchWeapon(int32_t gun) : gun(gun) {}

cEventDeactivateFlashingPower::cEventDeactivateFlashingPower(int32_t powerType) : powerType(powerType) {}

// active is always set true here, whatever the caller passes.
cEventFlashPickup::cEventFlashPickup(int32_t powerType, uint32_t colour)
    : powerType(powerType), colour(colour), active(true) {}

cEventPickedUpCoins::cEventPickedUpCoins(int32_t amount) : amount(amount) {}

// The plane name always comes from PLANE_NAME; the caller supplies only the pickup type.
cEventPickedUpAirstrike::cEventPickedUpAirstrike(int32_t pickupType) : plane(PLANE_NAME), pickupType(pickupType) {}

cEventIncrementBombCount::cEventIncrementBombCount(int32_t powerType) : powerType(powerType) {}

// Flags are stored as given and may combine both bits.
cEventRefreshStuff::cEventRefreshStuff(int32_t flags) : flags(flags) {}

cEventShowTutorialPopup::cEventShowTutorialPopup(int32_t index) : index(index) {}

// Only the pointer is kept; the settings are neither copied nor owned.
cEventControlsChanged::cEventControlsChanged(cControlSettings* controls) : controls(controls) {}
