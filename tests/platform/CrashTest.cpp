#include "platform/zCrashHandler.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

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

int faultingBody(void*) {
    raise(SIGSEGV);
    return 0;
}

void crashInFolder(const std::string& folder) {
    if (chdir(folder.c_str()) != 0)
        _exit(100);
    runGuarded(faultingBody, nullptr);
    _exit(0); // not reached
}

TEST(CrashDeathTest, MainThreadFaultWritesDumpAndFails) {
    TempDir dir;
    EXPECT_EXIT(crashInFolder(dir.path()), ::testing::ExitedWithCode(kCrashExitCode),
                "Dumping debug file to \\[MiniDump.dmp\\]");
    std::ifstream dump(dir.file("MiniDump.dmp"));
    ASSERT_TRUE(dump.good());
    std::stringstream content;
    content << dump.rdbuf();
    EXPECT_NE(content.str().find("EXCEPTION_ACCESS_VIOLATION has occurred. (0xc0000005)"), std::string::npos);
    EXPECT_NE(content.str().find("backtrace:"), std::string::npos);
}

TEST(CrashDeathTest, NoDumpFileMeansNoMessage) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("MiniDump.dmp")); // cannot be opened as a file
    EXPECT_EXIT(crashInFolder(dir.path()), ::testing::ExitedWithCode(kCrashExitCode), "^$");
}

int guardedOk(void* argument) {
    return *static_cast<int*>(argument);
}

TEST(CrashTest, GuardPassesTheResultThrough) {
    int value = 42;
    EXPECT_EQ(runGuarded(guardedOk, &value), 42);
}

#if defined(__x86_64__)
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
#endif

} // namespace
