/*
 * Routes each unit-making request through one static cUnitHooks table. When the matching hook is
 * installed it makes the object; otherwise a built-in default does. getUnitHooks returns the same
 * table on every call, so a hook installed at any time applies to every later call. Most defaults
 * build the object without placing it. The commando drop has no default and gives null, with one
 * log line per run.
 */
#include "Game/Units/cUnitHooks.h"

#include "Game/Base/zDynamicCast.h"
#include "Game/Effects/cBullets.h"
#include "Game/Effects/cCannonShells.h"
#include "Game/Effects/cExplosionFactory.h"
#include "Game/Effects/cFireStreamEffect.h"
#include "Game/Effects/cMuzzleFlares.h"
#include "Game/Effects/cPlaneBomb.h"
#include "Game/Effects/cThrownExplosive.h"
#include "Game/Units/cControllerFixedGun.h"
#include "Game/Units/cControllerSoldier.h"
#include "Game/Units/cControllerTrain.h"
#include "Game/Units/cEnemyGuns.h"
#include "Game/Units/cItemDrops.h"
#include "Game/Units/cPlane.h"
#include "Game/Units/cPlayerRocketShell.h"
#include "Game/Units/cSoldierWeapons.h"
#include "Game/Units/cSupplyDrop.h"
#include "Game/Units/cVehicleControllers.h"
#include "core/zLog.h"

#include <algorithm>

namespace {

// One line per missing maker and run.
void reportMissing(bool& reported, const char16_t* what) {
    // The flag belongs to the caller, so each missing maker logs once, independently of the
    // others.
    if (reported)
        return;
    reported = true;
    logPrintf(u"Units: no %s yet, nothing is made", what);
}

} // namespace

cUnitHooks& getUnitHooks() {
    // A function-local static, made on first use and shared by every caller.
    static cUnitHooks s_hooks;
    return s_hooks;
}

void createUnitExplosion(int32_t size, cVorlashObject& source, int32_t kind, bool critical) {
    // Without a hook, the default explosion is made only for a source that is on a layer.
    if (getUnitHooks().createExplosion)
        getUnitHooks().createExplosion(size, source, kind, critical);
    else if (source.getLayer())
        createExplosion(size, &source, kind, critical);
}

cFixedGun* createUnitGun(cGlaElement& element, bool vehicleMounted) {
    if (getUnitHooks().createGunForDef)
        return getUnitHooks().createGunForDef(element, vehicleMounted);
    return createGunForDef(element, vehicleMounted);
}

zComponent2* createVehicleController(cVehicleTD& vehicle) {
    if (getUnitHooks().createVehicleController)
        return getUnitHooks().createVehicleController(vehicle);
    return createVehicleControllerFor(vehicle);
}

zComponent2* createTrainController(cTrain& car) {
    if (getUnitHooks().createTrainController)
        return getUnitHooks().createTrainController(car);
    return new cControllerTrain();
}

zComponent2* createFixedGunController(cFixedGun& gun) {
    if (getUnitHooks().createFixedGunController)
        return getUnitHooks().createFixedGunController(gun);
    return new cControllerVehicleFixedGun();
}

void dropUnitPickups(cVorlashObject& source, const cPickupDrop& drop) {
    if (getUnitHooks().dropPickupsFor)
        getUnitHooks().dropPickupsFor(source, drop);
    else
        dropPickupsFor(source, drop);
}

cVorlashObject* createPlayerShell(float angle, int32_t level) {
    if (getUnitHooks().createPlayerShell)
        return getUnitHooks().createPlayerShell(angle, level);
    return new cPlayerShell(angle, level);
}

cVorlashObject* createPlayerRocketShell(float heading, int32_t level) {
    if (getUnitHooks().createPlayerRocketShell)
        return getUnitHooks().createPlayerRocketShell(heading, level);
    return new cPlayerRocketShell(heading, level);
}

cVorlashObject* createPlayerMiniGunBullet(float angle, int32_t level, const zVec2f& origin) {
    if (getUnitHooks().createPlayerMiniGunBullet)
        return getUnitHooks().createPlayerMiniGunBullet(angle, level, origin);
    // The default takes the origin as separate coordinates.
    return new cPlayerMiniGunBullet(angle, level, origin.x, origin.y);
}

