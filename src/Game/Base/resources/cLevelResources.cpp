/*
 * Loads every asset a level shares into cLevelResources through one cResourceLoader, in the fixed
 * order of the constructor's calls: object definition scenes, the HUD scene file, sprites, sounds,
 * effect and pickup scenes, textures, shaders and particle sprites. Scene sets for the world are
 * read at WORLD_UNITS_PER_PIXEL so their coordinates are in world units. Scene and state fields
 * are looked up in a set right after that set loads, so each set field must be filled before the
 * lookups that read it. Sprite paths are built from the res/sprites/ prefix by two local helpers.
 */
#include "Game/Base/resources/cLevelResources.h"

#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/settings/cWorldScale.h"
#include "gfx2d/zSpriteGrid.h"
#include "gla/cGlaSet.h"

// Read by levelObjectDefinitions; not assigned in this file.
cLevelResources* gLevelResources = nullptr;

namespace {

const char16_t* const kObjectsSet = u"res/objects/objects.cgla";
const char16_t* const kHudSetDesktop = u"res/menus/hudCOMPUTER.cgla";
const char16_t* const kHudSetOther = u"res/menus/hud.cgla";
const char16_t* const kEffectsSet = u"res/fx/effects.cgla";
const char16_t* const kExplosionSet = u"res/fx/explosion.cgla";
const char16_t* const kPickupSet = u"res/pickup_anims/pickup_anims.cgla";
const char16_t* const kBigExplosionTexture = u"res/textures/explosions_big.pvr";
// Prefix for spriteSeries and spriteFiles; spriteFiles names carry their own extension while
// spriteSeries adds kPng.
const char16_t* const kSprites = u"res/sprites/";
const char16_t* const kPng = u".png";

// Name i fills pickupScenes[i] in loadEffectScenes, so this order fixes what each pickup index
// means.
const char16_t* const kPickupSceneNames[cLevelResources::kPickupScenes] = {
    u"pu-fullhealth",   u"pu-cannonupgrade", u"pu-speedupgrade", u"pu-armourupgrade", u"pu-multiupgrade",
    u"pu-mediumHealth", u"pu-miniHealth",    u"pu-goldnugget",   u"pu-invincibility", u"pu-extralife",
    u"pu-extrabomb",    u"pu-extrabomb2",    u"pu-minigun",      u"pu-flamer",        u"pu-rocket",
    u"Propaganda-anim", u"Sabotage-anim",    u"pu-goldbar",      u"pu-intel",         u"pu-airstrike-L",
    u"pu-supplydrop",
};

// False without display settings, which picks hud.cgla over the desktop HUD file.
bool isDesktop() { return gDisplaySettings && gDisplaySettings->isDesktop; }

// "res/sprites/<stem><n>.png" for n from first to last.
std::vector<zString> spriteSeries(const char16_t* stem, int32_t first, int32_t last, int32_t minDigits = 1) {
    return numberedNames(zString(kSprites) + stem, first, last, kPng, minDigits);
}

// Names are appended as given after the prefix, spaces included, so each must name its file
// exactly.
std::vector<zString> spriteFiles(std::initializer_list<const char16_t*> names) {
    std::vector<zString> paths;
    for (const char16_t* name : names)
        paths.push_back(zString(kSprites) + name);
    return paths;
}

} // namespace

// The order matters only where a step reads a field an earlier one set; each named scene lookup
// follows the load of its own set.
cLevelResources::cLevelResources() {
    cResourceLoader load;
    loadObjectScenes(load);
    hudSet = load.glaSet(isDesktop() ? kHudSetDesktop : kHudSetOther);
    loadEarlySprites(load);
    loadWeaponSounds(load);
    loadUnitSounds(load);
    loadPickupAndWorldSounds(load);
    loadSingleSounds(load);
    loadEffectScenes(load);
    loadLateSprites(load);
    loadSingleSprites(load);
    loadTexturesAndShaders(load);
    loadParticleSprites(load);
    loadNamedSounds(load);
}

void cLevelResources::loadObjectScenes(cResourceLoader& load) {
    // Loaded at world scale so definition zones and markers come out in world units for collision
    // building.
    objectsSet = load.glaSet(kObjectsSet, WORLD_UNITS_PER_PIXEL);
    ballState = cResourceLoader::firstState(objectsSet, u"Ball");
    // A table of member pointers lets each name write its own field; adding a scene takes a field
    // and a row here.
    const struct {
        cGlaScene* cLevelResources::*field;
        const char16_t* name;
    } scenes[] = {
        {&cLevelResources::rollingBombScene, u"RollingBomb"},
        {&cLevelResources::panzer01Scene, u"Panzer-01"},
        {&cLevelResources::panzer4Scene, u"Panzer4"},
        {&cLevelResources::pantherScene, u"Panther"},
        {&cLevelResources::jerryRifleScene, u"Jerry - Rifle"},
        {&cLevelResources::jerryGrenadeScene, u"Jerry - Grenade"},
        {&cLevelResources::jerryBazookaScene, u"Jerry - Bazooka"},
        {&cLevelResources::jerryFlamethrowerScene, u"Jerry - Flamethrower"},
        {&cLevelResources::ssBazookaScene, u"SS - Bazooka"},
        {&cLevelResources::ssDynamiteScene, u"SS - Dynamite"},
        {&cLevelResources::ssFlamethrowerScene, u"SS - Flamethrower"},
        {&cLevelResources::ssRifleScene, u"SS - Rifle"},
    };
    for (const auto& scene : scenes)
        this->*scene.field = cResourceLoader::scene(objectsSet, scene.name);
}

