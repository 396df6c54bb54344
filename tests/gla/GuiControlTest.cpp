/*
 * Tests the press-style controls, meaning buttons, toggle buttons and sliders, by driving a
 * cGlaControllerScene with scripted touches and reading back the messages it queues. The fixture
 * builds a "Look" state with fixed bounds and a "Menu" state that holds one control placed at
 * (100, 100). Each turn calls updateInput and then moves the touch script on, so a press, move or
 * release has no effect until the next turn. Controls in nested scenes deliver their messages to
 * the root player, which the tests drain with hasMessages and popMessage. GlaSliderTest adds a
 * look with a segment-count property, two sprites and a hitbox, and checks how a drag is snapped
 * and reported.
 */
#include "gla/support/GlaControlSupport.h"

#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSlider.h"
#include "render/zSprite.h"

#include <gtest/gtest.h>

namespace {

// Controls at (100, 100) whose look bounds are (-50, -20) to (50, 20).
class GlaGuiControlTest : public ::testing::Test {
protected:
    // The look bounds are centred on this point, so the hit rectangle runs from x 50 to 150 and
    // from y 80 to 120.
    static constexpr int32_t kX = 100;
    static constexpr int32_t kY = 100;

    cGlaSceneState* addLook(const zString& name, int32_t frames) {
        cGlaSceneState* look = scenes.addSceneState(name, frames);
        // Every look shares these bounds, so every hit test in this file measures against the same
        // 100 x 40 box around the control.
        look->bounds = zAABB2f(-50, -20, 50, 20);
        return look;
    }
    // A menu state holding one control of the template.
    cGlaSceneState* menuWith(const zString& templateName, int32_t lookFrames) {
        // The control names its look "Look", so that state is built here next to the menu, with
        // the frame count the template needs.
        addLook(u"Look", lookFrames);
        cGlaSceneState* menu = scenes.addSceneState(u"Menu", 1);
        // "accept" is the action text that the tests expect in the control's messages, and the
        // control is placed at (kX, kY).
        controls.addControl(*menu, u"Ok", templateName, u"Button", u"Look", u"accept", (float)kX, (float)kY);
        return menu;
    }
    // One update: the controls read the touches as they stand.
    void turn(cGlaControllerScene& menu) {
        // The scene reads the touches first, and only then does the script move on, so each
        // scripted change is seen by exactly one input turn.
        menu.updateInput();
        touches.nextUpdate();
    }
    // Press inside, move to (x, y), release there.
    void clickEndingAt(cGlaControllerScene& menu, int32_t x, int32_t y) {
        // The press starts at the control's centre so the control captures the touch, and only the
        // release point varies between callers.
        touches.press(0, kX, kY);
        turn(menu);
        touches.moveTo(0, x, y);
        turn(menu);
        touches.release(0);
        turn(menu);
    }

