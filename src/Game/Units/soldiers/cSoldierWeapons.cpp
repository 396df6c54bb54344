/*
 * Builds and fires the soldiers' three weapons on top of the shared cWeapon machinery. Each
 * constructor fills the burst, range and timing fields from the soldier type, taking the second
 * value of each pair for type 1, and hooks an update handler that calls countDown. setLevel
 * derives the spread from the stored level, and fire reads that spread. Firing goes through
 * beginShot, which may refuse, then hands the new projectile to launch; the rifle and bazooka also
 * play a level sound, and the bazooka pushes its owner back.
 */
#include "Game/Units/soldiers/cSoldierWeapons.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/resources/cLevelResources.h"
#include "Game/Base/objects/cVorlashObject.h"
#include "Game/Effects/projectiles/cBullets.h"
#include "Game/Effects/projectiles/cRocketShells.h"
#include "Game/Units/cUnitMath.h"
#include "Game/Units/cUnitSounds.h"
#include "Game/Units/cUnitTestSeam.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaSet.h"
#include "world2D/zRigidBody2.h"

#include <cmath>

Z_DEFINE_CLASS(cWeaponRifle, cWeapon)
Z_REGISTER_CLASS(cWeaponRifle, nullptr);
Z_DEFINE_CLASS(cWeaponBazooka, cWeapon)
Z_REGISTER_CLASS(cWeaponBazooka, nullptr);
Z_DEFINE_CLASS(cWeaponThrown, cWeapon)
Z_REGISTER_CLASS(cWeaponThrown, nullptr);

namespace {

// The soldier type that takes the second value in each byType pair and the 14-round rifle burst.
constexpr int32_t kToughType = 1;
// Level 0 scatters by 6 degrees and each level takes one off, so level 6 gives zero spread, which
// the rifle skips outright.
constexpr float kBaseSpreadDegrees = 6.0f;
// The rifle's scatter stays on one side: sin(2 pi x 0.2 x u) lies in [0, 0.951].
constexpr float kRifleScatterShare = 0.2f;
// The look of rifle and plane gun: level / 3 x 0.6 + 0.5.
constexpr float kLookPerLevel = 0.6f / 3.0f;
// With kLookPerLevel, level 0 draws at scale 0.5 and level 3 at 3 x 0.2 + 0.5 = 1.1.
constexpr float kLookBase = 0.5f;

// The value for ordinary soldiers, or the tough one for type 1.
float byType(int32_t soldierType, float normal, float tough) { return soldierType == kToughType ? tough : normal; }

// Reads one list out of the level resources through a member pointer, so both firing weapons share
// one null check; with no level resources it returns an empty static list, so callers always get a
// valid reference.
const cSoundList& levelSounds(cSoundList cLevelResources::*list) {
    static const cSoundList kNone;
    return gLevelResources ? gLevelResources->*list : kNone;
}

} // namespace

// Worked example: level 2 gives 6 - 2 = 4 degrees, about 0.0698 radians.
float soldierWeaponSpread(int32_t level) { return (kBaseSpreadDegrees - (float)level) * Z_DEGREES_TO_RADIANS; }

// Rifle.

cWeaponRifle::cWeaponRifle(int32_t soldierType) {
    reloadTime = RELOAD_TIME;
    burstSize = soldierType == kToughType ? 14 : 8;
    burstPause = byType(soldierType, 5.0f, 2.5f);
    attackRange = byType(soldierType, 10.0f, 6.0f);
    holdTime = 0.5f;
    windupTime = byType(soldierType, 1.0f, 0.5f);
    aimTurnFactor = byType(soldierType, DEFAULT_AIM_TURN_FACTOR, 0.5f);
    sightTime = byType(soldierType, DEFAULT_SIGHT_TIME, 0.5f);
    // The weapon's local rectangle is taken from the muzzle flash's bounds when the flash has a
    // state; otherwise it keeps its default.
    if (cGlaSceneState* flash = m_muzzleFlash.getState())
        setLocalRect(flash->bounds);
    registerEventHandler(addEventHandler(new zEventHandlerT<cWeaponRifle, zEventUpdate>(this, &cWeaponRifle::onUpdate)));
}

// Spread and scale read the stored level rather than newLevel, so both follow whatever
// cWeapon::setLevel kept.
void cWeaponRifle::setLevel(int32_t newLevel) {
    cWeapon::setLevel(newLevel);
    spread = soldierWeaponSpread(level);
    setScale((float)level * kLookPerLevel + kLookBase);
}

