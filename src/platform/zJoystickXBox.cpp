/*
 * Reads a pad through the os pad service. The constructor sets the available-input mask and takes
 * the connected state from one state read. Poll turns the thumbsticks, the triggers and fourteen
 * buttons into inputs 0 to 21.
 */
#include "platform/zJoystickXBox.h"

#include "os/osJoystick.h"

Z_DEFINE_CLASS(zJoystickXBox, zJoystick)
Z_REGISTER_CLASS(zJoystickXBox, nullptr);

bool loadXInput() {
    return os::loadPadService();
}

zJoystickXBox::zJoystickXBox(uint32_t userIndex) : m_userIndex(userIndex) {
    m_availableInputs = 0x3FFF3F;
    m_extraValue = 1;
    os::PadState state;
    m_connected = os::padGetState(m_userIndex, &state) == os::ERROR_SUCCESS;
}

void zJoystickXBox::readThumb(int16_t x, int16_t y, int deadZone, float& outX, float& outY) {
    // Raw values are divided by 32000, so 32000 and above read 1 or more before scaling; the left
    // dead zone of 7849 becomes about 0.245.
    scaleStick(x / 32000.0f, y / 32000.0f, deadZone / 32000.0f, outX, outY);
}

float zJoystickXBox::readTrigger(uint8_t value) {
    float t = value / 255.0f;
    const float threshold = 30.0f / 255.0f;
    // Values up to 30 read 0 and the rest rescale to the range 0 to 1: 255 gives 1, and 128 gives
    // 98/225, about 0.44.
    return t > threshold ? (t - threshold) / (225.0f / 255.0f) : 0.0f;
}

void zJoystickXBox::poll() {
    if (!m_enabled)
        return;
    beginPoll();
    os::PadState state;
    if (os::padGetState(m_userIndex, &state) != os::ERROR_SUCCESS) {
        // Inputs are cleared only when the pad is lost, not on each failed read after that.
        if (m_connected) {
            clearCurrent();
            m_connected = false;
        }
        return;
    }
    m_connected = true;

    float x, y;
    readThumb(state.thumbLX, state.thumbLY, kLeftDeadZone, x, y);
    m_current[0] = x;
    // Stick Y is negated on both sticks.
    m_current[1] = -y;
    readThumb(state.thumbRX, state.thumbRY, kRightDeadZone, x, y);
    m_current[2] = x;
    m_current[3] = -y;
    m_current[4] = readTrigger(state.leftTrigger);
    m_current[5] = readTrigger(state.rightTrigger);

    static const struct {
        uint16_t bit;
        int input;
    } kButtons[] = {
        {os::PAD_DPAD_UP, 10}, {os::PAD_DPAD_DOWN, 11}, {os::PAD_DPAD_LEFT, 8},
        {os::PAD_DPAD_RIGHT, 9}, {os::PAD_START, 12}, {os::PAD_BACK, 13},
        {os::PAD_LEFT_THUMB, 20}, {os::PAD_RIGHT_THUMB, 21}, {os::PAD_LEFT_SHOULDER, 18},
        {os::PAD_RIGHT_SHOULDER, 19}, {os::PAD_A, 14}, {os::PAD_B, 15},
        {os::PAD_X, 16}, {os::PAD_Y, 17},
    };
    for (const auto& b : kButtons)
        m_current[b.input] = (state.buttons & b.bit) ? 1.0f : 0.0f;
}