    glatest::HandTouches touches;
    glatest::SceneBuilder scenes;
    glatest::ControlBuilder controls{scenes};
};

TEST_F(GlaGuiControlTest, AButtonPressedAndReleasedInsideQueuesItsAction) {
    cGlaControllerScene menu(nullptr, menuWith(u"Button", 2));
    cGlaControllerButton* button = menu.findButton(u"Ok");
    ASSERT_NE(button, nullptr);
    touches.press(0, kX, kY);
    turn(menu);
    // The press alone shows the button as pressed but queues nothing, because the action is sent
    // on release.
    EXPECT_TRUE(button->isPressed());
    EXPECT_FALSE(menu.hasMessages());
    touches.release(0);
    turn(menu);
    EXPECT_FALSE(button->isPressed());
    // A touch index of -1 means the button no longer holds any touch once it has been released.
    EXPECT_EQ(button->getTouchIndex(), -1);
    ASSERT_TRUE(menu.hasMessages());
    const cGlaMessage message = menu.popMessage();
    // This message type is also what toggles send, as the toggle test checks.
    EXPECT_EQ(message.type, 0x20000001);
    EXPECT_EQ(message.action, zString(u"accept"));
    EXPECT_EQ(message.source, button);
    // A plain button sends 0 as its value, whereas a toggle sends its new checked state.
    EXPECT_EQ(message.getInt(), 0);
    EXPECT_FALSE(menu.hasMessages());
}

// A release still fires when it lies within 16 units of the hit rectangle and fails at 17. For
// example, x 166 fires and x 167 does not.
TEST_F(GlaGuiControlTest, AReleaseFiresUpToSixteenUnitsOutsideTheHitRectangle) {
    // The hit rectangle spans x 50 to 150 and y 80 to 120.
    const struct {
        int32_t x, y;
        bool fires;
    } releases[] = {
        {150 + 16, kY, true}, {150 + 17, kY, false}, {50 - 16, kY, true},
        {50 - 17, kY, false}, {kX, 120 + 16, true},  {kX, 120 + 17, false},
    };
    for (const auto& release : releases) {
        // Each case gets a new player, so no press or queued message carries over from the
        // previous case.
        cGlaControllerScene menu(nullptr, menuWith(u"Button", 2));
        clickEndingAt(menu, release.x, release.y);
        EXPECT_EQ(menu.hasMessages(), release.fires) << release.x << ", " << release.y;
    }
}

TEST_F(GlaGuiControlTest, APressThatStartsOutsideAndSlidesInCapturesNothing) {
    cGlaControllerScene menu(nullptr, menuWith(u"Button", 2));
    cGlaControllerButton* button = menu.findButton(u"Ok");
    // The touch begins at (10, 10), which is far outside the rectangle, so the button never
    // captures it, even after it slides onto the button.
    touches.press(0, 10, 10);
    turn(menu);
    touches.moveTo(0, kX, kY);
    turn(menu);
    EXPECT_FALSE(button->isPressed());
    touches.release(0);
    turn(menu);
    EXPECT_FALSE(menu.hasMessages());
}

TEST_F(GlaGuiControlTest, ACancelTouchDuringAPressMeansTheReleaseSendsNothing) {
    cGlaControllerScene menu(nullptr, menuWith(u"Button", 2));
    cGlaControllerButton* button = menu.findButton(u"Ok");
    touches.press(0, kX, kY);
    turn(menu);
    // Cancelling frees the button's touch at once, before any further turn runs.
    menu.cancelTouches();
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->getTouchIndex(), -1);
    // The touch is still held in the script, so this turn runs with the finger down after the
    // cancel.
    turn(menu);
    touches.release(0);
    turn(menu);
    EXPECT_FALSE(menu.hasMessages());
}

TEST_F(GlaGuiControlTest, DisablingDuringAPressFreesTheTouchAndDisabledButtonsIgnoreTouches) {
    cGlaControllerScene menu(nullptr, menuWith(u"Button", 2));
    cGlaControllerButton* button = menu.findButton(u"Ok");
    touches.press(0, kX, kY);
    turn(menu);
    // Disabling while pressed drops the capture, so the later release has no press to complete.
    button->setEnabled(false);
    touches.release(0);
    turn(menu);
    // After re-enabling, a turn with no touch shows that no delayed message turns up.
    button->setEnabled(true);
    turn(menu);
    EXPECT_FALSE(menu.hasMessages());

    button->setEnabled(false);
    // A complete click on a disabled button is ignored from press to release.
    clickEndingAt(menu, kX, kY);
    EXPECT_FALSE(menu.hasMessages());
}

TEST_F(GlaGuiControlTest, ControlsOfNestedScenesSendToTheRootAndHearItsCancelTouch) {
    addLook(u"Look", 2);
    cGlaSceneState* panel = scenes.addSceneState(u"Panel", 1);
    controls.addControl(*panel, u"Ok", u"Button", u"Button", u"Look", u"accept", (float)kX, (float)kY);
    cGlaSceneState* outer = scenes.addSceneState(u"Outer", 1);
    cGlaElementScene* place = glatest::SceneBuilder::add<cGlaElementScene>(*outer, u"Place");
    // These frame 0 keys show the panel's scene at (1000, 0) with scale 1, so the nested button's
    // screen centre is (1100, 100).
    place->visibility.addKey(0, true);
    place->position.addKey(0, zVec2f(1000, 0));
    place->scaleTrack.addKey(0, zVec2f(1, 1));
    place->scene.addKey(0, panel->getScene());
    // Both passes build a new player over the same states. Only the root's cancelTouches call
    // differs between them, and it must reach the nested button.
    for (const bool cancel : {false, true}) {
        cGlaControllerScene menu(nullptr, outer);
        ASSERT_NE(menu.findButton(u"Ok"), nullptr);
        // The button sits at (100, 100) inside a scene placed at (1000, 0).
        touches.press(0, 1000 + kX, kY);
        turn(menu);
        EXPECT_TRUE(menu.findButton(u"Ok")->isPressed());
        if (cancel)
            menu.cancelTouches();
        touches.release(0);
        turn(menu);
        // The message is looked for on the root player, not on the nested scene.
        EXPECT_EQ(menu.hasMessages(), !cancel) << "cancel " << cancel;
    }
}

