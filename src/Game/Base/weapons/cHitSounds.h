#pragma once
// The sounds of hits on enemy units, from the level's lists: graded by the
// damage applied (light up to 4, at a volume that grows with the damage,
// medium up to 7, heavy above), each at a pitch of 0.9 to 1.1.

class zSound;

struct cGradedHitSound {
    static constexpr float LIGHT_LIMIT = 4.0f;
    static constexpr float MEDIUM_LIMIT = 7.0f;
    static constexpr float LIGHT_VOLUME_PER_DAMAGE = 0.25f;

    // None without level resources or with an empty list.
    zSound* sound = nullptr;
    float volume = 1.0f;
};

cGradedHitSound chooseGradedHitSound(float applied);
float randomHitPitch();
