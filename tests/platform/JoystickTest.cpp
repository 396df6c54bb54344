/*
 * Checks the joystick scaling helpers on fixed numbers, then the pad and joystick classes against
 * virtual SDL devices. In the scaling cases the dead zone reads zero, full deflection reads one
 * and values between scale linearly. The device cases attach a virtual device, make the class on
 * its index, enable it, set axes, buttons and hats, and poll. They then detach the device to see
 * what each class keeps.
 */
#include "platform/zJoystickWin.h"
#include "platform/zJoystickXBox.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

// Zero reads at 7849 and one at 32000, and the midpoint 19924 reads 0.5, so scaling is linear
// between them.
TEST(JoystickTest, PadThumbScaling) {
    struct Case {
        int16_t x, y;
        float ex, ey;
    } cases[] = {
        {32000, 0, 1.0f, 0.0f},
        {7849, 0, 0.0f, 0.0f},
        {0, -7849, 0.0f, 0.0f},
        {-32768, 0, -1.0f, 0.0f}, // length above 1 is clamped
        {(int16_t)((7849 + 32000) / 2), 0, 0.5f, 0.0f},
    };
    for (const Case& c : cases) {
        float x, y;
        zJoystickXBox::readThumb(c.x, c.y, zJoystickXBox::kLeftDeadZone, x, y);
        EXPECT_NEAR(x, c.ex, 1e-4) << c.x << "," << c.y;
        EXPECT_NEAR(y, c.ey, 1e-4) << c.x << "," << c.y;
    }
}

TEST(JoystickTest, PadTriggerScaling) {
    // Values of 30 and below read zero.
    EXPECT_EQ(zJoystickXBox::readTrigger(30), 0.0f);
    EXPECT_EQ(zJoystickXBox::readTrigger(0), 0.0f);
    EXPECT_FLOAT_EQ(zJoystickXBox::readTrigger(255), 1.0f);
    // (142 − 30) / (255 − 30) = 112 / 225 ≈ 0.4978.
    EXPECT_NEAR(zJoystickXBox::readTrigger(142), 0.4978f, 1e-4);
}

TEST(JoystickTest, JoystickStickScaling) {
    float x, y;
    // The dead zone of 7208 is (int32_t)(32767 * 0.22), the joystick's own default shown further
    // down.
    zJoystickWin::readStick(65535, 32767, 0, 65535, 0, 65535, 7208, x, y);
    EXPECT_NEAR(x, 1.0f, 1e-3);
    EXPECT_NEAR(y, 0.0f, 1e-3);
    // The middle of 0..65535 reads zero.
    zJoystickWin::readStick(32767, 32767, 0, 65535, 0, 65535, 7208, x, y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    zJoystickWin::readStick(5, 5, 7, 7, 7, 7, 0, x, y); // empty range reads centred
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
}

// Virtual SDL devices stand in for real pads and joysticks.
class JoystickDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER), 0); }
    void TearDown() override {
        // Detaches from the highest index down, so the indices of the remaining devices do not
        // shift.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i)
            SDL_JoystickDetachVirtual(i);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
    }
    SDL_Joystick* attach(SDL_JoystickType type, int axes, int buttons, int hats) {
        int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
        EXPECT_GE(index, 0) << SDL_GetError();
        // The device is opened so its virtual inputs can be set.
        return SDL_JoystickOpen(index);
    }
};

