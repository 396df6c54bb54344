// The new-objective popup on the demo pack's scene: its slide in, hold and
// slide out, the countdown its departure hands the HUD, the line it shows;
// and the objective banners.

#include "game/UI/support/ObjectiveDisplayTestSupport.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/events/cObjectiveEvents.h"
#include "Game/Base/resources/cResourceLoader.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/hud/cNewObjectivesPopup.h"
#include "Game/UI/hud/cObjectiveNotification.h"
#include "Game/UI/hud/cObjectiveTimer.h"
#include "core/zEventHandlerT.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"

#include <cmath>

#include <string>
#include <vector>

namespace {

using objectivedisplaytest::ObjectiveScript;

// Counts the popup's goodbyes reaching the HUD object.
class GoneCounter : public zComponent2 {
public:
    // The handler is both added to the component and registered with it. Each
    // cEventNewObjectivePopGone that reaches this component raises count by one, so a test can
    // check that the popup sends exactly one goodbye per show.
    GoneCounter() {
        registerEventHandler(addEventHandler(
            new zEventHandlerT<GoneCounter, cEventNewObjectivePopGone>(this, &GoneCounter::onGone)));
    }
    int count = 0;

private:
    void onGone(cEventNewObjectivePopGone*) { ++count; }
};

class NewObjectivesPopupTest : public objectivedisplaytest::ObjectiveDisplayFixture {
protected:
    // Base setup, then the HUD, then the cleanup, then one frame, and only then the popup pointer
    // and the counter. The counter joins the HUD after that frame, so nothing the HUD sends while
    // leaving its intro is counted.
    void SetUp() override {
        ObjectiveDisplayFixture::SetUp();
        hud = addHud();
        // No briefing, tutorial card or banner in the way.
        hud->announcements().clearMessages();
        hud->announcements().clearTutorials();
        // The loading screen is removed only when the HUD has one; a null pointer skips the
        // removal.
        if (auto* briefing = static_cast<zComponent*>(hud->loadingScreen.get()))
            briefing->removeFromOwner();
        // The HUD leaves its intro before the tests' objectives exist.
        frame();
        popup = hud->newObjectivePopup;
        gone = new GoneCounter();
        hud->addComponent(gone);
    }
    // A quarter second of the world: slides and holds end on whole updates.
    void quarter(int count = 1) {
        // Each step is 0.25 s, so four calls make one second, the length of the slide in the timed
        // test.
        for (int i = 0; i < count; ++i)
            step(0.25f);
    }
    // Only components attached directly to the HUD, with a class exactly equal to cObjectiveTimer,
    // are counted. The tests use this to prove that a departure hands over one countdown, not two.
    int countdowns() const {
        int count = 0;
        for (const zComponent* part : hud->getComponents())
            count += part->getClass() == cObjectiveTimer::getStaticClass() ? 1 : 0;
        return count;
    }
    // Joins every line of the entry's timer text with no separator. The popup must have an entry;
    // a popup shown with no objective has none.
    static std::string lineText(const cNewObjectivesPopup& shown) {
        std::string text;
        for (const zTextLine& line : shown.entry->timerText.getLines())
            text += toNarrow(line.text);
        return text;
    }

