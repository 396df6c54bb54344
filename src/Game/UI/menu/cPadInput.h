#pragma once
// The game-pad controls the menus and the HUD read, by their index among a pad's inputs,
// the kind of pad that plays, and the press and release tests they share.

#include "platform/zJoystick.h"
#include "platform/zJoystickXBox.h"

namespace padInput {

constexpr int LEFT_X = 0;
constexpr int LEFT_Y = 1;
constexpr int RIGHT_X = 2;
constexpr int RIGHT_Y = 3;
constexpr int RIGHT_TRIGGER = 5;
constexpr int DPAD_UP = 10;
constexpr int DPAD_DOWN = 11;
constexpr int START = 12;
constexpr int BACK = 13;
constexpr int A = 14;
constexpr int B = 15;
constexpr int X = 16;
constexpr int Y = 17;
constexpr int RIGHT_SHOULDER = 19;

// Down now (1.0) and up in the step before (0.0).
inline bool wasPressed(const zJoystick& pad, int input) {
    return pad.getValue(input) == 1.0f && pad.getPreviousValue(input) == 0.0f;
}

// Up now (0.0) and down in the step before (1.0).
inline bool wasReleased(const zJoystick& pad, int input) {
    return pad.getValue(input) == 0.0f && pad.getPreviousValue(input) == 1.0f;
}

// A pad laid out as the controls above (the platform's XInput-style pads);
// other joysticks do not play.
inline bool isPlayPad(const zJoystick* pad) { return pad && pad->isKindOf(zJoystickXBox::getStaticClass()); }

} // namespace padInput
