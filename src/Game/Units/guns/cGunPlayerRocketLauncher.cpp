/*
 * Fires the player rocket launcher one muzzle at a time, cycling through the muzzles on successive
 * calls and spending one round per rocket. Each rocket is aimed along the gun's own angle, splayed
 * by its muzzle's bearing, and can't collide with the tank body.
 */
#include "Game/Units/guns/cPlayerGuns.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Units/cUnitTestSeam.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/math/zMathUtil.h"

Z_DEFINE_CLASS(cGunPlayerRocketLauncher, cPlayerGun)
Z_REGISTER_CLASS(cGunPlayerRocketLauncher, nullptr);

cGunPlayerRocketLauncher::cGunPlayerRocketLauncher() : cPlayerGun(u"Sherman-Gun_Rocket_0") {
    soundPriority = SOUND_PRIORITY;
}

const std::vector<zSound*>* cGunPlayerRocketLauncher::soundsForLevel(int32_t level) const {
    if (!gLevelResources)
        return nullptr;
    return &gLevelResources->playerRocketSounds[(uint32_t)(level < 2 ? level : 2)];
}

int32_t cGunPlayerRocketLauncher::fireShot(float) {
    // Without a muzzle nothing leaves the launcher and no round is used.
    if (!muzzles.empty()) {
        // The index is reset in case the muzzle list shrank since the last shot.
        if (m_nextMuzzle >= muzzles.size())
            m_nextMuzzle = 0;
        const cGunMuzzle& muzzle = muzzles[m_nextMuzzle];
        const float bearing = wrapAngle(zVec2f(muzzle.x, muzzle.y).angle());
        // The angle argument is unused. The heading is the gun's angle plus a fifth of the
        // muzzle's wrapped bearing; for example, a bearing of 0.5 turns the rocket by 0.1.
        const float heading = getAngle() + SPLAY * bearing;
        const zVec2f at = muzzleWorldPosition(muzzle);
        launch(createPlayerRocketShell(heading, weaponLevel), at, true);
        cPlayerTank* tank = playerTank();
        if (tank && tank->isPowerBoosted())
            launch(createPowerCannonFlare(getAngle()), at, false);
        ++m_nextMuzzle;
        useAmmunition();
        if (m_nextMuzzle >= muzzles.size())
            m_nextMuzzle = 0;
    }
    if (cLevelRecord* level = gPlayerStats ? gPlayerStats->getCurrentLevel() : nullptr)
        level->firedRockets = true;
    // Answers the muzzle count, not the single rocket launched; the record flag is set even when
    // there is no muzzle.
    return (int32_t)muzzles.size();
}