    cHud* hud = nullptr;
    cNewObjectivesPopup* popup = nullptr;
    GoneCounter* gone = nullptr;
};

// The slide distance is the scene's width, and the popup starts fully out, with slideX at that
// distance. The text centre is the midpoint of the Text rectangle's frame-0 rect.
TEST_F(NewObjectivesPopupTest, ItMeasuresItsSceneAndCentresTheLineOnText) {
    cGlaSceneState* state = cResourceLoader::firstState(gHudResources->hudSet, cNewObjectivesPopup::SCENE);
    ASSERT_NE(state, nullptr) << "the demo pack's panel";
    EXPECT_EQ(popup->slideDistance, state->bounds.maxX - state->bounds.minX);
    EXPECT_GT(popup->slideDistance, 0.0f);
    EXPECT_EQ(popup->slideX, popup->slideDistance);
    EXPECT_EQ(popup->holdTime, cNewObjectivesPopup::DEFAULT_HOLD_TIME);
    const auto* text = popup->scenePlayer->findRectangle(u"Text");
    ASSERT_NE(text, nullptr);
    const zAABB2f area = text->getElement()->getRect(0);
    EXPECT_EQ(popup->textCentreX, (area.minX + area.maxX) / 2);
    EXPECT_EQ(popup->textCentreY, (area.minY + area.maxY) / 2);
    EXPECT_EQ(popup->states.getCurrentState(), &cNewObjectivesPopup::stateIdle);
}

// A bare scene state with bounds but no Text rectangle. The pack's set is swapped in only while
// the popup is built, then restored. With minX -300 and maxX -100 the width is 200 and the centre
// x is -200; with minY 10 and maxY 90 the centre y is 50.
TEST_F(NewObjectivesPopupTest, WithoutATextElementTheLineIsCentredOnThePanelAndTheGapLoggedOnce) {
    menutest::SceneKit kit;
    cGlaSceneState* bare = kit.scenes.addSceneState(cNewObjectivesPopup::SCENE, 1);
    bare->bounds = zAABB2f(-300, 10, -100, 90);
    cGlaSet* packSet = gHudResources->hudSet;
    gHudResources->hudSet = &kit.scenes.set;
    // The capture starts before the constructor so that its warning is caught, and the test
    // expects it exactly once.
    testsupport::LogCapture log;
    auto* made = new cNewObjectivesPopup();
    gHudResources->hudSet = packSet;
    hud->addComponent(made);
    EXPECT_EQ(made->slideDistance, 200.0f);
    EXPECT_EQ(made->textCentreX, -200.0f);
    EXPECT_EQ(made->textCentreY, 50.0f);
    EXPECT_EQ(log.countStartingWith("New-objective popup: the scene \"NewObjectivePopup\" has no rectangle \"Text\""),
              1)
        << testing::PrintToString(log.lines);

    // It still shows its line and goes.
    made->setObjective(addObjective({}));
    made->show();
    // At most 20 quarters, five seconds, so a popup that never hides fails the check instead of
    // looping forever.
    for (int i = 0; i < 20 && made->isVisible(); ++i)
        quarter();
    EXPECT_FALSE(made->isVisible());
    draw();
}

TEST_F(NewObjectivesPopupTest, ATimedObjectiveSlidesInHoldsAndHandsOverOneCountdownAsItLeaves) {
    cObjective* objective = addTimedObjective(30.0f);
    popup->setObjective(objective);
    popup->show();
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->holdTime, cNewObjectivesPopup::SHOW_HOLD_TIME);
    ASSERT_NE(popup->entry, nullptr);
    EXPECT_EQ(popup->entry->leftAligned, 0);
    EXPECT_EQ(popup->entry->style, 1);
    EXPECT_EQ(popup->entry->textColour, zRGBA(255, 255, 255, 255));
    EXPECT_EQ(popup->entry->font, gCommonResources->fontTypewriter18);
    // The line reads the objective's full 30 seconds when it is shown.
    EXPECT_EQ(lineText(*popup), "Time Left : 00:30");

    // The slide takes a second with a cosine ease.
    const float d = popup->slideDistance;
    // The ease is x = d(1 + cos(πt))/2 for t in seconds. At t = 0.25 that is about 0.854d, at 0.5
    // it is d/2, at 0.75 about 0.146d, and at 1 it is 0.
    const float slide[] = {d * (1 + (std::cos(3.14159265f * 0.25f) - 1) / 2), d / 2,
                           d * (1 + (std::cos(3.14159265f * 0.75f) - 1) / 2), 0.0f};
    for (float x : slide) {
        quarter();
        EXPECT_NEAR(popup->slideX, x, 1e-3f);
    }
    EXPECT_EQ(popup->slideX, 0.0f);
    EXPECT_EQ(popup->states.getCurrentState(), &cNewObjectivesPopup::stateHold);

    // The hold counts from the update that ended the slide.
    objective->timerElapsed = 12.0f;
    int updates = 0;
    while (countdowns() == 0 && updates < 20) {
        quarter();
        ++updates;
        EXPECT_EQ(gone->count, 0);
    }
    // The countdown appears on the seventh quarter after the slide ended, the update where the
    // hold gives way to the slide out. No goodbye is sent until then.
    EXPECT_EQ(updates, 7);
    EXPECT_EQ(countdowns(), 1);
    ASSERT_NE(hud->objectiveTimer, nullptr);
    EXPECT_EQ(hud->objectiveTimer->objective, objective);
    EXPECT_EQ(popup->states.getCurrentState(), &cNewObjectivesPopup::stateSlideOut);
    EXPECT_EQ(lineText(*popup), "Time Left : 00:30") << "the line keeps its time";
    EXPECT_TRUE(popup->isVisible());

