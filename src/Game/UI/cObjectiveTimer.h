#pragma once
// The countdown of a timed objective on the HUD. The new-objective popup
// makes it when it hands over a timed objective and adds it to the HUD
// object, which drops it when that objective completes, fails or stops its
// timer. Only the binding to its objective exists so far; the countdown's
// scene and drawing come with the objective displays.

#include "world2D/zRenderable2.h"

class cObjective;

class cObjectiveTimer : public zRenderable2 {
    Z_DECLARE_CLASS(cObjectiveTimer)
public:
    explicit cObjectiveTimer(cObjective* objective);

    void render(zGfx2D*) override {}

    cObjective* objective; // not owned
};
