#pragma once
// The pickups a destroyed object leaves: its own drop by its drop record,
// or, every so many counted drops of the level and when the record allows
// it, a super boost or ammunition for a gun the player's tank carries.
// The counters live in the player stats.

#include <cstdint>

class cPickupDrop;
class cVorlashObject;

// Drops at the object's position into its layer; answers whether the drop
// counts toward the counters (a special drop, or a random gold and health
// drop that left something). Nothing drops from an object in no layer.
bool dropPickupsFor(cVorlashObject& object, const cPickupDrop& drop);

// The number the nugget count is drawn below: by the drop's gold amount
// (1-5) and the player's gold power level (0-3).
int32_t goldNuggetBase(int32_t goldAmount, int32_t goldPowerLevel);
