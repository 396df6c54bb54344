#pragma once
// Start-up timing for measurement, never shown to players. When the
// environment variable QUARNEL_STARTUP_TRACE holds the monotonic clock's
// reading in nanoseconds taken just before the program was started (the
// start-up benchmark sets it), each mark writes the log line
// "Startup: <what> <ms> ms" with the milliseconds since then. Without the
// variable, marks do nothing.

#include <cstdint>

namespace zStartupTrace {

constexpr const char* kEnvironmentVariable = "QUARNEL_STARTUP_TRACE";
// The marks the start-up benchmark waits for.
constexpr const char* kFirstFrame = "first frame";
constexpr const char* kScreenReady = "screen ready";

bool isEnabled();
// Milliseconds since the start given in the variable; 0 when off.
double elapsedMilliseconds();
void mark(const char* what);
// Logs the mark only the first time it is given.
void markOnce(const char* what);
// The monotonic clock in nanoseconds, as the variable is written.
uint64_t nowNanoseconds();

} // namespace zStartupTrace
