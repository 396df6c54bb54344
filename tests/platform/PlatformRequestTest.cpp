/*
 * Sends request events to a `zPlatformWin` and checks their effects. A frame-rate request sets the
 * frame interval in nanoseconds, and exactly six request classes have handlers while
 * `zEventSetWindowRect` has none. Sending the remaining requests leaves cursor visibility and the
 * frame interval at their defaults. After `zClass::registerAll`, every request class can be looked
 * up by name except `zEventSetFullscreen`.
 */
#include "platform/zPlatformEvents.h"
#include "platform/zPlatformWin.h"

#include <gtest/gtest.h>

namespace {

// The interval is one second divided by the rate, truncated: 60 gives 16666666 and 1 gives
// 1000000000. Rates of 0 or below fall back to 33333333, the same interval as 30.
TEST(PlatformRequestTest, FrameRateRequestSetsTheFrameInterval) {
    zPlatformWin platform;
    struct Case {
        int32_t rate;
        uint64_t interval;
    } cases[] = {{60, 16666666u}, {30, 33333333u}, {0, 33333333u}, {-5, 33333333u}, {1, 1000000000u}};
    for (const Case& c : cases) {
        zEventSetFrameRate request(c.rate);
        platform.sendEvent(&request);
        EXPECT_EQ(platform.getFrameInterval(), c.interval) << c.rate;
    }
}

// The platform is used as both receiver and handler owner when looking up each class's handler.
TEST(PlatformRequestTest, SixRequestsHaveHandlersAndTheOthersChangeNothing) {
    zPlatformWin platform;
    zClass* handled[] = {
        zEventSetWindowName::getStaticClass(),   zEventSetCursorVisible::getStaticClass(),
        zEventSetMouseCapture::getStaticClass(), zEventSetFrameRate::getStaticClass(),
        zEventEnableAbility::getStaticClass(),   zEventSetFullscreen::getStaticClass(),
    };
    // On failure the message names the class that lacks a handler.
    for (zClass* record : handled)
        EXPECT_NE(platform.findEventHandler(&platform, record), nullptr)
            << toNarrow(record->getName());
    EXPECT_EQ(platform.findEventHandler(&platform, zEventSetWindowRect::getStaticClass()), nullptr);

    // These requests do not touch the frame rate. Even the cursor request of false is expected to
    // leave the cursor visible.
    zEventSetWindowName name(u"Other");
    zEventSetCursorVisible cursor(false);
    zEventSetMouseCapture capture(true);
    zEventEnableAbility ability(1, true);
    zEventSetFullscreen fullscreen(true);
    zEventSetWindowRect rect;
    zEvent* requests[] = {&name, &cursor, &capture, &ability, &fullscreen, &rect};
    for (zEvent* request : requests)
        platform.sendEvent(request);
    EXPECT_TRUE(platform.isCursorVisible());
    EXPECT_EQ(platform.getFrameInterval(), zPlatformWin::kDefaultFrameInterval);
}

// Registration must run before `findClass` can look classes up by name.
TEST(PlatformRequestTest, RequestClassesAreRegisteredExceptFullScreen) {
    zClass::registerAll();
    const char16_t* registered[] = {u"zPlatform",          u"zEventSetWindowRect",
                                    u"zEventSetWindowName", u"zEventSetCursorVisible",
                                    u"zEventSetMouseCapture", u"zEventSetFrameRate",
                                    u"zEventEnableAbility"};
    for (const char16_t* name : registered)
        EXPECT_NE(zClass::findClass(name), nullptr);
    // `zEventSetFullscreen` cannot be found by name, yet its class record exists and derives
    // directly from `zEvent`.
    EXPECT_EQ(zClass::findClass(u"zEventSetFullscreen"), nullptr);
    EXPECT_EQ(zEventSetFullscreen::getStaticClass()->getBase(), zEvent::getStaticClass());
}

} // namespace
