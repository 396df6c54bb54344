/*
 * Builds the three cannon shells on top of cShell. Each constructor launches the shell at its
 * angle, using the speed from the weapon tuning for its level, then adds its look as components.
 * Each explode override builds an explosion from the same level's damage and radius, passes it to
 * setOff and deletes the shell. Sprite lookups go through spritesOf and entryOf: with no level
 * resources or an empty list they give a null sprite, and a level past the list's end takes the
 * list's last entry.
 */
#include "Game/Effects/projectiles/cCannonShells.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cPlayerWeaponBoosts.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Effects/explosions/cExplosionShell.h"
#include "Game/Effects/explosions/cExplosionSound.h"
#include "Game/Effects/explosions/cFireballExplosions.h"
#include "render/zRenderEnums.h"
#include "world2D/zRenderableSprite.h"
#include "world2D/zStretchedSprite.h"

#include <algorithm>

Z_DEFINE_CLASS(cEnemyShell, cShell)
Z_REGISTER_CLASS(cEnemyShell, nullptr);
Z_DEFINE_CLASS(cPlayerShell, cShell)
Z_REGISTER_CLASS(cPlayerShell, nullptr);
Z_DEFINE_CLASS(cEnemyBigShell, cShell)
Z_REGISTER_CLASS(cEnemyBigShell, nullptr);

namespace {

const zRGBA kTrailHead(255, 255, 255, 255);
const zRGBA kTrailTail(255, 255, 255, 0);
constexpr uint8_t kFirstCopyAlpha = 150;

// Entry index of a level list, held within the list.
zSprite* entryOf(const cSpriteList& list, int32_t index) {
    if (list.empty())
        return nullptr;
    // Clamps into 0..size-1: on a three-entry list, level 5 gives entry 2 and level -1 gives entry
    // 0.
    return list[(size_t)std::clamp(index, 0, (int32_t)list.size() - 1)];
}

const cSpriteList& spritesOf(cSpriteList cLevelResources::*list) {
    // Returned when no level resources exist, so callers always get a list to read; because it is
    // static, the reference stays valid after the call.
    static const cSpriteList none;
    return gLevelResources ? gLevelResources->*list : none;
}

// Every shell look in this file is built here with the same cShell::PIXEL scale on both axes;
// callers choose only the sort layer.
zRenderableSprite* shellSprite(zSprite* sprite, int32_t layer) {
    auto* renderable = new zRenderableSprite(sprite);
    renderable->setScale(cShell::PIXEL, cShell::PIXEL);
    renderable->setSortLayer(layer);
    return renderable;
}

} // namespace

// Higher levels get wider trails: level 0 or below gives 0.125, level 1 gives 0.15625, and level 2
// and above give 0.1875.
float cEnemyShell::trailWidthFor(int32_t level) { return level <= 0 ? 0.125f : level == 1 ? 0.15625f : 0.1875f; }

// The entry runs opposite to the level: level 0 or below takes fire-trail entry 2, level 1 takes
// entry 1 and higher levels take entry 0; entryOf still clamps the entry to the list.
uint32_t cEnemyShell::trailEntryFor(int32_t level) { return level <= 0 ? 2u : level == 1 ? 1u : 0u; }

cEnemyShell::cEnemyShell(float angle, int32_t weaponLevel)
    : cEnemyShell(angle, weaponLevel, gWeaponStats.enemy_cannon_speed[(uint32_t)weaponLevel]) {}

// Shared by the enemy and player shells, which differ here only in the speed table their public
// constructors read.
cEnemyShell::cEnemyShell(float angle, int32_t weaponLevel, float speed) : cShell(weaponLevel) {
    launch(angle, speed);
    m_sprite = shellSprite(entryOf(spritesOf(&cLevelResources::shellSprites), weaponLevel), SPRITE_LAYER);
    addComponent(m_sprite);
    m_trail = new zTracerSprite(trailWidthFor(weaponLevel), TRAIL_LENGTH);
    m_trail->setSprite(entryOf(spritesOf(&cLevelResources::fireTrailSprites), (int32_t)trailEntryFor(weaponLevel)));
    m_trail->setColours(kTrailHead, kTrailTail);
    // The trail is drawn additively on TRAIL_LAYER, one above the shell sprite, and fades from
    // opaque white at its head to clear at its tail.
    m_trail->setBlendMode(BLEND_MODE_ADDITIVE);
    m_trail->setSortLayer(TRAIL_LAYER);
    addComponent(m_trail);
}

