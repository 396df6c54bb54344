/*
 * Holds the one built-in key and the exclusive-or transform that both writes and reads enciphered
 * bytes.
 */
#include "files/zStreamCipher.h"

const zStreamCipherKey& getDefaultStreamCipherKey() {
    // Changing any entry makes every save file written before unreadable.
    static const zStreamCipherKey key = {{
        0x244A330C, 0xDAEB8EBD, 0x9D0023DB, 0x685BD851,
        0x3231C2CA, 0x959EF871, 0xDD9AF44C, 0xD1EA2FA4,
        0x6B82BDDD, 0xA402CBA4, 0x7B17A39E, 0x4F7580CD,
        0x9D6FB286, 0xC8B045B9, 0xC351E0A7, 0xCECA0CA0,
        0x584DF3C8, 0x38987F53, 0xE0B6E30F, 0xBB74476E,
        0x68219521, 0x9474C838, 0xA2117B34, 0xA309F5FB,
        0x99F29AAD, 0xF9011314, 0x65BE34AE, 0x6568525F,
        0x7426B628, 0xE61C980E, 0x9EFE9904, 0xF330A10B
    }};
    return key;
}

void applyStreamCipher(uint8_t* buffer, uint32_t count, uint32_t position, const zStreamCipherKey& key) {
    for (uint32_t i = 0; i < count; ++i) {
        // The entry follows the stream position, not the buffer offset, so a stream may be
        // processed in pieces: position 33 always uses entry 1.
        uint32_t entry = (position + i) % zStreamCipherKey::ENTRY_COUNT;
        buffer[i] ^= (uint8_t)(key.entries[entry] & 0xFF);
    }
}
