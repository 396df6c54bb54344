// Control settings: the default stick centres for a screen and the layout reset.

#include "Game/Base/stats/cControlSettings.h"

#include "Game/Base/settings/cDisplaySettings.h"

#include "platform/FrameTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The test body points the global gDisplaySettings at a local cDisplaySettings. Clearing it here,
// before the frame fixture shuts down, leaves later tests no pointer to that finished object.
class ControlSettingsOnScreen : public frametest::FrameFixture {
protected:
    void TearDown() override {
        gDisplaySettings = nullptr;
        frametest::FrameFixture::TearDown();
    }
};

} // namespace

// The expected centres fit an inset from each lower corner of 116 (232 when hi-res) plus 5 % of
// the side. At 1024 by 768 the left stick sits at 116 + 51.2 = 167.2 across and 768 - (116 + 38.4)
// = 613.6 down, and the right one is mirrored at 1024 - 167.2 = 856.8. A zero-sized screen leaves
// only the fixed inset, so some positions go negative.
TEST(ControlSettings, StickDefaultsSitInsetFromTheLowerCorners) {
    struct Case {
        float width, height;
        bool hiRes;
        zVec2f left, right;
    } cases[] = {
        {1024, 768, false, {167.2f, 613.6f}, {856.8f, 613.6f}},
        {1024, 768, true, {283.2f, 497.6f}, {740.8f, 497.6f}},
        {2048, 1536, true, {334.4f, 1227.2f}, {1713.6f, 1227.2f}},
        {0, 0, false, {116.0f, -116.0f}, {-116.0f, -116.0f}},
    };
    for (const Case& c : cases) {
        cStickLayout sticks = cControlSettings::computeStickDefaults(c.width, c.height, c.hiRes);
        EXPECT_FLOAT_EQ(sticks.left.x, c.left.x) << c.width << (c.hiRes ? " hi-res" : "");
        EXPECT_FLOAT_EQ(sticks.left.y, c.left.y) << c.width << (c.hiRes ? " hi-res" : "");
        EXPECT_FLOAT_EQ(sticks.right.x, c.right.x) << c.width << (c.hiRes ? " hi-res" : "");
        EXPECT_FLOAT_EQ(sticks.right.y, c.right.y) << c.width << (c.hiRes ? " hi-res" : "");
    }
}

// resetLayout puts each option back to the value a new object has and copies the current defaults
// into the sticks; it does not compute the defaults again.
TEST(ControlSettings, ResetLayoutRestoresEveryOptionAndTheSticksButNotTheirDefaults) {
    cControlSettings controls(cControlSettings::computeStickDefaults(1024, 768, false));
    EXPECT_FALSE(controls.option0);
    EXPECT_FALSE(controls.toggle1);
    EXPECT_TRUE(controls.toggle2);
    EXPECT_FALSE(controls.toggle3);
    EXPECT_TRUE(controls.toggle4);
    EXPECT_EQ(controls.steeringMode, 0);
    EXPECT_EQ(controls.leftStick, controls.leftStickDefault);
    EXPECT_EQ(controls.rightStick, controls.rightStickDefault);

    controls.option0 = controls.toggle1 = controls.toggle3 = true;
    controls.toggle2 = controls.toggle4 = false;
    controls.steeringMode = 1;
    controls.leftStick = zVec2f(1, 2);
    controls.rightStick = zVec2f(3, 4);
    // The defaults are moved before the reset, which shows that the sticks take whatever the
    // defaults hold at that moment.
    controls.leftStickDefault = zVec2f(10, 20);
    controls.rightStickDefault = zVec2f(30, 40);

    controls.resetLayout();

    EXPECT_FALSE(controls.option0 || controls.toggle1 || controls.toggle3);
    EXPECT_TRUE(controls.toggle2 && controls.toggle4);
    EXPECT_EQ(controls.steeringMode, 0);
    EXPECT_EQ(controls.leftStick, zVec2f(10, 20));
    EXPECT_EQ(controls.rightStick, zVec2f(30, 40));
    EXPECT_EQ(controls.leftStickDefault, zVec2f(10, 20));
    EXPECT_EQ(controls.rightStickDefault, zVec2f(30, 40));
}

// The constructor without arguments takes the screen size from the engine and the hi-res flag from
// gDisplaySettings, so that global must be set first. At 1024 by 768 the values match the
// computeStickDefaults cases.
TEST_F(ControlSettingsOnScreen, NewSettingsTakeTheEngineScreenAndTheDisplayResolution) {
    startWith(new frametest::SizedScreen(1024, 768), {{1024, 768}});
    ASSERT_EQ(m_engine->getScreenWidth(), 1024);
    cDisplaySettings display(*m_engine, 17, cDisplaySettings::DESKTOP_FAMILY);
    gDisplaySettings = &display;
    cControlSettings normal;
    EXPECT_FLOAT_EQ(normal.leftStick.x, 167.2f);
    EXPECT_FLOAT_EQ(normal.leftStickDefault.y, 613.6f);
    EXPECT_FLOAT_EQ(normal.rightStick.x, 856.8f);

    // An object made after the flag changes gets the hi-res positions, 283.2 and 740.8 across.
    display.hiRes = true;
    cControlSettings hiRes;
    EXPECT_FLOAT_EQ(hiRes.leftStick.x, 283.2f);
    EXPECT_FLOAT_EQ(hiRes.rightStickDefault.x, 740.8f);
    EXPECT_FLOAT_EQ(hiRes.rightStick.y, 497.6f);
}
