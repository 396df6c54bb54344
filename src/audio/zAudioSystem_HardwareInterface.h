#pragma once
// The output device of the audio system: plays the mixer's blocks.

#include <atomic>

class zAudioSystem_Software;

class zAudioSystem_HardwareInterface {
public:
    // The process-wide output device, or null.
    static zAudioSystem_HardwareInterface* getInstance();

    // Becomes the process-wide output device.
    zAudioSystem_HardwareInterface();
    // Clears the process-wide device when it is this one.
    virtual ~zAudioSystem_HardwareInterface();
    zAudioSystem_HardwareInterface(const zAudioSystem_HardwareInterface&) = delete;
    zAudioSystem_HardwareInterface& operator=(const zAudioSystem_HardwareInterface&) = delete;

    virtual void suspend() = 0;
    virtual void resume() = 0;
    // Stops playing and releases the device; returns in bounded time.
    virtual void shutdown() = 0;

    // The mixer whose blocks are played; linked after both exist.
    zAudioSystem_Software* getAudioSystem() const { return m_audioSystem.load(); }
    void setAudioSystem(zAudioSystem_Software* system) { m_audioSystem.store(system); }

private:
    std::atomic<zAudioSystem_Software*> m_audioSystem{nullptr};
};
