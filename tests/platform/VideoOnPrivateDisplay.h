#pragma once
// Video on a display server of the case's own for the object's life, so
// that no other test's window covers the windows the case makes. Then video
// stops and DISPLAY names what it named before, or nothing, as before.
// A server that never resets serves cases that only want their windows
// uncovered: a reset drops the connections made meanwhile, and on a busy
// machine it takes seconds.

#include "os/osWindow.h"
#include "support/PrivateDisplay.h"

#include <cstdlib>
#include <string>

class VideoOnPrivateDisplay {
public:
    explicit VideoOnPrivateDisplay(PrivateDisplay::Resets resets) : m_display(resets) {
        const char* before = std::getenv("DISPLAY");
        m_hadDisplay = before != nullptr;
        m_displayBefore = before ? before : "";
        os::stopVideo();
        setenv("DISPLAY", m_display.name().c_str(), 1);
    }
    ~VideoOnPrivateDisplay() {
        // Before the server goes: losing it with video on ends the program.
        os::stopVideo();
        if (m_hadDisplay)
            setenv("DISPLAY", m_displayBefore.c_str(), 1);
        else
            unsetenv("DISPLAY");
    }
    VideoOnPrivateDisplay(const VideoOnPrivateDisplay&) = delete;
    VideoOnPrivateDisplay& operator=(const VideoOnPrivateDisplay&) = delete;

    // Empty when no server could be started.
    const std::string& name() const { return m_display.name(); }

private:
    PrivateDisplay m_display;
    bool m_hadDisplay = false;
    std::string m_displayBefore;
};
