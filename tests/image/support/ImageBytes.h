#pragma once
// Bytes of image files built in memory.

#include <cstdint>
#include <vector>

namespace imagetest {

// A 32-bit word, lowest byte first.
inline void putWord(std::vector<uint8_t>& out, uint32_t word) {
    for (int i = 0; i < 4; ++i)
        out.push_back((uint8_t)(word >> (8 * i)));
}

} // namespace imagetest
