/*
 * Builds crash reports inside the signal handler that runGuarded installs. For a fault on the main
 * thread while the guard is active, onCrash writes the dump file and ends the process; otherwise
 * it hands the record to crashExceptionFilter. Both paths compose their text in a fixed zCrashText
 * buffer and pass it to tellUser. tellUser starts the program again in crash-message mode, or
 * writes to standard error. g_headless and g_guardActive are the state shared with the handler,
 * and runGuarded sets both.
 */
#include "platform/zCrashHandler.h"

#include "os/osEnvironment.h"
#include "os/osMessageBox.h"
#include "platform/zPlatform.h"

#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

struct ExceptionName {
    uint32_t code;
    const char* name;
};

// Searched linearly by exceptionName; a code missing from this table is reported as unknown,
// together with its hex code.
const ExceptionName kExceptionNames[] = {
    {0xC0000094, "STATUS_INTEGER_DIVIDE_BY_ZERO"},
    {0xC0000005, "EXCEPTION_ACCESS_VIOLATION"},
    {0x80000002, "EXCEPTION_DATATYPE_MISALIGNMENT"},
    {0x80000003, "EXCEPTION_BREAKPOINT"},
    {0x80000004, "EXCEPTION_SINGLE_STEP"},
    {0xC000008C, "EXCEPTION_ARRAY_BOUNDS_EXCEEDED"},
    {0xC000008D, "EXCEPTION_FLT_DENORMAL_OPERAND"},
    {0xC000008E, "EXCEPTION_FLT_DIVIDE_BY_ZERO"},
    {0xC000008F, "EXCEPTION_FLT_INEXACT_RESULT"},
    {0xC0000090, "EXCEPTION_FLT_INVALID_OPERATION"},
    {0xC0000091, "EXCEPTION_FLT_OVERFLOW"},
    {0xC0000092, "EXCEPTION_FLT_STACK_CHECK"},
    {0xC0000093, "EXCEPTION_FLT_UNDERFLOW"},
    {0xC0000096, "EXCEPTION_PRIV_INSTRUCTION"},
    {0xC0000006, "EXCEPTION_IN_PAGE_ERROR"},
    {0xC000001D, "EXCEPTION_ILLEGAL_INSTRUCTION"},
    {0xC0000025, "EXCEPTION_NONCONTINUABLE_EXCEPTION"},
    {0xC00000FD, "EXCEPTION_STACK_OVERFLOW"},
    {0xC0000026, "EXCEPTION_INVALID_DISPOSITION"},
    {0x80000001, "EXCEPTION_GUARD_PAGE"},
    {0xC0000008, "EXCEPTION_INVALID_HANDLE"},
};

// A relative name, so the report lands in the process's current folder.
const char kDumpFile[] = "MiniDump.dmp";
const char kFatalErrorCaption[] = "Quarnel Fatal Error";
const char kExceptionCaption[] = "Quarnel Exception Catch";
// The running program, as the message-only process is started.
const char kOwnProgram[] = "/proc/self/exe";
// The exit code the message-only process answers. tellUser takes any other result, including a
// failed start, as a reason to fall back to standard error.
const int kMessageShownExitCode = 0;
const int kStandardError = 2;

// True only while runGuarded's body runs; onCrash writes the dump only then.
bool g_guardActive = false;
// Read when the guard is installed: the handler may not look it up.
bool g_headless = true;

// Through a message-only process of the program when the platform exists and
// a user can see it; on standard error otherwise, or when that process fails.
void tellUser(const char* caption, const char* text) {
    if (zPlatform::getInstance() && !g_headless) {
        // Four arguments come before the null, which matches the argc == 4 that isCrashMessageMode
        // requires.
        const char* const arguments[] = {kOwnProgram, kCrashMessageSwitch, caption, text, nullptr};
        if (os::runProcessAndWait(kOwnProgram, arguments) == kMessageShownExitCode)
            return;
    }
    os::writeText(kStandardError, "[");
    os::writeText(kStandardError, caption);
    os::writeText(kStandardError, "]\n");
    os::writeText(kStandardError, text);
    os::writeText(kStandardError, "\n");
}

void onCrash(const os::ExceptionRecord& record, bool onMainThread) {
    if (onMainThread && g_guardActive) {
        writeCrashDump(&record);
        os::endProcessNow(kCrashExitCode);
    }
    crashExceptionFilter(record);
}

} // namespace

