/*
 * Runs the player tank's main cannon on the fixed "Sherman-Gun_0" scene. It launches one shell per
 * muzzle and, while the tank is power boosted, a flare at each muzzle too; its sound lists are
 * picked by level, and each shot marks the current level record as having fired the cannon.
 */
#include "Game/Units/guns/cPlayerGuns.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Units/cUnitTestSeam.h"
#include "Game/Units/player/cPlayerTank.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cGunPlayerCannon, cPlayerGun)
Z_REGISTER_CLASS(cGunPlayerCannon, nullptr);

cGunPlayerCannon::cGunPlayerCannon() : cPlayerGun(u"Sherman-Gun_0") {
    reloadTime = RELOAD_TIME;
    turnSpeed = TURN_SPEED;
    soundPriority = SOUND_PRIORITY;
    if (gLevelResources && gLevelResources->shellState)
        createMuzzleFlashes(gLevelResources->shellState);
}

const std::vector<zSound*>* cGunPlayerCannon::soundsForLevel(int32_t level) const {
    if (!gLevelResources)
        return nullptr;
    // Levels 0 and 1 have their own lists; every level from 2 up shares list 2, so level 3 uses
    // list 2.
    return &gLevelResources->playerShellFireSounds[(uint32_t)(level < 2 ? level : 2)];
}

int32_t cGunPlayerCannon::fireShot(float angle) {
    cPlayerTank* tank = playerTank();
    const bool powered = tank && tank->isPowerBoosted();
    for (const cGunMuzzle& muzzle : muzzles) {
        const zVec2f at = muzzleWorldPosition(muzzle);
        launch(createPlayerShell(angle, weaponLevel), at, true);
        if (powered)
            launch(createPowerCannonFlare(getAngle()), at, false);
    }
    // Without player stats or a current level nothing is recorded.
    if (cLevelRecord* level = gPlayerStats ? gPlayerStats->getCurrentLevel() : nullptr)
        level->firedCannon = true;
    return (int32_t)muzzles.size();
}
