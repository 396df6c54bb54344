#pragma once
// What vehicles, their parts and the player tank ask of classes that are
// still to be written: the explosion factory, the enemy turret-gun factory,
// the AI controllers a unit carries and the item drops of a destroyed unit.
// Each is a maker the class's own layer installs once it exists; until then
// a request makes nothing and logs one line per kind. Tests install their
// own makers to watch the requests.

#include <cstdint>
#include <functional>

class cFixedGun;
class cGlaElement;
class cPickupDrop;
class cTrain;
class cVehicleTD;
class cVorlashObject;
class zComponent2;

struct cUnitHooks {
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
};

cUnitHooks& getUnitHooks();

// The calls through the hooks: each logs once per run what it could not make.
void createUnitExplosion(int32_t size, cVorlashObject& source, int32_t kind, bool critical);
cFixedGun* createUnitGun(cGlaElement& element, bool vehicleMounted);
zComponent2* createVehicleController(cVehicleTD& vehicle);
zComponent2* createTrainController(cTrain& car);
zComponent2* createFixedGunController(cFixedGun& gun);
void dropUnitPickups(cVorlashObject& source, const cPickupDrop& drop);
