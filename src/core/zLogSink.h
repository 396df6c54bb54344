#pragma once
// Where the log front functions send their text. Core cannot see the engine
// or the operating system, so the layers above install themselves here: the
// engine installs its log while it exists, the platform the system's debugger
// output and message boxes. Without them, text goes to stderr and message
// boxes answer as if OK was pressed.

#include "core/zString.h"

#include <cstdint>

class zLogSink {
public:
    virtual ~zLogSink() = default;
    virtual void log(const zString& text) = 0;
    virtual void changeLogIndent(int levels) = 0;
    // Shows the report; answers 0 and the caller goes on.
    virtual int reportAssertion(const char* expression, const char* file, int line,
                                const zString& message) = 0;
};

// The installed sink, or null. Installing null removes it.
zLogSink* getLogSink();
void setLogSink(zLogSink* sink);

// The system's debugger output and message boxes, as installed.
struct zSystemOutput {
    void (*debugOutput)(const zString& text);
    // Flags: 0 an OK box, 1 OK and Cancel. Answers the button pressed.
    int (*messageBox)(const zString& caption, const zString& text, uint32_t flags);
};

void setSystemOutput(const zSystemOutput& output);
void systemDebugOutput(const zString& text);
int systemMessageBox(const zString& caption, const zString& text, uint32_t flags);
