#pragma once
// Crash reports: a fault on the main thread inside the guard writes
// "MiniDump.dmp" (a text report here) and ends the process; a fault on any
// other thread reports the exception's name, code and registers. Reports are
// made inside the signal handler with async-signal-safe calls only; the user
// sees them in a box shown by a fresh process of the program, or on standard
// error when headless or without a platform.

#include "os/osCrash.h"

#include <cstddef>

// Exit code of a process whose main thread faulted inside the guard.
constexpr int kCrashExitCode = 3;

// Fixed-size text built without allocation, usable inside signal handlers.
struct zCrashText {
    char text[1024];
    size_t length = 0;
    void append(const char* s);
    void appendHex(uint64_t value, int minDigits);
    void appendDecimal(uint64_t value);

private:
    // base 2 to 16
    void appendDigits(uint64_t value, uint32_t base, int minDigits);
};

// "<name> has occurred. (0x<code>)", an empty line and the register lines.
void composeExceptionText(const os::ExceptionRecord& record, zCrashText& out);
// The name of a known exception code, or null.
const char* exceptionName(uint32_t code);

// Reports a fault of a thread other than the main one; answers 0 (keep searching).
int crashExceptionFilter(const os::ExceptionRecord& record);
// Writes "MiniDump.dmp" in the current folder; false when it cannot be created.
bool writeCrashDump(const os::ExceptionRecord* record);

// The switch that makes the program only show a crash message and end:
// "<program> --crash-message <caption> <text>". A signal handler cannot show
// a window, so it starts the program again in this mode.
constexpr char kCrashMessageSwitch[] = "--crash-message";
bool isCrashMessageMode(int argc, const char* const* argv);
// Shows the message box (on standard error when headless); answers the exit code, 0.
int showCrashMessage(const char* caption, const char* text);

// Runs body inside the guard: a main-thread fault writes the dump and ends the
// process with kCrashExitCode. Answers body's result otherwise.
int runGuarded(int (*body)(void* argument), void* argument);
