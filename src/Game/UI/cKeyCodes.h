#pragma once
// The engine's key codes that the HUD and the menus read; the mouse buttons
// are keys too.

#include <cstdint>

namespace keyCode {

constexpr int32_t MOUSE_LEFT = 1;
constexpr int32_t MOUSE_RIGHT = 2;
constexpr int32_t ESCAPE = 30;
constexpr int32_t SPACE = 32;
constexpr int32_t LEFT = 35;
constexpr int32_t RIGHT = 36;
constexpr int32_t UP = 37;
constexpr int32_t DOWN = 38;
constexpr int32_t A = 85;
constexpr int32_t D = 88;
constexpr int32_t Q = 101;
constexpr int32_t S = 103;
constexpr int32_t W = 107;

} // namespace keyCode
