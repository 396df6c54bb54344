/*
 * Keeps two values for each of the pad's kInputCount inputs: this poll's value and the previous
 * poll's. A poll calls beginPoll to copy current into previous before the derived class writes new
 * values. It may call clearCurrent to zero them first. wasPressed then compares the two sets, and
 * scaleStick reshapes a stick reading around a dead zone.
 */
#include "platform/zJoystick.h"

#include "core/zLog.h"

#include <cmath>

Z_DEFINE_ABSTRACT_CLASS(zJoystick, zObject)
Z_REGISTER_CLASS(zJoystick, nullptr);

zJoystick::zJoystick() {
    for (int i = 0; i < kInputCount; ++i)
        m_previous[i] = m_current[i] = 0.0f;
}

float zJoystick::getValue(int index) const {
    // An out-of-range index fails the assertion and, if execution continues, reads as 0.
    Z_ASSERT(index >= 0 && index < kInputCount, u"Input %d of a pad of %d inputs.", index, (int)kInputCount);
    return (index >= 0 && index < kInputCount) ? m_current[index] : 0.0f;
}

float zJoystick::getPreviousValue(int index) const {
    Z_ASSERT(index >= 0 && index < kInputCount, u"Input %d of a pad of %d inputs.", index, (int)kInputCount);
    return (index >= 0 && index < kInputCount) ? m_previous[index] : 0.0f;
}

// Only an exact 1 now and an exact 0 before count as a press, so analog values in between never
// do.
bool zJoystick::wasPressed(int index) const {
    return getValue(index) == 1.0f && getPreviousValue(index) == 0.0f;
}

void zJoystick::beginPoll() {
    // Must run before new values are written. Otherwise previous would equal current and no press
    // could be seen.
    for (int i = 0; i < kInputCount; ++i)
        m_previous[i] = m_current[i];
}

void zJoystick::clearCurrent() {
    for (int i = 0; i < kInputCount; ++i)
        m_current[i] = 0.0f;
}

// Lengths at or below the dead zone give zero. Above it, the length is clamped to 1 and rescaled
// from the dead zone onward. With dead zone 0.2, (0.3,0.4) of length 0.5 becomes (0.225,0.3), and
// (1.2,1.6) becomes (0.6,0.8).
void scaleStick(float x, float y, float deadZone, float& outX, float& outY) {
    float length = std::sqrt(x * x + y * y);
    if (deadZone < length) {
        float scale = (std::fmin(length, 1.0f) - deadZone) / (1.0f - deadZone) / length;
        outX = x * scale;
        outY = y * scale;
    } else {
        outX = 0.0f;
        outY = 0.0f;
    }
}
