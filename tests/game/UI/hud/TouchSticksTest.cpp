// The on-screen sticks in a real 1024 x 768 window: which touch takes which
// stick, the stick values and knob, floating and clamped centres, the aim
// stick that starts along the gun, switching on and off, swapping, the
// settings event, the debug row and the circles as they are drawn. Touches
// go in as the engine's own touch events, so they take its pointer slots.

#include "game/UI/support/MenuTestSupport.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cResourceLoader.h"
#include "Game/Base/stats/cControlSettings.h"
#include "Game/UI/hud/cCircleRenderable.h"
#include "Game/UI/hud/cPlayerControlsJoystickTouch.h"
#include "Game/UI/hud/cStickImages.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "debug/zDbgScreen.h"
#include "gfx2d/debug/zDbgPage.h"
#include "render/zSprite.h"
#include "world2D/zRenderableSprite.h"

#include "debug/DebugTestSupport.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// Allows for float error in stick values, knob offsets and centres derived from the radius and
// dead zone.
constexpr float kTouchSticksTolerance = 1e-4f;
// The knob images of the demo pack are this many pixels square.
constexpr float kKnobSize = 64.0f;

// Does each input update what the HUD does with the sticks.
class HudStandIn : public zWorld2InputObj {
public:
    // Holds the sticks through a weak reference, so its handler does nothing once they are
    // deleted. Lost touches are released before the sticks update, and the update runs only while
    // the sticks are enabled.
    explicit HudStandIn(cPlayerControlsJoystickTouch* sticks) : sticks(sticks) {
        registerEventHandler(
            addEventHandler(new zEventHandlerT<HudStandIn, zEventInputUpdate>(this, &HudStandIn::onInput)));
    }
    zWeakRefT<cPlayerControlsJoystickTouch> sticks;

private:
    void onInput(zEventInputUpdate*) {
        if (!sticks)
            return;
        sticks->releaseLostTouches();
        if (sticks->enabled)
            sticks->updateSticks();
    }
};

class TouchSticksTest : public menutest::MenuFixture {
protected:
    // The stick images are loaded into their own asset manager while it is current, built into an
    // atlas, and then it is popped. The global image pointer then points at the fixture's images.
    // Both must stay alive while the sticks exist.
    void SetUp() override {
        MenuFixture::SetUp();
        if (HasFatalFailure())
            return;
        // One world step per frame: a touch is "pressed" in the frame it lands.
        m_engine->setFrameRate(60);
        stickAssets = std::make_unique<zAssetManager>();
        stickAssets->pushCurrent();
        cResourceLoader loader;
        images.load(loader);
        stickAssets->buildSpriteAtlas();
        stickAssets->popCurrent();
        gStickImages = &images;

        sticks = new cPlayerControlsJoystickTouch();
        app->hud->addObject(sticks);
        app->hud->addObject(new HudStandIn(sticks));
        sticks->setEnabled(true);
    }
    // The world is reset before the global image pointer and the asset manager that holds the
    // images are released.
    void TearDown() override {
        if (app)
            app->world.reset();
        gStickImages = nullptr;
        stickAssets.reset();
        MenuFixture::TearDown();
    }