TEST_F(GlaGuiControlTest, AToggleReleasedInsideInvertsAndSendsItsNewState) {
    cGlaControllerScene menu(nullptr, menuWith(u"Toggle Button", 4));
    auto* toggle = menu.findElementAs<cGlaControllerToggleButton>(u"Ok");
    ASSERT_NE(toggle, nullptr);
    // findButton does not return a toggle, so a toggle has to be found through findElementAs.
    EXPECT_EQ(menu.findButton(u"Ok"), nullptr);
    // Each click released inside flips the checked state and sends the new value: 1 on the first
    // click and 0 on the second.
    for (const int32_t expected : {1, 0}) {
        clickEndingAt(menu, kX, kY);
        ASSERT_TRUE(menu.hasMessages());
        const cGlaMessage message = menu.popMessage();
        EXPECT_EQ(message.type, 0x20000001);
        EXPECT_EQ(message.source, toggle);
        EXPECT_EQ(message.getInt(), expected);
        EXPECT_EQ(toggle->isChecked(), expected == 1);
    }
    // A release 17 units past the right edge is outside the tolerance, so the click sends nothing
    // and the state stays unchecked.
    clickEndingAt(menu, 150 + 17, kY);
    EXPECT_FALSE(menu.hasMessages());
    EXPECT_FALSE(toggle->isChecked());
}

// The cases show that a button gets a disabled look only with 3 frames, and a toggle only with 5
// frames. A toggle with 6 frames has none.
TEST_F(GlaGuiControlTest, TheLookStatesFrameCountDecidesTheDisabledLook) {
    const struct {
        const char16_t* templateName;
        int32_t frames;
        bool disabledLook;
    } cases[] = {
        {u"Button", 2, false},        {u"Button", 3, true},         {u"Toggle Button", 4, false},
        {u"Toggle Button", 5, true}, {u"Toggle Button", 6, false},
    };
    for (const auto& c : cases) {
        // Each case gets its own builders, so looks with different frame counts never share the
        // name "Look" in one builder.
        glatest::SceneBuilder own;
        glatest::ControlBuilder ownControls(own);
        own.addSceneState(u"Look", c.frames);
        cGlaSceneState* menu = own.addSceneState(u"Menu", 1);
        ownControls.addControl(*menu, u"Ok", c.templateName, u"Button", u"Look", u"a", 0, 0);
        cGlaControllerScene player(nullptr, menu);
        // fromController returns null when the controller is not a pressable control.
        auto* control = cGlaControllerPressable::fromController(player.findController(u"Ok"));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->getDisabledLook() != nullptr, c.disabledLook) << c.frames;
        // Each look shows its own frame of the state.
        for (size_t look = 0; look < control->getLooks().size(); ++look)
            EXPECT_EQ(control->getLooks()[look]->getFrame(), (int32_t)look);
    }
}

// Template names must match exactly, including case, so "button" and "Crate" make no controller.
// "Slider" makes a slider, which is not pressable.
TEST_F(GlaGuiControlTest, OnlyTheExactControlTemplateNamesMakeControls) {
    addLook(u"Look", 2);
    cGlaSceneState* menu = scenes.addSceneState(u"Menu", 1);
    controls.addControl(*menu, u"Lower", u"button", u"Button", u"Look", u"a", 0, 0);
    controls.addControl(*menu, u"Other", u"Crate", u"Button", u"Look", u"a", 0, 0);
    controls.addControl(*menu, u"Slide", u"Slider", u"Slider", u"Look", u"a", 0, 0);
    cGlaControllerScene player(nullptr, menu);
    ASSERT_EQ(player.getControllers().size(), 1u);
    EXPECT_EQ(player.getControllers()[0]->getClass(), cGlaControllerSlider::getStaticClass());
    EXPECT_EQ(cGlaControllerPressable::fromController(player.getControllers()[0].get()), nullptr);
}

