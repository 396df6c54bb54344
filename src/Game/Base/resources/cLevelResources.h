#pragma once
// What a level's objects look up while they run, loaded up front: the object
// definitions, the HUD, effect, explosion and pickup scene files and their
// scenes, effect sprite and sound lists, single sprites and sounds, textures,
// shader effects and the sounds scenes ask for by name. The flow makes one
// per level load while its level asset set is current; that set holds the
// assets, so deleting the record frees only its lists. A missing file leaves
// a none entry (lists keep their length); every user tolerates none.

#include "Game/Base/resources/cResourceLoader.h"
#include "core/zArray.h"

#include <map>

class cLevelResources {
public:
    // Lists kept per weapon or unit level 1-3 (index 0-2), light to heavy.
    static constexpr uint32_t kWeaponLevels = 3;
    static constexpr uint32_t kBigExplosionRuns = 3;
    static constexpr int32_t kBigExplosionFrames = 48;
    static constexpr int32_t kBigExplosionCell = 144; // pixels, square
    static constexpr uint32_t kPickupScenes = 21;

    using PerLevelSounds = zArray<cSoundList, kWeaponLevels>;

    // Loads everything through the current asset set, in order.
    cLevelResources();
    cLevelResources(const cLevelResources&) = delete;
    cLevelResources& operator=(const cLevelResources&) = delete;

    // Object definitions, scaled to world units, and the scenes looked up in them.
    cGlaSet* objectsSet = nullptr;
    cGlaSceneState* ballState = nullptr;
    cGlaScene* rollingBombScene = nullptr;
    cGlaScene* panzer01Scene = nullptr;
    cGlaScene* panzer4Scene = nullptr;
    cGlaScene* pantherScene = nullptr;
    cGlaScene* jerryRifleScene = nullptr;
    cGlaScene* jerryGrenadeScene = nullptr;
    cGlaScene* jerryBazookaScene = nullptr;
    cGlaScene* jerryFlamethrowerScene = nullptr;
    cGlaScene* ssBazookaScene = nullptr;
    cGlaScene* ssDynamiteScene = nullptr;
    cGlaScene* ssFlamethrowerScene = nullptr;
    cGlaScene* ssRifleScene = nullptr;
    // The enemy definitions by their index 1 ("Panzer-01") to 11 ("SS - Rifle"); none outside.
    static constexpr int32_t kFirstEnemyIndex = 1;
    static constexpr int32_t kLastEnemyIndex = 11;
    cGlaScene* enemyDefinition(int32_t index) const;

    cGlaSet* hudSet = nullptr;
    // The level's own set: none until the level loader sets it.
    cGlaSet* levelSet = nullptr;
    cGlaSet* effectsSet = nullptr;
    cGlaSceneState* targetDestroyedState = nullptr;
    cGlaSceneState* shellState = nullptr;
    cGlaSceneState* miniGunState = nullptr;
    cGlaSet* explosionSet = nullptr;
    cGlaSet* pickupSet = nullptr;
    // In the order the pickup objects choose them by type.
    zArray<cGlaScene*, kPickupScenes> pickupScenes;

    // Sprite lists.
    cSpriteList smokeSprites;
    cSpriteList flameSprites;
    cSpriteList shrapnelASprites;
    cSpriteList shrapnelBSprites;
    cSpriteList groundFlameSprites;
    zSpriteGrid* bigExplosionGrid = nullptr;
    // Cells 0-47, 48-95 and 96-143 of the grid.
    zArray<cSpriteList, kBigExplosionRuns> bigExplosionSprites;
    cSpriteList flameTrailSprites;
    cSpriteList bloodSplatSprites;
    cSpriteList incendiaryCloudSprites;
    cSpriteList incendiaryCurve2Sprites;
    cSpriteList shellPuffSprites;
    cSpriteList lightningSprites;
    cSpriteList shellSprites;
    cSpriteList fireTrailSprites;
    cSpriteList heavyShellSprites;
    cSpriteList hayParticleSprites;
    cSpriteList leafParticleSprites;
    cSpriteList palmLeafSprites;

    // Sound lists.
    PerLevelSounds playerShellFireSounds;
    cSoundList soldierGrenadeShoutSounds;
    PerLevelSounds playerMachineGunSounds;
    PerLevelSounds playerRocketSounds;
    PerLevelSounds playerFlamerSounds;
    // One entry, looked up by the name without extension.
    cSoundList bazookaHitSounds;
    // One per speed level 0-3.
    cSoundList playerEngineSounds;
    cSoundList playerEngineTorqueSounds;
    PerLevelSounds enemyTankDamageSounds;
    cSoundList bulletWhooshSounds;
    PerLevelSounds enemyTankFireSounds;
    cSoundList shoutSounds;
    cSoundList soldierShotSounds;
    cSoundList soldierBlownUpSounds;
    cSoundList soldierCrushedSounds;
    cSoundList soldierMachineGunSounds;
    PerLevelSounds turretTurnSounds;
    PerLevelSounds turretMachineGunSounds;
    // By size: light, medium, heavy.
    cSoundList vehicleEngineSounds;
    cSoundList jeepEngineSounds;
    cSoundList truckEngineSounds;
    cSoundList buildingExplosionSounds;
    cSoundList wallSmashSounds;
    // One file three times.
    cSoundList planeGunGroundSingleSounds;
    cSoundList planeGunGroundSounds;
    cSoundList bazookaExplosionSounds;
    cSoundList soldierBazookaSounds;
    cSoundList haySmashSounds;
    cSoundList treeSmashSounds;
    cSoundList metalLockerSmashSounds;
    cSoundList grenadeExplosionSounds;
    cSoundList planeBombSounds;
    cSoundList soldierGrenadeThrowSounds;
    PerLevelSounds tankExplosionSounds;
    cSoundList criticalHitSounds;
    cSoundList criticalHitSingleSounds;
    cSoundList heavyExplosionSounds;
    cSoundList playerRespawnSounds;
    cSoundList extraLifeSounds;
    cSoundList healthPickupSounds;
    cSoundList goldPickupSounds;
    cSoundList shieldPickupSounds;
    cSoundList speedPickupSounds;
    cSoundList damagePickupSounds;
    cSoundList multiPickupSounds;
    cSoundList intelPickupSounds;
    cSoundList weaponPickupSounds;
    cSoundList sheepSounds;
    cSoundList chickenSounds;
    // By level 1-3.
    cSoundList shellExplosionSounds;
    cSoundList machineDamageSounds;
    cSoundList flameThrowerSounds;
    cSoundList planeTwinGunSounds;
    cSoundList planeGunGroundPairSounds;
    // Fighter, light bomber, heavy bomber.
    cSoundList planeEngineSounds;