    // Finger ids are never 0 (a free slot's id); each takes the lowest free slot.
    void press(int32_t finger, float x, float y) { touch(finger, x, y, GESTURE_BEGAN); }
    void slide(int32_t finger, float x, float y) { touch(finger, x, y, GESTURE_MOVED); }
    void lift(int32_t finger) { touch(finger, 0, 0, GESTURE_ENDED); }
    // Touch coordinates are truncated to whole pixels when the event is posted.
    void touch(int32_t finger, float x, float y, int32_t phase) {
        m_engine->postEvent(new zTouchEvent(finger, (int32_t)x, (int32_t)y, phase));
    }
    // Lifts fingers 1 to the count given, then runs one frame so every release is handled.
    void liftAll(int32_t fingers) {
        for (int32_t finger = 1; finger <= fingers; ++finger)
            lift(finger);
        frame();
    }
    void applySettings(cControlSettings& settings) {
        cEventControlsChanged event(&settings);
        app->hud->sendEventToObjects(&event);
    }
    // The swap, show, floating, clamp and follow-gun choices map to option0 and toggle1 to
    // toggle4. The fixed centres are always (150, 600) and (870, 600).
    cControlSettings settingsWith(bool swapped, bool show, bool floating, bool clamp, bool followGun) {
        cControlSettings settings;
        settings.option0 = swapped;
        settings.toggle1 = show;
        settings.toggle2 = floating;
        settings.toggle3 = clamp;
        settings.toggle4 = followGun;
        settings.leftStick = zVec2f(150.0f, 600.0f);
        settings.rightStick = zVec2f(870.0f, 600.0f);
        return settings;
    }
    // These read the sticks array directly by index, so index 0 is the left stick even when the
    // roles are swapped.
    cTouchStick& stick(int32_t i) { return sticks->sticks[i]; }
    cCircleRenderable* circle(int32_t i) { return sticks->sticks[i].circle.get(); }

    cStickImages images;
    std::unique_ptr<zAssetManager> stickAssets;
    cPlayerControlsJoystickTouch* sticks = nullptr;
};

void expectNearStick(const zVec2f& actual, const zVec2f& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, kTouchSticksTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTouchSticksTolerance) << what;
}

// On a 1024 x 768 screen the radius is 60 and the dead zone is 13.32, which is 0.222 of the
// radius. The HUD strip is 200 wide, centred at x = 512, and runs from y = 200 down. The top band
// is the first 200 rows. The stick areas split what is left to either side. The margin equals the
// knob size.
TEST_F(TouchSticksTest, ConstructionSizesTheSticksByTheScreenAndInitialisationHidesTheCircles) {
    EXPECT_EQ(sticks->radius, 60.0f);
    EXPECT_NEAR(sticks->deadZone, 13.32f, kTouchSticksTolerance);
    EXPECT_EQ(sticks->aimIndex, 1);
    EXPECT_EQ(sticks->moveIndex, 0);
    EXPECT_EQ(sticks->method, 1);
    EXPECT_TRUE(sticks->floating);
    EXPECT_FALSE(sticks->clampToScreen);
    EXPECT_FALSE(sticks->showSticks);
    EXPECT_EQ(sticks->uiTouch, -1);
    ASSERT_EQ(sticks->uiRects.size(), 2u);
    const zAABB2f strip = sticks->uiRects[0];
    const zAABB2f band = sticks->uiRects[1];
    EXPECT_EQ(zVec2f(strip.minX, strip.minY), zVec2f(412, 200));
    EXPECT_EQ(zVec2f(strip.maxX, strip.maxY), zVec2f(612, 768));
    EXPECT_EQ(zVec2f(band.minX, band.minY), zVec2f(0, 0));
    EXPECT_EQ(zVec2f(band.maxX, band.maxY), zVec2f(1024, 200));
    EXPECT_EQ(zVec2f(stick(0).area.minX, stick(0).area.maxX), zVec2f(0, 412));
    EXPECT_EQ(zVec2f(stick(1).area.minX, stick(1).area.maxX), zVec2f(612, 1024));
    EXPECT_EQ(sticks->margin, zVec2f(kKnobSize, kKnobSize));

    for (int32_t i = 0; i < 2; ++i) {
        ASSERT_NE(circle(i), nullptr);
        EXPECT_EQ(circle(i)->getLayer(), app->hud);
        EXPECT_FALSE(circle(i)->ring->isVisible());
        EXPECT_FALSE(circle(i)->knob->isVisible());
        EXPECT_EQ(circle(i)->ring->getSortLayer(), 1);
        EXPECT_EQ(circle(i)->knob->getSortLayer(), 1);
        EXPECT_EQ(circle(i)->ring->getSprite(), images.ring);
    }
    EXPECT_TRUE(circle(0)->isMoveStick);
    EXPECT_EQ(circle(0)->knob->getSprite(), images.driveKnob);
    EXPECT_FALSE(circle(1)->isMoveStick);
    EXPECT_EQ(circle(1)->knob->getSprite(), images.fireKnob);
    EXPECT_NE(images.driveKnob, images.fireKnob);
}

