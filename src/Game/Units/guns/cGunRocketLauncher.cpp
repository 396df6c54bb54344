/*
 * The enemy rocket launcher. Like the player's, it fires from one muzzle per call in turn and
 * splays the heading by that muzzle's bearing. Unlike it, it aims by the angle passed in, always
 * takes its sounds from rocket list 0, and spends no ammunition. With a plume, it also places a
 * back-blast effect behind the tube.
 */
#include "Game/Units/guns/cEnemyGuns.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Effects/projectiles/cMuzzleFlares.h"
#include "Game/Effects/projectiles/cRocketShells.h"
#include "Game/Units/cUnitMath.h"
#include "core/math/zMathUtil.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cGunRocketLauncher, cFixedGun)
Z_REGISTER_CLASS(cGunRocketLauncher, nullptr);

namespace {

// Every level fires from the one rocket set.
constexpr uint32_t kRocketFiringList = 0;

} // namespace

cGunRocketLauncher::cGunRocketLauncher(cGlaElement& definition, bool withPlume)
    : cFixedGun(definition), plume(withPlume) {
    soundPriority = SOUND_PRIORITY;
    if (gLevelResources)
        fireSounds = &gLevelResources->playerRocketSounds[kRocketFiringList];
}

int32_t cGunRocketLauncher::fireShot(float angle) {
    // Without a muzzle nothing leaves the launcher.
    if (muzzles.empty())
        return 0;
    // The index is signed, so both ends are checked before it is used.
    if (m_nextMuzzle < 0 || m_nextMuzzle >= (int32_t)muzzles.size())
        m_nextMuzzle = 0;
    const cGunMuzzle& muzzle = muzzles[(size_t)m_nextMuzzle];
    const float heading = angle + SPLAY * wrapAngle(zVec2f(muzzle.x, muzzle.y).angle());
    launchFromCarrier(new cRocketShell(heading, weaponLevel), muzzle, true);
    if (plume) {
        // The back-blast shows behind the tube: the muzzle mirrored front to back.
        const float gunAngle = getAngle();
        // Example: a muzzle at (0.2, -1) puts the plume at (0.2, 1) in gun space. That point is
        // turned by the gun angle and added to the gun position.
        auto* blast = new cRocketPlume(getPosition() + turnedBy(zVec2f(muzzle.x, -muzzle.y), gunAngle), gunAngle);
        // Without a layer the plume is deleted, not left outside the world.
        if (zWorld2Layer* layer = getLayer())
            layer->addObject(blast);
        else
            blast->deleteObject();
    }
    if (++m_nextMuzzle >= (int32_t)muzzles.size())
        m_nextMuzzle = 0;
    return (int32_t)muzzles.size();
}
