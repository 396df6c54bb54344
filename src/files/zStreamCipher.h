#pragma once
// Byte transform of enciphered streams: each byte is combined by exclusive
// or with the low byte of the key entry chosen by its stream position.

#include <cstdint>

struct zStreamCipherKey {
    static const int ENTRY_COUNT = 32;
    uint32_t entries[ENTRY_COUNT];
};

// The one key the save file is written and read with.
const zStreamCipherKey& getDefaultStreamCipherKey();

// Enciphers and deciphers alike; position is that of buffer[0] in the stream.
void applyStreamCipher(uint8_t* buffer, uint32_t count, uint32_t position,
                       const zStreamCipherKey& key = getDefaultStreamCipherKey());
