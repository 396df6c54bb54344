#pragma once
// Portability layer: a wave output device in the manner of waveOut, over an
// SDL audio device. Blocks are queued in order, played one after the other,
// and each completion is reported to the callback (WOM_DONE) on the device's
// own thread.

#include <cstdint>

namespace os {

struct WaveFormat {
    uint16_t formatTag;
    uint16_t channels;
    uint32_t samplesPerSecond;
    uint32_t averageBytesPerSecond;
    uint16_t blockAlign;
    uint16_t bitsPerSample;
};

struct WaveHeader {
    uint8_t* data;
    uint32_t bufferLength;
    uint32_t bytesRecorded; // bytes of the block already played
    uintptr_t user;
    uint32_t flags;
    uint32_t loops;
    WaveHeader* next; // the device's queue link
    uintptr_t reserved;
};

struct WaveOut;

constexpr uint16_t WAVE_FORMAT_PCM = 1;
constexpr uint32_t WOM_DONE = 0x3BD;

constexpr uint32_t MMSYSERR_NOERROR = 0;
constexpr uint32_t MMSYSERR_ERROR = 1;
constexpr uint32_t MMSYSERR_NODRIVER = 6;
constexpr uint32_t WAVERR_BADFORMAT = 32;
constexpr uint32_t WAVERR_STILLPLAYING = 33;
constexpr uint32_t WAVERR_UNPREPARED = 34;

constexpr uint32_t WHDR_DONE = 1;
constexpr uint32_t WHDR_PREPARED = 2;
constexpr uint32_t WHDR_INQUEUE = 16;

using WaveOutProc = void (*)(WaveOut* device, uint32_t message, uintptr_t instance,
                             uintptr_t param1, uintptr_t param2);

// Opens the default output in the given PCM format (16-bit only) and starts
// it. No device, or SDL's dummy driver, answers MMSYSERR_NODRIVER.
uint32_t waveOutOpen(WaveOut** device, const WaveFormat& format, WaveOutProc callback,
                     uintptr_t instance);
uint32_t waveOutPrepareHeader(WaveOut* device, WaveHeader* header);
// Queues the block after those written before it.
uint32_t waveOutWrite(WaveOut* device, WaveHeader* header);
// WAVERR_STILLPLAYING while the block is queued or its completion is being
// reported.
uint32_t waveOutUnprepareHeader(WaveOut* device, WaveHeader* header);
// Stops the device; blocks still queued are dropped unplayed.
uint32_t waveOutClose(WaveOut* device);

} // namespace os
