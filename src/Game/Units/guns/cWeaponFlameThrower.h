#pragma once
// The flame-thrower soldier's weapon: while its owner keeps firing, every
// update feeds one flame into a stream effect in the owner's layer (a new
// stream once the burning has stopped); a looping flame sound on the owner
// swells while it burns and fades after. When its owner dies the fuel tank
// blows up, and a death by fire counts toward an achievement.

#include "Game/Units/guns/cWeapon.h"
#include "core/zObject.h"

class cEventDestroy;
class zEventWorldInitialise;
class zSoundSource;
class zWorld2Obj;

class cWeaponFlameThrower : public cWeapon {
    Z_DECLARE_CLASS(cWeaponFlameThrower)
public:
    // The flame leaves at (0, -10) turned by the heading, doubled.
    static constexpr float FLAME_SPEED = 20.0f;
    // Burning stops after more than this many updates without a shot.
    static constexpr int32_t BURN_GRACE_UPDATES = 1;
    static constexpr float SOUND_FADE_STEP = 0.1f;
    // The explosion's side: both sides take its damage.
    static constexpr int32_t BLAST_TEAM = 2;
    static constexpr float ACHIEVEMENT_PROGRESS = 100.0f;
    static const char16_t* const ACHIEVEMENT_NAME;

    explicit cWeaponFlameThrower(int32_t soldierType);

    // No scatter.
    void setLevel(int32_t newLevel) override;
    // Feeds the stream; answers the stream fed, or none.
    cVorlashObject* fire(const zVec2f& targetPosition, const zVec2f& targetVelocity) override;

    void onDestroy(cEventDestroy* event);
    void onUpdate(zEventUpdate* event);
    void onWorldInitialise(zEventWorldInitialise* event);

    bool burning = false;
    zSoundSource* flameSound = nullptr;

private:
    zWeakRefT<zWorld2Obj> m_stream;
    int32_t m_framesSinceFire = 0;
    bool m_firedThisFrame = false;
};