// Both positions are ignored: the aim comes from the shot's heading. Returns null when beginShot
// declines.
cVorlashObject* cWeaponRifle::fire(const zVec2f&, const zVec2f&) {
    Shot shot;
    if (!beginShot(shot))
        return nullptr;
    float aim = shot.heading;
    // With u from randomFraction, u = 0.5 and a 4-degree spread add 4 x sin(0.2 pi), about 2.35
    // degrees.
    if (spread != 0.0f)
        aim += spread * std::sin(Z_TWO_PI * kRifleScatterShare * randomFraction());
    cVorlashObject* bullet = launch(new cRifleBullet(aim, level), shot, shot.start);
    // Restarted on every round, so rapid fire shows the flash from its start each time; render
    // draws only while it plays.
    m_muzzleFlash.restart();
    unitsound::playRandom(*shot.owner, levelSounds(&cLevelResources::soldierMachineGunSounds), SOUND_PRIORITY);
    return bullet;
}

void cWeaponRifle::render(zGfx2D* gfx) {
    if (!m_muzzleFlash.isPlaying())
        return;
    beginRender(gfx, false);
    m_muzzleFlash.draw(gfx, getColour());
    endRender(gfx, false);
}

void cWeaponRifle::onUpdate(zEventUpdate* event) {
    m_muzzleFlash.advance();
    countDown(*event);
}

// Bazooka.

cWeaponBazooka::cWeaponBazooka(int32_t soldierType) {
    reloadTime = RELOAD_TIME;
    burstSize = 1;
    burstPause = byType(soldierType, 5.0f, 2.5f);
    attackRange = byType(soldierType, 10.0f, 14.0f);
    holdTime = byType(soldierType, 1.5f, 0.75f);
    windupTime = 1.0f;
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cWeaponBazooka, zEventUpdate>(this, &cWeaponBazooka::onUpdate)));
}

void cWeaponBazooka::setLevel(int32_t newLevel) {
    cWeapon::setLevel(newLevel);
    spread = soldierWeaponSpread(level);
}

cVorlashObject* cWeaponBazooka::fire(const zVec2f&, const zVec2f&) {
    Shot shot;
    if (!beginShot(shot))
        return nullptr;
    // The sine here covers a full turn and lies in [-1, 1], so a 4-degree spread scatters up to 4
    // degrees to either side.
    const float aim = shot.heading + spread * std::sin(Z_TWO_PI * randomFraction());
    cVorlashObject* rocket = launch(new cBazookaShell(aim, level), shot, shot.start);
    // Owners without a rigid body get no recoil.
    if (zRigidBody2* body = shot.owner->getBody())
        body->applyForce(turnedBy(zVec2f(0.0f, RECOIL_FORCE), shot.heading), shot.owner->getPosition());
    unitsound::playRandom(*shot.owner, levelSounds(&cLevelResources::soldierBazookaSounds), SOUND_PRIORITY);
    return rocket;
}

void cWeaponBazooka::onUpdate(zEventUpdate* event) { countDown(*event); }

// Thrown items.

cWeaponThrown::cWeaponThrown(int32_t kind, int32_t soldierType) : itemKind(kind) {
    reloadTime = RELOAD_TIME;
    burstSize = 1;
    burstPause = byType(soldierType, 5.0f, 2.5f);
    attackRange = byType(soldierType, 8.0f, 12.0f);
    holdTime = 0.0f;
    windupTime = 1.0f;
    sightFlag = false;
    sightTime = byType(soldierType, DEFAULT_SIGHT_TIME, 0.5f);
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cWeaponThrown, zEventUpdate>(this, &cWeaponThrown::onUpdate)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cWeaponThrown, cEventDestroy>(this, &cWeaponThrown::onDestroy)));
}

void cWeaponThrown::setLevel(int32_t newLevel) {
    cWeapon::setLevel(newLevel);
    spread = soldierWeaponSpread(level);
}

cVorlashObject* cWeaponThrown::fire(const zVec2f& targetPosition, const zVec2f&) {
    Shot shot;
    if (!beginShot(shot))
        return nullptr;
    // Only this weapon uses the target position: the item is built to fly from the shot's start to
    // it.
    return launch(createThrownItem(itemKind, shot.start, targetPosition, level), shot, shot.start);
}

void cWeaponThrown::onUpdate(zEventUpdate* event) { countDown(*event); }

// The owner's death is the soldier's to show.
void cWeaponThrown::onDestroy(cEventDestroy*) {}
