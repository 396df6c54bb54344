#pragma once
// Front functions of the engine log.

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