// The boundary cases are: x 411 goes to the left stick and 412 to the strip, 612 to the strip and
// 613 to the right stick. Row 200 belongs to the top band and row 201 to the left stick. A taken
// touch records pointer slot 0, and a changed mark shows only on the stick that took it.
TEST_F(TouchSticksTest, ANewTouchTakesTheStickOfItsAreaUnlessAHudRegionHasIt) {
    struct Case {
        float x, y;
        int32_t stick; // -1: none
        bool uiTouch;
    } cases[] = {
        {300, 500, 0, false},  {700, 500, 1, false},  {512, 500, -1, true}, {300, 100, -1, true},
        {411, 500, 0, false},  {613, 500, 1, false},  {0, 767, 0, false},   {1023, 767, 1, false},
        {300, 201, 0, false},  // just below the top band
        {412, 500, -1, true},  // the strip's edge is the HUD's
        {612, 500, -1, true},  {300, 200, -1, true}, {800, 200, -1, true},
    };
    for (const Case& c : cases) {
        const std::string where = std::to_string(c.x) + ", " + std::to_string(c.y);
        press(1, c.x, c.y);
        frame();
        EXPECT_EQ(sticks->uiTouch, c.uiTouch ? 0 : -1) << where;
        for (int32_t i = 0; i < 2; ++i) {
            EXPECT_EQ(stick(i).touch, i == c.stick ? 0 : -1) << where << " stick " << i;
            EXPECT_EQ(stick(i).changed, i == c.stick) << where << " stick " << i;
        }
        liftAll(1);
        EXPECT_EQ(stick(0).touch, -1);
        EXPECT_EQ(stick(1).touch, -1);
        EXPECT_EQ(sticks->uiTouch, -1);
    }
}

TEST_F(TouchSticksTest, OnlyNewlyPressedPointersTakeAStickAndNeverTheOtherOnesPointer) {
    // Two fingers in the left area in one step: the lower slot wins.
    press(1, 100, 500);
    press(2, 200, 600);
    frame();
    EXPECT_EQ(stick(0).touch, 0);
    EXPECT_EQ(stick(1).touch, -1);

    // The ignored finger slides into the right area: still not taken.
    slide(2, 800, 600);
    frame();
    frame();
    EXPECT_EQ(stick(1).touch, -1);
    EXPECT_EQ(stick(0).touch, 0);

    // A finger already held by stick 0 is not taken by stick 1, even where
    // stick 1's area would take it.
    liftAll(2);
    // Stick 1's area is widened over the whole screen. The finger on pointer slot 0 still stays
    // with stick 0, and only the new finger in slot 1 goes to stick 1.
    stick(1).area = zAABB2f(0, 0, 1024, 768);
    press(1, 100, 500);
    frame();
    EXPECT_EQ(stick(0).touch, 0);
    EXPECT_EQ(stick(1).touch, -1);
    press(2, 150, 500);
    frame();
    EXPECT_EQ(stick(1).touch, 1);
}

