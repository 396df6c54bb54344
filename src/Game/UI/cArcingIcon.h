#pragma once
// The boost gauge of the HUD: a round timer near the top of the screen that
// shows the running boost's icon. The HUD places it and boost pickups fly to
// it; the gauge's drawing and its boost events come with the boost displays.

#include "world2D/zRenderable2.h"

class cArcingIcon : public zRenderable2 {
    Z_DECLARE_CLASS(cArcingIcon)
public:
    // Pixels across; the HUD doubles it at high resolution.
    static constexpr float ICON_SIZE = 68.0f;

    explicit cArcingIcon(float iconSize);

    void render(zGfx2D*) override {}

    float iconSize;
};
