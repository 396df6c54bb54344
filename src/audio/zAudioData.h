#pragma once
// Decoded audio: 16-bit PCM as a decoder produced it, before it becomes a sound.

#include "audio/zAudioAssetBase.h"

#include <cstdint>

class zAudioData : public zAudioAssetBase {
    Z_DECLARE_CLASS(zAudioData)
public:
    zAudioData() = default;
    // byteSize bytes, zero-filled; none when they cannot be allocated.
    zAudioData(uint16_t bitsPerSample, uint16_t channels, uint32_t sampleRate, uint32_t byteSize);
    ~zAudioData() override;
    zAudioData(const zAudioData&) = delete;
    zAudioData& operator=(const zAudioData&) = delete;

    // Keeps the first min(old, new) bytes; new bytes are zero. False (and
    // nothing changed) when the new size cannot be allocated.
    bool resize(uint32_t newSize);

    uint8_t* getBytes() const { return m_bytes; }
    uint32_t getByteSize() const { return m_byteSize; }
    uint16_t getChannels() const { return m_channels; }
    uint16_t getBitsPerSample() const { return m_bitsPerSample; }
    uint32_t getSampleRate() const { return m_sampleRate; }

private:
    uint8_t* m_bytes = nullptr; // C allocator
    uint16_t m_channels = 0;
    uint16_t m_bitsPerSample = 0;
    uint32_t m_sampleRate = 0;
    uint32_t m_byteSize = 0;
};