TEST_F(GlaGuiControlTest, AHitboxRectangleInTheLookReplacesTheStateBounds) {
    cGlaSceneState* look = addLook(u"Look", 2);
    // A rectangle named "hitbox" in the look replaces the state bounds as the area that can be
    // touched.
    cGlaElementRectangle* hitbox = glatest::SceneBuilder::addOtherRectangle(*look, u"hitbox");
    // The hitbox is 20 x 20 and centred 200 to the right, so it spans x 290 to 310 on screen and
    // the control's own centre at (100, 100) is outside it.
    hitbox->position.addKey(0, zVec2f(200, 0));
    hitbox->size.addKey(0, zVec2f(20, 20));
    cGlaSceneState* menu = scenes.addSceneState(u"Menu", 1);
    controls.addControl(*menu, u"Ok", u"Button", u"Button", u"Look", u"accept", (float)kX, (float)kY);
    cGlaControllerScene player(nullptr, menu);
    touches.press(0, kX, kY);
    turn(player);
    EXPECT_FALSE(player.findButton(u"Ok")->isPressed());
    touches.release(0);
    turn(player);
    // The press starts at the control centre, which is outside the hitbox, so ending the click
    // inside the hitbox still sends nothing.
    clickEndingAt(player, kX + 200, kY);
    EXPECT_FALSE(player.hasMessages()) << "the press starts outside the hitbox";
    // Pressing and releasing at (300, 100), both inside the hitbox, does fire.
    touches.press(0, kX + 200, kY);
    turn(player);
    touches.release(0);
    turn(player);
    EXPECT_TRUE(player.hasMessages());
}

TEST_F(GlaGuiControlTest, KeyboardFocusHighlightsStepsAndActivatesTheButtons) {
    cGlaSceneState* look = addLook(u"Look", 2);
    // The "keyboard" rectangle is hidden at frame 0. The player shows it only on the look of the
    // focused control.
    glatest::SceneBuilder::add<cGlaElementRectangle>(*look, u"keyboard")->visibility.addKey(0, false);
    cGlaSceneState* menu = scenes.addSceneState(u"Menu", 1);
    controls.addControl(*menu, u"First", u"Button", u"Button", u"Look", u"first", 0, 0);
    controls.addControl(*menu, u"Slide", u"Slider", u"Slider", u"Look", u"slide", 0, 0);
    // Only the pressable controls can take focus, so the slider is skipped and focus index 1 means
    // "Second".
    controls.addControl(*menu, u"Second", u"Toggle Button", u"Button", u"Look", u"second", 0, 50);
    cGlaControllerScene player(nullptr, menu);
    const auto highlighted = [&](const zString& name) {
        auto* control = cGlaControllerPressable::fromController(player.findController(name));
        // This reads whether the focus mark is shown on the control's first look.
        return control->getLooks()[0]->findRectangle(u"keyboard")->visible;
    };
    player.setFocus(1);
    EXPECT_EQ(player.getFocusableCount(), 2);
    EXPECT_FALSE(highlighted(u"First"));
    EXPECT_TRUE(highlighted(u"Second"));
    // The focus position is the focused control's placement, which is (0, 50) for "Second".
    EXPECT_EQ(player.getFocusPosition(), zVec2f(0, 50));
    // With the second argument false, the focus does not wrap, so stepping forward from the last
    // control stays at index 1.
    player.moveFocus(1, false);
    EXPECT_EQ(player.getFocusIndex(), 1);
    // With wrapping on, stepping forward from index 1 goes to 0, and stepping by -1 from 0 goes
    // back to 1.
    player.moveFocus(1, true);
    EXPECT_EQ(player.getFocusIndex(), 0);
    EXPECT_TRUE(highlighted(u"First"));
    // Activating the focus sends the same message that a click would send, so the toggle below
    // reports its new state 1.
    player.activateFocus();
    ASSERT_TRUE(player.hasMessages());
    EXPECT_EQ(player.popMessage().action, zString(u"first"));
    player.moveFocus(-1, true);
    player.activateFocus();
    const cGlaMessage toggled = player.popMessage();
    EXPECT_EQ(toggled.action, zString(u"second"));
    EXPECT_EQ(toggled.getInt(), 1);
    // hideFocus clears the highlight on the control that was focused.
    player.hideFocus();
    EXPECT_FALSE(highlighted(u"Second"));
}

