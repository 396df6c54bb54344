/*
 * Tests the crash handler. Some tests check the text composed for exception records, the mapping
 * from POSIX signals to Windows-style exception codes, process starting and runGuarded's normal
 * result. Death tests run a real fault in a child process. A fault on the guarded thread writes
 * MiniDump.dmp in the current folder, prints a line naming it and exits with kCrashExitCode. A
 * fault on another thread prints the exception text and dies by the signal, with no file. Two
 * tests first hold standard error's stdio lock on a helper thread, with an alarm ending any hang.
 */
#include "platform/zCrashHandler.h"
#include "platform/zPlatformWin.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

// Register i gets 0x10 + i, so the composed text shows which slot each name reads: eax 0x10
// through ebp 0x18.
os::ExceptionRecord recordWithCode(uint32_t code) {
    os::ExceptionRecord record{};
    record.code = code;
    for (int i = 0; i < os::REG_COUNT; ++i)
        record.registers[i] = 0x10u + (uint64_t)i;
    return record;
}

TEST(CrashTest, KnownExceptionText) {
    zCrashText text;
    composeExceptionText(recordWithCode(0xC0000094), text);
    EXPECT_STREQ(text.text,
                 "STATUS_INTEGER_DIVIDE_BY_ZERO has occurred. (0xc0000094)\n"
                 "\n"
                 "Registers:\n"
                 "eax: 0x00000010 ecx: 0x00000011 edx: 0x00000012\n"
                 "ebx: 0x00000013 edi: 0x00000014 esi: 0x00000015\n"
                 "eip: 0x00000016 esp: 0x00000017 ebp: 0x00000018\n");
}

TEST(CrashTest, UnknownExceptionText) {
    zCrashText text;
    composeExceptionText(recordWithCode(0xE06D7363), text);
    // A code with no name gets the generic sentence; only the first length characters are
    // compared, and the match must start at 0.
    EXPECT_EQ(std::string(text.text).substr(0, text.length).find("An unknown exception has occurred. (0xe06d7363)\n"), 0u);
}

TEST(CrashTest, SignalsMapToExceptionCodes) {
    EXPECT_EQ(os::exceptionCodeForSignal(SIGSEGV, SEGV_MAPERR), 0xC0000005u);
    EXPECT_EQ(os::exceptionCodeForSignal(SIGFPE, FPE_INTDIV), 0xC0000094u);
    EXPECT_EQ(os::exceptionCodeForSignal(SIGFPE, FPE_FLTDIV), 0xC000008Eu);
    EXPECT_EQ(os::exceptionCodeForSignal(SIGBUS, BUS_ADRALN), 0x80000002u);
    EXPECT_EQ(os::exceptionCodeForSignal(SIGILL, ILL_ILLOPC), 0xC000001Du);
    EXPECT_EQ(os::exceptionCodeForSignal(SIGTRAP, 0), 0x80000003u);
    EXPECT_STREQ(exceptionName(0xC0000005), "EXCEPTION_ACCESS_VIOLATION");
    EXPECT_EQ(exceptionName(0x12345678), nullptr);
}

// Far below any mapping: writing there faults with this address.
const uintptr_t kFaultAddress = 0x10;

// A real access violation, out of the sanitizers' sight.
__attribute__((no_sanitize("address", "undefined"))) int faultingBody(void*) {
    // Read through a volatile so the compiler cannot see the constant address.
    volatile uintptr_t address = kFaultAddress;
    *reinterpret_cast<volatile int*>(address) = 1;
    return 0;
}

// The dump is written to the current folder, so the child moves into the temporary one. Exit 100
// marks a failed chdir, and exit 0 marks a fault that was never caught; neither matches
// kCrashExitCode.
void crashInFolder(const std::string& folder) {
    if (chdir(folder.c_str()) != 0)
        _exit(100);
    runGuarded(faultingBody, nullptr);
    _exit(0); // not reached
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(CrashDeathTest, MainThreadFaultWritesDumpAndFails) {
    TempDir dir;
    // The regex runs against the child's standard error, and the brackets are escaped because they
    // are regex syntax.
    EXPECT_EXIT(crashInFolder(dir.path()), ::testing::ExitedWithCode(kCrashExitCode),
                "Dumping debug file to \\[MiniDump.dmp\\]");
    std::vector<std::string> lines = readLines(dir.file("MiniDump.dmp"));
    const std::vector<std::string> head = {
        "Quarnel crash report",
        "EXCEPTION_ACCESS_VIOLATION has occurred. (0xc0000005)",
        "",
        "Registers:",
    };
    // At least eight lines: the four-line head plus the signal, fault address, backtrace marker
    // and one frame.
    ASSERT_GT(lines.size(), head.size() + 3);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + (long)head.size()), head);
    auto at = [&lines](const std::string& text) { return std::find(lines.begin(), lines.end(), text); };
    EXPECT_NE(at("signal: 11 (SIGSEGV)"), lines.end());
    EXPECT_NE(at("fault address: 0x00000010"), lines.end());
    auto backtrace = at("backtrace:");
    ASSERT_NE(backtrace, lines.end());
    ASSERT_NE(backtrace + 1, lines.end()) << "no frames";
    // Every line after the marker must be a frame carrying a bracketed hex address.
    for (auto frame = backtrace + 1; frame != lines.end(); ++frame)
        EXPECT_NE(frame->find("[0x"), std::string::npos) << *frame; // "module(symbol+offset) [address]"
}

