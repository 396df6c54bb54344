#pragma once
// Drives the player tank from the keyboard and mouse until the HUD's own
// input handling exists: W, A, S, D or the arrows give the heading and
// throttle (right over left, down over up), the mouse aims the mounted gun
// through the "Main" layer's camera, and the left button or Space pulls its
// trigger once per update. The application puts it on the "HUD" layer as
// the HUD object.

#include "core/math/zVec2f.h"
#include "world2D/zWorld2Obj.h"

#include <cstdint>

class cPlayerTank;
class zEventUpdate;

class cPlayerInputStandIn : public zWorld2Obj {
    Z_DECLARE_CLASS(cPlayerInputStandIn)
public:
    // The engine's key codes.
    static constexpr int32_t KEY_MOUSE_LEFT = 1;
    static constexpr int32_t KEY_SPACE = 32;
    static constexpr int32_t KEY_LEFT = 35;
    static constexpr int32_t KEY_RIGHT = 36;
    static constexpr int32_t KEY_UP = 37;
    static constexpr int32_t KEY_DOWN = 38;
    static constexpr int32_t KEY_A = 85;
    static constexpr int32_t KEY_D = 88;
    static constexpr int32_t KEY_S = 103;
    static constexpr int32_t KEY_W = 107;

    cPlayerInputStandIn();

    // The drive vector of the keys held: x right, y down, each -1, 0 or 1.
    static zVec2f driveVector(bool left, bool right, bool up, bool down);
    // Heading and throttle for a drive vector; a zero vector only stops.
    static void applyDrive(cPlayerTank& tank, const zVec2f& drive);

private:
    void onUpdate(zEventUpdate* event);
};
