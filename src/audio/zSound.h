#pragma once
// Sound assets: a sound effect decoded once into 16-bit PCM, as the mixer plays it.

#include "audio/zAudioAssetBase.h"

#include <cstdint>
#include <memory>

class zAudioSystem_Software;

class zSound : public zAudioAssetBase {
    Z_DECLARE_CLASS(zSound)
public:
    zSound() = default;
    float getGain() const { return m_gain; }
    void setGain(float gain) { m_gain = gain; }

private:
    float m_gain = 1.0f; // applied once to every sample
};

// The mixer's sound: its own copy of the PCM (16-bit signed little-endian,
// interleaved when stereo).
class zSound_Software : public zSound {
    Z_DECLARE_CLASS(zSound_Software)
public:
    static constexpr uint32_t kOutputRate = 44100;

    zSound_Software() = default;
    zSound_Software(std::unique_ptr<uint8_t[]> bytes, uint32_t byteSize, uint16_t channels,
                    uint16_t bitsPerSample, uint32_t sampleRate, zAudioSystem_Software* system);
    // Stops every channel of its system that plays it, then frees the PCM.
    ~zSound_Software() override;
    zSound_Software(const zSound_Software&) = delete;
    zSound_Software& operator=(const zSound_Software&) = delete;

    const uint8_t* getBytes() const { return m_bytes.get(); }
    uint32_t getByteSize() const { return m_byteSize; }
    uint16_t getChannels() const { return m_channels; }
    uint16_t getBitsPerSample() const { return m_bitsPerSample; }
    uint32_t getSampleRate() const { return m_sampleRate; }
    // 2 or 4 for the formats the mixer plays (16-bit mono or stereo), else 0.
    uint32_t getBytesPerFrame() const;
    // Whole frames in the PCM; 0 for a format the mixer cannot play.
    uint32_t getFrameCount() const;
    // Source frames per output frame at pitch 1: the sound's rate over the output's.
    float getRateScale() const;

private:
    std::unique_ptr<uint8_t[]> m_bytes;
    uint32_t m_byteSize = 0;
    uint16_t m_channels = 0;
    uint16_t m_bitsPerSample = 0;
    uint32_t m_sampleRate = 0;
    zWeakRefT<zAudioSystem_Software> m_system;
};
