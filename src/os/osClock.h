#pragma once
// Portability layer: the performance counter and sleeping.

#include <cstdint>

namespace os {

// A monotonic tick count and its ticks per second.
uint64_t queryPerformanceCounter();
uint64_t queryPerformanceFrequency();

// counter * 1e9 / frequency without overflow for any 64-bit counter whose
// result fits in 64 bits.
uint64_t counterToNanoseconds(uint64_t counter, uint64_t frequency);

// Gives up the processor for at least the given milliseconds (0 yields).
void sleep(uint32_t milliseconds);
// Sleeps until the performance counter reads at least the given time, in
// nanoseconds as counterToNanoseconds gives it; returns at once when that
// time has passed. The deadline is absolute: a late start does not move it.
void sleepUntilNanoseconds(uint64_t deadline);

} // namespace os
