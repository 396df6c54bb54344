#pragma once
// A joystick read like a winmm joystick (an SDL joystick here).

#include "platform/zJoystick.h"

class zJoystickWin : public zJoystick {
    Z_DECLARE_CLASS(zJoystickWin)
public:
    explicit zJoystickWin(uint32_t deviceIndex);
    void poll() override;

    uint32_t getDeviceIndex() const { return m_deviceIndex; }
    int getAxesUsed() const { return m_axesUsed; }
    int getButtonsUsed() const { return m_buttonsUsed; }
    int32_t getDeadZone(int axis) const { return m_deadZone[axis]; }

    // Position on an axis with the given range to a stick value.
    static void readStick(uint32_t x, uint32_t y, uint32_t xMin, uint32_t xMax, uint32_t yMin,
                          uint32_t yMax, int32_t deadZone, float& outX, float& outY);
    // Hat reading in hundredths of a degree to inputs 6, 7 and 24 to 27.
    void readHat(uint32_t pov);

private:
    enum Axis { AXIS_X, AXIS_Y, AXIS_Z, AXIS_R, AXIS_U, AXIS_V, AXIS_COUNT };

    uint32_t m_deviceIndex;
    uint32_t m_min[AXIS_COUNT] = {};
    uint32_t m_max[AXIS_COUNT] = {};
    int32_t m_deadZone[AXIS_COUNT] = {};
    int m_axesUsed = 0;
    int m_buttonsUsed = 0;
};
