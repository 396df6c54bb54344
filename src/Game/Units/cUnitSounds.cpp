/*
 * Plays a random sound from a list on an object at a random pitch.
 */
#include "Game/Units/cUnitSounds.h"

#include "core/math/zRandom.h"
#include "world2D/zWorld2Obj.h"

namespace unitsound {

namespace {
constexpr float kVolume = 1.0f;
} // namespace

float randomPitch() { return kLowestPitch + randomUnit() * kPitchSpread; }

void playRandom(zWorld2Obj& object, const cSoundList& sounds, int32_t priority) {
    zSound* sound = randomElement(sounds);
    // The pitch is drawn even when no sound is found, so the random sequence advances the same way
    // either way.
    const float pitch = randomPitch();
    if (sound)
        object.playSound(sound, priority, kVolume, pitch, true);
}

} // namespace unitsound
