// The level's sound lists, in load order. A gain is set on every sound of a
// list right after the list is filled; lists that share a file share its gain.

#include "Game/Base/resources/cLevelResources.h"

#include <optional>

namespace {

// Names passed to files and series are joined to this folder as written, so a stem that starts
// with a subfolder such as "weapons/" lands under res/audio/ too. series adds kOgg, but files
// expects the caller to write the extension.
const char16_t* const kAudio = u"res/audio/";
const char16_t* const kOgg = u".ogg";

// These are passed to setGain on each loaded sound. A list loaded without a gain leaves its sounds
// at whatever gain they already have.
const float kShellFireGain = 0.3f;
const float kGrenadeShoutGain = 0.15f;
const float kHalfGain = 0.5f;
const float kBuildingExplosionGain = 0.75f;
const float kWallSmashGain = 0.4f;

// Light, medium and heavy: the words of the per-level files.
const char16_t* const kWeights[cLevelResources::kWeaponLevels] = {u"light", u"medium", u"heavy"};
// The player's and the turrets' machine guns by level.
const char16_t* const kMachineGuns[cLevelResources::kWeaponLevels] = {u"1b", u"2b", u"4b"};

// No extension is added here, so a name written without ".ogg" (bazookaHitSounds) is looked up
// exactly as given.
std::vector<zString> files(std::initializer_list<const char16_t*> names) {
    std::vector<zString> paths;
    for (const char16_t* name : names)
        paths.push_back(zString(kAudio) + name);
    return paths;
}

// "res/audio/<stem><n>.ogg" for n from first to last.
std::vector<zString> series(const zString& stem, int32_t first, int32_t last, int32_t minDigits = 1) {
    return numberedNames(zString(kAudio) + stem, first, last, kOgg, minDigits);
}

// One list per level: "<stem><word>_<n>.ogg" for n from 1 to last, with the level's word.
cLevelResources::PerLevelSounds perLevel(cResourceLoader& load, const char16_t* const (&words)[3], const zString& stem,
                                         int32_t last, std::optional<float> gain = std::nullopt) {
    cLevelResources::PerLevelSounds lists;
    // Example: with kWeights, stem "player_tank_firing_shell_" and last 3, index 0 gets
    // res/audio/player_tank_firing_shell_light_1.ogg to _light_3.ogg and index 2 gets _heavy_1 to
    // _heavy_3.
    for (uint32_t level = 0; level < cLevelResources::kWeaponLevels; ++level) {
        const std::vector<zString> names = series(stem + words[level] + u"_", 1, last);
        // Without a gain the plain sounds overload runs, so setGain is never called and the sounds
        // keep their current gain.
        lists[level] = gain ? load.sounds(names, *gain) : load.sounds(names);
    }
    return lists;
}

} // namespace

void cLevelResources::loadWeaponSounds(cResourceLoader& load) {
    playerShellFireSounds = perLevel(load, kWeights, u"player_tank_firing_shell_", 3, kShellFireGain);
    soldierGrenadeShoutSounds =
        load.sounds(files({u"enemy_soldier_grenade_1_qov.ogg", u"enemy_soldier_grenade_2_qov.ogg"}), kGrenadeShoutGain);
    // With kMachineGuns the files run from fixed_machine_gun_1b_1.ogg to
    // fixed_machine_gun_4b_3.ogg. turretMachineGunSounds below loads the same names at the same
    // 0.5 gain, so the gain they end with is 0.5 whichever list loads last.
    playerMachineGunSounds = perLevel(load, kMachineGuns, u"fixed_machine_gun_", 3, kHalfGain);
    // Each of the three levels gets its own list of the same two rocket files. Only the list
    // objects differ between levels; the flamer loop below does the same with one file.
    for (uint32_t level = 0; level < kWeaponLevels; ++level)
        playerRocketSounds[level] = load.sounds(files({u"rocket_firing_1.ogg", u"rocket_firing_2.ogg"}), kHalfGain);
    for (uint32_t level = 0; level < kWeaponLevels; ++level)
        playerFlamerSounds[level] = load.sounds(files({u"flamethrower_1.ogg"}), kHalfGain);
    m_rocketFlightSounds = load.sounds(files({u"rocket_fly_1.ogg"}));
    // Stored without its extension: looked up as it is.
    bazookaHitSounds = load.sounds(files({u"bazooka_explode_1"}));
    // There are four entries, one per speed level 0-3. The heavy file fills both 2 and 3, so the
    // top two speeds play the same engine sound.
    playerEngineSounds = load.sounds(files({u"player_tank_engine_light.ogg", u"player_tank_engine_medium.ogg",
                                            u"player_tank_engine_heavy.ogg", u"player_tank_engine_heavy.ogg"}),
                                     kHalfGain);
    playerEngineTorqueSounds = load.sounds(files({u"player_tank_engine_full_torque.ogg"}));
    enemyTankDamageSounds = perLevel(load, kWeights, u"enemy_tank_taking_damage_", 3);
    bulletWhooshSounds = load.sounds(series(u"bullet_whoos_", 1, 7));
    // Only _1 and _2 per weight here, while enemyTankDamageSounds above takes three files per
    // weight.
    enemyTankFireSounds = perLevel(load, kWeights, u"enemy_tank_firing_shell_", 2);
    shoutSounds = load.sounds(series(u"german_shouts_", 1, 13));
    soldierShotSounds = load.sounds(series(u"enemy_soldier_being_shot_", 1, 3));
    soldierBlownUpSounds = load.sounds(series(u"enemy_soldier_blow_up_", 1, 3), kHalfGain);
    soldierCrushedSounds = load.sounds(series(u"enemy_soldier_crush_", 1, 3), kHalfGain);
    soldierMachineGunSounds = load.sounds(series(u"enemy_soldier_machine_gun_", 1, 5), kHalfGain);
    turretTurnSounds = perLevel(load, kWeights, u"fixed_canon_turn_", 3);
    turretMachineGunSounds = perLevel(load, kMachineGuns, u"fixed_machine_gun_", 3, kHalfGain);
}