// No sound is spawned for the enemy shell, and it is deleted right after setOff, so nothing of it
// stays behind.
void cEnemyShell::explode(zWorld2Obj* struck, const zVec2f& point, const zVec2f& direction) {
    const uint32_t index = (uint32_t)level;
    auto* explosion = new cExplosionShell(gWeaponStats.enemy_cannon_damage[index], gWeaponStats.enemy_cannon_radius[index],
                                          EXPLOSION_SIZE);
    setOff(explosion, struck, point, direction);
    deleteObject();
}

cPlayerShell::cPlayerShell(float angle, int32_t weaponLevel)
    : cEnemyShell(angle, weaponLevel, gWeaponStats.player_cannon_speed[(uint32_t)weaponLevel]),
      m_boosted(isPlayerWeaponBoostRunning()) {
    // weakHit copies the boost flag taken at launch; explode later reads the same m_boosted for
    // the explosion's critical flag.
    weakHit = m_boosted;
}

void cPlayerShell::explode(zWorld2Obj* struck, const zVec2f& point, const zVec2f& direction) {
    const uint32_t index = (uint32_t)level;
    auto* explosion = new cExplosionShell(gWeaponStats.player_cannon_damage[index],
                                          gWeaponStats.player_cannon_radius[index], EXPLOSION_SIZE);
    explosion->critical = m_boosted;
    setOff(explosion, struck, point, direction);
    // Every player-shell blast plays a sound from the shout list at BLAST_VOLUME 0.3.
    explosionsound::spawnBlast(*this, explosionsound::levelList(&cLevelResources::soldierGrenadeShoutSounds),
                               BLAST_VOLUME);
    deleteObject();
}

cEnemyBigShell::cEnemyBigShell(float angle, int32_t weaponLevel) : cShell(weaponLevel) {
    launch(angle, gWeaponStats.enemy_big_cannon_speed[(uint32_t)weaponLevel]);
    // The list holds one heavy shell: higher levels show it too.
    zSprite* sprite = entryOf(spritesOf(&cLevelResources::heavyShellSprites), weaponLevel);
    // Copies are built from the farthest to the nearest. n = 7 is offset 3.5 along y with alpha
    // 150 - 150 = 0; n = 3 is at 1.5 with fade 64 and alpha 86; n = 0 sits on the shell at alpha
    // 150.
    for (int32_t n = COPIES - 1; n >= 0; --n) {
        zRenderableSprite* copy = shellSprite(sprite, cEnemyShell::SPRITE_LAYER);
        copy->setOffset(0.0f, COPY_SPACING * (float)n);
        const int32_t fade = (int32_t)((float)n / (float)(COPIES - 1) * (float)kFirstCopyAlpha);
        copy->setColour(zRGBA(255, 255, 255, (uint8_t)(kFirstCopyAlpha - fade)));
        addComponent(copy);
    }
    // The solid shell itself: no offset and no colour set, added after the eight fading copies.
    addComponent(shellSprite(sprite, cEnemyShell::SPRITE_LAYER));
}

// The direction argument is ignored: the rolling bomb gets a zero vector, and the heavy blast
// sound at full volume is spawned before setOff.
void cEnemyBigShell::explode(zWorld2Obj* struck, const zVec2f& point, const zVec2f&) {
    const uint32_t index = (uint32_t)level;
    auto* explosion = new cExplosionRollingBomb(zVec2f(EXPLOSION_SIZE, EXPLOSION_SIZE));
    explosion->setDamageAndRadius(gWeaponStats.enemy_big_cannon_damage[index],
                                  gWeaponStats.enemy_big_cannon_radius[index]);
    explosionsound::spawnBlast(*this, explosionsound::levelList(&cLevelResources::heavyExplosionSounds), BLAST_VOLUME);
    setOff(explosion, struck, point, zVec2f(), false);
    deleteObject();
}
