#pragma once
// The wave output: keeps two of the mixer's blocks queued on the sound device
// and a third mixed ahead, refilling each block as the device finishes it.

#include "audio/zAudioSystem_HardwareInterface.h"
#include "audio/zAudioSystem_Software.h"
#include "core/zThread.h"
#include "os/osAudio.h"

#include <atomic>
#include <cstdint>
#include <memory>

class zAudioSystem_WaveOutInterface;

class zWaveOutThread : public zThread {
public:
    static constexpr uint32_t kBlockCount = 3;
    static constexpr uint32_t kQueuedBlocks = 2;

    // At the highest priority: the next block must be mixed before the
    // device runs dry, whatever the main thread does.
    explicit zWaveOutThread(zAudioSystem_WaveOutInterface* output) : zThread(PRIORITY_HIGHEST), m_output(output) {}
    // Stops the body and waits for it.
    ~zWaveOutThread() override;

    void run() override;
    void requestStop() { m_stopRequested.store(true); }
    // From the device's completion callback.
    void onBlockDone();
    // Blocks finished by the device and not yet refilled.
    int32_t getFinishedBlocks();

private:
    // Unprepares one header, waiting a bounded time for the device to finish it.
    void releaseHeader(os::WaveHeader& header);

    zAudioSystem_WaveOutInterface* m_output;
    zMutex m_mutex; // guards m_finishedBlocks
    int32_t m_finishedBlocks = 0;
    std::atomic<bool> m_stopRequested{false};
    os::WaveHeader m_headers[kBlockCount] = {};
    uint8_t m_blocks[kBlockCount][zAudioSystem_Software::kBlockBytes] = {};
    uint32_t m_nextBlock = 0;
};

class zAudioSystem_WaveOutInterface : public zAudioSystem_HardwareInterface {
public:
    enum class Opening {
        // The constructor opens the device and starts the thread only when
        // one opened.
        Now,
        // The constructor returns at once and the thread opens the device
        // (which can take SDL a tenth of a second, longer without a sound
        // card); without a device the thread ends at once.
        InBackground,
    };

    // Opens the device at 44,100 Hz, stereo, 16-bit and starts the output
    // thread; without a device it stays silent.
    explicit zAudioSystem_WaveOutInterface(Opening opening = Opening::Now);
    ~zAudioSystem_WaveOutInterface() override;

    void suspend() override {}
    void resume() override {}
    // Ends the thread (after the queued blocks have played, or a bounded
    // wait) and closes the device. Without a thread it does nothing.
    void shutdown() override;

    bool hasThread() const { return m_thread != nullptr; }
    os::WaveOut* getDevice() const { return m_device.load(); }
    // Opens the device unless it is open; false when there is none.
    bool openDevice();

    enum class DeviceState { Opening, Open, None };
    // Whether a device opened; Opening until the thread that opens it knows.
    DeviceState getDeviceState() const { return m_deviceState.load(); }

    static void waveOutDoneCallback(os::WaveOut* device, uint32_t message, uintptr_t instance,
                                    uintptr_t param1, uintptr_t param2);

private:
    std::unique_ptr<zWaveOutThread> m_thread;
    std::atomic<zWaveOutThread*> m_callbackThread{nullptr}; // what the callback may count on
    // Written by the output thread when it opens the device.
    std::atomic<os::WaveOut*> m_device{nullptr};
    std::atomic<DeviceState> m_deviceState{DeviceState::Opening};
};
