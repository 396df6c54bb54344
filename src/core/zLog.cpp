// Log front functions. They forward to the installed log sink (the engine's
// log); before the engine exists (and after it is gone) the text goes to the
// debugger output, one line per call, except for logError, which drops it.

#include "core/zLog.h"

#include "core/zLogCapture.h"
#include "core/zLogSink.h"

#include <cstdarg>

namespace {

// Points to the innermost live capture on this thread. Each capture's destructor restores the
// outer one, so captures must end in reverse order of creation.
thread_local zLogCapture* t_capture = nullptr;

// All text logging except logError goes through here. A capture takes the line first; otherwise it
// goes to the engine sink, or else to the system debugger output with a line feed appended.
void writeToLog(const zString& text) {
    if (zLogCapture::keep(text))
        return;
    if (zLogSink* sink = getLogSink())
        sink->log(text);
    else
        systemDebugOutput(text + u"\n");
}

} // namespace

bool zLogCapture::keep(const zString& text) {
    if (!t_capture)
        return false;
    // Only the innermost capture keeps the line; outer captures see nothing while it lives.
    t_capture->m_lines.push_back(text);
    return true;
}

zLogCapture::zLogCapture() : m_outer(t_capture) { t_capture = this; }

zLogCapture::~zLogCapture() { t_capture = m_outer; }

// Swapping leaves the capture empty, so a later take answers only the lines kept since this call.
std::vector<zString> zLogCapture::take() {
    std::vector<zString> lines;
    lines.swap(m_lines);
    return lines;
}

// The lines pass through writeToLog again, so replaying on a thread that has its own live capture
// keeps them there.
void zLogCapture::replay(const std::vector<zString>& lines) {
    for (const zString& line : lines)
        writeToLog(line);
}

void logText(const zString& text) { writeToLog(text); }
void logTextAlt(const zString& text) { writeToLog(text); }

// Without a sink, the indent change is lost rather than deferred.
void logIndent(int levels) {
    if (zLogSink* sink = getLogSink())
        sink->changeLogIndent(levels);
}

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

// The sink is checked before formatting, so without one nothing is formatted, captured or written,
// even while a capture is live.
void logError(const char* format, ...) {
    zLogSink* sink = getLogSink();
    if (!sink)
        return;
    va_list args;
    va_start(args, format);
    std::string text = formatStringNarrowV(format, args);
    va_end(args);
    if (!zLogCapture::keep(toWide(text)))
        sink->log(toWide(text));
}

void debugPrintf(const char16_t* format, ...) {
    va_list args;
    va_start(args, format);
    zString text = formatStringV(format, args);
    va_end(args);
    systemDebugOutput(text);
}

void debugPrintfNarrow(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatStringNarrowV(format, args);
    va_end(args);
    systemDebugOutput(toWide(text));
}

zString buildAssertionText(const char* expression, const char* file, int line,
                           const zString& message) {
    zString text = message;
    text += u"\n\n";
    text += zString(expression);
    text += u"\n";
    text += zString(file);
    text += formatString(u"(%d)\n", line);
    return text;
}

// Without a sink, the report appears in a box with flags 1 (OK and Cancel). The pressed button is
// ignored and 0 is answered regardless.
int reportAssert(const char* expression, const char* file, int line, const zString& message) {
    if (zLogSink* sink = getLogSink())
        return sink->reportAssertion(expression, file, line, message);
    systemMessageBox(u"ASSERTION FAILED.", buildAssertionText(expression, file, line, message), 1);
    return 0;
}

int showMessageBox(const zString& caption, const zString& text) {
    return systemMessageBox(caption, text, 0);
}
