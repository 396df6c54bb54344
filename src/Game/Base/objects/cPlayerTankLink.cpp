/*
 * Holds the player-tank reference and its recognising test; findPlayerTank answers only when the
 * reference is live and the installed test accepts it.
 */
#include "Game/Base/objects/cPlayerTankLink.h"

zWeakRefT<cVorlashObject> gPlayerTank;

namespace {

cPlayerTankTest s_tankTest = nullptr;

} // namespace

void installPlayerTankTest(cPlayerTankTest test) { s_tankTest = test; }

cPlayerTankTest getPlayerTankTest() { return s_tankTest; }

cVorlashObject* findPlayerTank() {
    cVorlashObject* tank = gPlayerTank.get();
    return tank && s_tankTest && s_tankTest(*tank) ? tank : nullptr;
}
