#include "Game/Units/cDropSlotPowers.h"

#include "core/zLog.h"

namespace {

// One line per missing maker and run.
cPlacedPower* reportMissing(bool& reported, const char16_t* what) {
    if (!reported)
        logPrintf(u"Units: no %s yet, the power is not used", what);
    reported = true;
    return nullptr;
}

} // namespace

cDropSlotPowerMakers& getDropSlotPowerMakers() {
    static cDropSlotPowerMakers s_makers;
    return s_makers;
}

cPlacedPower* createDropItemPower(int32_t itemType) {
    static bool s_reported = false;
    if (getDropSlotPowerMakers().createDropItemPower)
        return getDropSlotPowerMakers().createDropItemPower(itemType);
    return reportMissing(s_reported, u"cDropItemPower");
}

cPlacedPower* createGoodyPlaneAttack(int32_t powerType) {
    static bool s_reported = false;
    if (getDropSlotPowerMakers().createGoodyPlaneAttack)
        return getDropSlotPowerMakers().createGoodyPlaneAttack(powerType);
    return reportMissing(s_reported, u"cGoodyPlaneAttack");
}

cPlacedPower* createMultiPower(cPlayerTank& tank) {
    static bool s_reported = false;
    if (getDropSlotPowerMakers().createMultiPower)
        return getDropSlotPowerMakers().createMultiPower(tank);
    return reportMissing(s_reported, u"cMultiPower");
}