// The centre is set so the finger sits fromCentre away from it. The value's length is (d -
// deadZone) / (radius - deadZone), capped at 1. For d = 36.66 that is (36.66 - 13.32) / 46.68 =
// 0.5. The knob offset's length is d capped at the radius. Inside the dead zone both read 0,
// replacing the preset (5, 5).
TEST_F(TouchSticksTest, TheValueGrowsFromTheDeadZoneToTheRimAndTheKnobStaysInTheRing) {
    press(1, 300, 500);
    frame();
    ASSERT_EQ(stick(0).touch, 0);
    EXPECT_EQ(stick(0).value, zVec2f());
    const zVec2f finger(300, 500);
    const zVec2f diagonal(0.6f, -0.8f);
    struct Case {
        zVec2f fromCentre;
        float length;     // of the value
        float knobLength;
    } cases[] = {
        {zVec2f(10, 0), 0.0f, 0.0f},
        {zVec2f(0, 13), 0.0f, 0.0f},
        {zVec2f(36.66f, 0), 0.5f, 36.66f},
        {diagonal * 36.66f, 0.5f, 36.66f},
        {zVec2f(0, 60), 1.0f, 60.0f},
        {zVec2f(-100, 0), 1.0f, 60.0f},
        {diagonal * 250.0f, 1.0f, 60.0f},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.fromCentre.x) + ", " + std::to_string(c.fromCentre.y);
        stick(0).centre = finger - c.fromCentre;
        circle(0)->knobOffset = zVec2f(5, 5);
        sticks->computeStickValue(stick(0));
        EXPECT_NEAR(stick(0).value.length(), c.length, kTouchSticksTolerance) << what;
        EXPECT_NEAR(circle(0)->knobOffset.length(), c.knobLength, 2 * kTouchSticksTolerance) << what;
        if (c.length > 0.0f) {
            const zVec2f direction = c.fromCentre / c.fromCentre.length();
            expectNearStick(stick(0).value, direction * c.length, what);
            expectNearStick(circle(0)->knobOffset, direction * c.knobLength, what);
        }
    }
    // A finger on the centre reads zero and leaves the knob where it was.
    stick(0).centre = finger;
    circle(0)->knobOffset = zVec2f(5, 5);
    stick(0).value = zVec2f(1, 0);
    sticks->computeStickValue(stick(0));
    EXPECT_EQ(stick(0).value, zVec2f());
    EXPECT_EQ(circle(0)->knobOffset, zVec2f(5, 5));

    // Held: each update follows the finger; the ring turns toward the knob.
    stick(0).centre = finger;
    // A finger 60 above the centre is at full deflection straight up.
    slide(1, 300, 440);
    frame();
    expectNearStick(stick(0).value, zVec2f(0, -1), "held straight up");
    expectNearStick(circle(0)->knobOffset, zVec2f(0, -60), "knob on the rim");
    // The knob sprite takes its offset one frame after the value is computed. Its ring reads 0 for
    // straight up and a quarter turn for a finger straight to the right.
    frame();
    EXPECT_EQ(circle(0)->knob->getOffset(), zVec2f(0, -60));
    EXPECT_EQ(circle(0)->ring->getRotation(), 0.0f);
    slide(1, 400, 500);
    frame();
    frame();
    EXPECT_NEAR(circle(0)->ring->getRotation(), Z_PI / 2, kTouchSticksTolerance);
}

// The changed mark shows only on the frame a stick takes a touch and the frame it lets go. On
// release the value and knob offset go to zero, and previousValue keeps the last held value. The
// circle hides again because the sticks are not always shown.
TEST_F(TouchSticksTest, ReleaseKeepsThePreviousValueAndChangedMarksOnlyTakeAndRelease) {
    press(1, 700, 500);
    frame();
    EXPECT_TRUE(stick(1).changed);
    EXPECT_TRUE(circle(1)->areSpritesVisible());
    EXPECT_EQ(circle(1)->getPosition(), stick(1).centre);
    slide(1, stick(1).centre.x + 100, stick(1).centre.y);
    frame();
    EXPECT_FALSE(stick(1).changed);
    expectNearStick(stick(1).value, zVec2f(1, 0), "held");
    lift(1);
    frame();
    EXPECT_TRUE(stick(1).changed);
    EXPECT_EQ(stick(1).touch, -1);
    EXPECT_EQ(stick(1).value, zVec2f());
    expectNearStick(stick(1).previousValue, zVec2f(1, 0), "kept");
    EXPECT_EQ(circle(1)->knobOffset, zVec2f());
    EXPECT_FALSE(circle(1)->ring->isVisible() || circle(1)->knob->isVisible());
    frame();
    EXPECT_FALSE(stick(1).changed);
    expectNearStick(stick(1).previousValue, zVec2f(1, 0), "still kept");
}

