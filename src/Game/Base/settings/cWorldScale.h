#pragma once
// The game's world scale: 32 pixels of the level and object pictures make one
// world unit.

constexpr float WORLD_PIXELS_PER_UNIT = 32.0f;
constexpr float WORLD_UNITS_PER_PIXEL = 1.0f / WORLD_PIXELS_PER_UNIT;
