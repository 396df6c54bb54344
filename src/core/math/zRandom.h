#pragma once
// The engine's one random generator: a linear congruential generator with a
// single program-wide seed, 0 at start, so every run gives the same values.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <vector>

void seedRandom(uint32_t seed);
// 0 to 32767.
int randomInt();
// 0 to n - 1; 0 when n is not positive (a value is still drawn).
int randomBelow(int n);
// 0 to 1, both ends included.
float randomUnit();
float randomFloat(float max);
// Between a and b, in either order.
float randomRange(float a, float b);

// One element; null for an empty vector (a value is still drawn).
template <class T>
T* randomElement(const std::vector<T*>& elements) {
    int value = randomInt();
    if (elements.empty())
        return nullptr;
    return elements[(std::size_t)value % elements.size()];
}
