/*
 * Fires the player tank's minigun. Each call launches one bullet per muzzle and spends one round
 * for each. When the tank is power boosted, it also adds three short-lived spark particles at that
 * muzzle. The sparks come from a particle system of SPARK_CAPACITY particles that the constructor
 * attaches to the gun as a component, and spawnSparks fills each spawned particle from the
 * constants below. Muzzle flashes are made only when the level resources provide the minigun
 * state.
 */
#include "Game/Units/guns/cPlayerGuns.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/cUnitTestSeam.h"
#include "Game/Units/player/cPlayerTank.h"
#include "core/math/zRandom.h"
#include "gfx2d/zParticleSystem.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableParticleSystem.h"

Z_DEFINE_CLASS(cGunPlayerMiniGun, cPlayerGun)
Z_REGISTER_CLASS(cGunPlayerMiniGun, nullptr);

namespace {

const zRGBA kSparkStart(255, 215, 0, 255);
const zRGBA kSparkEnd(205, 133, 0, 255);
constexpr float kSparkSize = 0.5f;
constexpr float kSparkLifeRate = 14.285714f;
constexpr int32_t kSparkBlendMode = 2;
constexpr int32_t kSparkLayer = 25;
// Sparks stand this far ahead of the muzzle, the side ones turned by this much.
constexpr float kSparkReach = 0.7f;
constexpr float kSparkTurn = 0.785f;
constexpr float kSparkSpeed = 3.0f;
constexpr float kSparkDamping = 0.99f;
// Size keys assigned into every spark's sizeKeys.
const std::vector<zVec2f> kSparkSizeCurve = {zVec2f(1.2f, 1.6f),   zVec2f(0.5f, 2.0f),  zVec2f(0.375f, 1.1f),
                                             zVec2f(0.25f, 1.1f), zVec2f(0.25f, 0.5f), zVec2f(0.0f, 0.5f)};

} // namespace

cGunPlayerMiniGun::cGunPlayerMiniGun() : cPlayerGun(u"Sherman-Gun_Mgun_0") {
    reloadTime = RELOAD_TIME;
    // The capacity bounds the live sparks; once spawnParticle finds no free particle, spawnSparks
    // stops placing that shot's remaining sparks.
    sparks = new zRenderableParticleSystem(SPARK_CAPACITY);
    addComponent(sparks);
    if (gLevelResources && gLevelResources->miniGunState)
        createMuzzleFlashes(gLevelResources->miniGunState);
}

const std::vector<zSound*>* cGunPlayerMiniGun::soundsForLevel(int32_t level) const {
    if (!gLevelResources)
        return nullptr;
    // Levels 0 and 1 pick their own list; levels 2 and 3 share list 2 (level 3 -> index 2).
    return &gLevelResources->playerMachineGunSounds[(uint32_t)(level < 2 ? level : 2)];
}

int32_t cGunPlayerMiniGun::fireShot(float angle) {
    cPlayerTank* tank = playerTank();
    const bool powered = tank && tank->isPowerBoosted();
    for (const cGunMuzzle& muzzle : muzzles) {
        // Each bullet gets the aim angle, the level and the gun's own position, then is placed at
        // its muzzle; the tank body is not made a collision exception.
        launch(createPlayerMiniGunBullet(angle, weaponLevel, getPosition()), muzzleWorldPosition(muzzle), false);
        useAmmunition();
        // Sparks follow the bullet and round of the same muzzle, so a gun with two muzzles spawns
        // up to six sparks per call.
        if (powered)
            spawnSparks(muzzle);
    }
    if (cLevelRecord* level = gPlayerStats ? gPlayerStats->getCurrentLevel() : nullptr)
        level->firedMinigun = true;
    return (int32_t)muzzles.size();
}

// Three sparks placed in the gun's space: one thrown forward, two standing
// turned to each side. The particles live in the world, so each is placed
// through the gun's transform.
void cGunPlayerMiniGun::spawnSparks(const cGunMuzzle& muzzle) {
    const zVec2f at(muzzle.x, muzzle.y);
    const cPlayerTank* tank = playerTank();
    // Only the forward spark moves. Its velocity is turned by the tank's angle (the gun's when
    // there is no player tank) and is never put through the gun's transform, unlike the positions.
    const float tankAngle = tank ? tank->getAngle() : getAngle();
    const struct {
        zVec2f position;
        float rotation;
        zVec2f velocity;
        float damping;
    } sparksOfShot[] = {
        {at + zVec2f(0.0f, -kSparkReach), 0.0f, turnedBy(zVec2f(0.0f, -kSparkSpeed), tankAngle), kSparkDamping},
        {at + turnedBy(zVec2f(0.0f, -kSparkReach), kSparkTurn), kSparkTurn, zVec2f(), 0.0f},
        {at + turnedBy(zVec2f(0.0f, -kSparkReach), -kSparkTurn), -kSparkTurn, zVec2f(), 0.0f},
    };
    const std::vector<zSprite*>* sprites = gLevelResources ? &gLevelResources->flameTrailSprites : nullptr;
    for (const auto& each : sparksOfShot) {
        zParticle* spark = sparks->getSystem()->spawnParticle();
        // A null particle means the pool is full; this spark and any after it in the shot are
        // dropped.
        if (!spark)
            return;
        spark->sprite = sprites ? randomElement(*sprites) : nullptr;
        spark->startColour = kSparkStart;
        spark->endColour = kSparkEnd;
        spark->startSize = spark->endSize = zVec2f(kSparkSize, kSparkSize);
        spark->sizeKeys = kSparkSizeCurve;
        spark->ageRate = kSparkLifeRate;
        spark->blendMode = kSparkBlendMode;
        spark->layer = kSparkLayer;
        spark->position = localToWorld(each.position);
        // The side sparks add their turn to the gun's angle, so they stay angled as the gun turns.
        spark->rotation = getAngle() + each.rotation;
        spark->velocity = each.velocity;
        spark->drag = each.damping;
        spark->start(0);
    }
}