void cLevelResources::loadUnitSounds(cResourceLoader& load) {
    // These are the same three engine files that playerEngineSounds loads, but with no gain
    // argument, so this line leaves the gain those files were given untouched.
    vehicleEngineSounds = load.sounds(files(
        {u"player_tank_engine_light.ogg", u"player_tank_engine_medium.ogg", u"player_tank_engine_heavy.ogg"}));
    jeepEngineSounds =
        load.sounds(files({u"enemy_jeep_small_1.ogg", u"enemy_jeep_medium_1.ogg", u"enemy_jeep_large_1.ogg"}));
    truckEngineSounds = load.sounds(files({u"truck_engine_1.ogg"}));
    buildingExplosionSounds = load.sounds(series(u"building_exploding_large_", 1, 3), kBuildingExplosionGain);
    wallSmashSounds = load.sounds(series(u"wall_smash_", 1, 3), kWallSmashGain);
    // Three entries, all from ground_1, so any index into this list gives that one file.
    // planeGunGroundSounds below runs through _1 to _3.
    planeGunGroundSingleSounds = load.sounds(repeatedName(u"res/audio/enemy_plane_machine_gun_ground_1.ogg", 3));
    planeGunGroundSounds = load.sounds(series(u"enemy_plane_machine_gun_ground_", 1, 3));
    m_woodHitSounds = load.sounds(series(u"global_tank_hit_wood_", 1, 3));
    bazookaExplosionSounds = load.sounds(series(u"bazooka_explode_", 1, 2));
    soldierBazookaSounds = load.sounds(series(u"enemy_soldier_bazooka_", 1, 2));
    haySmashSounds = load.sounds(series(u"hay_balls_smash_", 1, 3), kHalfGain);
    treeSmashSounds = load.sounds(series(u"trees_smash_", 1, 3), kHalfGain);
    metalLockerSmashSounds = load.sounds(series(u"metal_locker_smash_", 1, 2));
    grenadeExplosionSounds = load.sounds(series(u"grenade_explode_", 1, 2));
    planeBombSounds = load.sounds(files({u"enemy_plane_bomb.ogg"}));
    soldierGrenadeThrowSounds = load.sounds(series(u"enemy_soldier_grenade_", 1, 2));
    // Only _1 and _2 per weight. heavyExplosionSounds below takes the heavy_2 file again, on its
    // own.
    tankExplosionSounds = perLevel(load, kWeights, u"global_tank_exploding_", 2);
    criticalHitSounds = load.sounds(series(u"global_tank_exploding_critical_hit_", 1, 3));
    // Only the third critical-hit file, which criticalHitSounds above already holds.
    criticalHitSingleSounds = load.sounds(files({u"global_tank_exploding_critical_hit_3.ogg"}));
    heavyExplosionSounds = load.sounds(files({u"global_tank_exploding_heavy_2.ogg"}));
    m_rumbleSounds = load.sounds(files({u"explosion_rumble_1.ogg"}));
}

