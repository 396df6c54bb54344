/*
 * Fires the player tank's flame thrower. fireShot first casts a ray from the tank's centre to its
 * muzzle and records any hit in a cFlameSetup. Then, for each muzzle, it makes a fire stream when
 * the gun is not yet firing or its stream is gone, keeps that stream in a weak reference, starts a
 * flame loop sound, and feeds flame into the stream unless the ray was blocked. onFlameUpdate runs
 * the base update, then stops the loops whenever the gun is not firing or the stream has vanished.
 */
#include "Game/Units/guns/cPlayerGuns.h"

#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/cUnitTestSeam.h"
#include "Game/Units/player/cPlayerTank.h"
#include "audio/zSoundSource.h"
#include "core/math/zRandom.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "world2D/zCollisionFixture2.h"
#include "world2D/zPhysicsRayCast2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cGunPlayerFlameThrower, cPlayerGun)
Z_REGISTER_CLASS(cGunPlayerFlameThrower, nullptr);

namespace {

// The flame loops come from the second of the three flamer lists.
constexpr uint32_t kFlameLoopList = 1;

} // namespace

cGunPlayerFlameThrower::cGunPlayerFlameThrower() : cPlayerGun(u"Sherman-Gun_Flamer_0") {
    reloadTime = RELOAD_TIME;
    // The handler calls onUpdate before its own loop check, so the base update still runs first on
    // every update.
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cGunPlayerFlameThrower, zEventUpdate>(this, &cGunPlayerFlameThrower::onFlameUpdate)));
}

// Only the weak reference is cleared here; this destructor does not delete the stream effect.
cGunPlayerFlameThrower::~cGunPlayerFlameThrower() { m_stream = nullptr; }

void cGunPlayerFlameThrower::onFlameUpdate(zEventUpdate* event) {
    onUpdate(event);
    if (!firing || !m_stream)
        stopFlameLoops();
}

int32_t cGunPlayerFlameThrower::fireShot(float angle) {
    cPlayerTank* tank = playerTank();
    const bool powered = tank && tank->isPowerBoosted();

    // Is the flame's way from the tank's centre to its muzzle clear?
    cFlameSetup setup;
    setup.owner = tank;
    zWorld2Layer* layer = getLayer();
    if (tank && layer && layer->getPhysics()) {
        zPhysicsRayCast2 ray;
        ray.physics = layer->getPhysics();
        ray.group = getTeam() == TEAM_PLAYER ? PLAYER_RAY_FILTER : ENEMY_RAY_FILTER;
        // The segment runs from the tank's centre to its muzzle, using filter 5 for the player
        // team and 6 otherwise. On a hit the setup keeps the point, the normal and the game object
        // owning the hit body, or none when the shape has no body.
        if (ray.castExcluding(tank->getPosition(), tank->getMuzzlePosition())) {
            setup.blocked = true;
            setup.hitPoint = ray.hitPoint;
            setup.hitNormal = ray.hitNormal;
            zRigidBody2* body = ray.hitShape ? ray.hitShape->getBody() : nullptr;
            setup.blocker = body ? castToVorlashObject(body->getWorldObj()) : nullptr;
        }
    }
    // Example: angle 0 with the tank at rest gives velocity (0, -20) and unit (0, -1). The tank's
    // own velocity is added so flames keep pace with a moving tank, and unit follows that combined
    // direction.
    const zVec2f direction = turnedBy(zVec2f(0.0f, -1.0f), angle);
    zVec2f velocity = direction * FLAME_SPEED;
    if (tank && tank->getBody())
        velocity = velocity + tank->getBody()->getLinearVelocity();
    const zVec2f unit = velocity.normalised();
    setup.damage = gWeaponStats.player_flamer_damage[(uint32_t)weaponLevel];

    for (const cGunMuzzle& muzzle : muzzles) {
        const zVec2f at = muzzleWorldPosition(muzzle);
        // With unit (0, -1), start = at + (0, 0.13): the flame begins slightly behind the muzzle,
        // against its direction of travel.
        const zVec2f start = at - unit * FLAME_START_BACK;
        // A new stream is made only when the gun was not firing or the weak reference lost its
        // stream. The loop sound starts with it: a random one from list 1, or none without level
        // resources.
        if (!firing || !m_stream) {
            cVorlashObject* effect = createFireStream(weaponLevel, powered, setup);
            m_stream = effect;
            if (effect && layer)
                layer->addObject(effect);
            startFlameLoop(gLevelResources ? randomElement(gLevelResources->playerFlamerSounds[kFlameLoopList])
                                           : nullptr);
        }
        // A blocked muzzle emits no flame, yet its flare and its round are still spent.
        if (m_stream && !setup.blocked)
            emitFlame(*m_stream.get(), velocity, start);
        if (powered)
            launch(createPowerFlamerFlare(getAngle()), at, false);
        useAmmunition();
    }
    if (cLevelRecord* level = gPlayerStats ? gPlayerStats->getCurrentLevel() : nullptr)
        level->firedFlamer = true;
    // The count is of muzzles, not of flames actually emitted.
    return (int32_t)muzzles.size();
}
