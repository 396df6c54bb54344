/*
 * Reads the start reading from the environment once, then logs each mark with the milliseconds
 * since it. markOnce keeps a locked set of the names already logged, so each name is written at
 * most once.
 */
#include "core/zStartupTrace.h"

#include "core/zLog.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <string>

namespace {

constexpr double kNanosecondsPerMillisecond = 1e6;

// The start in nanoseconds, or 0 when tracing is off.
uint64_t startNanoseconds() {
    // Read once, on first use. An absent or unparsable variable gives 0, which turns tracing off.
    static const uint64_t s_start = [] {
        const char* text = std::getenv(zStartupTrace::kEnvironmentVariable);
        return text ? (uint64_t)std::strtoull(text, nullptr, 10) : 0ull;
    }();
    return s_start;
}

} // namespace

namespace zStartupTrace {

uint64_t nowNanoseconds() {
    // steady_clock is the monotonic clock on this platform.
    return (uint64_t)std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

bool isEnabled() {
    return startNanoseconds() != 0;
}

double elapsedMilliseconds() {
    const uint64_t start = startNanoseconds();
    if (start == 0)
        return 0.0;
    const uint64_t now = nowNanoseconds();
    // A start later than now gives 0 instead of a wrapped unsigned difference.
    return now > start ? (double)(now - start) / kNanosecondsPerMillisecond : 0.0;
}

void mark(const char* what) {
    if (isEnabled())
        logPrintfNarrow("Startup: %s %.1f ms", what, elapsedMilliseconds());
}

void markOnce(const char* what) {
    if (!isEnabled())
        return;
    static std::mutex s_mutex;
    static std::set<std::string> s_given;
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        // insert answers false for a name already in the set. The lock is released before logging.
        if (!s_given.insert(what).second)
            return;
    }
    mark(what);
}

} // namespace zStartupTrace
