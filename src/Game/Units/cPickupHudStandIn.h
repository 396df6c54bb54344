#pragma once
// Stands in for the HUD's travelling icon until the HUD installs its maker:
// the effect that the icon applies when it arrives is applied at once, with
// the events sent to the HUD layer of the sender's world.

#include <cstdint>

class zWorld2Obj;

// Seconds of a boost taken from a pickup.
constexpr float PICKUP_BOOST_SECONDS = 15.0f;

// The effect of an icon of the kind; a kind without an effect does nothing.
void applyPickupIconEffect(zWorld2Obj& sender, int32_t kind, int32_t amount, int32_t pickupType);
// The current tank record's count of the item kind grows by a fifth of its
// limit (truncated), held to the limit and to 0 at least.
void refillItem(int32_t itemKind);