    // Single sounds.
    zSound* objectiveCompleteSound = nullptr;
    zSound* objectiveFailedSound = nullptr;
    zSound* objectiveDestroyedSound = nullptr;
    zSound* newObjectiveSound = nullptr;
    zSound* missionFailedSound = nullptr;
    zSound* missionCompleteSound = nullptr;

    // Single sprites.
    zSprite* bombSprite = nullptr;
    zSprite* biggerBombSprite = nullptr;
    zSprite* dustCloudSprite = nullptr;
    zSprite* grenadeSprite = nullptr;
    zSprite* whiteDiscSprite = nullptr;
    zSprite* hitZoneSprite = nullptr;
    zSprite* rocketSprite = nullptr;
    zSprite* bootSprite = nullptr;
    zSprite* shermanBaseSprite = nullptr;
    zSprite* hitZoneSmallSprite = nullptr;
    zSprite* bulletHoleSprite = nullptr;
    zSprite* bulletPlumeSprite = nullptr;
    zSprite* ballShadowSprite = nullptr;
    zSprite* pickupShadowSprite = nullptr;
    zSprite* goldNuggetSprite = nullptr;
    zSprite* miniHealthSprite = nullptr;

    // Textures.
    zTexture* tankWakeTexture = nullptr;
    zTexture* flamerRedTexture = nullptr;
    zTexture* flamerYellowTexture = nullptr;
    zTexture* flamerWhiteTexture = nullptr;
    zTexture* flamerGlowTexture = nullptr;
    zTexture* objectiveGlowTexture = nullptr;

    // Shader effects.
    zShader* spriteNormalMapShader = nullptr;
    zShader* showDamageShader = nullptr;
    zShader* gfx2DShader = nullptr;
    zShader* colourShader = nullptr;

    // Sounds that scripts and scene objects ask for by name.
    std::map<zString, zSound*> namedSounds;

private:
    void loadObjectScenes(cResourceLoader& load);
    void loadEarlySprites(cResourceLoader& load);
    void loadWeaponSounds(cResourceLoader& load);
    void loadUnitSounds(cResourceLoader& load);
    void loadPickupAndWorldSounds(cResourceLoader& load);
    void loadSingleSounds(cResourceLoader& load);
    void loadEffectScenes(cResourceLoader& load);
    void loadLateSprites(cResourceLoader& load);
    void loadSingleSprites(cResourceLoader& load);
    void loadTexturesAndShaders(cResourceLoader& load);
    void loadParticleSprites(cResourceLoader& load);
    void loadNamedSounds(cResourceLoader& load);

    cSpriteList m_incendiaryCurve3Sprites;
    cSpriteList m_whirlSprites;
    cSoundList m_rocketFlightSounds;
    cSoundList m_woodHitSounds;
    cSoundList m_rumbleSounds;
    cSoundList m_bulletImpactTankSounds;
    cSoundList m_sharedExplosionSounds;
    cSoundList m_soldierBlownUpCommonSounds;
    cSoundList m_incendiaryBombSounds;
    cSoundList m_planeBombDropSounds;
    // By level 1-3.
    cSoundList m_fixedCannonSounds;
    cSoundList m_vehicleDestroyedSounds;
    cSoundList m_cannonSingleShotSounds;
    cSoundList m_machineGunSingleShotSounds;
    cSoundList m_genericExplosionSounds;
    cSoundList m_turretRepairSounds;
    cSoundList m_hiddenTargetFoundSounds;
    // One file three times.
    cSoundList m_cannonSingleShotOneFileSounds;
    zSound* m_vehicleDriveSound = nullptr;
    zSprite* m_hitZoneSprite2 = nullptr;
    zSprite* m_glowDiscSprite = nullptr;
    zSprite* m_intelIconSprite = nullptr;
    zSprite* m_helmSilverSprite = nullptr;
    zSprite* m_helmSpeedUpSprite = nullptr;
    zSprite* m_cannonPickupSprite = nullptr;
    zSprite* m_helmGoldSprite = nullptr;
};

// The current record, or none.
extern cLevelResources* gLevelResources;
