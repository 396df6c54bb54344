// quarnel_bench mixer SECONDS: 32 looping voices at assorted pitches and
// volumes plus music fed through the music seam, mixed as fast as possible.
// Prints the mixing thread's processor time and the wall time per second of
// audio.

#include "BenchClock.h"
#include "BenchMode.h"

#include "audio/zAudioData.h"
#include "audio/zAudioSystem_Software.h"
#include "audio/zMusicMixState.h"
#include "audio/zSound.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// One second of samples per tone at 44,100 Hz; each voice loops over it.
const uint32_t kSoundFrames = 44100;

std::unique_ptr<zSound_Software> makeTone(zAudioSystem_Software& mixer, uint32_t index) {
    // Odd indices give stereo and even indices mono, so both channel layouts reach the mixer; the
    // data holds kSoundFrames*channels samples of two bytes each.
    const uint16_t channels = (uint16_t)(1 + index % 2);
    zAudioData data(16, channels, 44100, kSoundFrames * channels * 2);
    int16_t* samples = reinterpret_cast<int16_t*>(data.getBytes());
    for (uint32_t i = 0; i < kSoundFrames * channels; ++i)
        samples[i] = (int16_t)(8000.0 * std::sin(0.01 * (index + 1) * i));
    // The software mixer's sound is cast to its own type, and the caller owns it through the
    // unique_ptr.
    return std::unique_ptr<zSound_Software>(static_cast<zSound_Software*>(mixer.createSound(&data)));
}

int runMixer(const std::vector<const char*>& args) {
    // With no argument the run lasts 60 seconds; a non-numeric argument gives 0 and is refused
    // below.
    const double seconds = args.empty() ? 60.0 : std::atof(args[0]);
    if (!(seconds > 0.0)) {
        std::fprintf(stderr, "mixer: SECONDS must be positive\n");
        return 2;
    }
    zAudioSystem_Software mixer;
    std::vector<std::unique_ptr<zSound_Software>> sounds;
    // Starts one looping voice per channel, where channel i gets pitch 0.5+0.05i and volume
    // 0.3+0.02i; for example, channel 10 plays at pitch 1.0 and volume 0.5.
    for (uint32_t i = 0; i < mixer.getChannelCount(); ++i) {
        sounds.push_back(makeTone(mixer, i));
        const float pitch = 0.5f + 0.05f * (float)i;
        const float volume = 0.3f + 0.02f * (float)i;
        mixer.getChannel(i)->start(sounds.back().get(), volume, pitch, true);
    }

    auto music = std::make_unique<zMusicMixState>();
    music->channelCount = 2;
    music->state = zMusicMixState::STATE_PLAYING;
    // Fills both music buffers with a fixed byte pattern, so the music path has data to mix.
    for (uint32_t b = 0; b < 2; ++b)
        for (uint32_t i = 0; i < zMusicMixState::kBufferBytes; ++i)
            music->buffers[b][i] = (uint8_t)(i * 7 + b);
    // The mixer reads the music through this pointer, so `music` must stay alive until
    // setMusicMixState(nullptr) below.
    setMusicMixState(music.get());

    // Rounded up so that at least SECONDS of audio is mixed; audioSeconds below reports the amount
    // actually mixed.
    const uint64_t blocks = (uint64_t)std::ceil(seconds * zAudioSystem_Software::kOutputRate /
                                                zAudioSystem_Software::kBlockFrames);
    std::vector<uint8_t> block(zAudioSystem_Software::kBlockBytes);
    int64_t checksum = 0;
    const BenchClock clock;
    for (uint64_t n = 0; n < blocks; ++n) {
        {
            // The looping buffer: both halves always ready, as a decoder ahead of the mix keeps them.
            zMutexLock lock(music->mutex);
            // Set under the state's mutex, the same lock the music state's readers are given.
            music->bufferReady[0] = music->bufferReady[1] = 1;
        }
        mixer.mix(block.data());
        // One byte of each block, at a moving offset, goes into the checksum, so the printed
        // result depends on the mixed output.
        checksum += block[n % block.size()];
    }
    // Both clocks are read before the music state is detached, so the teardown stays out of the
    // times.
    const double cpuMs = clock.cpuMs();
    const double wallMs = clock.wallMs();
    setMusicMixState(nullptr);

    const double audioSeconds = (double)blocks * zAudioSystem_Software::kBlockFrames /
                                zAudioSystem_Software::kOutputRate;
    std::printf("engine-mixer voices=%u audio_s=%.1f cpu_ms_per_audio_s=%.3f wall_ms_per_audio_s=%.3f "
                "(checksum %lld)\n",
                mixer.getChannelCount(), audioSeconds, cpuMs / audioSeconds, wallMs / audioSeconds,
                (long long)checksum);
    return 0;
}

// Registers the mode as "mixer" at static initialisation.
BenchModeRegistrar s_mixer({"mixer", "SECONDS", &runMixer});

} // namespace
