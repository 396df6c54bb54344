// quarnel_make_ogg OUT CHANNELS FRAMES RATE: writes an Ogg Vorbis file of a
// quiet tone for the audio tests, through the content tools' encoder (which
// the engine, decoding with Tremor, never links).

#include "content/OggWriter.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 5)
        return 2;
    const int channels = std::atoi(argv[2]);
    const long frames = std::atol(argv[3]);
    const long rate = std::atol(argv[4]);
    if (channels < 1 || frames < 0 || rate < 1)
        return 2;
    std::vector<float> samples((size_t)frames * (size_t)channels);
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[(size_t)(i * channels + c)] = 0.25f * (float)std::sin(2.0 * M_PI * 440.0 * i / rate);
    const std::vector<uint8_t> bytes = content::OggWriter::encode(samples, channels, (int)rate, 0.1f);
    if (bytes.empty())
        return 1;
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file)
        return 1;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written ? 0 : 1;
}