    // Two more quarters leave the popup visible. The third finishes the slide out: it sends the
    // goodbye, hides the popup and parks it at slideDistance in the idle state.
    quarter(2);
    EXPECT_EQ(gone->count, 0);
    quarter();
    EXPECT_EQ(gone->count, 1);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->slideX, popup->slideDistance);
    EXPECT_EQ(popup->states.getCurrentState(), &cNewObjectivesPopup::stateIdle);
    EXPECT_EQ(countdowns(), 1);
    // Eight idle quarters send no second goodbye and add no second countdown.
    quarter(8);
    EXPECT_EQ(gone->count, 1);
    EXPECT_EQ(countdowns(), 1);
}

TEST_F(NewObjectivesPopupTest, AnObjectiveWithoutATimerOrNoObjectiveLeavesWithoutACountdown) {
    cObjective* untimed = addObjective({});
    // The same popup is reused, first for an untimed objective and then for none. A null objective
    // leaves the popup without an entry but it still slides and leaves.
    for (cObjective* shown : {untimed, (cObjective*)nullptr}) {
        popup->setObjective(shown);
        EXPECT_EQ(popup->entry != nullptr, shown != nullptr);
        popup->show();
        for (int i = 0; i < 20 && popup->isVisible(); ++i)
            quarter();
        EXPECT_FALSE(popup->isVisible());
        draw();
    }
    // Each show sends one goodbye, even when no countdown is handed over.
    EXPECT_EQ(gone->count, 2);
    EXPECT_EQ(countdowns(), 0);
    EXPECT_EQ(hud->objectiveTimer, nullptr);
}

TEST_F(NewObjectivesPopupTest, TwoTimedObjectivesInTurnLeaveOnlyTheLatersCountdown) {
    cObjective* first = addTimedObjective(30.0f);
    cObjective* second = addTimedObjective(45.0f);
    // After each departure the HUD holds exactly one countdown, for the objective just shown. So
    // the second hand-over replaces the first rather than adding to it.
    for (cObjective* shown : {first, second}) {
        SCOPED_TRACE(shown == first ? "first" : "second");
        popup->setObjective(shown);
        popup->show();
        for (int i = 0; i < 20 && popup->isVisible(); ++i)
            quarter();
        ASSERT_FALSE(popup->isVisible());
        ASSERT_NE(hud->objectiveTimer, nullptr);
        EXPECT_EQ(hud->objectiveTimer->objective, shown);
        EXPECT_EQ(countdowns(), 1);
    }
    // Stopping the first objective's timer leaves the second's countdown.
    cEventStopObjectiveTimer stopFirst(first);
    // A stop for the first objective leaves the second's countdown in place. Only the stop for the
    // second objective removes it and clears hud->objectiveTimer.
    app->hud->sendEventToObjects(&stopFirst);
    EXPECT_EQ(countdowns(), 1);
    cEventStopObjectiveTimer stopSecond(second);
    app->hud->sendEventToObjects(&stopSecond);
    EXPECT_EQ(countdowns(), 0);
    EXPECT_EQ(hud->objectiveTimer, nullptr);
}

TEST_F(NewObjectivesPopupTest, TheShownPanelDrawsItsLineOnTheTextArea) {
    ObjectiveScript script;
    script.description = "CROSS";
    // Shown with no objective and slid fully in after four quarters. The two pictures are then
    // drawn with no step between them, so the line is the only difference.
    popup->show();
    quarter(4);
    ASSERT_EQ(popup->slideX, 0.0f);
    const drawtest::Picture bare = draw();
    popup->setObjective(addObjective(script));
    const drawtest::Picture shown = draw();
    // Where the panel and the line differ: within the text area only.
    const int32_t cx = (int32_t)(menutest::kWidth + popup->textCentreX);
    const int32_t cy = (int32_t)popup->textCentreY;
    int32_t inside = 0;
    int32_t outside = 0;
    for (int32_t y = 0; y < menutest::kHeight; ++y)
        for (int32_t x = 0; x < menutest::kWidth; ++x) {
            if (shown.at(x, y) == bare.at(x, y))
                continue;
            // A box 360 pixels wide and 56 tall around the text centre; every changed pixel must
            // fall inside it.
            const bool near = x >= cx - 180 && x < cx + 180 && y >= cy - 28 && y < cy + 28;
            ++(near ? inside : outside);
        }
    EXPECT_GT(inside, 0) << "the line shows";
    EXPECT_EQ(outside, 0);
}

