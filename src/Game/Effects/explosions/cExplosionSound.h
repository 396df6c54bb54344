#pragma once
// The sounds of explosions and shots: a random member of a level sound
// list, positional at priority 4, played either from a sound object left at
// the object's position or on the object's own sound source.

#include "Game/Base/resources/cLevelResources.h"

#include <cstdint>

class zWorld2Obj;

namespace explosionsound {

constexpr int32_t kPriority = 4;
// Pitches are drawn from kLowestPitch to kLowestPitch + kPitchSpread.
constexpr float kLowestPitch = 0.9f;
constexpr float kPitchSpread = 0.2f;

// A sound list of the level resources; empty without them.
const cSoundList& levelList(cSoundList cLevelResources::*list);
// The tank explosions by weight: 0 light, 1 medium, 2 heavy.
const cSoundList& tankExplosions(uint32_t weight);

float randomPitch();
// The member first, then the pitch; volume 1.
void spawnRandom(zWorld2Obj& object, const cSoundList& sounds);
void playRandom(zWorld2Obj& object, const cSoundList& sounds);
// A random member at a fixed pitch, as a sound object.
void spawnRandomAtPitch(zWorld2Obj& object, const cSoundList& sounds, float pitch);
// The pitch first, then the member, as a sound object: the shots' blasts.
void spawnBlast(zWorld2Obj& object, const cSoundList& sounds, float volume);

} // namespace explosionsound
