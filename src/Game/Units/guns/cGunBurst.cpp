/*
 * Runs one tick of the burst rhythm, pulling the trigger whenever the gun is ready. Example:
 * burstSize 3: three ready ticks fire, then cooldown becomes base plus spread times randomUnit();
 * once it is 0 or below, a seen target and a ready gun restart firing.
 */
#include "Game/Units/guns/cGunBurst.h"

#include "Game/Units/guns/cFixedGun.h"
#include "core/math/zRandom.h"

void cGunBurst::step(cFixedGun& gun, bool aimed, bool targetSeen, float dt, bool& firing, bool& firstShot,
                     int32_t& burstCount, float& cooldown) const {
    const bool ready = gun.reloadTimer <= 0.0f;
    if (firing) {
        if (firstShot && !aimed)
            return;
        if (ready) {
            firstShot = false;
            gun.pullTrigger();
            if (++burstCount >= gun.burstSize) {
                burstCount = 0;
                cooldown = cooldownBase + randomUnit() * cooldownSpread;
                firing = false;
            }
        }
    }
    if (!firing) {
        if (cooldown > 0.0f)
            cooldown -= dt;
        else if (targetSeen && ready)
            firing = true;
    }
}
