#pragma once
// Polled game controllers: every device is a table of 28 float inputs, kept
// for the current and the previous poll.

#include "core/zObject.h"

#include <cstdint>

class zJoystick : public zObject {
    Z_DECLARE_CLASS(zJoystick)
public:
    static constexpr int kInputCount = 28;

    zJoystick();
    virtual void poll() = 0;

    // Out-of-range indices assert and read 0.
    float getValue(int index) const;
    float getPreviousValue(int index) const;
    bool wasPressed(int index) const;
    float getLeftStickX() const { return getValue(0); }
    float getLeftStickY() const { return getValue(1); }
    float getRightStickX() const { return getValue(2); }
    float getRightStickY() const { return getValue(3); }

    void enable() { m_enabled = true; }
    bool isEnabled() const { return m_enabled; }
    bool isConnected() const { return m_connected; }
    uint64_t getAvailableInputs() const { return m_availableInputs; }
    int32_t getListIndex() const { return m_listIndex; }
    void setListIndex(int32_t index) { m_listIndex = index; }

protected:
    void beginPoll();
    void clearCurrent();

    float m_previous[kInputCount];
    float m_current[kInputCount];
    uint64_t m_availableInputs = 0;
    int32_t m_extraValue = 0;
    int32_t m_listIndex = 0;
    bool m_connected = false;
    bool m_enabled = false;
};

// Stick scaling shared by pads and joysticks: inputs inside the dead zone
// read (0, 0); outside it the length is rescaled from the dead zone to 1.
void scaleStick(float x, float y, float deadZone, float& outX, float& outY);
