#pragma once
// The window's icon, drawn in code: a small tank seen from above, pointing up.

#include <cstdint>
#include <vector>

// A size x size picture, 4 bytes (r, g, b, a) a pixel, rows top first.
// Sizes below 1 give no pixels.
std::vector<uint8_t> drawWindowIcon(int32_t size);
