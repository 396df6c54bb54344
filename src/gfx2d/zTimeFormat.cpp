/*
 * Builds clock text from a millisecond count into a member string; a separator follows a part only
 * when the next finer part is also shown.
 */
#include "gfx2d/zTimeFormat.h"

namespace {

const uint32_t kMsPerHour = 3600000;
const uint32_t kMsPerMinute = 60000;
const uint32_t kMsPerSecond = 1000;
const uint32_t kMsPerHundredth = 10;
const uint32_t kSixty = 60;

void appendTwoDigits(zString& text, uint32_t value) {
    text += formatString(u"%02u", value);
}

} // namespace

const zString& zTimeFormat::format(uint32_t milliseconds) {
    m_text.clear();
    // Hours are neither padded nor wrapped.
    if (m_flags & HOURS) {
        m_text += formatString(u"%u", milliseconds / kMsPerHour);
        if (m_flags & MINUTES)
            m_text += m_separator;
    }
    if (m_flags & MINUTES) {
        uint32_t minutes = milliseconds / kMsPerMinute;
        if (m_flags & HOURS)
            minutes %= kSixty;
        appendTwoDigits(m_text, minutes);
        if (m_flags & SECONDS)
            m_text += m_separator;
    }
    if (m_flags & SECONDS) {
        uint32_t seconds = milliseconds / kMsPerSecond;
        if (m_flags & MINUTES)
            seconds %= kSixty;
        appendTwoDigits(m_text, seconds);
        if (m_flags & HUNDREDTHS)
            m_text += u'.';
    }
    // Example: MINUTES, SECONDS and HUNDREDTHS with ':' turn 754321 into 12:34.32, from 12
    // minutes, 754 seconds wrapped to 34, and 321 ms giving 32.
    if (m_flags & HUNDREDTHS)
        appendTwoDigits(m_text, (milliseconds % kMsPerSecond) / kMsPerHundredth);
    return m_text;
}
