#pragma once
// The "Target-Destroyed" animation of the level's effects, played once at
// half speed where an objective target was destroyed; it deletes the world
// object that carries it when the animation stops (at once for a scene that
// does not animate).

#include "gla/zGlaAnimRenderable.h"

class cObjectiveTargetDestroyEffect : public zGlaAnimRenderable {
    Z_DECLARE_CLASS(cObjectiveTargetDestroyEffect)
public:
    static constexpr float PLAY_SPEED = 0.5f;

    cObjectiveTargetDestroyEffect();

private:
    void onUpdate(zEventUpdate* event);
};
