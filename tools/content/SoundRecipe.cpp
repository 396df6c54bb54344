/*
 * Turns a sound recipe into PCM samples. Synth reads every line before rendering anything. Setting
 * lines (length, channels, seed, volume, envelope, loop, peak) overwrite earlier values, and layer
 * lines become Layer records carrying their options. mix then adds each layer into separate left
 * and right buffers in double precision. After that it applies the master volume, envelope and
 * edge fades, averages to mono if asked, and scales to the peak or clamps to [-1, 1]. Because
 * rendering waits for the last line, a setting applies to every layer wherever it appears. Noise
 * comes from a Random seeded by the seed and the layer's position, so the same recipe gives the
 * same samples.
 */
#include "SoundRecipe.h"

#include "Random.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace content {

namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kMaxLength = 600.0;
constexpr double kMaxFrequency = 20000.0;
// One beat a sample: beat and sample counts then stay within the sound's frames.
constexpr double kMaxTempo = 60.0 * SoundPcm::kRate;
constexpr double kEdgeFade = 0.005; // seconds faded in and out unless the sound loops
constexpr double kA4 = 440.0;
constexpr int kA4Number = 57; // octave 4, semitone 9
constexpr double kPluckAttack = 0.005;
// Over one beat the pluck falls to e^-4 of its peak, about 2%.
constexpr double kPluckDecay = 4.0;
// The hum's pitch wobbles by up to 2% either way, three times a second.
constexpr double kHumWobbleHz = 3.0;
constexpr double kHumWobbleDepth = 0.02;
constexpr int kHumHarmonics = 4;

enum class Wave { Sine, Square, Saw, Triangle };

struct Envelope {
    bool given = false;
    // While given is false, at returns 1 whatever these hold.
    double attack = 0, decay = 0, sustain = 1, release = 0;
    // Level at time t of a span lasting length.
    double at(double t, double length) const {
        // With attack 0.1, decay 0.2, sustain 0.5, release 0.3 and length 2: t = 0.05 gives 0.5, t
        // = 0.2 gives 0.75, and t = 1.85 gives 0.5 × 0.5 = 0.25. A zero attack or decay skips its
        // stage without dividing by zero.
        if (!given)
            return 1.0;
        double level = sustain;
        if (t < attack)
            level = t / attack;
        else if (t < attack + decay)
            level = 1.0 - (1.0 - sustain) * (t - attack) / decay;
        // The release multiplies whatever stage is current, so a short span can release during its
        // attack.
        if (release > 0 && t > length - release)
            level *= std::max(0.0, (length - t) / release);
        return level;
    }
};

struct Layer {
    std::string kind;
    int line = 0;
    double frequency = 0, frequencyEnd = 0;
    double volume = 1.0;
    Wave wave = Wave::Sine;
    // to below zero means the layer runs to the end of the sound.
    double from = 0, to = -1;
    Envelope envelope;
    double lowpass = 0;
    double pan = 0;
    double tempo = 0;
    std::vector<double> notes; // frequencies; 0 is a rest
};

double waveAt(Wave wave, double phase) {
    // The phase is wrapped into [0, 1). The triangle gives -1 at 0, 0 at 0.25, 1 at 0.5 and 0 at
    // 0.75.
    const double p = phase - std::floor(phase);
    switch (wave) {
    case Wave::Square:
        return p < 0.5 ? 1.0 : -1.0;
    case Wave::Saw:
        return 2.0 * p - 1.0;
    case Wave::Triangle:
        return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
    case Wave::Sine:
        break;
    }
    return std::sin(kTwoPi * p);
}

Envelope readEnvelope(LineReader& in) {
    Envelope envelope;
    envelope.given = true;
    envelope.attack = in.number("an attack time");
    envelope.decay = in.number("a decay time");
    envelope.sustain = in.number("a sustain level");
    envelope.release = in.number("a release time");
    if (envelope.attack < 0 || envelope.decay < 0 || envelope.release < 0 || envelope.sustain < 0 ||
        envelope.sustain > 1)
        in.fail("expected times of 0 or more and a sustain level from 0 to 1");
    return envelope;
}