// Maps an enemy index to its definition: kFirstEnemyIndex gives panzer01Scene and kFirstEnemyIndex
// + 10 gives ssRifleScene; rollingBombScene has no index.
cGlaScene* cLevelResources::enemyDefinition(int32_t index) const {
    cGlaScene* const definitions[] = {panzer01Scene,          panzer4Scene,   pantherScene,      jerryRifleScene,
                                      jerryGrenadeScene,      jerryBazookaScene, jerryFlamethrowerScene,
                                      ssBazookaScene,         ssDynamiteScene, ssFlamethrowerScene, ssRifleScene};
    // Ties the list length to the index range, so adding an index without a definition fails to
    // compile.
    static_assert(sizeof(definitions) / sizeof(definitions[0]) == kLastEnemyIndex - kFirstEnemyIndex + 1,
                  "one definition per index");
    // An index outside the range answers none instead of reading past the array.
    if (index < kFirstEnemyIndex || index > kLastEnemyIndex)
        return nullptr;
    return definitions[index - kFirstEnemyIndex];
}

void cLevelResources::loadEarlySprites(cResourceLoader& load) {
    smokeSprites =
        load.sprites(spriteFiles({u"smoke-big-01.png", u"smoke-big-03.png", u"smoke-big-04.png", u"smoke-big-05.png"}));
    flameSprites = load.sprites(spriteSeries(u"flame-", 1, 4, 2));
    shrapnelASprites = load.sprites(spriteSeries(u"shrapnel-a-", 1, 6, 2));
    shrapnelBSprites = load.sprites(spriteSeries(u"shrapnel-b-", 1, 6, 2));
    groundFlameSprites = load.sprites(spriteFiles({u"d_flame.png"}));

    // Three runs of 48 cells; a cell the grid lacks stays a none entry.
    bigExplosionGrid = load.spriteGrid(kBigExplosionTexture, kBigExplosionCell, kBigExplosionCell);
    for (uint32_t run = 0; run < kBigExplosionRuns; ++run) {
        cSpriteList& frames = bigExplosionSprites[run];
        for (int32_t frame = 0; frame < kBigExplosionFrames; ++frame)
            frames.push_back(bigExplosionGrid ? bigExplosionGrid->getCell((int32_t)run * kBigExplosionFrames + frame)
                                              : nullptr);
    }

    flameTrailSprites = load.sprites(spriteSeries(u"flame1_", 1, 4, 2));
    bloodSplatSprites = load.sprites(spriteSeries(u"blood-splat", 1, 9));
    incendiaryCloudSprites = load.sprites(spriteFiles(
        {u"incendiaryCloud.png", u"incendiaryCloud_2.png", u"incendiaryCloud_3.png", u"incendiaryCloud_4.png"}));
    incendiaryCurve2Sprites = load.sprites(spriteFiles({u"incendiaryCloud - Curve2.png"}));
    m_incendiaryCurve3Sprites = load.sprites(spriteFiles({u"incendiaryCloud-Curve3.png"}));
    shellPuffSprites = load.sprites(spriteSeries(u"Shell-puff-L-", 1, 4, 2));
    lightningSprites = load.sprites(spriteFiles({u"lightening01.png"}));
}

void cLevelResources::loadSingleSounds(cResourceLoader& load) {
    objectiveCompleteSound = load.sound(u"res/audio/objective_target_complete.ogg");
    objectiveFailedSound = load.sound(u"res/audio/objective_target_failed.ogg");
    objectiveDestroyedSound = load.sound(u"res/audio/objective_target_destroyed.ogg");
    newObjectiveSound = load.sound(u"res/audio/objective_new_objective.ogg");
    missionFailedSound = load.sound(u"res/audio/mission_failed.ogg");
    missionCompleteSound = load.sound(u"res/audio/mission_complete.ogg");
    m_vehicleDriveSound = load.sound(u"res/audio/vehicle_drive.ogg");
}

void cLevelResources::loadEffectScenes(cResourceLoader& load) {
    // Effect sets load at world scale too, and their states are looked up right away.
    effectsSet = load.glaSet(kEffectsSet, WORLD_UNITS_PER_PIXEL);
    targetDestroyedState = cResourceLoader::firstState(effectsSet, u"Target-Destroyed");
    shellState = cResourceLoader::firstState(effectsSet, u"Shell");
    miniGunState = cResourceLoader::firstState(effectsSet, u"mini-gun");
    explosionSet = load.glaSet(kExplosionSet, WORLD_UNITS_PER_PIXEL);
    pickupSet = load.glaSet(kPickupSet, WORLD_UNITS_PER_PIXEL);
    // Each slot is filled by name from pickupSet, so pickupSet must load first.
    for (uint32_t i = 0; i < kPickupScenes; ++i)
        pickupScenes[i] = cResourceLoader::scene(pickupSet, kPickupSceneNames[i]);
}

