#pragma once
// The living player tank as every layer of the game sees it. The tank sets
// gPlayerTank when it is initialised in its layer; the reference empties
// itself when the tank dies. The tank's class lives above most of its
// readers, so its layer installs the test that recognises it; until it
// does, no object is the tank.

#include "Game/Base/objects/cVorlashObject.h"

extern zWeakRefT<cVorlashObject> gPlayerTank;

using cPlayerTankTest = bool (*)(const cVorlashObject& object);

// Null uninstalls.
void installPlayerTankTest(cPlayerTankTest test);
cPlayerTankTest getPlayerTankTest();

// The object of gPlayerTank when it is of the player tank's class, else none.
cVorlashObject* findPlayerTank();
