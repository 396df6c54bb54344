/*
 * Makes each drop-slot power. A maker set in the test seam takes the request and its result is
 * returned; otherwise the real power is built with new.
 */
#include "Game/Units/powers/cDropSlotPowers.h"

#include "Game/Units/powers/cDropItemPower.h"
#include "Game/Units/powers/cGoodyPlaneAttack.h"
#include "Game/Units/powers/cMultiPower.h"

cDropSlotPowerTestSeam& dropSlotPowerTestSeam() {
    // There is one seam for the whole program, built on first use, and its makers start empty.
    static cDropSlotPowerTestSeam s_makers;
    return s_makers;
}

cPlacedPower* createDropItemPower(int32_t itemType) {
    if (dropSlotPowerTestSeam().createDropItemPower)
        return dropSlotPowerTestSeam().createDropItemPower(itemType);
    return new cDropItemPower(itemType);
}

cPlacedPower* createGoodyPlaneAttack(int32_t powerType) {
    if (dropSlotPowerTestSeam().createGoodyPlaneAttack)
        return dropSlotPowerTestSeam().createGoodyPlaneAttack(powerType);
    return new cGoodyPlaneAttack(powerType);
}

cPlacedPower* createMultiPower(cPlayerTank& tank) {
    if (dropSlotPowerTestSeam().createMultiPower)
        return dropSlotPowerTestSeam().createMultiPower(tank);
    return new cMultiPower(&tank);
}
