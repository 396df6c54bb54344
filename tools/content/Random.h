#pragma once
// The content tools' own seeded generator (splitmix64), so that every
// picture and sound comes out the same on every machine and library version.

#include <cstdint>

namespace content {

class Random {
public:
    explicit Random(uint64_t seed) : m_state(seed) {}

    uint64_t next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return (double)(next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    double signedUnit() { return unit() * 2.0 - 1.0; }

private:
    uint64_t m_state;
};

// A value in [0, 1) fixed by the seed and a lattice point.
inline double latticeValue(uint64_t seed, int64_t x, int64_t y) {
    Random random(seed ^ ((uint64_t)x * 0x8CB92BA72F3D8DD7ull) ^ ((uint64_t)y * 0xD1B54A32D192ED03ull));
    return random.unit();
}

} // namespace content