void cLevelResources::loadLateSprites(cResourceLoader& load) {
    shellSprites = load.sprites(spriteSeries(u"Shell", 1, 5));
    fireTrailSprites = load.sprites(
        spriteFiles({u"fire-trail.png", u"fire-trail2.png", u"fire-trail3.png", u"fire-trail-dark.png"}));
    heavyShellSprites = load.sprites(spriteFiles({u"Karl_shell.png"}));
    m_whirlSprites = load.sprites(spriteSeries(u"whirl-", 1, 4, 2));
}

void cLevelResources::loadSingleSprites(cResourceLoader& load) {
    bombSprite = load.sprite(u"res/menus/hud/bomb-01.png");
    biggerBombSprite = load.sprite(u"res/menus/hud/biggerbomb.png");
    dustCloudSprite = load.sprite(u"res/sprites/dustCloud2.png");
    grenadeSprite = load.sprite(u"res/sprites/grenade.png");
    whiteDiscSprite = load.sprite(u"res/sprites/white-disc.png");
    hitZoneSprite = load.sprite(u"res/sprites/hitzone-02.png");
    m_hitZoneSprite2 = load.sprite(u"res/sprites/hitzone-02.png");
    rocketSprite = load.sprite(u"res/sprites/rocket-01.png");
    bootSprite = load.sprite(u"res/sprites/boot.png");
    shermanBaseSprite = load.sprite(u"res/objects/sherman-01-base.png");
    m_glowDiscSprite = load.sprite(u"res/sprites/glow-disc.png");
    hitZoneSmallSprite = load.sprite(u"res/sprites/hitzone-01.png");
    bulletHoleSprite = load.sprite(u"res/sprites/bullet_hole.png");
    bulletPlumeSprite = load.sprite(u"res/sprites/bullet_plume.png");
    ballShadowSprite = load.sprite(u"res/sprites/ball_shadow.png");
    pickupShadowSprite = load.sprite(u"res/sprites/pickup-shadow.png");
    m_intelIconSprite = load.sprite(u"res/menus/hud/pu-intel.png");
    goldNuggetSprite = load.sprite(u"res/pickup_anims/gold nugget/nazi-gold_nugget.png");
    miniHealthSprite = load.sprite(u"res/pickup_anims/mini-health/mini-health_pill.png");
    m_helmSilverSprite = load.sprite(u"res/pickup_anims/pu-helm-silver.png");
    m_helmSpeedUpSprite = load.sprite(u"res/pickup_anims/pu-helm-speedup.png");
    m_cannonPickupSprite = load.sprite(u"res/pickup_anims/pu-cannon-01.png");
    m_helmGoldSprite = load.sprite(u"res/pickup_anims/pu-helm-gold.png");
}

void cLevelResources::loadTexturesAndShaders(cResourceLoader& load) {
    tankWakeTexture = load.texture(u"res/textures/tankwake.png");
    flamerRedTexture = load.texture(u"res/textures/flamer_red01.png");
    flamerYellowTexture = load.texture(u"res/textures/flamer_yellow01.png");
    flamerWhiteTexture = load.texture(u"res/textures/flamer_white01.png");
    flamerGlowTexture = load.texture(u"res/textures/flamer_glow02.png");
    objectiveGlowTexture = load.texture(u"res/textures/objectiveGlow.png");

    // Shaders are named by file alone, with no resource folder.
    spriteNormalMapShader = load.shader(u"SpriteNM_X.pfx");
    showDamageShader = load.shader(u"ShowDamage.pfx");
    gfx2DShader = load.shader(u"zGfx2D.pfx");
    colourShader = load.shader(u"Color.pfx");
}

void cLevelResources::loadParticleSprites(cResourceLoader& load) {
    hayParticleSprites = load.sprites(spriteSeries(u"p-hay-", 1, 2, 2));
    leafParticleSprites = load.sprites(spriteSeries(u"p-leafA-", 1, 2, 2));
    palmLeafSprites = load.sprites(spriteSeries(u"palm-leaf-", 1, 3, 2));
}

void cLevelResources::loadNamedSounds(cResourceLoader& load) {
    // namedSounds is keyed by the bare name, while the file read is res/audio/ plus the name plus
    // .ogg.
    for (const char16_t* name : {u"electrical_machine_1", u"electrical_machine_2", u"electrical_machine_damage_1",
                                 u"electrical_machine_damage_2", u"door_unlock_1", u"nazi_reactor_core_1"})
        namedSounds[name] = load.sound(zString(u"res/audio/") + name + u".ogg");
}
