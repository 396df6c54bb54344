#pragma once
// A bomblet thrown by a cluster mine: it arcs with a height of its own and
// a puff trail, and where it comes down it sets off a small linear-scale
// explosion of its damage on its own side (which hurts that side too), then
// fades its body out and deletes itself once its puffs are gone. The
// creator sets team, position and the motion fields and adds it to a layer.

#include "Game/Base/objects/cVorlashObject.h"

class zEventUpdate;
class zEventWorldInitialise;
class zRenderableParticleSystem;
class zRenderableSprite;

class cExplosiveFragment : public cVorlashObject {
    Z_DECLARE_CLASS(cExplosiveFragment)
public:
    static constexpr int32_t PUFF_CAPACITY = 32;
    static constexpr int32_t PUFF_LAYER = 26;
    static constexpr uint32_t PUFF_INTERVAL = 4;
    // The landing explosion's size: reach 0.4.
    static constexpr float BLAST_SIZE = 0.2f;
    // Body alpha lost per update after landing.
    static constexpr int32_t FADE_STEP = 5;
    static constexpr float MAX_SCALED_HEIGHT = 6.0f;

    explicit cExplosiveFragment(float damage);

    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);

    zRenderableParticleSystem* getParticles() const { return m_particles; }
    zRenderableSprite* getBody() const { return m_body; }
    zRenderableSprite* getShadow() const { return m_shadow; }

    float height = 0.0f;
    float gravity = 9.0f;
    zVec2f velocity;
    float verticalSpeed = 0.0f;
    float damping = 0.0f;
    bool landed = false;
    float damage;

private:
    void land();
    void emitPuff(const zVec2f& at, float t);

    zRenderableParticleSystem* m_particles;
    zRenderableSprite* m_body;
    zRenderableSprite* m_shadow;
};
