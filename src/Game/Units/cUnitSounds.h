#pragma once
// The one-off sounds units play on themselves: a random member of a level
// sound list, positional, at volume 1 and a pitch between 0.9 and 1.1.

#include "Game/Base/resources/cResourceLoader.h"

#include <cstdint>

class zWorld2Obj;

namespace unitsound {

constexpr float kLowestPitch = 0.9f;
constexpr float kPitchSpread = 0.2f;

// 0.9 plus a random share of 0.2.
float randomPitch();
// The member is drawn first, then the pitch; nothing for an empty list or
// a missing member.
void playRandom(zWorld2Obj& object, const cSoundList& sounds, int32_t priority);

} // namespace unitsound