TEST_F(JoystickDeviceTest, PadPollsSticksButtonsAndDisconnects) {
    // The XInput loader must succeed before a pad is made.
    ASSERT_TRUE(loadXInput());
    SDL_Joystick* device = attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                  SDL_CONTROLLER_BUTTON_MAX, 0);
    // The pad reads index 0, and index 1 has no device.
    zJoystickXBox pad(0), absent(1);
    EXPECT_TRUE(pad.isConnected());
    EXPECT_FALSE(absent.isConnected());
    // The class registry is filled before the kind-of checks.
    zClass::registerAll();
    EXPECT_TRUE(pad.isKindOfClassName("zJoystickXBox"));
    EXPECT_TRUE(pad.isKindOfClassName("zJoystick"));
    EXPECT_EQ(pad.getAvailableInputs(), 0x3FFF3Fu);

    pad.poll(); // not enabled: nothing read
    SDL_JoystickSetVirtualAxis(device, SDL_CONTROLLER_AXIS_LEFTY, -32000); // pushed up
    SDL_JoystickSetVirtualButton(device, SDL_CONTROLLER_BUTTON_A, 1);
    pad.poll();
    // Input 14 still reads zero while the pad is not enabled.
    EXPECT_EQ(pad.getValue(14), 0.0f);

    pad.enable();
    pad.poll();
    // Pushing up at -32000 reads below −0.99 on input 1.
    EXPECT_LT(pad.getValue(1), -0.99f);
    EXPECT_EQ(pad.getValue(14), 1.0f);
    EXPECT_TRUE(pad.wasPressed(14));
    pad.poll();
    EXPECT_FALSE(pad.wasPressed(14)); // held over two polls

    SDL_JoystickClose(device);
    SDL_JoystickDetachVirtual(0);
    pad.poll();
    EXPECT_FALSE(pad.isConnected());
    // The previous value keeps the last reading, while every current value drops to zero.
    EXPECT_EQ(pad.getPreviousValue(14), 1.0f);
    for (int i = 0; i < zJoystick::kInputCount; ++i)
        EXPECT_EQ(pad.getValue(i), 0.0f) << i;
}

TEST_F(JoystickDeviceTest, JoystickCapabilitiesButtonsAndHat) {
    SDL_Joystick* device = attach(SDL_JOYSTICK_TYPE_UNKNOWN, 6, 20, 1);
    zJoystickWin stick(0), empty(1);
    EXPECT_TRUE(stick.isConnected());
    EXPECT_FALSE(empty.isConnected());
    zClass::registerAll();
    EXPECT_FALSE(stick.isKindOfClassName("zJoystickXBox"));
    EXPECT_EQ(stick.getAxesUsed(), 6);
    // Only 16 of the 20 attached buttons are used.
    EXPECT_EQ(stick.getButtonsUsed(), 16);
    // The dead zone is 0.22 of full axis travel, which truncates to 7208.
    EXPECT_EQ(stick.getDeadZone(0), (int32_t)(32767 * 0.22));

    stick.enable();
    SDL_JoystickSetVirtualButton(device, 3, 1);
    SDL_JoystickSetVirtualAxis(device, 0, 32767);
    struct HatCase {
        uint8_t hat;
        bool left, right, up, down;
    } hats[] = {
        {SDL_HAT_UP, false, true, true, false},
        {SDL_HAT_DOWN, false, false, false, true},
        {SDL_HAT_RIGHT, false, true, false, false},
        {SDL_HAT_LEFT, true, false, false, false},
        {SDL_HAT_CENTERED, false, false, false, false},
    };
    // Each hat position is set and polled in turn.
    for (const HatCase& h : hats) {
        SDL_JoystickSetVirtualHat(device, 0, h.hat);
        stick.poll();
        EXPECT_EQ(stick.getValue(24), h.left ? 1.0f : 0.0f) << (int)h.hat;
        EXPECT_EQ(stick.getValue(25), h.right ? 1.0f : 0.0f) << (int)h.hat;
        EXPECT_EQ(stick.getValue(26), h.up ? 1.0f : 0.0f) << (int)h.hat;
        EXPECT_EQ(stick.getValue(27), h.down ? 1.0f : 0.0f) << (int)h.hat;
    }
    EXPECT_EQ(stick.getValue(6), 0.0f); // centred hat: no direction
    EXPECT_EQ(stick.getValue(7), 0.0f);
    EXPECT_EQ(stick.getValue(11), 1.0f);
    EXPECT_EQ(stick.getValue(10), 0.0f);
    EXPECT_NEAR(stick.getValue(0), 1.0f, 1e-3);

    SDL_JoystickClose(device);
    SDL_JoystickDetachVirtual(0);
    stick.poll();
    EXPECT_FALSE(stick.isConnected());
    // Unlike the pad, the joystick does not zero its inputs on disconnect.
    EXPECT_EQ(stick.getValue(11), 1.0f); // keeps its last inputs
}

} // namespace
