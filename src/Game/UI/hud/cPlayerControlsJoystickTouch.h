#pragma once
// The two on-screen sticks of touch play. Each new touch in a stick's area
// (left or right of the screen's middle strip, below its top band) takes
// that stick; a held touch gives the stick a value of length 0 to 1 from its
// distance to the stick's centre. One stick drives, the other aims and
// fires. The HUD makes one in its own layer on touch devices and, every
// input update, calls releaseLostTouches and then, while the sticks are
// enabled, updateSticks; it writes aimAngle and reads the roles, each
// stick's touch and value, and uiTouch. The player's control settings
// arrive in cEventControlsChanged, which must come after the object's world
// initialisation. Positions are logical screen pixels, y down.

#include "Game/UI/hud/cTouchStick.h"
#include "core/math/zAABB2f.h"
#include "core/math/zVec2f.h"
#include "gfx2d/debug/zDbgHelper.h"
#include "world2D/zWorld2Obj.h"

#include <cstdint>
#include <vector>

class cEventControlsChanged;
class zEventWorldInitialise;

class cPlayerControlsJoystickTouch : public zWorld2Obj {
    Z_DECLARE_CLASS(cPlayerControlsJoystickTouch)
public:
    static constexpr int32_t STICK_COUNT = 2;
    static constexpr int32_t POINTER_COUNT = 8;
    // The full-deflection radius on 1024-pixel-wide screens, and on others.
    static constexpr int32_t SMALL_SCREEN_WIDTH = 1024;
    static constexpr float SMALL_SCREEN_RADIUS = 60.0f;
    static constexpr float LARGE_SCREEN_RADIUS = 90.0f;
    static constexpr float DEAD_ZONE_FRACTION = 0.222f;
    // The HUD's strip between the stick areas is twice this wide; its band
    // across the top of the screen is this high.
    static constexpr float MIDDLE_STRIP_HALF_WIDTH = 100.0f;
    static constexpr float TOP_BAND_HEIGHT = 200.0f;
    // Aim-stick schemes: the aim stick starts where the finger lands, or at
    // full deflection along the gun.
    static constexpr int32_t METHOD_NORMAL = 0;
    static constexpr int32_t METHOD_FOLLOW_GUN = 1;

    // Disabled, floating, the second aim scheme; sized by the engine's screen.
    cPlayerControlsJoystickTouch();
    // The circles stay with the layer.
    ~cPlayerControlsJoystickTouch() override;

    void setMethod(int32_t value);
    // uiTouch := the lowest pointer pressed this step over one of uiRects, else -1.
    void releaseLostTouches();
    // Takes, follows and lets go of touches, stick 0 then stick 1.
    void updateSticks();
    // Switches the sticks on or off (not the object's own enable switch);
    // a change lets go of both sticks at once.
    void setEnabled(bool value);
    // True puts the move stick on the right.
    void setSwapped(bool value);
    void setShowSticks(bool value);
    void setStickPositions(const zVec2f& left, const zVec2f& right);
    // Shows the circles as enabled and showSticks say, at their centres, knobs at rest.
    void refreshCircles();
    // The stick's value and knob from its touch's position.
    void computeStickValue(cTouchStick& stick);

    int32_t aimIndex = 1;
    int32_t moveIndex = 0;
    cTouchStick sticks[STICK_COUNT];
    float radius;
    float deadZone;
    bool enabled = false;
    bool floating = true;
    zVec2f defaultCentres[STICK_COUNT];
    std::vector<zAABB2f> uiRects;
    zDbgHelper debugHelper;
    int32_t method = METHOD_FOLLOW_GUN;
    // The player gun's angle (radians), written by the HUD.
    float aimAngle = 0.0f;
    int32_t uiTouch = -1;
    bool clampToScreen = false;
    bool showSticks = false;
    // Width and height of stick 0's knob image once initialised.
    zVec2f margin;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onControlsChanged(cEventControlsChanged* event);

    // The first pointer the stick may take this step, or -1.
    int32_t findNewTouch(int32_t stickIndex) const;
    void takeTouch(int32_t stickIndex, int32_t pointer);
    void letGo(cTouchStick& stick);
    // Keeps a floating centre inside the screen's sides and bottom.
    void clampCentre(zVec2f& centre) const;
    // Circle of the stick to the centre, knob at rest.
    static void placeCircle(cTouchStick& stick, const zVec2f& centre);
};
