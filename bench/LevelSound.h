#pragma once
// The level benchmark's sound, mixed in game time: with QUARNEL_LEVEL_SOUND=FILE
// the sound device stays shut and each frame the mixer's blocks that the
// frame's time owes are mixed here, written to FILE (raw 44,100 Hz 16-bit
// stereo) and measured, so that a run at any speed gives the sound a player
// hears in that time. It names the sounds that played where the mix clipped.

#include "support/SoundLevels.h"

#include <cstdio>
#include <map>
#include <string>

class zAudioSystem_Software;

class LevelSound {
public:
    // Reads the variable; call before the platform starts (it keeps the
    // sound device shut when capturing).
    LevelSound();
    ~LevelSound();
    LevelSound(const LevelSound&) = delete;
    LevelSound& operator=(const LevelSound&) = delete;

    bool isCapturing() const { return !m_path.empty(); }
    // Mixes what a frame of this many seconds owes; nothing without capture.
    void advance(double seconds);
    // One line of figures; nothing without capture.
    void print() const;

private:
    std::string m_path;
    std::FILE* m_file = nullptr;
    double m_owedFrames = 0.0;
    long m_blocks = 0;
    int32_t m_mostVoices = 0; // channels playing at a block's start
    std::map<std::string, int32_t> m_inClippedBlocks; // sound name: blocks it played in that clipped
    soundlevels::ClipRuns m_clips;
    soundlevels::QuietStretches m_quiet;
};
