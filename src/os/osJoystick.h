#pragma once
// Portability layer: pads (SDL game controllers) read like XInput pads, and
// other SDL joysticks read like winmm joysticks.

#include <cstdint>

namespace os {

// XInput-style pad state: sticks with up positive, triggers as bytes.
struct PadState {
    uint16_t buttons;
    uint8_t leftTrigger;
    uint8_t rightTrigger;
    int16_t thumbLX, thumbLY;
    int16_t thumbRX, thumbRY;
};

enum : uint16_t {
    PAD_DPAD_UP = 0x0001,
    PAD_DPAD_DOWN = 0x0002,
    PAD_DPAD_LEFT = 0x0004,
    PAD_DPAD_RIGHT = 0x0008,
    PAD_START = 0x0010,
    PAD_BACK = 0x0020,
    PAD_LEFT_THUMB = 0x0040,
    PAD_RIGHT_THUMB = 0x0080,
    PAD_LEFT_SHOULDER = 0x0100,
    PAD_RIGHT_SHOULDER = 0x0200,
    PAD_A = 0x1000,
    PAD_B = 0x2000,
    PAD_X = 0x4000,
    PAD_Y = 0x8000,
};

constexpr int kPadCount = 4;
constexpr uint32_t ERROR_SUCCESS = 0;
constexpr uint32_t ERROR_DEVICE_NOT_CONNECTED = 1167;

// Starts the pad service; false when it is not available.
bool loadPadService();
// Pad index 0..3 is the n-th attached game controller. 0 or not connected.
uint32_t padGetState(uint32_t padIndex, PadState* state);

// winmm-style joysticks: a fixed number of device slots, each the n-th
// attached joystick that is not a game controller.
struct JoyCaps {
    uint32_t xMin, xMax, yMin, yMax, zMin, zMax, rMin, rMax, uMin, uMax, vMin, vMax;
    uint32_t numAxes;
    uint32_t numButtons;
};

struct JoyPosition {
    uint32_t x, y, z, r, u, v; // 0..65535
    uint32_t buttons;          // bit i = button i
    uint32_t pov;              // hundredths of a degree, JOY_POVCENTERED when centred
};

constexpr uint32_t JOYERR_NOERROR = 0;
constexpr uint32_t JOYERR_PARMS = 165;
constexpr uint32_t JOYERR_UNPLUGGED = 167;
constexpr uint32_t JOY_POVCENTERED = 0xFFFF;

uint32_t joyGetNumDevs();
uint32_t joyGetDevCaps(uint32_t deviceIndex, JoyCaps* caps);
uint32_t joyGetPosEx(uint32_t deviceIndex, JoyPosition* position);

} // namespace os
