#pragma once
// The explosion of cannon shells and rockets: the shared damage pass (the
// struck object's full hit, the rest shared out at once) and the level's
// "Explosion" scene played once at a random turn, scaled by half the size.
// It ends when its animation is missing or has stopped.

#include "Game/Effects/explosions/cExplosion.h"

class zEventUpdate;
class zEventWorldInitialise;
class zGlaAnimRenderable;

class cExplosionShell : public cExplosion {
    Z_DECLARE_CLASS(cExplosionShell)
public:
    static constexpr int32_t ANIMATION_LAYER = 37;

    cExplosionShell(float damage, float radius, float size);

    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);

    // None when the level has no "Explosion" scene.
    zGlaAnimRenderable* getAnimation() const { return m_animation; }

private:
    zGlaAnimRenderable* m_animation = nullptr;
};