void cLevelResources::loadPickupAndWorldSounds(cResourceLoader& load) {
    playerRespawnSounds = load.sounds(files({u"player_respwan.ogg"}));
    extraLifeSounds = load.sounds(files({u"pickup_extra_life.ogg"}));
    healthPickupSounds =
        load.sounds(files({u"pick_up_healt_small.ogg", u"pick_up_healt_medium.ogg", u"pick_up_healt_full.ogg"}));
    goldPickupSounds =
        load.sounds(files({u"pick_up_gold_small.ogg", u"pick_up_gold_medium.ogg", u"pick_up_gold_huge.ogg"}), kHalfGain);
    shieldPickupSounds = load.sounds(files({u"pick_up_super_shield.ogg"}));
    speedPickupSounds = load.sounds(files({u"pick_up_super_speed.ogg"}));
    damagePickupSounds = load.sounds(files({u"pick_up_super_damage.ogg"}));
    multiPickupSounds = load.sounds(files({u"pick_up_super_super.ogg"}));
    intelPickupSounds = load.sounds(files({u"pick_up_intel.ogg"}));
    weaponPickupSounds = load.sounds(files({u"pick_up_weapon.ogg"}));
    sheepSounds = load.sounds(series(u"env_sheep_noise_", 1, 3));
    chickenSounds = load.sounds(series(u"env_chicken_noise_", 1, 3));
    // minDigits 2 pads the number with a zero, so the files are weapon_shell_explosion_lv01.ogg to
    // lv03.ogg.
    shellExplosionSounds = load.sounds(series(u"weapon_shell_explosion_lv", 1, 3, 2));
    machineDamageSounds = load.sounds(series(u"electrical_machine_damage_", 1, 2));
    // The subfolder rides inside the stem: res/audio/weapons/weapon_bullet_impact_tank_01.ogg to
    // _05.ogg.
    m_bulletImpactTankSounds = load.sounds(series(u"weapons/weapon_bullet_impact_tank_", 1, 5, 2));
    m_sharedExplosionSounds = load.sounds(series(u"weapons/weapon_shared_explosion_", 1, 6, 2));
    m_soldierBlownUpCommonSounds = load.sounds(series(u"soldier/soldier_common_blownup_", 1, 3, 2));
    m_incendiaryBombSounds = load.sounds(files({u"bomb_incendiary_1.ogg"}));
    flameThrowerSounds = load.sounds(files({u"weapons/weapon_flamethrower.ogg"}));
    planeTwinGunSounds = load.sounds(series(u"enemy_plane_twin_machine_gun_", 1, 2));
    // Only files 1 and 3, leaving out ground_2, which planeGunGroundSounds also holds.
    planeGunGroundPairSounds =
        load.sounds(files({u"enemy_plane_machine_gun_ground_1.ogg", u"enemy_plane_machine_gun_ground_3.ogg"}));
    m_planeBombDropSounds = load.sounds(series(u"enemy_plane_drop_bomb_", 1, 3));
    planeEngineSounds = load.sounds(files(
        {u"enemy_plane_fighter_engine_1.ogg", u"enemy_plane_light_bomber_1.ogg", u"enemy_plane_heavy_bomber_1.ogg"}));
    // The files are res/audio/enemy_units/enemy_fixedcannon_lv01.ogg to lv03.ogg, one per level
    // 1-3.
    m_fixedCannonSounds = load.sounds(series(u"enemy_units/enemy_fixedcannon_lv", 1, 3, 2));
    m_vehicleDestroyedSounds = load.sounds(series(u"vehicle_destroyed_", 1, 3));
    m_cannonSingleShotSounds = load.sounds(series(u"cannon_single_shot_low_", 1, 3));
    m_machineGunSingleShotSounds = load.sounds(series(u"machine_gun_single_low_", 1, 4));
    m_genericExplosionSounds = load.sounds(series(u"generic_explosion_", 1, 2));
    m_turretRepairSounds = load.sounds(files({u"turret_repair_1.ogg"}));
    m_hiddenTargetFoundSounds = load.sounds(files({u"find_hidden_target.ogg"}));
    // The low cannon shot _1 three times, the same file as the first entry of
    // m_cannonSingleShotSounds. repeatedName takes a full path, so the folder is written out here
    // instead of coming from kAudio.
    m_cannonSingleShotOneFileSounds = load.sounds(repeatedName(u"res/audio/cannon_single_shot_low_1.ogg", 3));
}
