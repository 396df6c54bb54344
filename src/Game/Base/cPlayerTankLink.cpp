/*
 * Holds the weak reference to the player tank and returns it only when its class, checked by
 * registered name, is the tank's.
 */
#include "Game/Base/cPlayerTankLink.h"

zWeakRefT<cVorlashObject> gPlayerTank;

const char16_t* const kPlayerTankClassName = u"cPlayerTank";

cVorlashObject* findPlayerTank() {
    cVorlashObject* tank = gPlayerTank.get();
    return tank && tank->isKindOfClassName(kPlayerTankClassName) ? tank : nullptr;
}