// The flares are placed by the gun that launches them.
cVorlashObject* createPowerCannonFlare(float angle) {
    if (getUnitHooks().createPowerCannonFlare)
        return getUnitHooks().createPowerCannonFlare(angle);
    return new cTankPowerCannonFlare(zVec2f(), angle);
}

cVorlashObject* createPowerFlamerFlare(float angle) {
    if (getUnitHooks().createPowerFlamerFlare)
        return getUnitHooks().createPowerFlamerFlare(angle);
    return new cTankPowerFlamerFlare(zVec2f(), angle);
}

cVorlashObject* createFireStream(int32_t level, bool powered, const cFlameSetup& setup) {
    if (getUnitHooks().createFireStream)
        return getUnitHooks().createFireStream(level, powered, setup);
    auto* stream = new cFireStreamEffect(level, powered);
    stream->damage = setup.damage;
    stream->owner = setup.owner;
    // What blocks the way to the muzzle is hit at once, without a ray.
    if (setup.blocked) {
        stream->directTargetSet = true;
        stream->directTarget = setup.blocker;
        stream->directPoint = setup.hitPoint;
        stream->directNormal = setup.hitNormal;
    }
    return stream;
}

void emitFlame(cVorlashObject& stream, const zVec2f& velocity, const zVec2f& start) {
    if (getUnitHooks().emitFlame)
        getUnitHooks().emitFlame(stream, velocity, start);
    else if (stream.isKindOf(cFireStreamEffect::getStaticClass()))
        static_cast<cFireStreamEffect&>(stream).emit(velocity, start);
}

zComponent2* createSoldierController(cSoldier& soldier) {
    if (getUnitHooks().createSoldierController)
        return getUnitHooks().createSoldierController(soldier);
    return new cControllerSoldier();
}

cVorlashObject* createThrownItem(int32_t itemKind, const zVec2f& start, const zVec2f& target, int32_t level) {
    if (getUnitHooks().createThrownItem)
        return getUnitHooks().createThrownItem(itemKind, start, target, level);
    // Any kind other than dynamite gives a grenade.
    if (itemKind == cWeaponThrown::ITEM_DYNAMITE)
        return new cDynamite(start, target, level);
    return new cGrenade(start, target, level);
}

cVorlashObject* createPlaneBomb(int32_t level, const zVec2f& drift) {
    if (getUnitHooks().createPlaneBomb)
        return getUnitHooks().createPlaneBomb(level, drift);
    // A negative level is raised to 0 before the unsigned conversion.
    return new cPlaneBomb((uint32_t)std::max(level, 0), drift.x, drift.y);
}

cVorlashObject* createSupplyDrop(int32_t level) {
    if (getUnitHooks().createSupplyDrop)
        return getUnitHooks().createSupplyDrop(level);
    // A canister's look and contents come from its definition, not the level.
    auto* canister = new cSupplyDrop(nullptr);
    // The default canister has no definition and is set falling before it is returned.
    canister->startFalling();
    return canister;
}

cVorlashObject* createCommandoDrop(int32_t level, int32_t soldierType) {
    // The flag lives across calls, so the missing-maker line appears once however often drops are
    // asked for.
    static bool s_reported = false;
    if (getUnitHooks().createCommandoDrop)
        return getUnitHooks().createCommandoDrop(level, soldierType);
    reportMissing(s_reported, u"cCommandoDrop");
    return nullptr;
}

float planeLeadTime(zWorld2Obj& plane) {
    if (getUnitHooks().planeLeadTime)
        return getUnitHooks().planeLeadTime(plane);
    const cPlane* flying = zDynamicCast<cPlane>(&plane);
    // A plane object that is not a cPlane has a lead time of 0.
    return flying ? flying->leadTime : 0.0f;
}

zComponent2* createBuildingGunController(cFixedGun& gun, float detectionRange) {
    if (getUnitHooks().createBuildingGunController)
        return getUnitHooks().createBuildingGunController(gun, detectionRange);
    auto* controller = new cControllerFixedGun();
    // The default controller takes the given detection range.
    controller->setDetectionRange(detectionRange);
    return controller;
}
