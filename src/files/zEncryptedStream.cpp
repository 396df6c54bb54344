/*
 * Runs applyStreamCipher over each block read from or written to the inner stream; seek, tell and
 * size pass straight through.
 */
#include "files/zEncryptedStream.h"

#include <cstring>

zEncryptedStream::zEncryptedStream(zDataStream* inner, const zStreamCipherKey& key)
    : m_inner(inner), m_key(key) {}

uint32_t zEncryptedStream::read(void* destination, uint32_t count) {
    // Taken before reading, so the cipher gets the inner offset of the first byte read.
    uint32_t position = m_inner->tell();
    uint32_t got = m_inner->read(destination, count);
    applyStreamCipher(static_cast<uint8_t*>(destination), got, position, m_key);
    return got;
}

int32_t zEncryptedStream::write(const void* source, uint32_t count) {
    m_scratch.resize(count);
    if (count)
        std::memcpy(m_scratch.data(), source, count);
    applyStreamCipher(m_scratch.data(), count, m_inner->tell(), m_key);
    return m_inner->write(m_scratch.data(), count);
}
