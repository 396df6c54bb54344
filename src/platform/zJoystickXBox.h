#pragma once
// A pad read like an XInput pad (an SDL game controller here).

#include "platform/zJoystick.h"

class zJoystickXBox : public zJoystick {
    Z_DECLARE_CLASS(zJoystickXBox)
public:
    static constexpr int kLeftDeadZone = 7849;
    static constexpr int kRightDeadZone = 8689;

    explicit zJoystickXBox(uint32_t userIndex);
    void poll() override;
    uint32_t getUserIndex() const { return m_userIndex; }

    static void readThumb(int16_t x, int16_t y, int deadZone, float& outX, float& outY);
    static float readTrigger(uint8_t value);

private:
    uint32_t m_userIndex;
};

// Whether pads can be read at all; the platform makes pad objects only then.
bool loadXInput();
