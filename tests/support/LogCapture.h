#pragma once
// Catches the engine log's lines while it lives (in place of any installed sink).

#include "core/zLogSink.h"
#include "core/zString.h"

#include <string>
#include <vector>

namespace testsupport {

class LogCapture : public zLogSink {
public:
    LogCapture() : m_previous(getLogSink()) { setLogSink(this); }
    ~LogCapture() override { setLogSink(m_previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void log(const zString& text) override { lines.push_back(toNarrow(text)); }
    void changeLogIndent(int) override {}
    int reportAssertion(const char* expression, const char*, int, const zString&) override {
        lines.push_back(std::string("ASSERT: ") + expression);
        return 0;
    }

    // Lines that begin with the text.
    int countStartingWith(const std::string& text) const {
        int count = 0;
        for (const std::string& line : lines)
            count += line.compare(0, text.size(), text) == 0 ? 1 : 0;
        return count;
    }

    std::vector<std::string> lines;

private:
    zLogSink* m_previous;
};

} // namespace testsupport
