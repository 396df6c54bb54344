/*
 * Owns one block of decoded sample bytes from the C allocator. The constructor allocates it
 * through resize, resize replaces it, and the destructor frees it.
 */
#include "audio/zAudioData.h"

#include <cstdlib>
#include <cstring>

Z_DEFINE_CLASS(zAudioData, zAudioAssetBase)
Z_REGISTER_CLASS(zAudioData, nullptr);

zAudioData::zAudioData(uint16_t bitsPerSample, uint16_t channels, uint32_t sampleRate,
                       uint32_t byteSize)
    : m_channels(channels), m_bitsPerSample(bitsPerSample), m_sampleRate(sampleRate) {
    resize(byteSize);
}

zAudioData::~zAudioData() {
    std::free(m_bytes);
}

bool zAudioData::resize(uint32_t newSize) {
    if (newSize == m_byteSize)
        return true;
    // A size of zero still allocates one byte, so data resized to empty keeps a non-null buffer
    // with a byte size of 0.
    uint8_t* bytes = static_cast<uint8_t*>(std::calloc(newSize ? newSize : 1, 1));
    if (!bytes)
        return false;
    if (m_bytes)
        std::memcpy(bytes, m_bytes, newSize < m_byteSize ? newSize : m_byteSize);
    std::free(m_bytes);
    m_bytes = bytes;
    m_byteSize = newSize;
    return true;
}
