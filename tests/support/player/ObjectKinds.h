#pragma once
// How the test player tells apart what it meets: the living and the standing,
// the targets only a bomb hurts, the parts of an objective's target, and
// the bombs of its drop-slot bar and of the pickups.

#include "core/math/zVec2f.h"

#include <cstdint>
#include <vector>

class cVorlashObject;

namespace testplayer {

// Not gone, not destroyed and with hit points left.
bool alive(const cVorlashObject* object);
// An objective's target still to destroy: buildings whose parts take the
// hits have no hit points of their own.
bool standing(const cVorlashObject* object);
float distance(const zVec2f& a, const zVec2f& b);
// Only a bomb's blast hurts it: a bomb-proof building or vehicle part.
bool gunProof(const cVorlashObject* object);

// What to destroy of an objective's target: a convoy's living vehicles, a
// building's standing parts, else the target.
std::vector<cVorlashObject*> targetParts(cVorlashObject* target);

// A plain bomb or a bunker buster.
bool bombKind(int32_t power);
// The bomb kind a pickup stocks, else -1.
int32_t bombKindOfPickup(int32_t pickupType);
// The uses of a power the current tank has left.
int32_t usesLeft(int32_t power);
// Whether a slot of the HUD's bar holds the power.
bool barOffers(int32_t power);

} // namespace testplayer
