#include "Game/Units/cUnitHooks.h"

#include "core/zLog.h"

namespace {

// One line per missing maker and run.
void reportMissing(bool& reported, const char16_t* what) {
    if (reported)
        return;
    reported = true;
    logPrintf(u"Units: no %s yet, nothing is made", what);
}

} // namespace

cUnitHooks& getUnitHooks() {
    static cUnitHooks s_hooks;
    return s_hooks;
}

void createUnitExplosion(int32_t size, cVorlashObject& source, int32_t kind, bool critical) {
    static bool s_reported = false;
    if (getUnitHooks().createExplosion)
        getUnitHooks().createExplosion(size, source, kind, critical);
    else
        reportMissing(s_reported, u"explosion factory");
}

cFixedGun* createUnitGun(cGlaElement& element, bool vehicleMounted) {
    static bool s_reported = false;
    if (getUnitHooks().createGunForDef)
        return getUnitHooks().createGunForDef(element, vehicleMounted);
    reportMissing(s_reported, u"turret-gun factory");
    return nullptr;
}

zComponent2* createVehicleController(cVehicleTD& vehicle) {
    static bool s_reported = false;
    if (getUnitHooks().createVehicleController)
        return getUnitHooks().createVehicleController(vehicle);
    reportMissing(s_reported, u"cControllerVehicle");
    return nullptr;
}

zComponent2* createTrainController(cTrain& car) {
    static bool s_reported = false;
    if (getUnitHooks().createTrainController)
        return getUnitHooks().createTrainController(car);
    reportMissing(s_reported, u"cControllerTrain");
    return nullptr;
}

zComponent2* createFixedGunController(cFixedGun& gun) {
    static bool s_reported = false;
    if (getUnitHooks().createFixedGunController)
        return getUnitHooks().createFixedGunController(gun);
    reportMissing(s_reported, u"cControllerVehicleFixedGun");
    return nullptr;
}

void dropUnitPickups(cVorlashObject& source, const cPickupDrop& drop) {
    static bool s_reported = false;
    if (getUnitHooks().dropPickupsFor)
        getUnitHooks().dropPickupsFor(source, drop);
    else
        reportMissing(s_reported, u"item drops");
}
