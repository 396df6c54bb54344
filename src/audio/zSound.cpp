/*
 * Holds one sound's PCM bytes for the software mixer and derives from their format the frame size,
 * the whole-frame count and the resampling ratio the mixer reads. Only 16-bit mono or stereo
 * yields frames; any other format reports zero frames. The owning system is held weakly, and on
 * destruction it is asked to stop its channels playing this sound.
 */
#include "audio/zSound.h"

#include "audio/zAudioSystem_Software.h"

Z_DEFINE_CLASS(zSound, zAudioAssetBase)
Z_REGISTER_CLASS(zSound, nullptr);
Z_DEFINE_CLASS(zSound_Software, zSound)
Z_REGISTER_CLASS(zSound_Software, nullptr);

namespace {
const uint16_t kPlayableBits = 16;
const uint16_t kMaxPlayableChannels = 2;
} // namespace

// With no bytes the size is forced to 0, so getFrameCount gives 0 whatever byteSize says.
zSound_Software::zSound_Software(std::unique_ptr<uint8_t[]> bytes, uint32_t byteSize,
                                 uint16_t channels, uint16_t bitsPerSample, uint32_t sampleRate,
                                 zAudioSystem_Software* system)
    : m_bytes(std::move(bytes)), m_byteSize(m_bytes ? byteSize : 0), m_channels(channels),
      m_bitsPerSample(bitsPerSample), m_sampleRate(sampleRate), m_system(system) {}

zSound_Software::~zSound_Software() {
    // Skipped when the weak reference gives no system, so a sound may outlive its system.
    if (zAudioSystem_Software* system = m_system.get())
        system->stopChannelsPlaying(this);
}

uint32_t zSound_Software::getBytesPerFrame() const {
    if (m_bitsPerSample != kPlayableBits || m_channels == 0 || m_channels > kMaxPlayableChannels)
        return 0;
    return (uint32_t)m_channels * (kPlayableBits / 8);
}

uint32_t zSound_Software::getFrameCount() const {
    uint32_t bytesPerFrame = getBytesPerFrame();
    // Integer division drops a trailing partial frame: 10 bytes of stereo at 4 bytes per frame
    // give 2 frames.
    return bytesPerFrame ? m_byteSize / bytesPerFrame : 0;
}

float zSound_Software::getRateScale() const {
    // A rate of 0 is treated as the output rate, so it never yields a zero scale.
    if (m_sampleRate == 0 || m_sampleRate == kOutputRate)
        return 1.0f;
    // Computed in double before narrowing; a 22050 Hz sound gives 0.5, so each output frame
    // advances half a source frame.
    return (float)((double)m_sampleRate / kOutputRate);
}
