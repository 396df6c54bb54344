#pragma once
// The common shape of the explosion kinds that show particle bursts: a
// particle system made with the explosion, a start (damage pass, sounds,
// bursts) run once when the explosion is initialised in its layer, and the
// end, when the particle system has no live particle left. Kinds supply
// start; nothing is registered under this class's name.

#include "Game/Effects/explosions/cExplosion.h"

class zEventUpdate;
class zEventWorldInitialise;
class zParticleSystem;
class zRenderableParticleSystem;

class cParticleExplosion : public cExplosion {
public:
    static constexpr int32_t DEFAULT_CAPACITY = 64;

    zRenderableParticleSystem* getParticles() const { return m_particles; }
    zParticleSystem& particleSystem() const;

protected:
    explicit cParticleExplosion(int32_t capacity = DEFAULT_CAPACITY);

    // The damage pass, sounds and bursts of the kind.
    virtual void start() = 0;
    // Deletes the explosion once its particles are gone.
    virtual void onUpdate(zEventUpdate* event);

    void onWorldInitialise(zEventWorldInitialise* event);
    // The delayed pass when dealsDamage is set.
    void applyDamageIfDealt(bool hitOwnTeam, bool reducePlayer);
    bool hasLiveParticles() const;

private:
    zRenderableParticleSystem* m_particles;
};
