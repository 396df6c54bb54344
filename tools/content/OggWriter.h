#pragma once
// Encodes PCM to Ogg Vorbis with the reference encoder (libvorbis). Only the
// content tools link it; the engine decodes with Tremor, whose symbols have
// the same names, so no program links both.

#include <cstdint>
#include <vector>

namespace content {

class OggWriter {
public:
    // Interleaved samples in [-1, 1]; an empty vector when the encoder
    // refuses the parameters. Same input, same bytes.
    static std::vector<uint8_t> encode(const std::vector<float>& samples, int32_t channels, int32_t rate,
                                       float quality);
};

} // namespace content
