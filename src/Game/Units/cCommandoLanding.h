#pragma once
// What a commando dropped by an enemy transport plane becomes: the soldier
// of its type, made where it lands on the enemy side. The parachute drop
// asks here when it touches the ground.

#include "core/zString.h"

#include <cstdint>

class cVorlashObject;

// The object name of a commando soldier type (4 "Jerry - Rifle" to 11 "SS -
// Rifle"); empty for any other type.
zString commandoSoldierName(int32_t soldierType);

// The soldier of that name in the level's object definitions, at the drop's
// position and angle, added to the drop's layer; none, with the spawn error
// logged, when the definitions hold no such scene.
cVorlashObject* landCommando(cVorlashObject& drop, const zString& soldierName);
