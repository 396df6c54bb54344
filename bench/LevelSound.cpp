/*
 * Mixes the level's sound in step with game time rather than on a device. The constructor reads
 * QUARNEL_LEVEL_SOUND and picks SDL's dummy audio driver, so it must run before the platform opens
 * its audio. Each call to advance turns a frame's seconds into owed sample frames and mixes whole
 * blocks through the software mixer. Every block goes to the clip and quiet measures and to the
 * file. print reports the totals and the sounds heard most often in clipped blocks.
 */
#include "LevelSound.h"

#include "audio/zAudioSystem_Software.h"
#include "audio/zSound.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// The most sound names that print lists.
const size_t kClippedSoundsShown = 12;
} // namespace

LevelSound::LevelSound() {
    const char* path = std::getenv("QUARNEL_LEVEL_SOUND");
    // When the variable is unset or empty, m_path stays empty, so isCapturing is false and advance
    // and print do nothing.
    if (!path || !*path)
        return;
    m_path = path;
    m_file = std::fopen(path, "wb");
    // If the file fails to open, m_path is still set, so blocks are still mixed and measured, just
    // not written.
    if (!m_file)
        std::fprintf(stderr, "level: cannot write %s\n", path);
    // No device mixes meanwhile: every block is mixed here.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
}

LevelSound::~LevelSound() {
    if (m_file)
        std::fclose(m_file);
}

void LevelSound::advance(double seconds) {
    if (!isCapturing())
        return;
    zAudioSystem* system = zAudioSystem::getInstance();
    // Returns before adding to the owed frames, so time that passes without a software mixer is
    // never caught up.
    if (!system || !system->isKindOf(zAudioSystem_Software::getStaticClass()))
        return;
    auto* mixer = static_cast<zAudioSystem_Software*>(system);
    // For example, 1/60 s at 44,100 frames a second adds 735. Only whole blocks are mixed; the
    // remainder carries over to the next call, so no fraction of time is lost over a run.
    m_owedFrames += seconds * soundlevels::kRate;
    std::vector<int16_t> block(zAudioSystem_Software::kBlockFrames * soundlevels::kSides);
    while (m_owedFrames >= zAudioSystem_Software::kBlockFrames) {
        m_owedFrames -= zAudioSystem_Software::kBlockFrames;
        std::vector<std::string> playing;
        // The names are gathered before mix runs, so they are the channels playing at the block's
        // start.
        for (uint32_t index = 0; index < mixer->getChannelCount(); ++index) {
            auto* channel = static_cast<zChannelSoftware*>(mixer->getChannel(index));
            if (channel->isPlaying() && channel->getSound())
                playing.push_back(toNarrow(channel->getSound()->getName()));
        }
        m_mostVoices = std::max(m_mostVoices, (int32_t)playing.size());
        mixer->mix(block.data());
        const int32_t runsBefore = m_clips.runs();
        m_clips.feed(block.data(), zAudioSystem_Software::kBlockFrames);
        // Sounds are charged only for blocks in which the clip-run count grew.
        if (m_clips.runs() > runsBefore)
            for (const std::string& name : playing)
                ++m_inClippedBlocks[name];
        m_quiet.feed(block.data(), zAudioSystem_Software::kBlockFrames);
        if (m_file)
            std::fwrite(block.data(), sizeof(int16_t), block.size(), m_file);
        ++m_blocks;
    }
}

void LevelSound::print() const {
    if (!isCapturing())
        return;
    std::printf("sound file=%s seconds=%.1f clip-runs=%d clip-longest=%d full-scale-samples=%lld "
                "voices-most=%d quiet-longest-s=%.2f quiet-at-s=%.2f\n",
                m_path.c_str(), (double)m_blocks * zAudioSystem_Software::kBlockFrames / soundlevels::kRate,
                m_clips.runs(), m_clips.longest(), (long long)m_clips.fullScaleSamples(), m_mostVoices, m_quiet.longestSeconds(),
                m_quiet.longestStartSeconds());
    // The sounds heard most often where the mix clipped.
    std::vector<std::pair<int32_t, std::string>> counts;
    for (const auto& entry : m_inClippedBlocks)
        counts.emplace_back(entry.second, entry.first);
    // Reverse sorting puts the highest counts first; among equal counts, names fall in reverse
    // order.
    std::sort(counts.rbegin(), counts.rend());
    counts.resize(std::min(counts.size(), kClippedSoundsShown));
    for (const auto& count : counts)
        std::printf("sound clipped-with %s blocks=%d\n", count.second.c_str(), count.first);
    std::fflush(stdout);
}
