#pragma once
// How a vehicle that rams a smashable prop or building reads: how fast it
// closes along the contact normal, and the crush it deals (its ram power
// scaled by the object's smashable class). Both props and buildings take
// the crush as ramming damage, and let a vehicle whose crush reaches their
// hit points drive through them.

#include "core/math/zVec2f.h"

#include <cstdint>

class zEventContact2;

struct cRamContact {
    // A contact closing slower than this rams nothing.
    static constexpr float MIN_CLOSING_SPEED = 0.5f;

    // The other object is a vehicle.
    bool byVehicle = false;
    // The vehicle's speed toward the object along the contact normal.
    float closingSpeed = 0.0f;
    // Ram power x the factor of the smashable class; 0 for a class without one.
    float crush = 0.0f;
    // The vehicle body's velocity, normalised.
    zVec2f direction;

    // Whether the contact deals ramming damage: a vehicle closing fast enough with a crush above 0.
    bool rams() const { return byVehicle && closingSpeed > MIN_CLOSING_SPEED && crush > 0.0f; }
    // The collision filter: false when the vehicle crushes through an object of those hit points.
    bool collides(float hitPoints) const { return !(rams() && crush >= hitPoints); }
};

cRamContact readRamContact(const zEventContact2& contact, int32_t smashable);