// Under the gun-following scheme with the gun along +x, the aim stick's centre lands one radius,
// 60 pixels, behind the finger: 700 - 60 = 640. Its first value is (1, 0). Fixed centres stay at
// the settings' points, so a finger 60 above (150, 600) reads (0, -1).
TEST_F(TouchSticksTest, TheFirstReadingDependsOnFloatingAndOnTheAimScheme) {
    const float quarter = Z_PI / 2; // the gun points along +x
    struct Case {
        int32_t stick;
        bool floating;
        bool followGun;
        zVec2f finger;
        zVec2f centre;
        zVec2f value;
    } cases[] = {
        // Floating: the centre lands under the finger and reads zero...
        {0, true, true, {300, 500}, {300, 500}, {0, 0}},
        {1, true, false, {700, 500}, {700, 500}, {0, 0}},
        // ...but the aim stick under the gun-following scheme starts at full deflection along the gun.
        {1, true, true, {700, 500}, {640, 500}, {1, 0}},
        // Fixed centres stay where they are set; the first reading is where the finger lands.
        {0, false, true, {150, 540}, {150, 600}, {0, -1}},
        {1, false, true, {870, 600}, {870, 600}, {0, 0}},
    };
    for (const Case& c : cases) {
        const std::string what = "stick " + std::to_string(c.stick) + (c.floating ? " floating" : " fixed") +
                                 (c.followGun ? " following" : " normal");
        cControlSettings settings = settingsWith(false, false, c.floating, false, c.followGun);
        applySettings(settings);
        sticks->aimAngle = quarter;
        press(1, c.finger.x, c.finger.y);
        frame();
        ASSERT_EQ(stick(c.stick).touch, 0) << what;
        expectNearStick(stick(c.stick).centre, c.centre, what);
        expectNearStick(stick(c.stick).value, c.value, what);
        EXPECT_EQ(circle(c.stick)->getPosition(), stick(c.stick).centre) << what;
        liftAll(1);
    }
}

// The clamp keeps floating centres one knob size, 64 pixels, from the left, right and bottom edges
// but not the top. Angle 0 pushes the aim centre 60 down and Pi pushes it 60 up. So (1020, 500)
// becomes (1020, 560) and is then clamped to x = 960. With a quarter turn, (1000, 740) moves left
// to 940 and is clamped to y = 704.
TEST_F(TouchSticksTest, TheClampKeepsFloatingCentresOffTheSidesAndBottomOnly) {
    cControlSettings settings = settingsWith(false, false, true, true, true);
    applySettings(settings);
    ASSERT_TRUE(sticks->clampToScreen);
    const float right = 1024 - kKnobSize;
    const float bottom = 768 - kKnobSize;
    struct Case {
        zVec2f finger;
        float aimAngle;
        int32_t stick;
        zVec2f centre;
    } cases[] = {
        {{5, 500}, 0, 0, {kKnobSize, 500}},
        {{1020, 500}, 0, 1, {right, 560}},        // aim stick: pushed down along the gun, then clamped
        {{300, 767}, 0, 0, {300, bottom}},
        {{300, 205}, 0, 0, {300, 205}},           // the top edge is free
        {{700, 205}, Z_PI, 1, {700, 145}},         // even when the gun pushes the centre above the areas
        {{700, 700}, 0, 1, {700, bottom}},
        {{1000, 740}, Z_PI / 2, 1, {940, bottom}},
    };
    for (const Case& c : cases) {
        const std::string what = std::to_string(c.finger.x) + ", " + std::to_string(c.finger.y);
        sticks->aimAngle = c.aimAngle;
        press(1, c.finger.x, c.finger.y);
        frame();
        ASSERT_EQ(stick(c.stick).touch, 0) << what;
        expectNearStick(stick(c.stick).centre, c.centre, what);
        liftAll(1);
    }
    // Without the clamp the centre goes where the finger and the gun put it.
    settings.toggle3 = false;
    applySettings(settings);
    sticks->aimAngle = 0;
    press(1, 700, 730);
    frame();
    expectNearStick(stick(1).centre, zVec2f(700, 790), "unclamped");
}

