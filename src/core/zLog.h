#pragma once
// Front functions of the engine log, assertion reports and plain message boxes.

#include "core/zString.h"

void logText(const zString& text);
void logTextAlt(const zString& text);
void logIndent(int levels);
void logPrintf(const char16_t* format, ...);
void logPrintfAlt(const char16_t* format, ...);
void logPrintfNarrow(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Dropped silently when no engine object exists.
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Straight to the debugger output: no splitting, indentation or line feed.
void debugPrintf(const char16_t* format, ...);
void debugPrintfNarrow(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Shows the report under "ASSERTION FAILED." and answers 0; the caller goes on.
int reportAssert(const char* expression, const char* file, int line, const zString& message);
// "message", two line feeds, the expression, a line feed, "file(line)" and a line feed.
zString buildAssertionText(const char* expression, const char* file, int line,
                           const zString& message);
// A plain OK box with the exclamation icon; answers the button pressed.
int showMessageBox(const zString& caption, const zString& text);

// Reports a failed condition with a formatted 16-bit message and goes on.
#define Z_ASSERT(condition, ...)                                                   \
    do {                                                                           \
        if (!(condition))                                                          \
            reportAssert(#condition, __FILE__, __LINE__, formatString(__VA_ARGS__)); \
    } while (0)
