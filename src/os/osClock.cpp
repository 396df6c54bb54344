/*
 * Builds the performance counter on CLOCK_MONOTONIC at one tick per nanosecond, so the frequency
 * is the constant 1e9. The sleeps retry when a signal interrupts them.
 */
#include "os/osClock.h"

#include <cerrno>
#include <sched.h>
#include <time.h>

namespace os {

namespace {
const uint64_t kNanosecondsPerSecond = 1000000000ull;
}

uint64_t queryPerformanceCounter() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (uint64_t)now.tv_sec * kNanosecondsPerSecond + (uint64_t)now.tv_nsec;
}

uint64_t queryPerformanceFrequency() {
    return kNanosecondsPerSecond;
}

uint64_t counterToNanoseconds(uint64_t counter, uint64_t frequency) {
    if (frequency == 0)
        return 0;
    // For example, counter 2500 at frequency 1000 gives 2 s plus 500 ticks. 500*1e9/1000 = 5e8 ns,
    // so the total is 2.5e9 ns.
    uint64_t seconds = counter / frequency;
    uint64_t remainder = counter % frequency;
    // remainder < frequency, so the product fits in 128 bits and the quotient below 1e9.
    unsigned __int128 fraction = (unsigned __int128)remainder * kNanosecondsPerSecond / frequency;
    return seconds * kNanosecondsPerSecond + (uint64_t)fraction;
}

void sleep(uint32_t milliseconds) {
    if (milliseconds == 0) {
        sched_yield();
        return;
    }
    timespec wait;
    wait.tv_sec = milliseconds / 1000;
    wait.tv_nsec = (long)(milliseconds % 1000) * 1000000L;
    // nanosleep writes the time still left back into wait, so a retry after EINTR sleeps only the
    // remainder.
    while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
    }
}

void sleepUntilNanoseconds(uint64_t deadline) {
    // The counter is CLOCK_MONOTONIC in nanoseconds.
    timespec until;
    until.tv_sec = (time_t)(deadline / kNanosecondsPerSecond);
    until.tv_nsec = (long)(deadline % kNanosecondsPerSecond);
    // clock_nanosleep returns the error number instead of setting errno. Because the deadline is
    // absolute, a retry still wakes at the same time.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

} // namespace os