// Both sticks are shown, floating and not following the gun. Finger 1 takes pointer slot 0 on the
// left and finger 2 takes slot 1 on the right. previousValue is set by hand to check that
// switching off leaves it alone.
TEST_F(TouchSticksTest, SwitchingTheSticksOffAndOnLetsGoOfTheirTouchesQuietly) {
    cControlSettings settings = settingsWith(false, true, true, false, false);
    applySettings(settings);
    press(1, 300, 500);
    press(2, 700, 500);
    frame();
    slide(1, 400, 500);
    frame();
    stick(0).previousValue = zVec2f(0.25f, 0.5f);
    ASSERT_EQ(stick(0).touch, 0);

    sticks->setEnabled(true); // the current value: nothing changes
    EXPECT_EQ(stick(0).touch, 0);
    EXPECT_EQ(stick(1).touch, 1);
    expectNearStick(stick(0).value, zVec2f(1, 0), "kept");

    // Switching off releases each touch without a changed mark and zeroes its value. It hides the
    // circles, puts them back on their centres and clears their knob offsets.
    sticks->setEnabled(false);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_EQ(stick(i).touch, -1);
        EXPECT_EQ(stick(i).value, zVec2f());
        EXPECT_FALSE(stick(i).changed);
        EXPECT_FALSE(circle(i)->ring->isVisible() || circle(i)->knob->isVisible()) << i;
        EXPECT_EQ(circle(i)->getPosition(), stick(i).centre);
        EXPECT_EQ(circle(i)->knobOffset, zVec2f());
    }
    EXPECT_EQ(stick(0).previousValue, zVec2f(0.25f, 0.5f));
    frame();
    EXPECT_EQ(stick(0).touch, -1); // disabled sticks take nothing

    // Switching back on shows the circles again, because showSticks is set. The fingers still down
    // are not newly pressed, so they are not taken.
    sticks->setEnabled(true);
    frame(); // the fingers are still down, but not newly pressed
    EXPECT_EQ(stick(0).touch, -1);
    EXPECT_EQ(stick(1).touch, -1);
    EXPECT_TRUE(circle(0)->areSpritesVisible() && circle(1)->areSpritesVisible());
}

// By default a circle shows only while held. Switching off hides it, and switching back on does
// not show it again while no touch is held.
TEST_F(TouchSticksTest, SwitchingOffHidesAHeldCircleThatIsOnlyShownWhileHeld) {
    press(1, 300, 500);
    frame();
    ASSERT_TRUE(circle(0)->areSpritesVisible());
    sticks->setEnabled(false);
    EXPECT_FALSE(circle(0)->ring->isVisible() || circle(0)->knob->isVisible());
    sticks->setEnabled(true);
    frame();
    EXPECT_FALSE(circle(0)->ring->isVisible() || circle(0)->knob->isVisible());
}

// Swapping trades moveIndex and aimIndex and moves each circle to the other stick, while both
// centres stay put. The drive circle then sits on the right stick's centre. A call that matches
// the current state changes nothing.
TEST_F(TouchSticksTest, SwappingTradesTheRolesAndKeepsTheDriveKnobOnTheMoveStick) {
    cCircleRenderable* drive = circle(0);
    cCircleRenderable* fire = circle(1);
    const zVec2f left = stick(0).centre;
    const zVec2f right = stick(1).centre;

    sticks->setSwapped(false); // already so: nothing
    EXPECT_EQ(sticks->moveIndex, 0);
    EXPECT_EQ(circle(0), drive);

    sticks->setSwapped(true);
    EXPECT_EQ(sticks->moveIndex, 1);
    EXPECT_EQ(sticks->aimIndex, 0);
    EXPECT_EQ(circle(1), drive);
    EXPECT_EQ(circle(0), fire);
    EXPECT_EQ(stick(0).centre, left);
    EXPECT_EQ(stick(1).centre, right);
    EXPECT_EQ(drive->getPosition(), right);
    EXPECT_EQ(fire->getPosition(), left);

    sticks->setSwapped(true); // already so: nothing
    EXPECT_EQ(sticks->moveIndex, 1);

    // Swapped, the left stick aims: under the gun-following scheme it starts along the gun.
    sticks->aimAngle = Z_PI;
    press(1, 300, 500);
    frame();
    expectNearStick(stick(0).centre, zVec2f(300, 440), "aim stick on the left");
    expectNearStick(stick(0).value, zVec2f(0, 1), "aim stick on the left");
    liftAll(1);

    sticks->setSwapped(false);
    EXPECT_EQ(sticks->moveIndex, 0);
    EXPECT_EQ(sticks->aimIndex, 1);
    EXPECT_EQ(circle(0), drive);
    EXPECT_EQ(circle(1), fire);
}

