/*
 * Picks one damage sound from the level's three graded lists by the damage applied, and a random
 * pitch to play it at.
 */
#include "Game/Base/weapons/cHitSounds.h"

#include "Game/Base/resources/cLevelResources.h"
#include "core/math/zRandom.h"

namespace {

constexpr float kPitchLow = 0.9f;
constexpr float kPitchSpread = 0.2f;

enum HitWeight : uint32_t { HIT_LIGHT = 0, HIT_MEDIUM = 1, HIT_HEAVY = 2 };

} // namespace

cGradedHitSound chooseGradedHitSound(float applied) {
    cGradedHitSound chosen;
    // Without level resources the default is returned: no sound, at volume 1.
    const cLevelResources* resources = gLevelResources;
    if (!resources)
        return chosen;
    // Only light hits scale the volume: 2 damage gives 0.5 and 4 gives 1.0. Medium and heavy hits
    // keep the default 1.
    if (applied <= cGradedHitSound::LIGHT_LIMIT) {
        chosen.sound = randomElement(resources->enemyTankDamageSounds[HIT_LIGHT]);
        chosen.volume = applied * cGradedHitSound::LIGHT_VOLUME_PER_DAMAGE;
    } else if (applied <= cGradedHitSound::MEDIUM_LIMIT) {
        chosen.sound = randomElement(resources->enemyTankDamageSounds[HIT_MEDIUM]);
    } else {
        chosen.sound = randomElement(resources->enemyTankDamageSounds[HIT_HEAVY]);
    }
    return chosen;
}

float randomHitPitch() { return kPitchLow + kPitchSpread * randomUnit(); }
