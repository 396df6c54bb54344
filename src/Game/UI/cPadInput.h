#pragma once
// The game-pad controls the menus read, by their index among a pad's inputs,
// and the newly-pressed test they share.

#include "platform/zJoystick.h"

namespace padInput {

constexpr int DPAD_UP = 10;
constexpr int DPAD_DOWN = 11;
constexpr int START = 12;
constexpr int BACK = 13;
constexpr int A = 14;
constexpr int B = 15;

// Down now (1.0) and up in the step before (0.0).
inline bool wasPressed(const zJoystick& pad, int input) {
    return pad.getValue(input) == 1.0f && pad.getPreviousValue(input) == 0.0f;
}

} // namespace padInput
