#pragma once
// Which collision groups of the game's physics collide: a fixture of the
// row's group meets one of the column's group where the entry is non-zero.
// The table is symmetric except for groups 0 and 9.

#include <cstdint>

constexpr int32_t kCollisionGroupCount = 28;

extern const uint8_t gCollisionMatrix[kCollisionGroupCount][kCollisionGroupCount];