// Copies until the buffer holds 1023 characters, then stops without a sign. The text is terminated
// after every call, even when nothing fits.
void zCrashText::append(const char* s) {
    while (*s && length + 1 < sizeof(text))
        text[length++] = *s++;
    text[length] = 0;
}

// Writes digits backwards from the end of a local buffer, then pads with zeros. For example, 255
// in base 16 with 8 minimum digits first gives "ff", then "000000ff". 64 places cover a 64-bit
// value in base 2.
void zCrashText::appendDigits(uint64_t value, uint32_t base, int minDigits) {
    const int kMaxDigits = 64; // base 2
    char digits[kMaxDigits + 1];
    int n = kMaxDigits;
    digits[n] = 0;
    do {
        digits[--n] = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0 && n > 0);
    while (kMaxDigits - n < minDigits && n > 0)
        digits[--n] = '0';
    append(digits + n);
}

void zCrashText::appendHex(uint64_t value, int minDigits) {
    appendDigits(value, 16, minDigits);
}

void zCrashText::appendDecimal(uint64_t value) {
    appendDigits(value, 10, 1);
}

const char* exceptionName(uint32_t code) {
    for (const ExceptionName& e : kExceptionNames)
        if (e.code == code)
            return e.name;
    return nullptr;
}

void composeExceptionText(const os::ExceptionRecord& record, zCrashText& out) {
    const char* name = exceptionName(record.code);
    if (name) {
        out.append(name);
        out.append(" has occurred. (0x");
    } else {
        out.append("An unknown exception has occurred. (0x");
    }
    out.appendHex(record.code, 8);
    out.append(")\n\nRegisters:\n");

    // Leading blanks on the second and third label of each row, together with the line feed after
    // every third register, print three registers per line.
    static const char* const kLabels[os::REG_COUNT] = {"eax: 0x", " ecx: 0x", " edx: 0x",
                                                       "ebx: 0x", " edi: 0x", " esi: 0x",
                                                       "eip: 0x", " esp: 0x", " ebp: 0x"};
    for (int i = 0; i < os::REG_COUNT; ++i) {
        out.append(kLabels[i]);
        out.appendHex(record.registers[i], 8);
        if (i % 3 == 2)
            out.append("\n");
    }
}

int crashExceptionFilter(const os::ExceptionRecord& record) {
    zCrashText text;
    composeExceptionText(record, text);
    tellUser(kExceptionCaption, text.text);
    return 0;
}

// With a null record, only the heading and the backtrace are written. Plain descriptor calls keep
// to what the header allows inside the signal handler, and the user is told only after the file is
// closed.
bool writeCrashDump(const os::ExceptionRecord* record) {
    int fd = open(kDumpFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    os::writeText(fd, "Quarnel crash report\n");
    if (record) {
        zCrashText text;
        composeExceptionText(*record, text);
        text.append("signal: ");
        text.appendDecimal((uint64_t)record->signal);
        text.append(" (");
        text.append(os::signalName(record->signal));
        text.append(")\nfault address: 0x");
        // Printed with at least eight hex digits; wider addresses print in full.
        text.appendHex((uint64_t)(uintptr_t)record->faultAddress, 8);
        text.append("\n");
        os::writeText(fd, text.text);
    }
    os::writeText(fd, "\nbacktrace:\n");
    os::writeBacktrace(fd);
    close(fd);
    tellUser(kFatalErrorCaption, "Dumping debug file to [MiniDump.dmp]");
    return true;
}

bool isCrashMessageMode(int argc, const char* const* argv) {
    // argc is checked first, so argv[1] is read only when it exists; argv[2] and argv[3] are the
    // caption and the text.
    return argc == 4 && std::strcmp(argv[1], kCrashMessageSwitch) == 0;
}

int showCrashMessage(const char* caption, const char* text) {
    os::messageBox(nullptr, zString(caption), zString(text), os::MB_OK | os::MB_ICONEXCLAMATION);
    return kMessageShownExitCode;
}

int runGuarded(int (*body)(void* argument), void* argument) {
    // g_headless is settled before the handler exists. g_guardActive is raised only after the
    // handler is installed and lowered as soon as body returns, which limits the dump path to
    // body.
    g_headless = os::isHeadless();
    os::installCrashHandler(onCrash);
    g_guardActive = true;
    int result = body(argument);
    g_guardActive = false;
    return result;
}
