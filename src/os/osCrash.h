#pragma once
// Portability layer: fatal signals reported as structured exceptions.
// Signal numbers and codes are mapped to the exception codes the crash
// reports use; registers come from the faulting thread's context.

#include <cstdint>

namespace os {

enum : uint32_t {
    EXCEPTION_ACCESS_VIOLATION = 0xC0000005,
    EXCEPTION_IN_PAGE_ERROR = 0xC0000006,
    EXCEPTION_ILLEGAL_INSTRUCTION = 0xC000001D,
    EXCEPTION_ARRAY_BOUNDS_EXCEEDED = 0xC000008C,
    EXCEPTION_FLT_DENORMAL_OPERAND = 0xC000008D,
    EXCEPTION_FLT_DIVIDE_BY_ZERO = 0xC000008E,
    EXCEPTION_FLT_INEXACT_RESULT = 0xC000008F,
    EXCEPTION_FLT_INVALID_OPERATION = 0xC0000090,
    EXCEPTION_FLT_OVERFLOW = 0xC0000091,
    EXCEPTION_FLT_UNDERFLOW = 0xC0000093,
    STATUS_INTEGER_DIVIDE_BY_ZERO = 0xC0000094,
    STATUS_INTEGER_OVERFLOW = 0xC0000095,
    EXCEPTION_PRIV_INSTRUCTION = 0xC0000096,
    EXCEPTION_STACK_OVERFLOW = 0xC00000FD,
    EXCEPTION_DATATYPE_MISALIGNMENT = 0x80000002,
    EXCEPTION_BREAKPOINT = 0x80000003,
    STATUS_FATAL_APP_EXIT = 0x40000015,
};

// Register slots in the order the reports print them.
enum CrashRegister { REG_A, REG_C, REG_D, REG_B, REG_DI, REG_SI, REG_IP, REG_SP, REG_BP, REG_COUNT };

struct ExceptionRecord {
    uint32_t code;
    int signal;
    void* faultAddress;
    uint64_t registers[REG_COUNT];
};

uint32_t exceptionCodeForSignal(int signal, int signalCode);

// Called on the faulting thread from the signal handler. When it returns the
// signal's default action ends the process.
using CrashHandler = void (*)(const ExceptionRecord& record, bool onMainThread);

// Installs the handler for SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP and SIGABRT,
// with an alternate stack for the calling (main) thread so stack overflows are seen.
// The handler may only make async-signal-safe calls: no allocation, no stdio,
// no locks. Everything that needs more is prepared here.
void installCrashHandler(CrashHandler handler);
bool isMainThread();

// "SIGSEGV" and so on for the handled signals; "signal" for any other.
const char* signalName(int signal);

// Async-signal-safe helpers for reports.
void writeText(int fd, const char* text);
// Writes the calling thread's backtrace, one frame per line.
void writeBacktrace(int fd);
// Runs the program at path with the arguments (null-terminated, the program's
// name first) in a new process and waits for it; answers its exit status, or
// -1 when it could not be started or did not exit normally.
int runProcessAndWait(const char* path, const char* const arguments[]);
// Ends the process with the code at once: no exit handlers and no stream
// flushing, also where a runtime wraps _exit with work that takes locks.
[[noreturn]] void endProcessNow(int code);

} // namespace os