// Another thread holds the standard error stream's lock for good: a report
// that went through the stream would wait forever.
void holdStandardErrorForever() {
    // Shared with the helper, which outlives this function.
    struct Signal {
        std::mutex mutex;
        std::condition_variable held;
        bool locked = false;
    };
    // The detached helper keeps using the signal after this function returns, so shared ownership
    // keeps it alive.
    auto signal = std::make_shared<Signal>();
    std::thread([signal] {
        // flockfile holds the stderr lock, and pause returns only for a caught signal, so the lock
        // is never released.
        flockfile(stderr);
        {
            std::lock_guard<std::mutex> lock(signal->mutex);
            signal->locked = true;
        }
        signal->held.notify_one();
        pause();
    }).detach();
    std::unique_lock<std::mutex> lock(signal->mutex);
    // The fault happens only after the lock is held. The predicate also covers a notify that comes
    // before the wait.
    signal->held.wait(lock, [&] { return signal->locked; });
}

// Seconds after which a report that hangs ends the process by SIGALRM.
const unsigned kReportTimeLimit = 30;

TEST(CrashDeathTest, ReportsNeverWaitForLocksTheFaultingProgramMayHold) {
    TempDir dir;
    // If the report blocked on the lock, SIGALRM would end the child after 30 s; the test then
    // fails, since the exit would not be kCrashExitCode.
    EXPECT_EXIT(
        {
            alarm(kReportTimeLimit);
            new zPlatformWin(); // the report goes through the platform's path
            holdStandardErrorForever();
            crashInFolder(dir.path());
        },
        ::testing::ExitedWithCode(kCrashExitCode), "Dumping debug file to \\[MiniDump.dmp\\]");
    EXPECT_TRUE(std::filesystem::exists(dir.file("MiniDump.dmp")));
}

TEST(CrashDeathTest, NoDumpFileMeansNoMessage) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("MiniDump.dmp")); // cannot be opened as a file
    // A folder named MiniDump.dmp cannot be opened as a file, so no message is printed, yet the
    // exit code stays the same.
    EXPECT_EXIT(crashInFolder(dir.path()), ::testing::ExitedWithCode(kCrashExitCode), "^$");
}

TEST(CrashTest, AStartedProcessAnswersHowItEnded) {
    // 127 means the program could not be started, and -1 means it ended by a signal instead of
    // exiting.
    const int kCannotStart = 127, kNotExited = -1;
    struct Case {
        std::vector<const char*> arguments; // the program first
        int status;
    };
    const Case cases[] = {
        {{"/bin/sh", "-c", "exit 0"}, 0},
        {{"/bin/sh", "-c", "exit 7"}, 7},
        {{"/no/such/program"}, kCannotStart},
        {{"/bin/sh", "-c", "kill -9 $$"}, kNotExited},
        // A signal blocked in the starting thread is not blocked in the new program.
        {{"/bin/sh", "-c", "grep -q '^SigBlk:[[:space:]]*0*$' /proc/self/status"}, 0},
    };
    // SIGSEGV is blocked in this thread while the cases run, so the last case proves
    // runProcessAndWait clears the mask for the child; the mask is restored afterwards.
    sigset_t segv, previous;
    sigemptyset(&segv);
    sigaddset(&segv, SIGSEGV);
    pthread_sigmask(SIG_BLOCK, &segv, &previous);
    for (const Case& c : cases) {
        std::vector<const char*> arguments = c.arguments;
        arguments.push_back(nullptr);
        // The argument list is terminated with a null, exec style, and its first entry is the
        // program.
        EXPECT_EQ(os::runProcessAndWait(arguments[0], arguments.data()), c.status) << c.arguments.back();
    }
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

int guardedOk(void* argument) {
    return *static_cast<int*>(argument);
}

TEST(CrashTest, GuardPassesTheResultThrough) {
    int value = 42;
    // Without a fault, runGuarded returns the body's own result.
    EXPECT_EQ(runGuarded(guardedOk, &value), 42);
}

#if defined(__x86_64__)
// EAX holds 1, cltd sign-extends it into EDX, and idivl by a register holding zero raises the
// hardware divide fault.
void divideByZeroOnAnotherThread() {
    std::thread worker([] {
        int zero = 0, result = 0;
        // A real hardware division fault, out of the sanitizer's sight.
        asm volatile("movl $1, %%eax\n\tcltd\n\tidivl %1" : "=&a"(result) : "r"(zero) : "edx");
        (void)result;
    });
    worker.join();
}

int threadFaultBody(void*) {
    divideByZeroOnAnotherThread();
    return 0;
}

TEST(CrashDeathTest, OtherThreadFaultReportsExceptionAndDies) {
    TempDir dir;
    // Inside the child the fault happens on a worker thread, so the process dies by SIGFPE and no
    // dump file appears.
    EXPECT_EXIT(
        {
            if (chdir(dir.path().c_str()) != 0)
                _exit(100);
            runGuarded(threadFaultBody, nullptr);
        },
        ::testing::KilledBySignal(SIGFPE),
        "STATUS_INTEGER_DIVIDE_BY_ZERO has occurred. \\(0xc0000094\\)");
    EXPECT_FALSE(std::filesystem::exists(dir.file("MiniDump.dmp")));
}

TEST(CrashDeathTest, OtherThreadReportNeverWaitsForLocks) {
    // The expected message still appears while the stderr lock is held, so this report path also
    // writes without the stdio lock.
    EXPECT_EXIT(
        {
            alarm(kReportTimeLimit);
            new zPlatformWin();
            holdStandardErrorForever();
            runGuarded(threadFaultBody, nullptr);
        },
        ::testing::KilledBySignal(SIGFPE), "Quarnel Exception Catch");
}
#endif

} // namespace