class GlaSliderTest : public GlaGuiControlTest {
protected:
    // A slider scene of the segment count with 100 x 10 pixel sprites and a
    // hitbox over the track.
    cGlaSceneState* menuWithSlider(int32_t segments) {
        cGlaSceneState* look = scenes.addSceneState(u"SliderLook", 1);
        // The look scene's "Num Segments" property sets the number of steps the slider snaps to.
        std::unique_ptr<cGlaPropInt> count(new cGlaPropInt());
        count->setName(u"Num Segments");
        count->value = segments;
        look->getScene()->addProp(std::move(count));
        for (zSprite* sprite : {&background, &overlay}) {
            // Both sprites are 100 wide, and the test below expects the track to run from -50 to
            // 50 around the slider's centre.
            sprite->setSize(100, 10);
            cGlaElementSprite* element = glatest::SceneBuilder::add<cGlaElementSprite>(
                *look, sprite == &background ? u"background" : u"overlay");
            element->sprite.addKey(0, sprite);
        }
        cGlaElementRectangle* hitbox = glatest::SceneBuilder::addOtherRectangle(*look, u"hitbox");
        // The hitbox has no position key, so the 100 x 10 touch area is centred on the slider,
        // over the track.
        hitbox->size.addKey(0, zVec2f(100, 10));
        cGlaSceneState* menu = scenes.addSceneState(u"Menu", 1);
        controls.addControl(*menu, u"Volume", u"Slider", u"Slider", u"SliderLook", u"volume", (float)kX,
                            (float)kY);
        return menu;
    }

    zSprite background;
    zSprite overlay;
};

TEST_F(GlaSliderTest, FourSegmentsDraggedToThirtyPercentReportAThird) {
    cGlaControllerScene menu(nullptr, menuWithSlider(4));
    auto* slider = menu.findElementAs<cGlaControllerSlider>(u"Volume");
    ASSERT_NE(slider, nullptr);
    // A 100-wide track centred on the slider gives these two ends.
    EXPECT_EQ(slider->trackMinX, -50.0f);
    EXPECT_EQ(slider->trackMaxX, 50.0f);
    touches.press(0, kX, kY);
    turn(menu);
    // 30% of the track: 20 left of the slider's centre.
    touches.moveTo(0, kX - 20, kY);
    turn(menu);
    // With 4 segments, 0.3 is stored as 0.5. The reported value of 1/3 matches (0.5 - 0.25) /
    // 0.75, which spreads the stored range of 0.25 to 1 over 0 to 1.
    EXPECT_FLOAT_EQ(slider->getStoredValue(), 0.5f);
    ASSERT_TRUE(menu.hasMessages());
    const cGlaMessage message = menu.popMessage();
    EXPECT_EQ(message.action, zString(u"volume"));
    // Unlike a button's message, a slider's message carries no source.
    EXPECT_EQ(message.source, nullptr);
    EXPECT_NEAR(message.getFloat(), 1.0f / 3.0f, 1e-6f);
    // No change, no message.
    turn(menu);
    EXPECT_FALSE(menu.hasMessages());
}

TEST_F(GlaSliderTest, SetValueSnapsToSegmentsAndGetValueSpansThem) {
    const struct {
        int32_t segments;
        float set, stored, reported;
    } cases[] = {
        {0, 0.3f, 0.3f, 0.3f}, {4, 0.3f, 0.5f, 1.0f / 3.0f}, {4, 0.0f, 0.25f, 0.0f},
        {4, 1.0f, 1.0f, 1.0f}, {1, 0.7f, 1.0f, 0.0f},
    };
    for (const auto& c : cases) {
        // Each case gets its own builders, so every case has only one "SliderLook" state.
        glatest::SceneBuilder own;
        glatest::ControlBuilder ownControls(own);
        std::unique_ptr<cGlaPropInt> count(new cGlaPropInt());
        count->setName(u"Num Segments");
        count->value = c.segments;
        own.addSceneState(u"SliderLook", 1)->getScene()->addProp(std::move(count));
        cGlaSceneState* menu = own.addSceneState(u"Menu", 1);
        ownControls.addControl(*menu, u"Volume", u"Slider", u"Slider", u"SliderLook", u"v", 0, 0);
        cGlaControllerScene player(nullptr, menu);
        auto* slider = player.findElementAs<cGlaControllerSlider>(u"Volume");
        slider->setValue(c.set);
        EXPECT_NEAR(slider->getStoredValue(), c.stored, 1e-6f) << c.segments << " " << c.set;
        EXPECT_NEAR(slider->getValue(), c.reported, 1e-6f) << c.segments << " " << c.set;
    }
}

} // namespace
