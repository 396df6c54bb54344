/*
 * Builds the enemy turret guns from a definition scene's "Weapon Type" and gives each kind its
 * projectile and fire sounds. createGunForDef picks the class; each constructor first lets
 * cFixedGun read the scene's keys and muzzles, then takes a sound list by weapon level from the
 * level resources and adds one muzzle flash per muzzle read. Cannon, machine gun and big shell
 * cannon route their fireShot through launchFromEveryMuzzle, which hands each new projectile to
 * cFixedGun::launchFromCarrier. Without level resources a gun keeps its keys and muzzles but has
 * no sounds or flashes.
 */
#include "Game/Units/guns/cEnemyGuns.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Effects/projectiles/cBullets.h"
#include "Game/Effects/projectiles/cCannonShells.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"

#include <algorithm>

Z_DEFINE_CLASS(cGunCannon, cFixedGun)
Z_REGISTER_CLASS(cGunCannon, nullptr);
Z_DEFINE_CLASS(cGunMiniGun, cFixedGun)
Z_REGISTER_CLASS(cGunMiniGun, nullptr);
Z_DEFINE_CLASS(cBigShellCannon, cFixedGun)
Z_REGISTER_CLASS(cBigShellCannon, nullptr);

namespace {

// Light, medium, then heavy for every level from 2 up.
uint32_t soundListOfLevel(int32_t level) {
    // Clamping keeps any level inside the resource tables: a negative level takes the first list
    // and a level past the last table takes the last one.
    return (uint32_t)std::clamp(level, 0, (int32_t)cLevelResources::kWeaponLevels - 1);
}

// One projectile per muzzle along the angle.
template <typename Shot>
int32_t launchFromEveryMuzzle(cFixedGun& gun, float angle, bool spareCarrierBody) {
    // Each projectile is built with the gun's weapon level; launchFromCarrier adds it to the gun's
    // layer or deletes it when there is none. A gun without muzzles launches nothing and answers
    // 0.
    for (const cGunMuzzle& muzzle : gun.muzzles)
        gun.launchFromCarrier(new Shot(angle, gun.weaponLevel), muzzle, spareCarrierBody);
    return (int32_t)gun.muzzles.size();
}

} // namespace

// mountedOnVehicle matters only to the cannon's sound choice; the two rocket-launcher types differ
// only in the plume flag passed to cGunRocketLauncher.
cFixedGun* createGunForDef(cGlaElement& definition, bool mountedOnVehicle) {
    cGlaScene* scene = definition.getSceneProp(u"Scene");
    if (!scene)
        return nullptr;
    switch (scene->getEnumProp(u"Weapon Type")) {
    case WEAPON_TYPE_CANNON:
        return new cGunCannon(definition, mountedOnVehicle);
    case WEAPON_TYPE_MACHINE_GUN:
        return new cGunMiniGun(definition);
    case WEAPON_TYPE_ROCKET_LAUNCHER:
        return new cGunRocketLauncher(definition, true);
    case WEAPON_TYPE_FLAME_THROWER:
        return new cGunFlameThrower(definition);
    case WEAPON_TYPE_BIG_SHELL_CANNON:
        return new cBigShellCannon(definition);
    case WEAPON_TYPE_ROCKET_LAUNCHER_NO_PLUME:
        return new cGunRocketLauncher(definition, false);
    default:
        return nullptr;
    }
}

// ---- Cannon ------------------------------------------------------------------

cGunCannon::cGunCannon(cGlaElement& definition, bool mountedOnVehicle) : cFixedGun(definition) {
    // The priority is set before the resources check, so it holds even when the constructor
    // returns early.
    soundPriority = SOUND_PRIORITY;
    if (!gLevelResources)
        return;
    const uint32_t list = soundListOfLevel(weaponLevel);
    fireSounds = mountedOnVehicle ? &gLevelResources->enemyTankFireSounds[list]
                                  : &gLevelResources->turretTurnSounds[list];
    // The flashes come after cFixedGun's constructor has read the muzzles, so there is one flash
    // per muzzle.
    if (gLevelResources->shellState)
        createMuzzleFlashes(gLevelResources->shellState);
}

// Shells pass through the carrier's body.
int32_t cGunCannon::fireShot(float angle) {
    return launchFromEveryMuzzle<cEnemyShell>(*this, angle, true);
}

// ---- Machine gun ---------------------------------------------------------------

cGunMiniGun::cGunMiniGun(cGlaElement& definition) : cFixedGun(definition) {
    // Without level resources the machine gun gets neither fire sounds nor muzzle flashes.
    if (!gLevelResources)
        return;
    // Levels past the three sets fire silently.
    if (weaponLevel < (int32_t)cLevelResources::kWeaponLevels)
        fireSounds = &gLevelResources->turretMachineGunSounds[(uint32_t)weaponLevel];
    if (gLevelResources->miniGunState)
        createMuzzleFlashes(gLevelResources->miniGunState);
}

int32_t cGunMiniGun::fireShot(float angle) {
    // Bullets have no body to spare the carrier's.
    return launchFromEveryMuzzle<cMiniGunBullet>(*this, angle, false);
}

// ---- Big shell cannon ------------------------------------------------------------

cBigShellCannon::cBigShellCannon(cGlaElement& definition) : cFixedGun(definition) {
    soundPriority = SOUND_PRIORITY;
    // The definition's "Weapon Level" is overridden, so big shells are always built at level 0 and
    // use the first tank sound list.
    weaponLevel = 0;
    if (gLevelResources)
        fireSounds = &gLevelResources->enemyTankFireSounds[0];
}

// Big shells also pass through the carrier's body.
int32_t cBigShellCannon::fireShot(float angle) {
    return launchFromEveryMuzzle<cEnemyBigShell>(*this, angle, true);
}
