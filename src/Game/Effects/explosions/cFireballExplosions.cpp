/*
 * Implements the fireball explosion kinds. Each start plays its sounds, runs the damage pass or
 * skips it, and gives the particle system to the shared burst helpers for a fireball strip, a
 * flame glow and, for some kinds, tracers or ring streaks. Vehicles pick their sound by visual
 * size and criticality. Electrical machines reuse the vehicle's blast with neither sound nor
 * damage.
 */
#include "Game/Effects/explosions/cFireballExplosions.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Effects/explosions/cExplosionSound.h"
#include "Game/Effects/fragments/cFlamingFragment.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cExplosionDynamite, cExplosion)
Z_REGISTER_CLASS(cExplosionDynamite, nullptr);
Z_DEFINE_CLASS(cExplosionSoldier, cExplosion)
Z_REGISTER_CLASS(cExplosionSoldier, nullptr);
Z_DEFINE_CLASS(cExplosionRollingBomb, cExplosion)
Z_REGISTER_CLASS(cExplosionRollingBomb, nullptr);
Z_DEFINE_CLASS(cExplosionVehicle, cExplosion)
Z_REGISTER_CLASS(cExplosionVehicle, nullptr);
Z_DEFINE_CLASS(cExplosionElectrical, cExplosion)
Z_REGISTER_CLASS(cExplosionElectrical, nullptr);

using namespace explosionburst;

namespace {

constexpr int32_t kFirstStrip = 0;
constexpr int32_t kSecondStrip = 1;
constexpr int32_t kThirdStrip = 2;
constexpr int32_t kGlowLayer = 57;
// Index of the heavy set in the tank explosion sounds by weight.
constexpr uint32_t kHeavy = 2;

zSprite* randomFlame() { return randomElement(flameSprites()); }

// One of the two boots of a flame-thrower soldier, thrown up at random.
void throwBoot(cExplosion& explosion) {
    // The speed is 1.875 times a random 3 to 6, so a boot flies at 5.625 to 11.25.
    constexpr float kBootSpeed = 2.0f * 0.9375f;
    auto* boot = new cFlamingFragment();
    setSpriteAndShadow(gLevelResources ? gLevelResources->bootSprite : nullptr, *boot);
    const float speed = kBootSpeed * (3.0f + 3.0f * randomUnit());
    const float heading = randomFloat(Z_TWO_PI);
    // The heading turns a unit direction, so heading 0 throws the boot straight along negative y
    // at full speed.
    boot->velocity = zVec2f(speed * std::sin(heading), -speed * std::cos(heading));
    boot->verticalSpeed = 5.0f + 8.0f * randomUnit();
    boot->gravity = 20.0f;
    boot->damping = 0.99f;
    boot->lifetime = 2.0f;
    boot->baseScale = 0.5f;
    // With no smoke and a hidden glow, the boot flies as a plain sprite with its shadow.
    boot->emitsSmoke = false;
    boot->smokeScale = 0.5f;
    boot->getGlow()->setVisible(false);
    boot->setPosition(explosion.getPosition());
    // The layer is dereferenced here, so callers must have one; cExplosionSoldier::start checks
    // getLayer first.
    explosion.getLayer()->addObject(boot);
}

} // namespace

cExplosionDynamite::cExplosionDynamite(float damage, float radius) { setDamageAndRadius(damage, radius); }

void cExplosionDynamite::start() {
    explosionsound::spawnRandom(*this, explosionsound::levelList(&cLevelResources::soldierGrenadeThrowSounds));
    applyDamage(true, false);
    // The fireball and glow scale with m_visualSize. At the default 3 they get sizes 4.5 and 6.
    fireball(particleSystem(), fireballStrip(kThirdStrip), 1.5f * m_visualSize);
    glow(particleSystem(), randomFlame(), 2.0f * m_visualSize, 1.0f, kOpaque, kGlowLayer);
}

cExplosionSoldier::cExplosionSoldier() {
    setDamageAndRadius(gWeaponStats.enemy_flamer_exp_damage[0], gWeaponStats.enemy_flamer_exp_radius[0]);
}

void cExplosionSoldier::start() {
    explosionsound::playRandom(*this, explosionsound::levelList(&cLevelResources::soldierBlownUpSounds));
    explosionsound::playRandom(*this, explosionsound::levelList(&cLevelResources::grenadeExplosionSounds));
    // Unlike dynamite, this passes true for reducePlayer.
    applyDamage(true, true);
    fireball(particleSystem(), fireballStrip(kSecondStrip), 4.0f);
    // throwBoot adds the boots to the layer, so without a layer the blast shows no boots.
    if (getLayer())
        for (int32_t i = 0; i < BOOTS; ++i)
            throwBoot(*this);
    glow(particleSystem(), randomFlame(), 5.0f, 1.0f, kOpaque, kGlowLayer);
}

cExplosionRollingBomb::cExplosionRollingBomb(const zVec2f&) {
    // The inner radius follows from the outer one, so a radius of 10 gives an inner radius of 9.
    damage = gWeaponStats.rolling_bomb_damage;
    outerRadius = gWeaponStats.rolling_bomb_radius;
    innerRadius = INNER_SHARE * outerRadius;
    setTeam(TEAM_ENEMY);
}

void cExplosionRollingBomb::start() {
    applyDamage(false, false);
    explosionsound::spawnRandom(*this, explosionsound::tankExplosions(kHeavy));
    fireball(particleSystem(), fireballStrip(kSecondStrip), 7.0f);
    glow(particleSystem(), randomFlame(), 6.0f, 1.2f, kHalfAlpha, kGlowLayer);
    throwTracers(*this, TRACERS);
    ringStreaks(particleSystem());
}

cExplosionVehicle::cExplosionVehicle(const zVec2f& size, bool critical)
    : cParticleExplosion(CAPACITY), m_visualSize(VISUAL_SCALE * std::max(size.x, size.y)), m_isCritical(critical) {}

zSound* cExplosionVehicle::chooseSound(float size, bool critical) {
    // Below 5 is light, below 6 is medium and the rest is heavy, so visual size 7.5 picks weight
    // 2.
    const uint32_t weight = size < MEDIUM_SIZE ? 0 : size < HEAVY_SIZE ? 1 : 2;
    if (!critical)
        return randomElement(explosionsound::tankExplosions(weight));
    const cSoundList& criticals = explosionsound::levelList(&cLevelResources::criticalHitSounds);
    // Critical sounds are picked by weight rather than at random, and a list with no entry at that
    // index gives a null sound.
    return weight < criticals.size() ? criticals[weight] : nullptr;
}

void cExplosionVehicle::start() {
    zSound* sound = chooseSound(m_visualSize, m_isCritical);
    // This uses the shared helpers' priority and pitch, but with the sound chosen above instead of
    // a random member.
    spawnSoundObject(sound, explosionsound::kPriority, 1.0f, explosionsound::randomPitch(), true);
    showBlast();
}

void cExplosionVehicle::showBlast() {
    // Only the fireball scales with size, at 1.25 times (9.375 at 7.5); the glow stays fixed at 7.
    fireball(particleSystem(), fireballStrip(kFirstStrip), 1.25f * m_visualSize);
    glow(particleSystem(), randomFlame(), 7.0f, 1.2f, kHalfAlpha, kGlowLayer);
    throwTracers(*this, TRACERS);
}

cExplosionElectrical::cExplosionElectrical(const zVec2f& size) : cExplosionVehicle(size, false) {}

// Only showBlast runs, so there is no sound, and as for vehicles no damage pass.
void cExplosionElectrical::start() { showBlast(); }
