/*
 * Builds test audio in memory. Little-endian writers turn int16 samples into PCM bytes, and chunk
 * and riff assemble a RIFF/WAVE file from id and body pairs. formatBody lays out a PCM format
 * body, and makeSound copies samples into a zAudioData and asks a zAudioSystem_Software for a
 * sound.
 */
#pragma once
// Sounds and WAV files made in memory for the audio tests.

#include "audio/zAudioData.h"
#include "audio/zAudioSystem_Software.h"
#include "audio/zSound.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace audiotest {

inline void appendU16(std::string& bytes, uint16_t value) {
    // Low byte first.
    bytes.push_back((char)(value & 0xFF));
    bytes.push_back((char)(value >> 8));
}

inline void appendU32(std::string& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes.push_back((char)((value >> (8 * i)) & 0xFF));
}

// Each sample goes out as its 16-bit pattern, so -2 becomes 0xFFFE, written FE then FF.
inline std::string pcmBytes(const std::vector<int16_t>& samples) {
    std::string bytes;
    for (int16_t sample : samples)
        appendU16(bytes, (uint16_t)sample);
    return bytes;
}

// A sound of the system holding the samples (interleaved when stereo).
inline zSound_Software* makeSound(zAudioSystem_Software& system, const std::vector<int16_t>& samples,
                                  uint16_t channels, uint32_t rate = 44100) {
    std::string bytes = pcmBytes(samples);
    zAudioData data(16, channels, rate, (uint32_t)bytes.size());
    // A zero-size data gets no copy into its buffer.
    if (!bytes.empty())
        std::copy(bytes.begin(), bytes.end(), data.getBytes());
    // The caller owns the sound and deletes it, as MixerTest's fixture does.
    return static_cast<zSound_Software*>(system.createSound(&data));
}

// One frame per sample, value = index, mono.
inline std::vector<int16_t> ramp(uint32_t frames) {
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = (int16_t)i;
    return samples;
}

inline std::vector<int16_t> tone(uint32_t frames, double hertz, double amplitude, uint32_t rate = 44100) {
    std::vector<int16_t> samples(frames);
    for (uint32_t i = 0; i < frames; ++i)
        samples[i] = (int16_t)std::lround(amplitude * std::sin(2.0 * M_PI * hertz * i / rate));
    return samples;
}

struct Chunk {
    std::string id;
    std::string body;
};

inline std::string chunk(const Chunk& c) {
    std::string bytes = c.id;
    // The size is that of the unpadded body. An odd body then gets one zero byte, so "abc" takes 8
    // + 3 + 1 = 12 bytes.
    appendU32(bytes, (uint32_t)c.body.size());
    bytes += c.body;
    if (c.body.size() & 1)
        bytes.push_back('\0');
    return bytes;
}

inline std::string formatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits,
                              uint32_t size = 16) {
    std::string body;
    appendU16(body, tag);
    appendU16(body, channels);
    appendU32(body, rate);
    // Byte rate, then block align: 44100 Hz stereo 16-bit gives 176400 and 4.
    appendU32(body, rate * channels * bits / 8);
    appendU16(body, (uint16_t)(channels * bits / 8));
    appendU16(body, bits);
    // The six fields fill 16 bytes. A size of 18 or 40 pads with zeros, and 14 cuts off the bits
    // field.
    body.resize(size, '\0');
    return body;
}

inline std::string riff(const std::vector<Chunk>& chunks) {
    std::string body = "WAVE";
    for (const Chunk& c : chunks)
        body += chunk(c);
    std::string bytes = "RIFF";
    // The RIFF size covers WAVE and the chunks, not the 8-byte RIFF header itself.
    appendU32(bytes, (uint32_t)body.size());
    return bytes + body;
}

} // namespace audiotest
