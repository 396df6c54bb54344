/*
 * Feeds the software mixer's blocks to a 44,100 Hz 16-bit stereo wave device. The output object
 * opens the device either at once or from its thread. The thread mixes three blocks and queues
 * two, then turns each completion counted by the device callback into one write and one fresh mix.
 * Shut-down stops the thread, which unprepares the headers, and then closes the device before the
 * blocks are freed.
 */
#include "audio/zAudioSystem_WaveOut.h"

#include "os/osClock.h"

namespace {

zAudioSystem_HardwareInterface* s_hardware = nullptr;
// Set while the output thread runs; completions count only then.
std::atomic<bool> s_outputRunning{false};

const uint32_t kOutputRate = zAudioSystem_Software::kOutputRate;
const uint16_t kOutputChannels = 2;
const uint16_t kOutputBits = 16;
const uint16_t kFrameBytes = kOutputChannels * kOutputBits / 8;

const uint32_t kPollMs = 5;
// Together with the retry limit, unpreparing one header waits at most 100 × 10 ms, one second,
// before giving up.
const uint32_t kUnprepareRetryMs = 10;
// A device that has not finished a block after this long never will: the
// output gives up waiting for it instead of hanging the shut-down.
const uint32_t kUnprepareRetryLimit = 100;

} // namespace

// The output device interface.

zAudioSystem_HardwareInterface* zAudioSystem_HardwareInterface::getInstance() {
    return s_hardware;
}

// Each new output becomes the instance, and its destructor clears it only while it still names
// this object.
zAudioSystem_HardwareInterface::zAudioSystem_HardwareInterface() {
    s_hardware = this;
}

zAudioSystem_HardwareInterface::~zAudioSystem_HardwareInterface() {
    if (s_hardware == this)
        s_hardware = nullptr;
}

// The output thread.

zWaveOutThread::~zWaveOutThread() {
    // The stop flag must be set before the join, or the refill loop would never end and the join
    // would wait forever.
    requestStop();
    join();
}

// This runs on the device's callback thread and shares the refill loop's mutex, so no count is
// lost between the loop's read and its decrement.
void zWaveOutThread::onBlockDone() {
    zMutexLock lock(m_mutex);
    ++m_finishedBlocks;
}

int32_t zWaveOutThread::getFinishedBlocks() {
    zMutexLock lock(m_mutex);
    return m_finishedBlocks;
}

void zWaveOutThread::releaseHeader(os::WaveHeader& header) {
    for (uint32_t tries = 0; tries < kUnprepareRetryLimit; ++tries) {
        // Any result other than still-playing ends the wait, whether it is success or another
        // error.
        if (os::waveOutUnprepareHeader(m_output->getDevice(), &header) != os::WAVERR_STILLPLAYING)
            return;
        os::sleep(kUnprepareRetryMs);
    }
}

void zWaveOutThread::run() {
    m_nextBlock = 0;
    // With Opening::Now the device is already open and this returns true at once; in the
    // background case a failure ends the thread before anything is mixed.
    if (!m_output->openDevice())
        return;
    // The platform links the mixer right after making the output; a stop
    // before that ends the wait too.
    zAudioSystem_Software* mixer = nullptr;
    while (!(mixer = m_output->getAudioSystem())) {
        if (m_stopRequested.load())
            return;
        os::sleep(kPollMs);
    }

    os::WaveOut* device = m_output->getDevice();
    // All three blocks are mixed and prepared up front, but only blocks 0 and 1 are written; block
    // 2 waits as the block mixed ahead.
    for (uint32_t i = 0; i < kBlockCount; ++i) {
        mixer->mix(m_blocks[i]);
        m_headers[i] = os::WaveHeader{};
        m_headers[i].data = m_blocks[i];
        m_headers[i].bufferLength = zAudioSystem_Software::kBlockBytes;
        os::waveOutPrepareHeader(device, &m_headers[i]);
    }
    for (uint32_t i = 0; i < kQueuedBlocks; ++i)
        os::waveOutWrite(device, &m_headers[i]);

    while (!m_stopRequested.load()) {
        {
            zMutexLock lock(m_mutex);
            while (m_finishedBlocks > 0) {
                // Each finished block queues the block two places ahead and remixes the block just
                // played. For example, the first completion writes block 2 and remixes 0, and the
                // next writes 0 and remixes 1.
                os::waveOutWrite(device, &m_headers[(m_nextBlock + kQueuedBlocks) % kBlockCount]);
                mixer->mix(m_blocks[m_nextBlock]);
                --m_finishedBlocks;
                m_nextBlock = (m_nextBlock + 1) % kBlockCount;
            }
        }
        os::sleep(kPollMs);
    }

    for (os::WaveHeader& header : m_headers)
        releaseHeader(header);
}

// The wave output.

zAudioSystem_WaveOutInterface::zAudioSystem_WaveOutInterface(Opening opening) {
    if (opening == Opening::Now && !openDevice())
        return;
    m_thread = std::make_unique<zWaveOutThread>(this);
    m_callbackThread.store(m_thread.get());
    m_thread->start();
    s_outputRunning.store(true);
}

bool zAudioSystem_WaveOutInterface::openDevice() {
    if (m_device.load())
        return true;
    os::WaveFormat format;
    format.formatTag = os::WAVE_FORMAT_PCM;
    format.channels = kOutputChannels;
    format.samplesPerSecond = kOutputRate;
    // One frame is 2 × 16 / 8 = 4 bytes, so the device takes 176,400 bytes a second and one
    // 8,192-byte block lasts about 46 ms.
    format.averageBytesPerSecond = kOutputRate * kFrameBytes;
    format.blockAlign = kFrameBytes;
    format.bitsPerSample = kOutputBits;
    os::WaveOut* device = nullptr;
    if (os::waveOutOpen(&device, format, &waveOutDoneCallback, (uintptr_t)this) != os::MMSYSERR_NOERROR) {
        m_deviceState.store(DeviceState::None);
        return false;
    }
    m_device.store(device);
    m_deviceState.store(DeviceState::Open);
    return true;
}

zAudioSystem_WaveOutInterface::~zAudioSystem_WaveOutInterface() {
    shutdown();
}

void zAudioSystem_WaveOutInterface::shutdown() {
    if (!m_thread)
        return;
    m_thread->requestStop();
    // The running flag and the callback pointer are cleared before the join, so completions that
    // arrive while the thread winds down are ignored rather than counted.
    s_outputRunning.store(false);
    m_callbackThread.store(nullptr);
    m_thread->join();
    // The blocks live in the thread object: the device lets go of every
    // block still queued (a late fill included) before they are freed.
    if (os::WaveOut* device = m_device.exchange(nullptr))
        os::waveOutClose(device);
    m_thread.reset();
}

void zAudioSystem_WaveOutInterface::waveOutDoneCallback(os::WaveOut*, uint32_t message,
                                                        uintptr_t instance, uintptr_t, uintptr_t) {
    if (message != os::WOM_DONE || !s_outputRunning.load())
        return;
    auto* output = reinterpret_cast<zAudioSystem_WaveOutInterface*>(instance);
    if (zWaveOutThread* thread = output->m_callbackThread.load())
        thread->onBlockDone();
}
