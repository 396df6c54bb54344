#pragma once
// Software decoder of PVRTC textures (2 and 4 bits per pixel).

#include <cstdint>

// Position of a block in twiddled (Morton) order.
uint32_t twiddleBlockIndex(uint32_t blocksDown, uint32_t blocksAcross, uint32_t row, uint32_t column);

// Bytes of block data one level of that size needs.
uint64_t getPvrtcLevelDataSize(bool twoBit, int32_t width, int32_t height);

// Decodes one level into width x height RGBA bytes, row y = 0 first. Refuses
// (false, nothing written) sizes that are not powers of two and sources
// shorter than the level's blocks.
bool decompressPvrtc(const uint8_t* source, uint64_t sourceSize, bool twoBit, int32_t width, int32_t height,
                     uint8_t* destination);