// ---- Banners ----------------------------------------------------------------

class ObjectiveNotificationTest : public objectivedisplaytest::ObjectiveDisplayFixture {};

TEST_F(ObjectiveNotificationTest, EachShowPlaysItsBannerFromTheStartAtHalfSpeed) {
    auto* banner = new cObjectiveNotification();
    holder->addComponent(banner);
    // Each kind pairs a show call with its scene name, in the same order as players.
    const struct {
        void (*show)(cObjectiveNotification&);
        const char16_t* scene;
    } kinds[] = {
        {[](cObjectiveNotification& b) { b.showObjectiveComplete(); }, cObjectiveNotification::COMPLETE_SCENE},
        {[](cObjectiveNotification& b) { b.showSecondaryFailed(); }, cObjectiveNotification::SECONDARY_FAIL_SCENE},
        {[](cObjectiveNotification& b) { b.showExtraction(); }, cObjectiveNotification::EXTRACTION_SCENE},
    };
    const cGlaControllerScene* players[] = {banner->completePlayer.get(), banner->secondaryFailPlayer.get(),
                                            banner->extractionPlayer.get()};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        SCOPED_TRACE(toNarrow(kinds[i].scene));
        ASSERT_NE(players[i], nullptr) << "the demo pack's banner";
        // More than one frame is needed for the frame-2 check after four updates to mean anything.
        EXPECT_GT(players[i]->getState()->frameCount, 1);
        kinds[i].show(*banner);
        EXPECT_EQ(banner->currentPlayer, players[i]);
        EXPECT_TRUE(banner->isVisible());
        EXPECT_TRUE(banner->currentPlayer->isPlaying());
        EXPECT_FALSE(banner->currentPlayer->isLooping());
        EXPECT_EQ(banner->currentPlayer->getSpeed(), 0.5f);
        EXPECT_EQ(banner->currentPlayer->getFrame(), 0);
        // Four updates at half speed advance the banner two frames.
        frame(4);
        EXPECT_EQ(banner->currentPlayer->getFrame(), 2) << "half a frame an update";
    }
    // A new show while one plays restarts with the new animation.
    banner->showObjectiveComplete();
    EXPECT_EQ(banner->currentPlayer, players[0]);
    EXPECT_EQ(banner->currentPlayer->getFrame(), 0);
    const int32_t frames = banner->currentPlayer->getState()->frameCount;
    int updates = 0;
    while (banner->isVisible() && updates < 1000) {
        frame();
        ++updates;
    }
    // At half speed each frame lasts two updates, so a banner of N frames hides after 2N updates.
    // The cap of 1000 updates stops a banner that never hides.
    EXPECT_EQ(updates, 2 * frames);
    draw();
}

// The one-frame scene is supplied only while the banner is built. After a show its player is not
// playing, yet the banner stays visible until the next update.
TEST_F(ObjectiveNotificationTest, ABannerOfOneFrameShowsItAndHidesOnTheNextUpdate) {
    menutest::SceneKit kit;
    kit.scenes.addSceneState(cObjectiveNotification::COMPLETE_SCENE, 1);
    cGlaSet* packSet = gHudResources->hudSet;
    gHudResources->hudSet = &kit.scenes.set;
    auto* banner = new cObjectiveNotification();
    gHudResources->hudSet = packSet;
    holder->addComponent(banner);
    banner->showObjectiveComplete();
    EXPECT_TRUE(banner->isVisible());
    EXPECT_FALSE(banner->currentPlayer->isPlaying());
    frame();
    EXPECT_FALSE(banner->isVisible());
}

} // namespace