// Swapped, shown, fixed, clamped and not following the gun gives method 0. Both the default
// centres and the current centres take the settings' points. The move circle is the one on stick
// 1.
TEST_F(TouchSticksTest, TheSettingsEventAppliesEveryOption) {
    cControlSettings settings = settingsWith(true, true, false, true, false);
    applySettings(settings);
    EXPECT_EQ(sticks->moveIndex, 1);
    EXPECT_TRUE(sticks->showSticks);
    EXPECT_FALSE(sticks->floating);
    EXPECT_TRUE(sticks->clampToScreen);
    EXPECT_EQ(sticks->method, 0);
    EXPECT_EQ(sticks->defaultCentres[0], settings.leftStick);
    EXPECT_EQ(sticks->defaultCentres[1], settings.rightStick);
    EXPECT_EQ(stick(0).centre, settings.leftStick);
    EXPECT_EQ(stick(1).centre, settings.rightStick);
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(circle(i)->areSpritesVisible()) << i;
        EXPECT_EQ(circle(i)->getPosition(), stick(i).centre) << i;
        EXPECT_EQ(circle(i)->isMoveStick, i == 1) << i;
    }

    // Always shown: the rings stay after the finger lifts.
    press(1, 200, 560);
    frame();
    liftAll(1);
    EXPECT_TRUE(circle(0)->areSpritesVisible());

    // The second settings turn each option the other way and move only the left centre. The
    // circles hide and the move circle returns to stick 0.
    settings = settingsWith(false, false, true, false, true);
    settings.leftStick = zVec2f(100, 650);
    applySettings(settings);
    EXPECT_EQ(sticks->moveIndex, 0);
    EXPECT_FALSE(sticks->showSticks);
    EXPECT_TRUE(sticks->floating);
    EXPECT_FALSE(sticks->clampToScreen);
    EXPECT_EQ(sticks->method, 1);
    EXPECT_EQ(stick(0).centre, zVec2f(100, 650));
    for (int32_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(circle(i)->ring->isVisible() || circle(i)->knob->isVisible()) << i;
        EXPECT_EQ(circle(i)->isMoveStick, i == 0) << i;
    }

    // An event without settings is ignored.
    cEventControlsChanged empty(nullptr);
    app->hud->sendEventToObjects(&empty);
    EXPECT_EQ(sticks->method, 1);
}

// Asking to show the sticks while they are disabled shows nothing until they are enabled again.
// Hiding takes effect at once.
TEST_F(TouchSticksTest, ShowingTheSticksFollowsTheEnabledSwitch) {
    sticks->setEnabled(false);
    sticks->setShowSticks(true);
    EXPECT_FALSE(circle(0)->ring->isVisible() || circle(1)->ring->isVisible());
    sticks->setEnabled(true);
    EXPECT_TRUE(circle(0)->areSpritesVisible() && circle(1)->areSpritesVisible());
    sticks->setShowSticks(false);
    EXPECT_FALSE(circle(0)->ring->isVisible() || circle(1)->ring->isVisible());
}

