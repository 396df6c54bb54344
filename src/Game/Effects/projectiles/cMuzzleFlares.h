#pragma once
// Short particle effects at a gun's muzzle: the enemy rocket tube's
// back-blast (cRocketPlume: flames and glows for 0.075 s, then smoke puffs
// with shadows for 0.2 s, thrown backwards) and the player's boosted-shot
// flares (one golden flame tongue thrown forward: 0.3 s for the cannon and
// the rocket launcher, 0.15 s for the flame thrower). Each is made with its
// position and angle, owns a world-space particle system and deletes itself
// when nothing is left to draw. The creator adds it to its layer.

#include "Game/Base/objects/cVorlashObject.h"
#include "core/math/zRGBA.h"

#include <initializer_list>
#include <vector>

class zEventUpdate;
class zEventWorldInitialise;
class zRenderableParticleSystem;

// The particle system the three effects share.
class cMuzzleEffect : public cVorlashObject {
public:
    static constexpr int32_t SORT_LAYER = 26;

    zRenderableParticleSystem* getParticles() const { return m_particles; }

protected:
    cMuzzleEffect(const zVec2f& position, float angle, int32_t capacity);

    virtual void onWorldInitialise(zEventWorldInitialise* event);
    virtual void onUpdate(zEventUpdate* event);
    bool hasLiveParticles() const;

private:
    zRenderableParticleSystem* m_particles;
};

class cRocketPlume : public cMuzzleEffect {
    Z_DECLARE_CLASS(cRocketPlume)
public:
    static constexpr int32_t CAPACITY = 64;
    static constexpr float FLAME_TIME = 0.075f;
    static constexpr float SMOKE_TIME = 0.2f;

    cRocketPlume(const zVec2f& position, float angle);

    // Seconds left of the flames and of the smoke; at 0 or below, none comes.
    float getFlameTimeLeft() const { return m_flameTime; }
    float getSmokeTimeLeft() const { return m_smokeTime; }

protected:
    void onUpdate(zEventUpdate* event) override;

private:
    void emitFlame(const zVec2f& back);
    void emitSmoke(const zVec2f& back);

    float m_flameTime = FLAME_TIME;
    float m_smokeTime = SMOKE_TIME;
};

// One flame tongue of the size ramp and lifetime given by the kind.
class cTankPowerFlare : public cMuzzleEffect {
protected:
    cTankPowerFlare(const zVec2f& position, float angle, float lifetime, const zRGBA& endColour,
                    std::initializer_list<zVec2f> sizes);

    void onWorldInitialise(zEventWorldInitialise* event) override;

private:
    float m_lifetime;
    zRGBA m_endColour;
    std::vector<zVec2f> m_sizes;
};

class cTankPowerCannonFlare : public cTankPowerFlare {
    Z_DECLARE_CLASS(cTankPowerCannonFlare)
public:
    static constexpr int32_t CAPACITY = 4;

    cTankPowerCannonFlare(const zVec2f& position, float angle);
};

class cTankPowerFlamerFlare : public cTankPowerFlare {
    Z_DECLARE_CLASS(cTankPowerFlamerFlare)
public:
    static constexpr int32_t CAPACITY = 4;

    cTankPowerFlamerFlare(const zVec2f& position, float angle);
};
