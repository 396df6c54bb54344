#pragma once
// The living player tank as every layer of the game sees it. The tank sets
// gPlayerTank when it is initialised in its layer; the reference empties
// itself when the tank dies. The tank's class lives above most of its
// readers, so they recognise it through the class registry by name.

#include "Game/Base/cVorlashObject.h"

extern zWeakRefT<cVorlashObject> gPlayerTank;

// The registered name of the player tank's class.
extern const char16_t* const kPlayerTankClassName;

// The object of gPlayerTank when it is of the player tank's class, else none.
cVorlashObject* findPlayerTank();
