#pragma once
// While one lives, the lines logged on its thread (logText, the printf kinds
// and logError) are kept in it instead of reaching the log, so that work on
// another thread can hand its report to the thread that owns the log, which
// writes them with replay(). Captures nest; the innermost keeps.

#include "core/zString.h"

#include <vector>

class zLogCapture {
public:
    zLogCapture();
    ~zLogCapture();
    zLogCapture(const zLogCapture&) = delete;
    zLogCapture& operator=(const zLogCapture&) = delete;

    // The lines kept so far, handed over.
    std::vector<zString> take();
    // Writes the lines to the log, in order.
    static void replay(const std::vector<zString>& lines);
    // True when a capture on the calling thread kept the line.
    static bool keep(const zString& text);

private:
    std::vector<zString> m_lines;
    zLogCapture* m_outer;
};
