#pragma once
// Clock text of a time in milliseconds, as objective timers and countdowns
// show it: hours, minutes, seconds and hundredths as the flags choose.

#include "core/zString.h"

#include <cstdint>

class zTimeFormat {
public:
    enum Flags : uint32_t {
        HOURS = 1,
        MINUTES = 2,
        SECONDS = 4,
        HUNDREDTHS = 8,
    };

    zTimeFormat(uint32_t flags, char16_t separator) : m_flags(flags), m_separator(separator) {}

    // Rebuilds the text. Minutes wrap at 60 below hours, seconds below
    // minutes; the largest part shown runs on unwrapped.
    const zString& format(uint32_t milliseconds);

    const zString& getText() const { return m_text; }
    uint32_t getFlags() const { return m_flags; }
    void setFlags(uint32_t flags) { m_flags = flags; }
    char16_t getSeparator() const { return m_separator; }
    void setSeparator(char16_t separator) { m_separator = separator; }

private:
    zString m_text;
    uint32_t m_flags;
    char16_t m_separator;
};
