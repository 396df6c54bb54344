/*
 * Each create function first checks the program-wide maker table and calls the installed function
 * if there is one. Otherwise it builds the default power class. Installing a maker therefore
 * changes every later creation of that kind.
 */
#include "Game/Units/cDropSlotPowers.h"

#include "Game/Units/cDropItemPower.h"
#include "Game/Units/cGoodyPlaneAttack.h"
#include "Game/Units/cMultiPower.h"

cDropSlotPowerMakers& getDropSlotPowerMakers() {
    // The table is a function-local static, so it is created on first use and is empty until
    // something installs a maker.
    static cDropSlotPowerMakers s_makers;
    return s_makers;
}

cPlacedPower* createDropItemPower(int32_t itemType) {
    if (getDropSlotPowerMakers().createDropItemPower)
        return getDropSlotPowerMakers().createDropItemPower(itemType);
    return new cDropItemPower(itemType);
}

cPlacedPower* createGoodyPlaneAttack(int32_t powerType) {
    if (getDropSlotPowerMakers().createGoodyPlaneAttack)
        return getDropSlotPowerMakers().createGoodyPlaneAttack(powerType);
    return new cGoodyPlaneAttack(powerType);
}

cPlacedPower* createMultiPower(cPlayerTank& tank) {
    if (getDropSlotPowerMakers().createMultiPower)
        return getDropSlotPowerMakers().createMultiPower(tank);
    // The default multi-power keeps a pointer to the tank, so the tank must outlive the power.
    return new cMultiPower(&tank);
}
