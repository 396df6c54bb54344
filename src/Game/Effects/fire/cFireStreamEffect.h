#pragma once
// The flame of every flame thrower: four flame ribbons (red core, yellow
// core, white tip, orange glow) and a particle system of sparks and smoke.
// The weapon creates it with its shooter as owner, adds it to the shooter's
// layer and calls emit every step while the trigger is held. Each update the
// red ribbon is tested segment by segment from the muzzle; the first game
// object the flame touches takes fire damage and an alert, the ribbons are
// cut there and sparks fly; else a puff shows where the flame dies out. The
// effect takes its owner's side, stays at the origin (its particles are in
// world coordinates) and deletes itself once it has emitted and everything
// has died out.

#include "Game/Base/objects/cVorlashObject.h"

class cFireStream;
class zEventUpdate;
class zEventWorldInitialise;
class zRenderableParticleSystem;

class cFireStreamEffect : public cVorlashObject {
    Z_DECLARE_CLASS(cFireStreamEffect)
public:
    static constexpr int32_t BURST_CAPACITY = 64;
    static constexpr int32_t BURST_LAYER = 37;
    static constexpr float FLAME_TIME = 0.5f;
    static constexpr float LIFE_DIVISOR = 2.0f;
    // The white tip lives this share of the others' life.
    static constexpr float TIP_LIFE_SHARE = 0.2f;

    cFireStreamEffect(int32_t kind, bool piercing);

    // One particle for every stream at the start point; velocities are
    // divided by the flame time.
    void emit(const zVec2f& velocity, const zVec2f& start);

    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);

    // Damage per step by kind (kinds beyond 0-5 take the nearest).
    static float defaultDamageFor(int32_t kind);
    static float widthScaleFor(int32_t kind);
    static float hitBurstScaleFor(int32_t kind);
    static float tipBurstScaleFor(int32_t kind);

    cFireStream* getRed() const { return m_red; }
    cFireStream* getYellow() const { return m_yellow; }
    cFireStream* getWhite() const { return m_white; }
    cFireStream* getGlow() const { return m_glow; }
    zRenderableParticleSystem* getBurstParticles() const { return m_burstParticles; }

    bool hasEmitted() const { return m_hasEmitted; }
    bool isPiercing() const { return m_piercing; }

    int32_t kind;
    float damage;
    // A target the creator found between the shooter and the muzzle: hit
    // without a ray test on the next update only.
    bool directTargetSet = false;
    zWeakRefT<zWorld2Obj> directTarget;
    zVec2f directPoint;
    zVec2f directNormal;

private:
    void setUpStreams();
    bool isSpent() const;
    void spawnHitBurst(const zVec2f& point, const zVec2f& normal);
    void spawnTipBurst(const zVec2f& point);
    // The flickering flame puffs of both bursts.
    void spawnFlamePuff(const zVec2f& point, float speed, float startSize, float endSize);
    void spawnRing(const zVec2f& point, float base, float scale, float lifetime);
    uint32_t frame() const;

    bool m_hasEmitted = false;
    bool m_piercing;
    cFireStream* m_red = nullptr;
    cFireStream* m_yellow = nullptr;
    cFireStream* m_white = nullptr;
    cFireStream* m_glow = nullptr;
    zRenderableParticleSystem* m_burstParticles;

    float m_flameTime = FLAME_TIME;
    float m_lifeDivisor = LIFE_DIVISOR;
};
