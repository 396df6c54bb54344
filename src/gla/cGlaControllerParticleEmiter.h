#pragma once
// The player of a particle emitter: each input turn it emits its rate of
// particles (the fraction carried to the next turn) into the particle pool of
// the root scene controller of its tree, which owns them.

#include "core/math/zRGBA.h"
#include "gla/cGlaControllerElement.h"

class cGlaElementParticleEmiter;
class zParticleSystem;

class cGlaControllerParticleEmiter : public cGlaControllerElement {
    Z_DECLARE_CLASS(cGlaControllerParticleEmiter)
public:
    cGlaControllerParticleEmiter(cGlaController* parent, cGlaElementParticleEmiter* element);

    void applyFrame(const cGlaFrameTime& time) override;
    // Takes the root's pool, making it when the root has none.
    void init() override;
    void updateInput() override;

    zParticleSystem* getPool() const { return m_pool; }

    zRGBA colour;
    // Particles per input turn.
    float rate = 0.0f;
    float accumulator = 0.0f;

private:
    void emitOne(const cGlaElementParticleEmiter& e);

    zParticleSystem* m_pool = nullptr; // the root's
};
