/*
 * Drops a bomb from a plane as a depth object. The constructor sets its look, start height, fall
 * speed and drift; world initialisation sets the shadow factors from its offset to the owning
 * plane; and onLanded requests expiry and adds the explosion.
 */
#include "Game/Effects/projectiles/cPlaneBomb.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Effects/explosions/cGroundBlastExplosions.h"
#include "Game/Effects/projectiles/cBomb.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cPlaneBomb, cDepthObject)
Z_REGISTER_CLASS(cPlaneBomb, nullptr);

cPlaneBomb::cPlaneBomb(uint32_t level, float driftX, float driftY) : weaponLevel((int32_t)level) {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cPlaneBomb, zEventWorldInitialise>(this, &cPlaneBomb::onWorldInitialisePlaneBomb)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cPlaneBomb, zEventUpdate>(this, &cPlaneBomb::onUpdatePlaneBomb)));
    addBombLook(*this, gLevelResources ? gLevelResources->bombSprite : nullptr, SPRITE_SORT_LAYER);
    height = START_HEIGHT;
    verticalSpeed = START_SPEED;
    groundHeight = 0.0f;
    baseScale = MIN_SCALE;
    driftVelocity = zVec2f(driftX, driftY);
}

void cPlaneBomb::onWorldInitialisePlaneBomb(zEventWorldInitialise*) {
    // A plane already gone leaves no offset to push the shadow by.
    const zWorld2Obj* plane = owner.get();
    // Released 2 right and 4 up of the plane, an offset of (2, -4), gives factors 0.004 and
    // 0.0055; a zero offset gives 0.0045 for both.
    const zVec2f offset = plane ? getPosition() - plane->getPosition() : zVec2f();
    initialiseBombFall(*this, SHADOW_FACTOR - SHADOW_FACTOR_PER_OFFSET * offset.x,
                       SHADOW_FACTOR - SHADOW_FACTOR_PER_OFFSET * offset.y);
}

void cPlaneBomb::onLanded() {
    // Set before the layer check, so the bomb expires even when no explosion can be added.
    expireRequested = true;
    zWorld2Layer* layer = getLayer();
    if (!layer)
        return;
    const uint32_t level = (uint32_t)weaponLevel;
    const bool player = getTeam() == TEAM_PLAYER;
    // Player-team bombs read the player plane-bomb tables, every other team reads the enemy bomb
    // tables, both at the bomb's level.
    auto* explosion = new cExplosionPlaneBomb(
        player ? gWeaponStats.player_plane_bomb_damage[level] : gWeaponStats.enemy_bomb_damage[level],
        player ? gWeaponStats.player_plane_bomb_radius[level] : gWeaponStats.enemy_bomb_radius[level]);
    explosion->setTeam(getTeam());
    explosion->setPosition(getPosition());
    layer->addObject(explosion);
}
