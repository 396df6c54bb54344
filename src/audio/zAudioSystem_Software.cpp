#include "audio/zAudioSystem_Software.h"

#include "audio/zAudioData.h"
#include "audio/zAudioSystem_HardwareInterface.h"
#include "audio/zMusicMixState.h"
#include "audio/zSound.h"

#include <atomic>
#include <cmath>
#include <cstring>

Z_DEFINE_CLASS(zAudioSystem_Software, zAudioSystem)
Z_REGISTER_CLASS(zAudioSystem_Software, nullptr);

namespace {

// The registry creates the mixer by name.
const bool s_factoryInstalled =
    (zAudioSystem_Software::getStaticClass()->setConstructor(new zConstructor<zAudioSystem_Software>()),
     true);

// Music is mixed a little below the sounds.
const float kMusicGain = 0.9f;
const uint32_t kSampleBytes = sizeof(int16_t);
const float kFrameIndexLimit = 2147483648.0f;

std::atomic<zMusicMixState*> s_music{nullptr};

// The value truncated toward zero and held to the 16-bit range: a sample
// too loud for it plays at full scale, never wrapped to the other sign.
inline int16_t saturate16(double value) {
    if (value >= (double)INT16_MAX)
        return INT16_MAX;
    if (value <= (double)INT16_MIN)
        return INT16_MIN;
    return value == value ? (int16_t)value : 0; // NaN is silence
}

inline int16_t readSample(const uint8_t* bytes) {
    return (int16_t)(uint16_t)(bytes[0] | (bytes[1] << 8));
}

inline void addSaturated(int16_t& out, int32_t contribution) {
    int32_t sum = (int32_t)out + contribution;
    out = (int16_t)(sum > INT16_MAX ? INT16_MAX : (sum < INT16_MIN ? INT16_MIN : sum));
}

// Byte offset of the frame holding the position; past any sound's end when
// the position is negative or too large for a byte offset.
inline uint64_t byteOffsetOf(float framePosition, uint32_t bytesPerFrame) {
    if (!(framePosition > -kFrameIndexLimit && framePosition < kFrameIndexLimit))
        return UINT64_MAX;
    int64_t frame = (int64_t)framePosition; // truncates toward zero
    return frame < 0 ? UINT64_MAX : (uint64_t)frame * bytesPerFrame;
}

} // namespace

void setMusicMixState(zMusicMixState* music) {
    zAudioSystem* system = zAudioSystem::getInstance();
    if (system && system->isKindOf(zAudioSystem_Software::getStaticClass())) {
        zMutexLock lock(static_cast<zAudioSystem_Software*>(system)->getMutex());
        s_music.store(music);
        return;
    }
    s_music.store(music);
}

zMusicMixState* getMusicMixState() {
    return s_music.load();
}

// Channels.

void zChannelSoftware::start(zSound* sound, float volume, float pitch, bool loop) {
    zMutexLock lock(m_system->getMutex());
    m_sound = static_cast<zSound_Software*>(sound);
    m_volume.store(volume, std::memory_order_relaxed);
    m_pitch.store(pitch, std::memory_order_relaxed);
    m_bytePosition = 0;
    m_framePosition = 0.0f;
    m_state = STATE_PLAYING | (loop ? (uint32_t)STATE_LOOPING : 0u);
}

void zChannelSoftware::play() {
    zMutexLock lock(m_system->getMutex());
    m_state = (m_state & ~(STATE_STOPPED | STATE_PAUSED)) | STATE_PLAYING;
}

void zChannelSoftware::stop() {
    zMutexLock lock(m_system->getMutex());
    m_framePosition = 0.0f;
    m_state = STATE_STOPPED;
    m_sound = nullptr;
    m_bytePosition = 0;
}

void zChannelSoftware::pause() {
    zMutexLock lock(m_system->getMutex());
    m_state |= STATE_PAUSED;
}

void zChannelSoftware::resume() {
    zMutexLock lock(m_system->getMutex());
    m_state &= ~STATE_PAUSED;
}

bool zChannelSoftware::isPlaying() {
    zMutexLock lock(m_system->getMutex());
    return (m_state & STATE_PLAYING) != 0;
}

void zChannelSoftware::setVolume(float volume) {
    zMutexLock lock(m_system->getMutex());
    m_volume.store(volume > 1.0f ? 1.0f : volume, std::memory_order_relaxed);
}

void zChannelSoftware::setLooping(bool loop) {
    zMutexLock lock(m_system->getMutex());
    if (loop)
        m_state |= STATE_LOOPING;
    else
        m_state &= ~STATE_LOOPING;
}

void zChannelSoftware::setSound(zSound* sound) {
    zMutexLock lock(m_system->getMutex());
    if (!sound) {
        stop();
        return;
    }
    m_sound = static_cast<zSound_Software*>(sound);
    m_bytePosition = 0;
    m_framePosition = 0.0f;
}

