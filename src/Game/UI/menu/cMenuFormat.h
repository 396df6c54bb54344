#pragma once
// Number texts of the menus.

#include "core/zString.h"

#include <cstdint>

// The decimal text with "," between groups of three digits from the right:
// 12345 gives "12,345", 999 stays "999"; a negative number keeps its sign in
// front of the grouped digits.
zString formatWithCommas(int32_t value);
