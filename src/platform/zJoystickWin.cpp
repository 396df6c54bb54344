/*
 * Reads one device through the os joystick calls. The constructor takes each axis's range from the
 * device capabilities, derives a dead zone from it and caps the axes and buttons read. Once
 * enabled, poll reads the position and writes buttons to inputs 8 onward, axis pairs to inputs 0
 * to 5 through readStick, and the hat through readHat. A failed capability query leaves the device
 * disconnected with no axes or buttons to read.
 */
#include "platform/zJoystickWin.h"

#include "os/osJoystick.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(zJoystickWin, zJoystick)
Z_REGISTER_CLASS(zJoystickWin, nullptr);

zJoystickWin::zJoystickWin(uint32_t deviceIndex) : m_deviceIndex(deviceIndex) {
    os::JoyCaps caps;
    if (os::joyGetDevCaps(m_deviceIndex, &caps) != os::JOYERR_NOERROR) {
        m_connected = false;
        return;
    }
    const uint32_t mins[AXIS_COUNT] = {caps.xMin, caps.yMin, caps.zMin, caps.rMin, caps.uMin, caps.vMin};
    const uint32_t maxs[AXIS_COUNT] = {caps.xMax, caps.yMax, caps.zMax, caps.rMax, caps.uMax, caps.vMax};
    for (int a = 0; a < AXIS_COUNT; ++a) {
        m_min[a] = mins[a];
        m_max[a] = maxs[a];
        // The dead zone is 22% of the half range: 0 to 65535 gives 32767 * 0.22, truncated to
        // 7208.
        m_deadZone[a] = (int32_t)((double)((maxs[a] - mins[a]) >> 1) * 0.22);
    }
    // At most 16 buttons, so they fill inputs 8 to 23 and stay below the hat inputs 24 to 27.
    m_axesUsed = (int)std::min<uint32_t>(caps.numAxes, 6);
    m_buttonsUsed = (int)std::min<uint32_t>(caps.numButtons, 16);
    m_connected = true;
}

void zJoystickWin::readStick(uint32_t x, uint32_t y, uint32_t xMin, uint32_t xMax, uint32_t yMin,
                             uint32_t yMax, int32_t deadZone, float& outX, float& outY) {
    float hx = (float)(xMax - xMin) * 0.5f;
    float hy = (float)(yMax - yMin) * 0.5f;
    if (hx <= 0.0f || hy <= 0.0f) { // a device reporting an empty range reads centred
        outX = outY = 0.0f;
        return;
    }
    // The dead zone in stick units, averaged over both axes: 7208 over a half range of 32767.5
    // gives about 0.22.
    float d = (deadZone / hy + deadZone / hx) * 0.5f;
    // Positions are measured from the half range, so a range from 0 to 65535 maps 0 to -1, the
    // middle to 0 and 65535 to 1.
    scaleStick(((float)x - hx) / hx, ((float)y - hy) / hy, d, outX, outY);
}

void zJoystickWin::readHat(uint32_t pov) {
    if (pov == os::JOY_POVCENTERED) { // a centred hat presses nothing
        m_current[6] = m_current[7] = 0.0f;
        for (int i = 24; i <= 27; ++i)
            m_current[i] = 0.0f;
        return;
    }
    // Hundredths of a degree become radians: 9000 is 90 degrees and gives input 6 a value of -1
    // and input 7 a value of 0, while 0 gives 0 and 1.
    float theta = (float)pov / 100.0f * 0.017453293f;
    m_current[6] = -std::sin(theta);
    m_current[7] = std::cos(theta);
    m_current[24] = pov > 18000 ? 1.0f : 0.0f;
    m_current[25] = pov < 18000 ? 1.0f : 0.0f;
    m_current[26] = (pov < 9000 || pov > 27000) ? 1.0f : 0.0f;
    // Exactly 9000 and 27000 set neither 26 nor 27, while 4500 sets 25 and 26.
    m_current[27] = (pov >= 9001 && pov <= 26999) ? 1.0f : 0.0f;
}

void zJoystickWin::poll() {
    if (!m_enabled)
        return;
    beginPoll();
    os::JoyPosition position;
    uint32_t result = os::joyGetPosEx(m_deviceIndex, &position);
    if (result == os::JOYERR_UNPLUGGED) {
        m_connected = false;
        return;
    }
    m_connected = true;
    if (result != os::JOYERR_NOERROR)
        return; // counts as a read, but there is nothing to take from it

    for (int i = 0; i < m_buttonsUsed; ++i)
        m_current[8 + i] = (position.buttons & (1u << i)) ? 1.0f : 0.0f;

    const uint32_t pos[AXIS_COUNT] = {position.x, position.y, position.z, position.r, position.u, position.v};
    // Pairs X Y, Z R and U V go to inputs 0 and 1, 2 and 3, 4 and 5. A pair is read only when both
    // its axes exist, so a device with three axes reads only the first pair.
    for (int pair = 0; pair < 3; ++pair) {
        int a = pair * 2;
        if (m_axesUsed < a + 2)
            break;
        // Both axes of a pair use the dead zone of the pair's first axis.
        readStick(pos[a], pos[a + 1], m_min[a], m_max[a], m_min[a + 1], m_max[a + 1], m_deadZone[a],
                  m_current[a], m_current[a + 1]);
    }
    // The hat is read on every successful read, whatever the axis count.
    readHat(position.pov);
}
