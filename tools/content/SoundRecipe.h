#pragma once
// Synthesizes a short effect or loop from a recipe: a length, then layers
// (tone, sweep, noise burst, engine hum, a simple note loop), each with its
// volume, wave, time span, envelope, low-pass and pan; a master volume and
// envelope, or a peak level the whole sound is scaled to; a seed for the noise. The result is PCM at 44,100 Hz that the
// tool encodes as Ogg Vorbis.

#include "SourceText.h"

#include <cstdint>
#include <vector>

namespace content {

struct SoundPcm {
    static constexpr int32_t kRate = 44100;
    int32_t channels = 1;
    // Interleaved, in [-1, 1].
    std::vector<float> samples;
    size_t frames() const { return samples.size() / (size_t)channels; }
};

class SoundRecipe {
public:
    // Throws ContentError at the first error.
    static SoundPcm synthesize(const SourceText& recipe);
};

} // namespace content
