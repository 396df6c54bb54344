/*
 * Holds the installed log sink and system output in file-level variables. It starts with no sink,
 * a stderr writer and a message box that only prints and answers OK. The setters replace these
 * wholesale.
 */
#include "core/zLogSink.h"

#include <cstdio>

namespace {

// Until the platform installs its own, text is written to stderr (low bytes)
// message boxes only print.
void writeToStderr(const zString& text) {
    // The bytes written are whatever toNarrow produces. Stderr is flushed on each call so the text
    // is out before the function returns.
    std::string bytes = toNarrow(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

constexpr int kButtonOk = 1;

int printMessageBox(const zString& caption, const zString& text, uint32_t) {
    writeToStderr(caption + u"\n" + text + u"\n");
    return kButtonOk;
}

zLogSink* s_sink = nullptr;
zSystemOutput s_systemOutput = {writeToStderr, printMessageBox};

} // namespace

zLogSink* getLogSink() { return s_sink; }

void setLogSink(zLogSink* sink) { s_sink = sink; }

void setSystemOutput(const zSystemOutput& output) { s_systemOutput = output; }

void systemDebugOutput(const zString& text) { s_systemOutput.debugOutput(text); }

int systemMessageBox(const zString& caption, const zString& text, uint32_t flags) {
    return s_systemOutput.messageBox(caption, text, flags);
}
