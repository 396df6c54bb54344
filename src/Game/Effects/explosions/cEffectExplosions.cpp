/*
 * Implements the six destroyed-object explosion kinds on top of a particle explosion. Each
 * constructor records a visual size, taken from the larger of the two size components, or a
 * spread. The damage kinds also set damage and reach, using the x component only. Each start
 * override runs the optional damage pass first. It then queues the kind's sound and particle
 * bursts from the shared burst helpers, and the ordnance kind also throws burning scrap objects
 * into the explosion's layer.
 */
#include "Game/Effects/explosions/cEffectExplosions.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Effects/cEffectQuality.h"
#include "Game/Effects/explosions/cExplosionSound.h"
#include "Game/Effects/fragments/cFlamingFragment.h"
#include "core/math/zMathUtil.h"
#include "core/math/zRandom.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zWorld2Layer.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(cEffectGenericExplosion, cExplosion)
Z_REGISTER_CLASS(cEffectGenericExplosion, nullptr);
Z_DEFINE_CLASS(cEffectLinearScaleGenExplosion, cExplosion)
Z_REGISTER_CLASS(cEffectLinearScaleGenExplosion, nullptr);
Z_DEFINE_CLASS(cExplosionFuel, cExplosion)
Z_REGISTER_CLASS(cExplosionFuel, nullptr);
Z_DEFINE_CLASS(cExplosionOrdnance, cExplosion)
Z_REGISTER_CLASS(cExplosionOrdnance, nullptr);
Z_DEFINE_CLASS(cEffectDustyExplosion, cExplosion)
Z_REGISTER_CLASS(cEffectDustyExplosion, nullptr);
Z_DEFINE_CLASS(cEffectHaystackExplosion, cExplosion)
Z_REGISTER_CLASS(cEffectHaystackExplosion, nullptr);

using namespace explosionburst;

namespace {

constexpr int32_t kFirstStrip = 0;
constexpr int32_t kThirdStrip = 2;
constexpr int32_t kGroundGlowLayer = 2;
constexpr int32_t kHighGlowLayer = 57;
// The generic kinds reach this many times their first size.
constexpr float kGenericReach = 2.0f;

zSprite* randomFlame() { return randomElement(flameSprites()); }

// For a size of (3, 5) the visual size is 5, while the damage reach below uses x = 3.
float largerOf(const zVec2f& size) { return std::max(size.x, size.y); }

// One burning piece of scrap thrown out of an ordnance explosion of the visual size.
void throwScrap(cExplosion& explosion, float v) {
    auto* scrap = new cFlamingFragment();
    setSpriteAndShadow(gLevelResources ? randomElement(gLevelResources->shrapnelBSprites) : nullptr, *scrap);
    // The range spans two full turns, so any heading is possible.
    const float heading = randomRange(-Z_TWO_PI, Z_TWO_PI);
    // The speed is 2.5 to 5 times v. For v = 2 that is 5 to 10 units per second. The vertical
    // speed is 2 to 4 times v.
    const float speed = 1.25f * v * (2.0f + 2.0f * randomUnit());
    scrap->velocity = zVec2f(speed * std::cos(heading), speed * std::sin(heading));
    scrap->verticalSpeed = v * (2.0f + 2.0f * randomUnit());
    scrap->gravity = 40.0f;
    scrap->damping = 0.99f;
    // Each piece burns for 1 to 2 seconds.
    scrap->lifetime = 1.0f + randomUnit();
    scrap->baseScale = 0.7f;
    scrap->emitsSmoke = true;
    scrap->smokeShadow = false;
    scrap->smokeFollowsAlpha = true;
    if (gLevelResources)
        scrap->smokeSprites = gLevelResources->smokeSprites;
    scrap->smokeLifetime = 0.25f;
    scrap->glowColour = zRGBA(255, 128, 0, 128);
    scrap->getGlow()->setVisible(true);
    scrap->setPosition(explosion.getPosition());
    // The caller must ensure the explosion has a layer, since the scrap is added to it
    // unconditionally.
    explosion.getLayer()->addObject(scrap);
}

} // namespace

