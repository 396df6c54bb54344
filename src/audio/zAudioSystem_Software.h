#pragma once
// The software mixer: 32 voices and the streamed music mixed into blocks of
// 2048 frames of 16-bit stereo at 44,100 Hz for the output device.

#include "audio/zAudioSystem.h"
#include "core/zThread.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class zAudioSystem_HardwareInterface;
class zAudioSystem_Software;
class zSound_Software;

class zChannelSoftware : public zAudioChannel {
public:
    enum StateBits : uint32_t {
        STATE_STOPPED = 1,
        STATE_PLAYING = 2, // heard while set and paused is clear
        STATE_PAUSED = 4,
        STATE_LOOPING = 8, // rewinds at the end instead of stopping
    };

    explicit zChannelSoftware(zAudioSystem_Software* system) : m_system(system) {}

    // These hold the mixer mutex; setPitch and getVolume need none.
    void start(zSound* sound, float volume, float pitch, bool loop) override;
    void play() override;
    void stop() override;
    void pause() override;
    void resume() override;
    bool isPlaying() override;
    // Values above 1 store 1.
    void setVolume(float volume) override;
    void setPitch(float pitch) override { m_pitch.store(pitch, std::memory_order_relaxed); }
    float getVolume() override { return m_volume.load(std::memory_order_relaxed); }
    void setLooping(bool loop) override;
    // A sound rewinds the channel to its start; none stops it.
    void setSound(zSound* sound) override;

    uint32_t getState();
    zSound_Software* getSound();
    float getPitch() const { return m_pitch.load(std::memory_order_relaxed); }
    uint32_t getBytePosition();
    float getFramePosition();

private:
    friend class zAudioSystem_Software;

    // Adds one block of this channel into the output (mixer mutex held).
    void mixInto(int16_t* block, float masterGain);

    zAudioSystem_Software* m_system;
    zSound_Software* m_sound = nullptr; // not owned
    std::atomic<float> m_volume{0.0f};
    std::atomic<float> m_pitch{1.0f};
    uint32_t m_state = STATE_STOPPED;
    uint32_t m_bytePosition = 0;
    float m_framePosition = 0.0f;
};

class zAudioSystem_Software : public zAudioSystem {
    Z_DECLARE_CLASS(zAudioSystem_Software)
public:
    static constexpr uint32_t kChannelCount = 32;
    static constexpr uint32_t kBlockFrames = 2048;
    static constexpr uint32_t kBlockBytes = kBlockFrames * 2 * sizeof(int16_t);
    static constexpr uint32_t kOutputRate = 44100;

    zAudioSystem_Software();
    // Shuts the linked output down first, unlinks it, then deletes the channels.
    ~zAudioSystem_Software() override;

    zAudioChannel* getChannel(uint32_t index) override;
    uint32_t getChannelCount() override { return (uint32_t)m_channels.size(); }
    zSound* createSound(zAudioData* data) override;
    void setMasterVolume(float volume) override { m_masterVolume.store(volume); }
    float getMasterVolume() override { return m_masterVolume.load(); }
    void suspendOutput() override;
    void resumeOutput() override;

    void setHardware(zAudioSystem_HardwareInterface* hardware) { m_hardware = hardware; }
    zAudioSystem_HardwareInterface* getHardware() const { return m_hardware; }

    // Fills one block of kBlockBytes: every channel in index order, then the music.
    void mix(void* block);
    // Stops each channel that plays the sound.
    void stopChannelsPlaying(const zSound_Software* sound);

    zMutex& getMutex() { return m_mutex; }

private:
    void mixMusic(int16_t* block);

    std::vector<std::unique_ptr<zChannelSoftware>> m_channels;
    std::atomic<float> m_masterVolume{1.0f};
    zAudioSystem_HardwareInterface* m_hardware = nullptr; // not owned
    zMutex m_mutex; // recursive: the mix stops channels through their locking stop
};
