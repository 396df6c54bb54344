/*
 * Sends every unit creation request through one shared seam. Each call uses the seam's maker when
 * that std::function is set, and otherwise builds the game's own class. The game path returns
 * objects fresh from new and does not place them. The seam is a single function-local static, so a
 * maker a test installs stays in force for every later call until the test clears it.
 */
#include "Game/Units/cUnitTestSeam.h"

#include "Game/Effects/explosions/cExplosionFactory.h"
#include "Game/Effects/fire/cFireStreamEffect.h"
#include "Game/Effects/projectiles/cBullets.h"
#include "Game/Effects/projectiles/cCannonShells.h"
#include "Game/Effects/projectiles/cMuzzleFlares.h"
#include "Game/Effects/projectiles/cPlaneBomb.h"
#include "Game/Effects/projectiles/cThrownExplosive.h"
#include "Game/Units/guns/cControllerFixedGun.h"
#include "Game/Units/guns/cEnemyGuns.h"
#include "Game/Units/guns/cPlayerRocketShell.h"
#include "Game/Units/pickups/cItemDrops.h"
#include "Game/Units/pickups/cSupplyDrop.h"
#include "Game/Units/planes/cPlane.h"
#include "Game/Units/soldiers/cCommandoDrop.h"
#include "Game/Units/soldiers/cControllerSoldier.h"
#include "Game/Units/soldiers/cSoldierWeapons.h"
#include "Game/Units/vehicles/cControllerTrain.h"
#include "Game/Units/vehicles/cVehicleControllers.h"
#include "core/zDynamicCast.h"

#include <algorithm>

// The seam is built on its first use and lives for the rest of the run.
cUnitTestSeam& unitTestSeam() {
    static cUnitTestSeam s_seam;
    return s_seam;
}

// On the game path, an explosion is made only for a source that is on a layer; a source outside
// any world gets none.
void createUnitExplosion(int32_t size, cVorlashObject& source, int32_t kind, bool critical) {
    if (unitTestSeam().createExplosion)
        unitTestSeam().createExplosion(size, source, kind, critical);
    else if (source.getLayer())
        createExplosion(size, &source, kind, critical);
}

cFixedGun* createUnitGun(cGlaElement& element, bool vehicleMounted) {
    if (unitTestSeam().createGunForDef)
        return unitTestSeam().createGunForDef(element, vehicleMounted);
    // The result is passed on unchanged, so it can be null when the definition names no gun.
    return createGunForDef(element, vehicleMounted);
}

zComponent2* createVehicleController(cVehicleTD& vehicle) {
    if (unitTestSeam().createVehicleController)
        return unitTestSeam().createVehicleController(vehicle);
    return createVehicleControllerFor(vehicle);
}

zComponent2* createTrainController(cTrain& car) {
    if (unitTestSeam().createTrainController)
        return unitTestSeam().createTrainController(car);
    // The car argument reaches only a test maker; the game's controller is built without it.
    return new cControllerTrain();
}

zComponent2* createFixedGunController(cFixedGun& gun) {
    if (unitTestSeam().createFixedGunController)
        return unitTestSeam().createFixedGunController(gun);
    // The gun argument likewise reaches only a test maker.
    return new cControllerVehicleFixedGun();
}

void dropUnitPickups(cVorlashObject& source, const cPickupDrop& drop) {
    if (unitTestSeam().dropPickupsFor)
        unitTestSeam().dropPickupsFor(source, drop);
    else
        dropPickupsFor(source, drop);
}

cVorlashObject* createPlayerShell(float angle, int32_t level) {
    if (unitTestSeam().createPlayerShell)
        return unitTestSeam().createPlayerShell(angle, level);
    return new cPlayerShell(angle, level);
}

cVorlashObject* createPlayerRocketShell(float heading, int32_t level) {
    if (unitTestSeam().createPlayerRocketShell)
        return unitTestSeam().createPlayerRocketShell(heading, level);
    return new cPlayerRocketShell(heading, level);
}

cVorlashObject* createPlayerMiniGunBullet(float angle, int32_t level, const zVec2f& origin) {
    if (unitTestSeam().createPlayerMiniGunBullet)
        return unitTestSeam().createPlayerMiniGunBullet(angle, level, origin);
    // The origin is split into x and y for the projectile's constructor.
    return new cPlayerMiniGunBullet(angle, level, origin.x, origin.y);
}