cEffectGenericExplosion::cEffectGenericExplosion(const zVec2f& size)
    : cParticleExplosion(CAPACITY), m_visualSize(largerOf(size)) {
    // For a size of (3, 5) the reach is 6, the inner radius is 3.6 and the visual size is 5.
    setDamageAndRadius(gWeaponStats.explosion_damage_generic, kGenericReach * size.x);
    dealsDamage = true;
}

void cEffectGenericExplosion::start() {
    applyDamageIfDealt(true, true);
    // The fireball spans twice the visual size. The ground glow is 8 units wider than the visual
    // size and lasts 1.5 s.
    fireball(particleSystem(), fireballStrip(kFirstStrip), 2.0f * m_visualSize);
    glow(particleSystem(), randomFlame(), m_visualSize + 8.0f, 1.5f, kOpaque, kGroundGlowLayer);
}

// Unlike the generic kind, this uses the default particle capacity and takes its damage from the
// caller.
cEffectLinearScaleGenExplosion::cEffectLinearScaleGenExplosion(const zVec2f& size, float amount)
    : m_visualSize(largerOf(size)) {
    setDamageAndRadius(amount, kGenericReach * size.x);
    dealsDamage = true;
}

void cEffectLinearScaleGenExplosion::start() {
    applyDamageIfDealt(true, true);
    sparkShower(particleSystem(), m_visualSize);
    // The glow is nine times the visual size and lasts one second.
    glow(particleSystem(), randomFlame(), 9.0f * m_visualSize, 1.0f, kOpaque, kGroundGlowLayer);
}

cExplosionFuel::cExplosionFuel(const zVec2f& size) : m_visualSize(largerOf(size)) {
    setDamageAndRadius(gWeaponStats.explosion_damage_fuel, size.x);
    dealsDamage = true;
}

void cExplosionFuel::start() {
    applyDamageIfDealt(true, true);
    explosionsound::spawnRandom(*this, explosionsound::levelList(&cLevelResources::heavyExplosionSounds));
    flameStreaks(particleSystem(), m_visualSize);
    // The glow is at half alpha under a fireball from the third strip that is 1.2 times the visual
    // size. TRACERS tracer objects are then thrown from the same point.
    glow(particleSystem(), randomFlame(), 1.5f * m_visualSize, 1.2f, kHalfAlpha, kGroundGlowLayer);
    fireball(particleSystem(), fireballStrip(kThirdStrip), 1.2f * m_visualSize);
    throwTracers(*this, TRACERS);
}

cExplosionOrdnance::cExplosionOrdnance(const zVec2f& size) : m_visualSize(largerOf(size)) {
    setDamageAndRadius(gWeaponStats.explosion_damage_ordnance, size.x);
    dealsDamage = true;
}

void cExplosionOrdnance::start() {
    applyDamageIfDealt(true, true);
    explosionsound::spawnRandom(*this, explosionsound::levelList(&cLevelResources::criticalHitSingleSounds));
    fireball(particleSystem(), fireballStrip(kThirdStrip), m_visualSize);
    glow(particleSystem(), whiteDiscSprite(), 3.0f * m_visualSize, 1.0f, kOpaque, kHighGlowLayer);
    // The scrap needs a layer to join, so without one only the particle effects play.
    if (!getLayer())
        return;
    // The scrap count is twice the visual size, truncated. For example, 2.5 gives 5 pieces before
    // halvedWhenReduced.
    const int32_t pieces = halvedWhenReduced((int32_t)(2.0f * m_visualSize));
    for (int32_t i = 0; i < pieces; ++i)
        throwScrap(*this, m_visualSize);
}

// A size of (5, 5) gives a spread of (2, 2).
cEffectDustyExplosion::cEffectDustyExplosion(const zVec2f& size) : m_spread(size * SPREAD_SHARE) {}

void cEffectDustyExplosion::start() { dustCloud(particleSystem(), m_spread); }

cEffectHaystackExplosion::cEffectHaystackExplosion(const zVec2f& size, const cSpriteList& pieces, bool circular)
    : m_pieceSprites(pieces), m_spread(size * cEffectDustyExplosion::SPREAD_SHARE), m_circularSpread(circular) {}

void cEffectHaystackExplosion::start() {
    explosionsound::playRandom(*this, explosionsound::levelList(&cLevelResources::haySmashSounds));
    debrisScatter(particleSystem(), m_pieceSprites, m_spread, m_circularSpread);
}
