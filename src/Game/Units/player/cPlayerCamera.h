#pragma once
// Keeps the "Main" layer's camera on the player tank: it looks ahead along
// the gun, eases toward that point, keeps the view inside the level and sets
// the layer's activation rectangles around the view. A component of the tank
// (the respawn proxy holds it between tanks); it adds the "View Scale" row
// to the debug page "Game".

#include "core/math/zVec2f.h"
#include "core/zComponent2.h"
#include "gfx2d/debug/zDbgHelper.h"

class cEventPlayerDestroyed;
class zEventUpdate;
class zEventWorldInitialise;
struct zDbgVarSliderValue;

class cPlayerCamera : public zComponent2 {
    Z_DECLARE_CLASS(cPlayerCamera)
public:
    // The view centre stops this far short of the view's edge along the gun.
    static constexpr float LOOK_AHEAD_MARGIN = 6.5f;
    // The look-ahead closes this share of its gap per second.
    static constexpr float EASING = 0.85f;
    // Activation: the view grown by a tenth, and that grown by 4 units.
    static constexpr float ACTIVATION_SCALE = 1.1f;
    static constexpr float DEACTIVATION_MARGIN = 4.0f;
    static constexpr float MIN_VIEW_SCALE = 1.0f;
    static constexpr float MAX_VIEW_SCALE = 128.0f;

    cPlayerCamera();

    // One follow step of dt seconds.
    void follow(float dt);
    // The "View Scale" row: reads and sets the zoom of the owner layer's camera.
    void viewScaleRow(zDbgVarSliderValue* value);

    const zVec2f& getLookOffset() const { return lookOffset; }

    zVec2f lookOffset;

private:
    void onUpdate(zEventUpdate* event);
    void onWorldInitialise(zEventWorldInitialise* event);
    void onPlayerDestroyed(cEventPlayerDestroyed* event);

    zDbgHelper m_debug;
};
