/*
 * Implements the explosion sound helpers. Level sound lists are read through the global level
 * resources, and an empty list is used when no resources are loaded. Each play call picks a random
 * member and passes it to the object at priority kPriority, with full volume or a given volume and
 * a pitch from randomPitch.
 */
#include "Game/Effects/explosions/cExplosionSound.h"

#include "core/math/zRandom.h"
#include "world2D/zWorld2Obj.h"

namespace explosionsound {

namespace {

constexpr float kFullVolume = 1.0f;

// Without level resources, this list is returned by reference. Static storage keeps that reference
// valid after the call returns.
const cSoundList kNoSounds;

} // namespace

const cSoundList& levelList(cSoundList cLevelResources::*list) {
    return gLevelResources ? gLevelResources->*list : kNoSounds;
}

const cSoundList& tankExplosions(uint32_t weight) {
    // A weight of kWeaponLevels or more would index past the per-weight array, so it gets the
    // empty list instead.
    if (!gLevelResources || weight >= cLevelResources::kWeaponLevels)
        return kNoSounds;
    return gLevelResources->tankExplosionSounds[weight];
}

// The pitch is 0.9 plus a random share of 0.2, so it lies between 0.9 and 1.1.
float randomPitch() { return kLowestPitch + randomFloat(kPitchSpread); }

void spawnRandom(zWorld2Obj& object, const cSoundList& sounds) {
    zSound* sound = randomElement(sounds);
    object.spawnSoundObject(sound, kPriority, kFullVolume, randomPitch(), true);
}

void playRandom(zWorld2Obj& object, const cSoundList& sounds) {
    zSound* sound = randomElement(sounds);
    object.playSound(sound, kPriority, kFullVolume, randomPitch(), true);
}

void spawnRandomAtPitch(zWorld2Obj& object, const cSoundList& sounds, float pitch) {
    object.spawnSoundObject(randomElement(sounds), kPriority, kFullVolume, pitch, true);
}

void spawnBlast(zWorld2Obj& object, const cSoundList& sounds, float volume) {
    const float pitch = randomPitch();
    object.spawnSoundObject(randomElement(sounds), kPriority, volume, pitch, true);
}

} // namespace explosionsound