double frequency(LineReader& in, const char* what) {
    const double value = in.number(what);
    if (value <= 0 || value > kMaxFrequency)
        in.fail(std::string("expected ") + what + " above 0 and at most 20000 Hz");
    return value;
}

// Seconds within the longest sound; they become frame numbers.
double seconds(LineReader& in, const char* what) {
    const double value = in.number(what);
    if (value < 0 || value > kMaxLength)
        in.fail(std::string("expected ") + what + " from 0 to 600 seconds");
    return value;
}

// "C4", "F#3", "Bb5"; "-" is a rest (0).
bool noteFrequency(const std::string& name, double& result) {
    if (name == "-") {
        result = 0;
        return true;
    }
    static const int kSemitones[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    // Needs a letter from A to G and at least one more character.
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
        return false;
    int semitone = kSemitones[name[0] - 'A'];
    size_t at = 1;
    // At most one sharp or flat, moving the pitch one semitone.
    if (name[at] == '#' || name[at] == 'b')
        semitone += name[at++] == '#' ? 1 : -1;
    // Exactly one octave digit, and it must be last, so octaves run from 0 to 9.
    if (at + 1 != name.size() || !std::isdigit((unsigned char)name[at]))
        return false;
    // C4 gives 4 × 12 + 0 = 48, and 440 × 2^((48 − 57) / 12) ≈ 261.6 Hz. Cb4 gives 47, the same
    // pitch as B3.
    const int number = (name[at] - '0') * 12 + semitone;
    result = kA4 * std::pow(2.0, (number - kA4Number) / 12.0);
    return true;
}

class Synth {
public:
    explicit Synth(const SourceText& recipe) : m_recipe(recipe) {}

    SoundPcm run() {
        for (const SourceLine& line : m_recipe.lines()) {
            LineReader in(m_recipe, line);
            step(in);
            // readLayer consumes every option, so finish only catches extra words after setting
            // lines.
            in.finish();
        }
        // length defaults to 0, so a recipe without a length line fails here.
        if (m_length <= 0)
            m_recipe.fail(0, "expected a 'length' line");
        return mix();
    }

private:
    void step(LineReader& in) {
        const std::string& word = in.keyword();
        if (word == "length") {
            m_length = in.number("a length in seconds");
            if (m_length <= 0 || m_length > kMaxLength)
                in.fail("expected a length above 0 and at most 600 seconds");
        } else if (word == "channels") {
            m_channels = (int32_t)in.integer("1 or 2", 1, 2);
        } else if (word == "seed") {
            // Seeds are limited to the non-negative range of int64.
            m_seed = (uint64_t)in.integer("a seed", 0, INT64_MAX);
        } else if (word == "volume") {
            m_volume = in.number("a volume");
        } else if (word == "envelope") {
            m_envelope = readEnvelope(in);
        } else if (word == "loop") {
            m_loop = true;
        } else if (word == "peak") {
            m_peak = in.number("a peak level");
            if (!(m_peak > 0 && m_peak <= 1))
                in.fail("expected a peak level above 0 and at most 1");
        } else if (word == "tone" || word == "sweep" || word == "noise" || word == "hum" || word == "notes") {
            // Layers keep recipe order, and the position of each seeds its noise in addLayer.
            m_layers.push_back(readLayer(in));
        } else {
            in.fail("unknown generator '" + word + "'");
        }
    }

    Layer readLayer(LineReader& in) {
        Layer layer;
        layer.kind = in.keyword();
        layer.line = in.number();
        if (layer.kind == "tone" || layer.kind == "hum") {
            layer.frequency = layer.frequencyEnd = frequency(in, "a frequency");
        } else if (layer.kind == "sweep") {
            layer.frequency = frequency(in, "a start frequency");
            layer.frequencyEnd = frequency(in, "an end frequency");
        } else if (layer.kind == "notes") {
            layer.tempo = in.number("a tempo in beats a minute");
            if (layer.tempo <= 0 || layer.tempo > kMaxTempo)
                in.fail("expected a tempo above 0 and at most " + std::to_string((int64_t)kMaxTempo) +
                        " beats a minute");
            // The notes are one quoted string of at most 4096 characters, split on whitespace.
            std::istringstream names(in.string("the notes", 4096));
            std::string name;
            while (names >> name) {
                double note = 0;
                if (!noteFrequency(name, note))
                    in.fail("expected notes such as C4, F#3, Bb5 or -, found '" + name + "'");
                layer.notes.push_back(note);
            }
            if (layer.notes.empty())
                in.fail("expected at least one note");
        }
        // Options may come in any order; when one repeats, the last value wins.
        while (!in.atEnd()) {
            const std::string option = in.word("an option");
            if (option == "volume") {
                layer.volume = in.number("a volume");
            } else if (option == "wave") {
                const std::string wave = in.word("sine, square, saw or triangle");
                if (wave == "sine")
                    layer.wave = Wave::Sine;
                else if (wave == "square")
                    layer.wave = Wave::Square;
                else if (wave == "saw")
                    layer.wave = Wave::Saw;
                else if (wave == "triangle")
                    layer.wave = Wave::Triangle;
                else
                    in.fail("expected sine, square, saw or triangle, found '" + wave + "'");
            } else if (option == "from") {
                layer.from = seconds(in, "a start time");
            } else if (option == "to") {
                layer.to = seconds(in, "an end time");
            } else if (option == "envelope") {
                layer.envelope = readEnvelope(in);
            } else if (option == "lowpass") {
                layer.lowpass = frequency(in, "a cut-off frequency");
            } else if (option == "pan") {
                layer.pan = in.number("a pan from -1 to 1");
                if (layer.pan < -1 || layer.pan > 1)
                    in.fail("expected a pan from -1 to 1");
            } else {
                in.fail("expected volume, wave, from, to, envelope, lowpass or pan, found '" + option + "'");
            }
        }
        // seconds already refuses negative times, so this in effect only requires a given end to
        // lie after the start.
        if (layer.from < 0 || (layer.to >= 0 && layer.to <= layer.from))
            in.fail("expected 'from' of 0 or more before 'to'");
        return layer;
    }

    SoundPcm mix() const {
        // A length of 0.5 s gives 22050 frames.
        const size_t frames = (size_t)std::llround(m_length * SoundPcm::kRate);
        std::vector<double> left(frames, 0.0), right(frames, 0.0);
        for (size_t index = 0; index < m_layers.size(); ++index)
            addLayer(m_layers[index], index, left, right);
        std::vector<double> mixed(frames * (size_t)m_channels);
        double loudest = 0.0;
        for (size_t i = 0; i < frames; ++i) {
            const double t = (double)i / SoundPcm::kRate;
            double gain = m_volume * m_envelope.at(t, m_length);
            if (!m_loop)
                gain *= std::min({1.0, t / kEdgeFade, (m_length - t) / kEdgeFade});
            if (m_channels == 1) {
                // A centred layer adds fully to both buffers, so averaging them keeps its level in
                // mono.
                mixed[i] = (left[i] + right[i]) * 0.5 * gain;
            } else {
                mixed[2 * i] = left[i] * gain;
                mixed[2 * i + 1] = right[i] * gain;
            }
        }
        for (double value : mixed)
            loudest = std::max(loudest, std::fabs(value));
        // A peak level scales the whole sound so that its loudest sample is
        // there; without one, what passes full scale is held at it.
        const double scale = m_peak > 0 && loudest > 0 ? m_peak / loudest : 1.0;
        SoundPcm pcm;
        pcm.channels = m_channels;
        pcm.samples.resize(mixed.size());
        for (size_t i = 0; i < mixed.size(); ++i)
            pcm.samples[i] = (float)std::clamp(mixed[i] * scale, -1.0, 1.0);
        return pcm;
    }

    void addLayer(const Layer& layer, size_t index, std::vector<double>& left, std::vector<double>& right) const {
        // A layer's end is cut to the sound's length. A layer starting after that gets first
        // beyond last and adds nothing.
        const double end = layer.to >= 0 ? std::min(layer.to, m_length) : m_length;
        const size_t first = (size_t)std::llround(layer.from * SoundPcm::kRate);
        const size_t last = std::min(left.size(), (size_t)std::llround(end * SoundPcm::kRate));
        const double span = end - layer.from;
        // Each layer's noise depends only on the seed and its index, so appending a layer leaves
        // earlier layers unchanged, while reordering changes them.
        Random random(m_seed * 0x100000001B3ull + index);
        double phase = 0, filtered = 0;
        // One-pole low-pass: y += a (x - y), a from the cut-off.
        const double alpha =
            layer.lowpass > 0 ? 1.0 - std::exp(-kTwoPi * layer.lowpass / SoundPcm::kRate) : 1.0;
        // pan -1 gives left 1 and right 0; pan 0.5 gives left 0.5 and right 1; pan 0 leaves both
        // at 1.
        const double leftGain = std::min(1.0, 1.0 - layer.pan);
        const double rightGain = std::min(1.0, 1.0 + layer.pan);
        for (size_t i = first; i < last; ++i) {
            // Time counts from the layer's own start, so sweeps, note timing and the layer
            // envelope are relative to its span.
            const double t = (double)(i - first) / SoundPcm::kRate;
            double value = 0;
            if (layer.kind == "tone" || layer.kind == "sweep") {
                // The frequency moves linearly from start to end over the span. Accumulating phase
                // rather than computing it from t keeps the wave continuous as the pitch changes.
                const double f = layer.frequency + (layer.frequencyEnd - layer.frequency) * (t / span);
                phase += f / SoundPcm::kRate;
                value = waveAt(layer.wave, phase);
            } else if (layer.kind == "noise") {
                value = random.signedUnit();
            } else if (layer.kind == "hum") {
                phase += layer.frequency * (1.0 + kHumWobbleDepth * std::sin(kTwoPi * kHumWobbleHz * t)) /
                         SoundPcm::kRate;
                for (int harmonic = 1; harmonic <= kHumHarmonics; ++harmonic)
                    value += waveAt(layer.wave, phase * harmonic) / harmonic;
                // Harmonics 1 to 4 at 1/n strength are halved, then noise of up to ±0.1 is added.
                value = value * 0.5 + random.signedUnit() * 0.1;
            } else { // notes
                const double beat = 60.0 / layer.tempo;
                // At tempo 120 a beat is 0.5 s, so t = 1.3 plays note 2 (modulo the note count),
                // 0.3 s into it; the notes repeat until the layer ends.
                const size_t note = (size_t)(t / beat) % layer.notes.size();
                const double inNote = std::fmod(t, beat);
                if (layer.notes[note] > 0) {
                    phase += layer.notes[note] / SoundPcm::kRate;
                    // Rises linearly over the first 5 ms of each note, then decays exponentially
                    // within the beat.
                    const double pluck = std::min(1.0, inNote / kPluckAttack) * std::exp(-kPluckDecay * inNote / beat);
                    value = waveAt(layer.wave, phase) * pluck;
                } else {
                    // A rest resets the phase, so the note after it starts its wave from 0.
                    phase = 0;
                }
            }
            // The filter state carries through rests and silence, and an alpha of 1 passes the
            // value through unchanged.
            filtered += alpha * (value - filtered);
            const double sample = filtered * layer.volume * layer.envelope.at(t, span);
            left[i] += sample * leftGain;
            right[i] += sample * rightGain;
        }
    }

    const SourceText& m_recipe;
    double m_length = 0;
    int32_t m_channels = 1;
    uint64_t m_seed = 1;
    double m_volume = 1.0;
    Envelope m_envelope;
    bool m_loop = false;
    double m_peak = 0; // 0: none
    std::vector<Layer> m_layers;
};

} // namespace

// The Synth holds only a reference to the recipe, which outlives this call.
SoundPcm SoundRecipe::synthesize(const SourceText& recipe) { return Synth(recipe).run(); }

} // namespace content
