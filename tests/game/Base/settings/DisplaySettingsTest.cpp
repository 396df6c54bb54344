// Display settings chosen from the device type and family, and what they set
// on the engine.

#include "Game/Base/settings/cDisplaySettings.h"

#include "platform/FrameTestSupport.h"

#include <gtest/gtest.h>

namespace {

class DisplaySettingsTest : public frametest::FrameFixture {
protected:
    static constexpr int32_t kDisplaySettingsHeight = 768;
    // A supported resolution of the window's own size: no letter-boxing.
    void startEngineWithScreenWidth(int32_t width) {
        startWith(new frametest::SizedScreen(width, kDisplaySettingsHeight), {{width, kDisplaySettingsHeight}});
    }
};

struct DeviceCase {
    int32_t deviceType;
    int32_t deviceFamily;
    int32_t screenWidth;
    // Expected.
    int32_t frameRate;
    bool lowEnd;
    bool hiRes;
    bool doubleScale;
    float scale; // display and input, both axes
    int32_t stepMode;
    float gameSpeedScale;
    bool isDesktop;
};

TEST_F(DisplaySettingsTest, DeviceTypeAndScreenWidthDecideRateScalesAndFlags) {
    const float third = 1.3333334f;
    const DeviceCase cases[] = {
        // type fam  width  fps lowEnd hiRes double scale step speed desktop
        {17, 1, 1024, 60, false, false, false, 1.0f, 0, 1.0f, true},   // this desktop
        {15, 0, 1024, 60, false, true, false, third, 0, 1.0f, false},  // 4/3 scales
        {3, 0, 1024, 30, true, false, false, 1.0f, 1, 0.5f, false},    // 30 fps
        {9, 0, 1024, 30, true, false, true, 2.0f, 1, 0.5f, false},     // doubled whatever the width
        {8, 0, 1024, 30, true, false, true, 2.0f, 1, 0.5f, false},
        {17, 1, 480, 60, false, false, true, 2.0f, 0, 1.0f, true},     // small screen
        {17, 1, 481, 60, false, false, false, 1.0f, 0, 1.0f, true},
        {15, 0, 360, 60, false, true, true, 2.0f, 0, 1.0f, false},     // 360 x 4/3 is 480
        {6, 0, 1024, 60, false, false, false, 1.0f, 0, 1.0f, false},
        {13, 0, 1024, 30, true, false, false, 1.0f, 1, 0.5f, false},
    };
    for (const DeviceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.deviceType << " width " << c.screenWidth);
        startEngineWithScreenWidth(c.screenWidth);
        cDisplaySettings settings(*m_engine, c.deviceType, c.deviceFamily);
        EXPECT_EQ(settings.frameRate, c.frameRate);
        EXPECT_EQ(settings.lowEnd, c.lowEnd);
        EXPECT_EQ(settings.hiRes, c.hiRes);
        EXPECT_EQ(settings.doubleScale, c.doubleScale);
        EXPECT_EQ(settings.gameSpeedScale, c.gameSpeedScale);
        EXPECT_EQ(settings.isDesktop, c.isDesktop);
        EXPECT_EQ(settings.mouseRenderable, nullptr);
        EXPECT_EQ(m_engine->getDisplayScaleX(), c.scale);
        EXPECT_EQ(m_engine->getDisplayScaleY(), c.scale);
        EXPECT_EQ(m_engine->getInputScale().x, c.scale);
        EXPECT_EQ(m_engine->getInputScale().y, c.scale);
        EXPECT_EQ(m_engine->getSpriteAtlasPacking(), c.doubleScale);
        EXPECT_EQ(m_engine->getStepMode(), c.stepMode);
        // Half-rate devices step 60 times a second by 1/30 s.
        EXPECT_EQ(m_engine->getFrameRate(), 60);
        EXPECT_FLOAT_EQ(m_engine->getTimeInfo().timeStep, 1.0f / (float)c.frameRate);
    }
}

TEST_F(DisplaySettingsTest, ThePlatformOfThisMachineIsADesktopAtFullRate) {
    startEngineWithScreenWidth(1024);
    zPlatform* platform = m_engine->getPlatform();
    EXPECT_EQ(platform->getDeviceType(), 17);
    EXPECT_EQ(platform->getDeviceFamily(), 1);
    cDisplaySettings settings(*m_engine, platform->getDeviceType(), platform->getDeviceFamily());
    EXPECT_TRUE(settings.isDesktop);
    EXPECT_EQ(settings.frameRate, 60);
    EXPECT_FALSE(settings.hiRes);
}

} // namespace
