#pragma once
// What vehicles, their parts and the player tank create: explosions, enemy
// turret guns, the AI controllers a unit carries, the item drops of a
// destroyed unit, the player guns' projectiles and flares, what the unit
// weapons launch. The calls below make the game's own classes. The seam is
// there for tests only: a maker a test puts in it takes the request instead,
// so that the test can watch it; the game never fills it.

#include "core/math/zVec2f.h"

#include <cstdint>
#include <functional>

class cFixedGun;
class cGlaElement;
class cPickupDrop;
class cSoldier;
class cTrain;
class cVehicleTD;
class cVorlashObject;
class zComponent2;
class zWorld2Obj;

// What a new flame stream is given: its damage, owner and what blocks it.
struct cFlameSetup {
    float damage = 0.0f;
    cVorlashObject* owner = nullptr;
    bool blocked = false;
    cVorlashObject* blocker = nullptr;
    zVec2f hitPoint;
    zVec2f hitNormal;
};

struct cUnitTestSeam {
    // The explosion of a destroyed object: size index, source, explosion kind, critical hit.
    std::function<void(int32_t size, cVorlashObject& source, int32_t kind, bool critical)> createExplosion;
    // The turret gun an element's definition names; none when it names none.
    std::function<cFixedGun*(cGlaElement& element, bool vehicleMounted)> createGunForDef;
    // The AI component of an enemy vehicle, of a train car and of a part's gun.
    std::function<zComponent2*(cVehicleTD& vehicle)> createVehicleController;
    std::function<zComponent2*(cTrain& car)> createTrainController;
    std::function<zComponent2*(cFixedGun& gun)> createFixedGunController;
    // The pickups a destroyed object leaves.
    std::function<void(cVorlashObject& source, const cPickupDrop& drop)> dropPickupsFor;

    // The player guns' projectiles and flares, placed and added by the gun.
    std::function<cVorlashObject*(float angle, int32_t level)> createPlayerShell;
    std::function<cVorlashObject*(float heading, int32_t level)> createPlayerRocketShell;
    std::function<cVorlashObject*(float angle, int32_t level, const zVec2f& origin)> createPlayerMiniGunBullet;
    std::function<cVorlashObject*(float angle)> createPowerCannonFlare;
    std::function<cVorlashObject*(float angle)> createPowerFlamerFlare;
    // The flame thrower's stream effect, set up and added by the gun, and one flame into it.
    std::function<cVorlashObject*(int32_t level, bool powered, const cFlameSetup& setup)> createFireStream;
    std::function<void(cVorlashObject& stream, const zVec2f& velocity, const zVec2f& start)> emitFlame;

    // The AI of a building's turret gun, with its detection range (its further ranges are 1.5 times that);
    // without a maker, a cControllerFixedGun.
    std::function<zComponent2*(cFixedGun& gun, float detectionRange)> createBuildingGunController;
    // The soldier's AI component; without a maker, a cControllerSoldier.
    std::function<zComponent2*(cSoldier& soldier)> createSoldierController;
    // What the unit weapons launch, placed and added by the weapon: a thrown
    // grenade (item kind 3 and others) or dynamite (4) flying from the start
    // to the target; a plane's bomb drifting along the drift; a supply
    // canister and a parachuting commando of the soldier type, both falling.
    std::function<cVorlashObject*(int32_t itemKind, const zVec2f& start, const zVec2f& target, int32_t level)>
        createThrownItem;
    std::function<cVorlashObject*(int32_t level, const zVec2f& drift)> createPlaneBomb;
    std::function<cVorlashObject*(int32_t level)> createSupplyDrop;
    std::function<cVorlashObject*(int32_t level, int32_t soldierType)> createCommandoDrop;
    // How far ahead of its target the plane carrying a machine gun aims, in seconds.
    std::function<float(zWorld2Obj& plane)> planeLeadTime;
};

cUnitTestSeam& unitTestSeam();

// The requests: the seam's maker when a test put one in, else the game's own class.
void createUnitExplosion(int32_t size, cVorlashObject& source, int32_t kind, bool critical);
cFixedGun* createUnitGun(cGlaElement& element, bool vehicleMounted);
zComponent2* createVehicleController(cVehicleTD& vehicle);
zComponent2* createTrainController(cTrain& car);
zComponent2* createFixedGunController(cFixedGun& gun);
void dropUnitPickups(cVorlashObject& source, const cPickupDrop& drop);
cVorlashObject* createPlayerShell(float angle, int32_t level);
cVorlashObject* createPlayerRocketShell(float heading, int32_t level);
cVorlashObject* createPlayerMiniGunBullet(float angle, int32_t level, const zVec2f& origin);
cVorlashObject* createPowerCannonFlare(float angle);
cVorlashObject* createPowerFlamerFlare(float angle);
cVorlashObject* createFireStream(int32_t level, bool powered, const cFlameSetup& setup);
void emitFlame(cVorlashObject& stream, const zVec2f& velocity, const zVec2f& start);
zComponent2* createBuildingGunController(cFixedGun& gun, float detectionRange);
zComponent2* createSoldierController(cSoldier& soldier);
cVorlashObject* createThrownItem(int32_t itemKind, const zVec2f& start, const zVec2f& target, int32_t level);
cVorlashObject* createPlaneBomb(int32_t level, const zVec2f& drift);
cVorlashObject* createSupplyDrop(int32_t level);
cVorlashObject* createCommandoDrop(int32_t level, int32_t soldierType);
// 0 for an object that is not a plane.
float planeLeadTime(zWorld2Obj& plane);