// The flares are placed by the gun that launches them.
cVorlashObject* createPowerCannonFlare(float angle) {
    if (unitTestSeam().createPowerCannonFlare)
        return unitTestSeam().createPowerCannonFlare(angle);
    return new cTankPowerCannonFlare(zVec2f(), angle);
}

cVorlashObject* createPowerFlamerFlare(float angle) {
    if (unitTestSeam().createPowerFlamerFlare)
        return unitTestSeam().createPowerFlamerFlare(angle);
    return new cTankPowerFlamerFlare(zVec2f(), angle);
}

// On the game path, damage and owner are always copied; the direct-target fields are written only
// for a blocked stream and otherwise stay as constructed.
cVorlashObject* createFireStream(int32_t level, bool powered, const cFlameSetup& setup) {
    if (unitTestSeam().createFireStream)
        return unitTestSeam().createFireStream(level, powered, setup);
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

// A stream that is not a cFireStreamEffect, such as one made by a test's createFireStream, gets no
// flame on the game path.
void emitFlame(cVorlashObject& stream, const zVec2f& velocity, const zVec2f& start) {
    if (unitTestSeam().emitFlame)
        unitTestSeam().emitFlame(stream, velocity, start);
    else if (stream.isKindOf(cFireStreamEffect::getStaticClass()))
        static_cast<cFireStreamEffect&>(stream).emit(velocity, start);
}

zComponent2* createSoldierController(cSoldier& soldier) {
    if (unitTestSeam().createSoldierController)
        return unitTestSeam().createSoldierController(soldier);
    return new cControllerSoldier();
}

cVorlashObject* createThrownItem(int32_t itemKind, const zVec2f& start, const zVec2f& target, int32_t level) {
    if (unitTestSeam().createThrownItem)
        return unitTestSeam().createThrownItem(itemKind, start, target, level);
    // Only ITEM_DYNAMITE gives dynamite; every other kind, including an unknown one, gives a
    // grenade.
    if (itemKind == cWeaponThrown::ITEM_DYNAMITE)
        return new cDynamite(start, target, level);
    return new cGrenade(start, target, level);
}

cVorlashObject* createPlaneBomb(int32_t level, const zVec2f& drift) {
    if (unitTestSeam().createPlaneBomb)
        return unitTestSeam().createPlaneBomb(level, drift);
    // A negative level is clamped to 0 before the unsigned cast, so -1 becomes 0 rather than
    // 4294967295.
    return new cPlaneBomb((uint32_t)std::max(level, 0), drift.x, drift.y);
}

cVorlashObject* createSupplyDrop(int32_t level) {
    if (unitTestSeam().createSupplyDrop)
        return unitTestSeam().createSupplyDrop(level);
    // A canister's look and contents come from its definition, not the level.
    auto* canister = new cSupplyDrop(nullptr);
    // The canister is already falling when the caller places it; the level argument reaches only a
    // test maker.
    canister->startFalling();
    return canister;
}

cVorlashObject* createCommandoDrop(int32_t level, int32_t soldierType) {
    if (unitTestSeam().createCommandoDrop)
        return unitTestSeam().createCommandoDrop(level, soldierType);
    return createFallingCommandoDrop(level, soldierType);
}

float planeLeadTime(zWorld2Obj& plane) {
    if (unitTestSeam().planeLeadTime)
        return unitTestSeam().planeLeadTime(plane);
    const cPlane* flying = zDynamicCast<cPlane>(&plane);
    // zDynamicCast gives null for anything that is not a cPlane, hence 0.
    return flying ? flying->leadTime : 0.0f;
}

// Unlike cControllerFixedGun::createFor, this path takes the range from the caller rather than
// from the gun's definition.
zComponent2* createBuildingGunController(cFixedGun& gun, float detectionRange) {
    if (unitTestSeam().createBuildingGunController)
        return unitTestSeam().createBuildingGunController(gun, detectionRange);
    auto* controller = new cControllerFixedGun();
    // setDetectionRange also sets the extended range from the same value.
    controller->setDetectionRange(detectionRange);
    return controller;
}
