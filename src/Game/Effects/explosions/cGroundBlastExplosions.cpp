/*
 * Implements the ground-blast explosion kinds. Constructors take damage and radius from the weapon
 * stats tables or from the caller. Artillery and the player's bombs also set direct hits, and the
 * bomb sets heavy blasts too. Each start plays its sounds, runs applyDamage and draws the matching
 * groundBlast kind, sized by the outer radius.
 */
#include "Game/Effects/explosions/cGroundBlastExplosions.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Effects/explosions/cExplosionSound.h"

Z_DEFINE_CLASS(cExplosionMine, cExplosion)
Z_REGISTER_CLASS(cExplosionMine, nullptr);
Z_DEFINE_CLASS(cExplosionPlaneBomb, cExplosion)
Z_REGISTER_CLASS(cExplosionPlaneBomb, nullptr);
Z_DEFINE_CLASS(cExplosionArtillery, cExplosion)
Z_REGISTER_CLASS(cExplosionArtillery, nullptr);
Z_DEFINE_CLASS(cExplosionBomb, cExplosion)
Z_REGISTER_CLASS(cExplosionBomb, nullptr);

namespace {

constexpr int32_t kFirstLevel = 0;

} // namespace

cExplosionMine::cExplosionMine() {
    // Index 0 of the enemy mine tables sets both the damage and the radius.
    setDamageAndRadius(gWeaponStats.enemy_mine_damage[kFirstLevel], gWeaponStats.enemy_mine_radius[kFirstLevel]);
}

void cExplosionMine::start() {
    explosionsound::spawnRandom(*this, explosionsound::levelList(&cLevelResources::grenadeExplosionSounds));
    applyDamage(true, true);
    // The burst is sized by outerRadius, so the blast drawn matches the damage reach.
    explosionburst::groundBlast(particleSystem(), explosionburst::GroundBlast::MINE, outerRadius);
}

cExplosionPlaneBomb::cExplosionPlaneBomb(float damage, float radius) { setDamageAndRadius(damage, radius); }

void cExplosionPlaneBomb::start() {
    explosionsound::playRandom(*this, explosionsound::levelList(&cLevelResources::shellExplosionSounds));
    // Passing false spares the bomb's own side, and passing true reduces damage to the player.
    applyDamage(false, true);
    explosionburst::groundBlast(particleSystem(), explosionburst::GroundBlast::PLANE_BOMB, outerRadius);
}

cExplosionArtillery::cExplosionArtillery(int32_t level) {
    // level indexes the per-level tables directly, so it must lie within their range.
    setDamageAndRadius(gWeaponStats.enemy_artillery_damage[(uint32_t)level],
                       gWeaponStats.enemy_artillery_radius[(uint32_t)level]);
    directHits = true;
}

void cExplosionArtillery::start() {
    // Artillery uses the light set, weight 0, of the tank explosion sounds.
    explosionsound::spawnRandom(*this, explosionsound::tankExplosions(0));
    applyDamage(false, true);
    explosionburst::groundBlast(particleSystem(), explosionburst::GroundBlast::ARTILLERY, outerRadius);
}

cExplosionBomb::cExplosionBomb(int32_t level) {
    setDamageAndRadius(gWeaponStats.player_bomb_damage[(uint32_t)level],
                       gWeaponStats.player_bomb_radius[(uint32_t)level]);
    directHits = true;
    heavyBlast = true;
}

void cExplosionBomb::start() {
    // Both sounds play at a fixed pitch of 1 instead of a random one.
    constexpr float kPlainPitch = 1.0f;
    explosionsound::spawnRandomAtPitch(*this, explosionsound::levelList(&cLevelResources::grenadeExplosionSounds), kPlainPitch);
    explosionsound::spawnRandomAtPitch(*this, explosionsound::levelList(&cLevelResources::shellExplosionSounds), kPlainPitch);
    applyDamage(false, true);
    explosionburst::groundBlast(particleSystem(), explosionburst::GroundBlast::PLAYER_BOMB, outerRadius);
}
