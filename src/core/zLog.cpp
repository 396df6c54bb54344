// Log front functions. The engine object owns the log sink; until it exists
// the text goes to the debugger output, one line per call.

#include "core/zLog.h"

#include "platform/os/osDebug.h"

#include <cstdarg>

namespace {

void writeToLog(const zString& text) {
    os::outputDebugString(text + u"\n");
}

} // namespace

void logText(const zString& text) { writeToLog(text); }
void logTextAlt(const zString& text) { writeToLog(text); }
void logIndent(int) {}

void logPrintf(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    zString text = formatStringV(format, args);
    va_end(args);
    writeToLog(text);
}

void logPrintfAlt(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    zString text = formatStringV(format, args);
    va_end(args);
    writeToLog(text);
}

void logPrintfNarrow(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatStringNarrowV(format, args);
    va_end(args);
    writeToLog(toWide(text));
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatStringNarrowV(format, args);
    va_end(args);
    writeToLog(toWide(text));
}

void debugPrintf(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    zString text = formatStringV(format, args);
    va_end(args);
    os::outputDebugString(text);
}

void debugPrintfNarrow(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatStringNarrowV(format, args);
    va_end(args);
    os::outputDebugString(toWide(text));
}
