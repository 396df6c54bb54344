#pragma once
// Measures of a mix of 16-bit stereo sound, fed block by block: runs of
// samples held at full scale (where the mix clipped) and the longest quiet
// stretch (where nothing was heard). The sound tests and the level benchmark
// read the pack's mix with them.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace soundlevels {

constexpr int32_t kRate = 44100;
constexpr int32_t kSides = 2;
// Successive full-scale samples of one side that count as a clipped run.
constexpr int32_t kClipRun = 3;
// A stretch is quiet while every sample stays under this level (-40 dB of
// full scale), measured over windows of 10 ms.
constexpr int32_t kQuietLevel = 328;
constexpr int32_t kQuietWindowFrames = kRate / 100;

inline bool isFullScale(int16_t sample) { return sample == INT16_MAX || sample == INT16_MIN; }

class ClipRuns {
public:
    void feed(const int16_t* frames, size_t count) {
        for (size_t i = 0; i < count; ++i)
            for (int32_t side = 0; side < kSides; ++side)
                step(side, frames[i * kSides + (size_t)side]);
    }
    // Runs of kClipRun or more, and the longest run in samples.
    int32_t runs() const { return m_runs; }
    int32_t longest() const { return std::max(m_longest, std::max(m_run[0], m_run[1])); }
    int64_t fullScaleSamples() const { return m_fullScale; }

private:
    void step(int32_t side, int16_t sample) {
        int32_t& run = m_run[side];
        if (isFullScale(sample)) {
            ++m_fullScale;
            if (++run == kClipRun)
                ++m_runs;
            return;
        }
        m_longest = std::max(m_longest, run);
        run = 0;
    }

    int32_t m_run[kSides] = {};
    int32_t m_runs = 0;
    int32_t m_longest = 0;
    int64_t m_fullScale = 0;
};

class QuietStretches {
public:
    void feed(const int16_t* frames, size_t count) {
        for (size_t i = 0; i < count; ++i) {
            for (int32_t side = 0; side < kSides; ++side)
                m_windowPeak = std::max(m_windowPeak, std::abs((int32_t)frames[i * kSides + (size_t)side]));
            if (++m_windowFrames == kQuietWindowFrames)
                endWindow();
        }
    }
    // In seconds: the longest quiet stretch between the first and the last
    // sound heard (the silence before and after the sound is not counted),
    // and where it began.
    double longestSeconds() const { return (double)m_longestWindows * kQuietWindowFrames / kRate; }
    double longestStartSeconds() const { return (double)m_longestStart * kQuietWindowFrames / kRate; }
    // The windows in which something was heard, from the first to the last.
    double heardSeconds() const {
        return m_firstHeard < 0 ? 0.0 : (double)(m_lastHeard - m_firstHeard + 1) * kQuietWindowFrames / kRate;
    }

private:
    void endWindow() {
        if (m_windowPeak >= kQuietLevel) {
            if (m_firstHeard >= 0 && m_window - m_lastHeard - 1 > m_longestWindows) {
                m_longestWindows = m_window - m_lastHeard - 1;
                m_longestStart = m_lastHeard + 1;
            }
            if (m_firstHeard < 0)
                m_firstHeard = m_window;
            m_lastHeard = m_window;
        }
        ++m_window;
        m_windowFrames = 0;
        m_windowPeak = 0;
    }

    int32_t m_windowFrames = 0;
    int32_t m_windowPeak = 0;
    int64_t m_window = 0;
    int64_t m_firstHeard = -1;
    int64_t m_lastHeard = -1;
    int64_t m_longestWindows = 0;
    int64_t m_longestStart = 0;
};

} // namespace soundlevels
