#pragma once
// The game's two difficulties, as the player's progress and the level
// records keep them.

#include <cstdint>

constexpr int32_t DIFFICULTY_EASY = 0;
constexpr int32_t DIFFICULTY_HARD = 1;
