/*
 * Turns fatal signals into ExceptionRecord reports. installCrashHandler stores the handler and the
 * installing thread, runs backtrace once, sets up an alternate stack and hooks each listed signal.
 * onFatalSignal restores the default actions, maps the signal and its si_code to an exception
 * code, copies the registers on x86-64, calls the handler and re-raises. The remaining functions
 * are the writing and process helpers that a handler calls.
 */
#include "os/osCrash.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <execinfo.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

namespace os {

namespace {

// Both are set by installCrashHandler; the signal path only reads them.
CrashHandler g_handler = nullptr;
pid_t g_mainThread = 0;

struct HandledSignal {
    int signal;
    const char* name;
};
const HandledSignal kSignals[] = {{SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGFPE, "SIGFPE"},
                                  {SIGILL, "SIGILL"},   {SIGTRAP, "SIGTRAP"}, {SIGABRT, "SIGABRT"}};

const int kBacktraceDepth = 64;
// 127 is the status the child exits with when execv fails.
const int kCannotStartExitCode = 127;

void fillRegisters(ExceptionRecord& record, void* context) {
    // The slots are zeroed first, so they stay 0 when there is no context or the architecture is
    // not x86-64.
    std::memset(record.registers, 0, sizeof(record.registers));
#if defined(__x86_64__)
    if (!context)
        return;
    const greg_t* g = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    // The slots follow CrashRegister order and are filled from the matching x86-64 general
    // registers.
    record.registers[REG_A] = (uint64_t)g[REG_RAX];
    record.registers[REG_C] = (uint64_t)g[REG_RCX];
    record.registers[REG_D] = (uint64_t)g[REG_RDX];
    record.registers[REG_B] = (uint64_t)g[REG_RBX];
    record.registers[REG_DI] = (uint64_t)g[REG_RDI];
    record.registers[REG_SI] = (uint64_t)g[REG_RSI];
    record.registers[REG_IP] = (uint64_t)g[REG_RIP];
    record.registers[REG_SP] = (uint64_t)g[REG_RSP];
    record.registers[REG_BP] = (uint64_t)g[REG_RBP];
#else
    (void)context;
#endif
}

void onFatalSignal(int signal, siginfo_t* info, void* context) {
    // One report per process: later faults take the default action.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    for (const HandledSignal& s : kSignals)
        sigaction(s.signal, &fallback, nullptr);

    ExceptionRecord record{};
    record.signal = signal;
    // info may be null; si_code 0 is then used for the mapping.
    record.code = exceptionCodeForSignal(signal, info ? info->si_code : 0);
    record.faultAddress = info ? info->si_addr : nullptr;
    fillRegisters(record, context);
    if (g_handler)
        g_handler(record, isMainThread());
    // Re-raise with the default action so the process ends by this signal.
    raise(signal);
}

} // namespace

uint32_t exceptionCodeForSignal(int signal, int signalCode) {
    switch (signal) {
    case SIGSEGV:
        return EXCEPTION_ACCESS_VIOLATION;
    case SIGBUS:
        // Only BUS_ADRALN counts as misalignment; every other bus error maps to a page error.
        return signalCode == BUS_ADRALN ? EXCEPTION_DATATYPE_MISALIGNMENT : EXCEPTION_IN_PAGE_ERROR;
    case SIGILL:
        return (signalCode == ILL_PRVOPC || signalCode == ILL_PRVREG) ? EXCEPTION_PRIV_INSTRUCTION
                                                                      : EXCEPTION_ILLEGAL_INSTRUCTION;
    case SIGTRAP:
        return EXCEPTION_BREAKPOINT;
    case SIGFPE:
        // FPE codes not listed here, FPE_INTDIV among them, fall through to integer divide by
        // zero.
        switch (signalCode) {
        case FPE_INTOVF: return STATUS_INTEGER_OVERFLOW;
        case FPE_FLTDIV: return EXCEPTION_FLT_DIVIDE_BY_ZERO;
        case FPE_FLTOVF: return EXCEPTION_FLT_OVERFLOW;
        case FPE_FLTUND: return EXCEPTION_FLT_UNDERFLOW;
        case FPE_FLTRES: return EXCEPTION_FLT_INEXACT_RESULT;
        case FPE_FLTINV: return EXCEPTION_FLT_INVALID_OPERATION;
        case FPE_FLTSUB: return EXCEPTION_ARRAY_BOUNDS_EXCEEDED;
        default: return STATUS_INTEGER_DIVIDE_BY_ZERO;
        }
    default:
        // Signals with no case of their own, SIGABRT among them, map to STATUS_FATAL_APP_EXIT.
        return STATUS_FATAL_APP_EXIT;
    }
}

bool isMainThread() {
    // Compares kernel thread ids, read through the raw gettid system call.
    return (pid_t)syscall(SYS_gettid) == g_mainThread;
}

void installCrashHandler(CrashHandler handler) {
    g_handler = handler;
    // Whichever thread installs the handler is taken as the main thread.
    g_mainThread = (pid_t)syscall(SYS_gettid);

    // Load the unwinder and the symbol writer now: their first use may allocate.
    void* frames[kBacktraceDepth];
    int count = backtrace(frames, kBacktraceDepth);
    // The symbol text goes to /dev/null; only the loading it causes matters.
    int discard = open("/dev/null", O_WRONLY);
    if (discard >= 0) {
        backtrace_symbols_fd(frames, count, discard);
        close(discard);
    }

    // Static storage keeps the 64 KiB stack valid after this call returns.
    static char s_alternateStack[64 * 1024];
    stack_t stack{};
    stack.ss_sp = s_alternateStack;
    stack.ss_size = sizeof(s_alternateStack);
    sigaltstack(&stack, nullptr);

    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    // SA_ONSTACK runs the handler on that stack, so it still runs after the thread's own stack has
    // overflowed. The empty mask blocks only the signal being handled.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const HandledSignal& s : kSignals)
        sigaction(s.signal, &action, nullptr);
}

const char* signalName(int signal) {
    for (const HandledSignal& s : kSignals)
        if (s.signal == signal)
            return s.name;
    // Signals outside the table get the generic name.
    return "signal";
}

void writeText(int fd, const char* text) {
    size_t length = std::strlen(text);
    // write may take fewer bytes than asked for, so the loop goes on from where it stopped. Any
    // error or zero-length write ends it, EINTR included.
    while (length > 0) {
        ssize_t n = write(fd, text, length);
        if (n <= 0)
            return;
        text += n;
        length -= (size_t)n;
    }
}

void writeBacktrace(int fd) {
    void* frames[kBacktraceDepth];
    int count = backtrace(frames, kBacktraceDepth);
    backtrace_symbols_fd(frames, count, fd);
}

int runProcessAndWait(const char* path, const char* const arguments[]) {
    // _Fork, unlike fork, runs no fork handlers and so takes no locks.
    pid_t child = _Fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // The handled signal is blocked while the handler runs; the new
        // program must not inherit that.
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        // execv returns only on failure.
        execv(path, const_cast<char* const*>(arguments));
        endProcessNow(kCannotStartExitCode);
    }
    int status = 0;
    // waitpid is retried after a signal interruption; any other failure answers -1.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // A child that was killed by a signal answers -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void endProcessNow(int code) {
    // exit_group ends every thread through the kernel directly, without going through the C
    // library.
    syscall(SYS_exit_group, code);
    __builtin_unreachable();
}

} // namespace os