uint32_t zChannelSoftware::getState() {
    zMutexLock lock(m_system->getMutex());
    return m_state;
}

zSound_Software* zChannelSoftware::getSound() {
    zMutexLock lock(m_system->getMutex());
    return m_sound;
}

uint32_t zChannelSoftware::getBytePosition() {
    zMutexLock lock(m_system->getMutex());
    return m_bytePosition;
}

float zChannelSoftware::getFramePosition() {
    zMutexLock lock(m_system->getMutex());
    return m_framePosition;
}

namespace {

// What one channel's block needs of its sound and settings.
struct ChannelMix {
    const uint8_t* pcm;
    uint32_t bytesPerFrame;
    uint32_t lastFrameOffset;
    double gain;
    double volume;
    float masterGain;
    float step;
    bool looping;
};

// The frame's byte offset for a position that a block starting in range
// with a bounded step cannot carry past the 64-bit range.
inline uint64_t byteOffsetInRange(float framePosition, uint32_t bytesPerFrame) {
    int64_t frame = (int64_t)framePosition;
    return frame < 0 ? UINT64_MAX : (uint64_t)frame * bytesPerFrame;
}

// True when no position of the block can leave the range of a frame index,
// so the per-frame checks can be skipped.
bool inRange(const ChannelMix& mix, float framePosition) {
    const float largestStep = 16777216.0f;
    return std::fabs(mix.step) < largestStep && framePosition >= 0.0f && framePosition < kFrameIndexLimit;
}

// One side's contribution: s * gain * volume * volume in double precision,
// truncated and held to the 16-bit range, then times the master gain,
// truncated and held again. A master gain of exactly 1 gives the value back
// unchanged, so that step can be left out without changing a bit of the
// result.
template <bool kUnitMaster = false>
inline int16_t contributionOf(int16_t sample, const ChannelMix& mix) {
    const int16_t value = saturate16((double)sample * mix.gain * mix.volume * mix.volume);
    if (kUnitMaster)
        return value;
    return saturate16((float)value * mix.masterGain);
}

// Mixes frames from the cursor; false when a sound that does not loop ran out.
template <bool kHeard, bool kStereo, bool kInRange = true, bool kUnitMaster = false>
bool mixFrames(const ChannelMix& mix, int16_t* block, float& framePosition, uint32_t& bytePosition) {
    for (uint32_t frame = 0; frame < zAudioSystem_Software::kBlockFrames; ++frame) {
        if (kHeard) {
            const uint8_t* source = mix.pcm + bytePosition;
            int16_t left = contributionOf<kUnitMaster>(readSample(source), mix);
            int16_t right = kStereo ? contributionOf<kUnitMaster>(readSample(source + kSampleBytes), mix) : left;
            addSaturated(block[2 * frame], left);
            addSaturated(block[2 * frame + 1], right);
        }
        framePosition = framePosition + mix.step;
        uint64_t offset = kInRange ? byteOffsetInRange(framePosition, mix.bytesPerFrame)
                                   : byteOffsetOf(framePosition, mix.bytesPerFrame);
        if (offset <= mix.lastFrameOffset) {
            bytePosition = (uint32_t)offset;
        } else if (mix.looping) {
            bytePosition = 0;
            framePosition = 0.0f;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

void zChannelSoftware::mixInto(int16_t* block, float masterGain) {
    const zSound_Software* sound = m_sound;
    // Nothing of a sound without one whole frame is ever read.
    if (sound->getFrameCount() == 0) {
        stop();
        return;
    }
    ChannelMix mix;
    mix.pcm = sound->getBytes();
    mix.bytesPerFrame = sound->getBytesPerFrame();
    mix.lastFrameOffset = sound->getByteSize() - mix.bytesPerFrame;
    mix.gain = sound->getGain();
    mix.volume = m_volume.load(std::memory_order_relaxed);
    mix.masterGain = masterGain;
    // A sound at another rate keeps its own speed.
    mix.step = m_pitch.load(std::memory_order_relaxed) * sound->getRateScale();
    mix.looping = (m_state & STATE_LOOPING) != 0;
    const bool heard = (m_state & STATE_PLAYING) && !(m_state & STATE_PAUSED);
    const bool stereo = sound->getChannels() == 2;

    float framePosition = m_framePosition;
    uint32_t bytePosition = m_bytePosition;
    bool goesOn;
    if (!inRange(mix, framePosition))
        goesOn = heard ? (stereo ? mixFrames<true, true, false>(mix, block, framePosition, bytePosition)
                                 : mixFrames<true, false, false>(mix, block, framePosition, bytePosition))
                       : mixFrames<false, false, false>(mix, block, framePosition, bytePosition);
    else if (masterGain == 1.0f)
        goesOn = heard ? (stereo ? mixFrames<true, true, true, true>(mix, block, framePosition, bytePosition)
                                 : mixFrames<true, false, true, true>(mix, block, framePosition, bytePosition))
                       : mixFrames<false, false>(mix, block, framePosition, bytePosition);
    else
        goesOn = heard ? (stereo ? mixFrames<true, true>(mix, block, framePosition, bytePosition)
                                 : mixFrames<true, false>(mix, block, framePosition, bytePosition))
                       : mixFrames<false, false>(mix, block, framePosition, bytePosition);
    m_framePosition = framePosition;
    m_bytePosition = bytePosition;
    if (!goesOn)
        stop();
}

// The mixer.

zAudioSystem_Software::zAudioSystem_Software() {
    m_channels.reserve(kChannelCount);
    for (uint32_t i = 0; i < kChannelCount; ++i)
        m_channels.push_back(std::make_unique<zChannelSoftware>(this));
}

zAudioSystem_Software::~zAudioSystem_Software() {
    // No block is mixed once the output has shut down.
    if (m_hardware) {
        m_hardware->shutdown();
        m_hardware->setAudioSystem(nullptr);
        m_hardware = nullptr;
    }
    m_channels.clear();
}

zAudioChannel* zAudioSystem_Software::getChannel(uint32_t index) {
    return index < m_channels.size() ? m_channels[index].get() : nullptr;
}

zSound* zAudioSystem_Software::createSound(zAudioData* data) {
    if (!data)
        return nullptr;
    uint32_t byteSize = data->getBytes() ? data->getByteSize() : 0;
    std::unique_ptr<uint8_t[]> bytes(new uint8_t[byteSize ? byteSize : 1]);
    if (byteSize)
        std::memcpy(bytes.get(), data->getBytes(), byteSize);
    zSound_Software* sound =
        new zSound_Software(std::move(bytes), byteSize, data->getChannels(), data->getBitsPerSample(),
                            data->getSampleRate(), this);
    sound->setName(data->getName());
    return sound;
}

void zAudioSystem_Software::suspendOutput() {
    if (m_hardware)
        m_hardware->suspend();
}

void zAudioSystem_Software::resumeOutput() {
    if (m_hardware)
        m_hardware->resume();
}

void zAudioSystem_Software::stopChannelsPlaying(const zSound_Software* sound) {
    zMutexLock lock(m_mutex);
    for (const std::unique_ptr<zChannelSoftware>& channel : m_channels)
        if (channel->m_sound == sound)
            channel->stop();
}

void zAudioSystem_Software::mix(void* block) {
    int16_t* samples = static_cast<int16_t*>(block);
    std::memset(samples, 0, kBlockBytes);
    const float master = m_masterVolume.load();
    const float masterGain = master * master;

    zMutexLock lock(m_mutex);
    for (const std::unique_ptr<zChannelSoftware>& channel : m_channels)
        if (channel->m_sound)
            channel->mixInto(samples, masterGain);
    mixMusic(samples);
}

void zAudioSystem_Software::mixMusic(int16_t* block) {
    zMusicMixState* music = s_music.load();
    if (!music)
        return;
    zMutexLock lock(music->mutex);
    const uint32_t channels = music->channelCount;
    // Paused music holds its place; music of no stream never moves.
    if ((music->state & zMusicMixState::STATE_PAUSED) || (channels != 1 && channels != 2))
        return;
    const uint32_t bytesPerFrame = channels * kSampleBytes;
    const float framesPerBuffer = (float)(zMusicMixState::kBufferBytes / bytesPerFrame);
    const double gain = (double)(music->volume * music->volume * kMusicGain);
    const bool heard = (music->state & zMusicMixState::STATE_PLAYING) != 0;
    // Music at another rate keeps its own speed.
    const float step = music->rateScale > 0.0f && music->rateScale < framesPerBuffer ? music->rateScale : 1.0f;

    bool bufferPlayed = false;
    for (uint32_t frame = 0; frame < kBlockFrames; ++frame) {
        uint32_t current = music->currentBuffer & 1;
        if (heard && music->bufferReady[current] &&
            music->bufferPosition + bytesPerFrame <= zMusicMixState::kBufferBytes) {
            const uint8_t* source = music->buffers[current] + music->bufferPosition;
            int16_t left = readSample(source);
            int16_t right = channels == 2 ? readSample(source + kSampleBytes) : left;
            addSaturated(block[2 * frame], saturate16((double)left * gain));
            addSaturated(block[2 * frame + 1], saturate16((double)right * gain));
        }
        float position = music->framePosition + step;
        if (!(position >= 0.0f && position < framesPerBuffer)) {
            bufferPlayed = bufferPlayed || music->bufferReady[current];
            music->bufferReady[current] = 0;
            music->currentBuffer = current ^ 1;
            position -= framesPerBuffer;
            if (!(position >= 0.0f && position < framesPerBuffer))
                position = 0.0f;
        }
        music->framePosition = position;
        music->bufferPosition = (uint32_t)position * bytesPerFrame;
    }
    if (bufferPlayed)
        music->changed.notify_all();
}
