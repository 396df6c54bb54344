#pragma once
// The game's own mouse cursor: the pointer image at the mouse, or the aiming
// reticule at a set point, or nothing. On the desktop the application puts
// one on an object of the "Mouse" layer, drawn after the other layers, and
// keeps it in the display settings; the system cursor stays hidden.

#include "core/math/zVec2f.h"
#include "world2D/zRenderable2.h"

#include <cstdint>

class cMouseRenderable : public zRenderable2 {
    Z_DECLARE_CLASS(cMouseRenderable)
public:
    enum Mode : int32_t {
        MODE_HIDDEN = 0,
        MODE_POINTER = 1,
        MODE_RETICULE = 2,
    };
    // The pointer image's hot spot lies this far inside its top-left corner.
    static constexpr float POINTER_HOT_SPOT_X = 6.0f;
    static constexpr float POINTER_HOT_SPOT_Y = 4.0f;

    // Never culled; hides the system cursor.
    cMouseRenderable();
    // Leaves the display settings without a cursor when it is theirs.
    ~cMouseRenderable() override;

    void render(zGfx2D* gfx) override;

    // Screen point of the reticule.
    zVec2f cursorPoint;
    // One of Mode; any other value draws nothing.
    int32_t cursorMode = MODE_POINTER;
};

// Sets the mode of the display settings' cursor when there is one.
void setMouseCursorMode(int32_t mode);
