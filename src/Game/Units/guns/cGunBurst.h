#pragma once
// The burst rhythm shared by the gun controllers: a shot whenever the gun is
// ready, a random cool-down after each burst of `burstSize` shots, and
// firing again once the cool-down is over while the target is seen.

#include <cstdint>

class cFixedGun;

struct cGunBurst {
    float cooldownBase;
    float cooldownSpread;

    // One tick. While `firstShot` is set the gun holds fire until `aimed`.
    void step(cFixedGun& gun, bool aimed, bool targetSeen, float dt, bool& firing, bool& firstShot,
              int32_t& burstCount, float& cooldown) const;
};