// The screen starts with nothing but background. A finger held 60 right of a floating centre puts
// the green drive knob on the rim near x = 360. The ring's band is drawn 64 pixels from the centre
// and nothing 80 out. Nothing is drawn above row 400.
TEST_F(TouchSticksTest, TheSticksAreDrawnWhereTheyAreHeld) {
    const zRGBA background = drawtest::kBackground;
    const int32_t right = menutest::kWidth, bottom = menutest::kHeight;
    EXPECT_EQ(draw().countOther(0, 0, right, bottom, background), 0);

    press(1, 300, 500);
    frame();
    slide(1, 360, 500);
    frame();
    frame();
    drawtest::Picture held = draw();
    // The drive knob sits on the rim to the right; the ring's band lies 64
    // pixels out from the centre.
    const zRGBA driveKnob = held.at(362, 500);
    EXPECT_GT(driveKnob.g, 2 * driveKnob.r) << "green knob";
    EXPECT_NE(held.at(300, 500 - 64).toPacked(), background.toPacked());
    EXPECT_EQ(held.at(300, 500 - 80).toPacked(), background.toPacked());
    EXPECT_EQ(held.countOther(0, 0, right, 400, background), 0);
    liftAll(1);
    EXPECT_EQ(draw().countOther(0, 0, right, bottom, background), 0);

    // Swapped, the left stick aims: its fire knob starts along the gun
    // (straight up), above its centre.
    sticks->setSwapped(true);
    press(1, 300, 500);
    frame();
    frame();
    EXPECT_EQ(stick(0).centre, zVec2f(300, 560));
    drawtest::Picture aiming = draw();
    const zRGBA fireKnob = aiming.at(302, 500);
    EXPECT_GT(fireKnob.r, 2 * fireKnob.g) << "red knob";
    EXPECT_NE(aiming.at(300, 560 + 64).toPacked(), background.toPacked());
    EXPECT_EQ(aiming.at(300, 560 + 80).toPacked(), background.toPacked());
    liftAll(1);
    EXPECT_EQ(draw().countOther(0, 0, right, bottom, background), 0);
}

// The debug screen flag must be set before the base setup builds the engine.
class TouchSticksDebugTest : public TouchSticksTest {
protected:
    void SetUp() override {
        withDebugScreen = true;
        TouchSticksTest::SetUp();
    }
};

TEST_F(TouchSticksDebugTest, TheGamePageRowCyclesTheAimScheme) {
    ASSERT_NE(m_engine->getDebugOverlay(), nullptr);
    zDbgPage* root = m_engine->getDebugOverlay()->getRootPage();
    zDbgPage* page = sticks->debugHelper.getPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page, root->findChild(u"Game"));
    zDbgElement* row = debugtest::findRow(*page, "Touch Screen Method : Normal");
    ASSERT_NE(row, nullptr);
    // The first release only moves the row's label from Normal to Torvid and leaves the method at
    // 1. The second release sets method 0.
    EXPECT_EQ(sticks->method, 1); // the row starts at its first option, the sticks do not
    row->onRelease(zVec2i(1, row->getY() + 1));
    EXPECT_EQ(sticks->method, 1);
    EXPECT_NE(debugtest::findRow(*page, "Touch Screen Method : Torvid"), nullptr);
    row->onRelease(zVec2i(1, row->getY() + 1));
    EXPECT_EQ(sticks->method, 0);

    app->hud->removeObject(sticks);
    delete sticks;
    sticks = nullptr;
    // The page was the sticks' own: it goes with its row.
    EXPECT_EQ(root->findChild(u"Game"), nullptr);
}

class WideTouchSticksTest : public TouchSticksTest {
protected:
    // The window size must be set before the base setup creates the window and the sticks.
    void SetUp() override {
        windowWidth = 1280;
        windowHeight = 800;
        TouchSticksTest::SetUp();
    }
};

// At 1280 x 800 the radius is 90 and the dead zone 19.98, again 0.222 of the radius. The right
// area starts at 640 + 100 = 740. A finger 45 above the centre reads (45 - 19.98) / (90 - 19.98),
// about 0.357, upward.
TEST_F(WideTouchSticksTest, WiderScreensGetTheLargerRadius) {
    EXPECT_EQ(sticks->radius, 90.0f);
    EXPECT_NEAR(sticks->deadZone, 19.98f, kTouchSticksTolerance);
    EXPECT_EQ(stick(1).area.minX, 740.0f);
    press(1, 200, 500);
    frame();
    slide(1, 200, 455);
    frame();
    expectNearStick(stick(0).value, zVec2f(0, -(45 - 19.98f) / (90 - 19.98f)), "part way");
}

} // namespace
