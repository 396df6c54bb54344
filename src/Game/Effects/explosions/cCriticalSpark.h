#pragma once
// A flash of crackling lightning that marks a critical hit: four large
// sparks scattered around the point (cCriticalSpark, made by the explosion
// factory) or one smaller spark (cCriticalSparkSmall, where a boosted
// machine-gun bullet ends). Each fills its particle system once when it is
// built, in its own space, and deletes itself on the first update that
// finds no live particle. The creator places it and adds it to its layer.

#include "Game/Base/objects/cVorlashObject.h"

class zEventUpdate;
class zRenderableParticleSystem;

class cCriticalSparkBase : public cVorlashObject {
public:
    static constexpr float LIFETIME = 0.5f;
    static constexpr int32_t SORT_LAYER = 25;

    void onUpdate(zEventUpdate* event);
    zRenderableParticleSystem* getParticles() const { return m_particles; }

protected:
    // Spawns count sparks of the size; spread > 0 scatters them within
    // plus or minus spread on both axes.
    cCriticalSparkBase(int32_t count, float size, float spread);

private:
    zRenderableParticleSystem* m_particles;
};

class cCriticalSpark : public cCriticalSparkBase {
    Z_DECLARE_CLASS(cCriticalSpark)
public:
    static constexpr int32_t COUNT = 4;
    static constexpr float SIZE = 2.5f;
    static constexpr float SPREAD = 1.2f;

    cCriticalSpark();
};

class cCriticalSparkSmall : public cCriticalSparkBase {
    Z_DECLARE_CLASS(cCriticalSparkSmall)
public:
    static constexpr float SIZE = 1.5f;

    cCriticalSparkSmall();
};
