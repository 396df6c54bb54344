#pragma once
// What the mixer plays of the streamed music: two PCM buffers that the music
// decoder fills and the mixer plays alternately. The music player owns one
// and installs it; the mixer adds it after the channels of every block.
// While paused the music holds its place.

#include "core/zThread.h"

#include <condition_variable>
#include <cstdint>

struct zMusicMixState {
    static constexpr uint32_t kBufferBytes = 32768;
    enum StateBits : uint32_t { STATE_STOPPED = 1, STATE_PLAYING = 2, STATE_PAUSED = 4 };

    zMutex mutex; // the music mutex; taken inside the mixer mutex
    // Signalled (with the mutex held) when a buffer has been played out or
    // the music has changed, so that the decoder can sleep until then.
    std::condition_variable_any changed;
    float volume = 1.0f;
    uint32_t state = STATE_STOPPED;
    uint8_t buffers[2][kBufferBytes] = {};
    uint32_t bufferReady[2] = {}; // 1: holds decoded PCM not yet played
    uint32_t currentBuffer = 0;
    uint32_t bufferPosition = 0; // bytes of the whole frames into the current buffer
    float framePosition = 0.0f;  // frames into the current buffer, with the fraction
    uint32_t channelCount = 0;   // of the open stream: 1 or 2; 0 before any
    float rateScale = 1.0f;      // stream frames per output frame: its rate over the output's
};

// The music the mixer plays, or null; owned by the music player. Setting it
// waits for a mix in progress, so the old state is unused once this returns.
void setMusicMixState(zMusicMixState* music);
zMusicMixState* getMusicMixState();
