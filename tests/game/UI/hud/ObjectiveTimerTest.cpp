// The countdown of a timed objective on the demo pack's scene: where it
// starts, its slide and the moment the objective's timer may run, its text,
// its flashes, and a scene without its elements.

#include "game/UI/support/ObjectiveDisplayTestSupport.h"

#include "Game/UI/hud/cHudResources.h"
#include "Game/UI/hud/cObjectiveTimer.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaSet.h"

#include <limits>
#include <string>
#include <vector>

namespace {

class ObjectiveTimerTest : public objectivedisplaytest::ObjectiveDisplayFixture {
protected:
    // Wraps each new timer in a component on the fixture's holder, so the fixture's step() and
    // frame() drive its updates.
    cObjectiveTimer* addTimer(cObjective* objective) {
        auto* timer = new cObjectiveTimer(objective);
        holder->addComponent(timer);
        return timer;
    }
    // Reads an empty string when the timer has no text box, so the same helper works on a scene
    // that lacks that element.
    static std::string text(const cObjectiveTimer& timer) {
        return timer.textBox ? toNarrow(timer.textBox->getText()) : "";
    }
};

// The timer takes the first state of the countdown scene, and its height is that state's bounds
// maxY minus minY. It starts centred across the width, one full height above the top edge (y =
// -height), and its slide ends at y = 0. Progress starts at 0, the text starts empty and the flash
// starts at alpha 0.
TEST_F(ObjectiveTimerTest, ItHangsAboveTheTopCentreOnTheCountdownScene) {
    cObjectiveTimer* timer = addTimer(addTimedObjective(45.0f));
    ASSERT_NE(gHudResources->objectiveTimerScene, nullptr);
    const cGlaSceneState& state = *gHudResources->objectiveTimerScene->getStates().front();
    EXPECT_EQ(timer->getState(), &state);
    EXPECT_EQ(toNarrow(cObjectiveTimer::getStaticClass()->getName()), "cObjectiveTimer");
    EXPECT_EQ(cObjectiveTimer::getStaticClass()->getBase(), zGlaAnimRenderable::getStaticClass());
    EXPECT_EQ(timer->stateHeight, state.bounds.maxY - state.bounds.minY);
    EXPECT_GT(timer->stateHeight, 0.0f);
    EXPECT_EQ(timer->getOffset(), zVec2f(width() / 2, -timer->stateHeight));
    EXPECT_EQ(timer->startX, width() / 2);
    EXPECT_EQ(timer->startY, -timer->stateHeight);
    EXPECT_EQ(timer->endX, width() / 2);
    EXPECT_EQ(timer->endY, 0.0f);
    EXPECT_EQ(timer->getSortLayer(), 1);
    EXPECT_EQ(timer->progress, 0.0f);
    ASSERT_NE(timer->textBox, nullptr);
    ASSERT_NE(timer->flash, nullptr);
    EXPECT_EQ(timer->textBox->getFont(), gCommonResources->fontTypewriter24);
    EXPECT_EQ(text(*timer), "");
    EXPECT_EQ(timer->flash->colour.a, 0) << "the flash starts clear";
}

TEST_F(ObjectiveTimerTest, TheSlideEndsExactlyAtTheTopAfterOneSecondAndOnlyThenStartsTheTimer) {
    cObjective* objective = addTimedObjective(45.0f);
    cObjectiveTimer* timer = addTimer(objective);
    const float h = timer->stateHeight;
    // s = 0.5p + 1.5p^2 - p^3 at quarter seconds.
    const float eased[] = {0.203125f, 0.5f, 0.796875f, 1.0f};
    for (size_t i = 0; i < std::size(eased); ++i) {
        EXPECT_FALSE(objective->timerRunning) << "step " << i;
        step(0.25f);
        EXPECT_EQ(timer->getOffset(), zVec2f(width() / 2, -h + h * eased[i])) << "step " << i;
        // The countdown text is already set during the slide, even though the objective's timer is
        // not yet running.
        EXPECT_EQ(text(*timer), "00:45");
    }
    EXPECT_TRUE(objective->timerRunning);
    EXPECT_EQ(timer->getOffset().y, 0.0f);

    // At the game's rate too, the last update lands on the top exactly.
    cObjective* other = addTimedObjective(45.0f);
    cObjectiveTimer* second = addTimer(other);
    int updates = 0;
    // The cap of 100 updates stops the loop if the timer never starts. The offset must stay below
    // the top until the very update that starts the timer.
    while (!other->timerRunning && updates < 100) {
        EXPECT_LT(second->getOffset().y, 0.0f);
        frame();
        ++updates;
    }
    // One second at the game's rate takes 60 updates, or 61 if a leftover fraction needs one more.
    // The last of them must land on progress 1 and y = 0 exactly.
    EXPECT_GE(updates, 60);
    EXPECT_LE(updates, 61);
    EXPECT_EQ(second->getOffset().y, 0.0f);
    EXPECT_EQ(second->progress, 1.0f);
}

// Flashes come at 30, 20 and 15 seconds left and at every whole second from 10 down. A 12-second
// limit starts below 30 and above 10, so its first flash is at 10; an 8-second limit flashes from
// its first count.
TEST_F(ObjectiveTimerTest, ItFlashesAtThirtyTwentyFifteenAndEverySecondFromTen) {
    const struct {
        float limit;
        std::vector<int32_t> flashes;
    } cases[] = {
        {45.0f, {30, 20, 15, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {12.0f, {10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}},
        {8.0f, {8, 7, 6, 5, 4, 3, 2, 1, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        cObjective* objective = addTimedObjective(c.limit);
        cObjectiveTimer* timer = addTimer(objective);
        std::vector<int32_t> flashed;
        // Elapsed time is forced in half-second steps up to the limit, so each whole count is seen
        // twice. Only the first sight of a count changes it. For example, with limit 12, elapsed
        // 1.5 and 2.0 read 10.5 and 10, and both truncate to 10.
        for (float elapsed = 0.0f; elapsed <= c.limit; elapsed += 0.5f) {
            objective->timerElapsed = elapsed;
            step(0.5f);
            // Full alpha shows only on the update that raised the flash, because the fade takes 5
            // off on the next one. So each count is recorded once.
            if (timer->flash->colour.a == 255)
                flashed.push_back((int32_t)(c.limit - elapsed));
        }
        EXPECT_EQ(flashed, c.flashes);
        EXPECT_EQ(text(*timer), "00:00");
        // Detaching each case's timer keeps it from updating while the next case runs.
        timer->removeFromOwner();
    }
}

// With 8.5 s left the first update reads a new count and raises the flash to full white. After
// that, 5 alpha goes per update: 255 / 5 = 51 updates to reach 0. That is one update checked here
// plus 50 in the loop. A further update must hold at 0 and not wrap below it.
TEST_F(ObjectiveTimerTest, AFlashFadesFiveStepsOfAlphaAnUpdate) {
    cObjective* objective = addTimedObjective(8.5f);
    cObjectiveTimer* timer = addTimer(objective);
    step(0.1f);
    ASSERT_EQ(timer->flash->colour, zRGBA(255, 255, 255, 255));
    step(0.1f);
    EXPECT_EQ(timer->flash->colour, zRGBA(255, 255, 255, 250));
    for (int i = 0; i < 50; ++i)
        step(0.1f);
    EXPECT_EQ(timer->flash->colour.a, 0) << "51 updates from full";
    step(0.1f);
    EXPECT_EQ(timer->flash->colour.a, 0);
    draw();
}

// Whatever float the objective holds, the countdown reads it within the
// int range: far-off times never flash; times far gone and NaN count as
// none left, as the clock shows them.
TEST_F(ObjectiveTimerTest, AnyRemainingTimeIsReadWithoutLeavingTheIntRange) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float limit;
        float elapsed;
        bool flashes;
    } cases[] = {
        {4294967296.0f, 0.0f, false},
        {3.0e9f, 0.0f, false},
        {std::numeric_limits<float>::max(), 0.0f, false},
        {inf, 0.0f, false},
        {-4294967296.0f, 0.0f, true},
        {-inf, 0.0f, true},
        {inf, inf, true},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f, true},
    };
    // Each case builds its own objective and timer and detaches the timer at the end, so the cases
    // do not share state.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        cObjective* objective = addTimedObjective(c.limit);
        objective->timerElapsed = c.elapsed;
        cObjectiveTimer* timer = addTimer(objective);
        // lastSeconds starts at 0: a count of 0 is no change to flash at.
        timer->lastSeconds = 1;
        step(0.25f);
        EXPECT_EQ(timer->flash->colour.a == 255, c.flashes);
        EXPECT_EQ(text(*timer), "00:00");
        timer->removeFromOwner();
    }
}

// A scene with one bare 40-pixel-high state stands in for the pack's scene only while the timer is
// built. The pack's scene is put back right after. The timer then has neither text box nor flash,
// yet it still slides and starts the objective's timer, and it draws without them.
TEST_F(ObjectiveTimerTest, WithoutTextOrFlashTheCountdownStillStartsTheTimer) {
    glatest::SceneBuilder kit;
    cGlaSceneState* bare = kit.addSceneState(cHudResources::OBJECTIVE_TIMER_SCENE, 1);
    bare->bounds = zAABB2f(-50, 0, 50, 40);
    cGlaScene* packScene = gHudResources->objectiveTimerScene;
    gHudResources->objectiveTimerScene = bare->getScene();
    cObjective* objective = addTimedObjective(12.0f);
    cObjectiveTimer* timer = addTimer(objective);
    gHudResources->objectiveTimerScene = packScene;
    EXPECT_EQ(timer->textBox, nullptr);
    EXPECT_EQ(timer->flash, nullptr);
    EXPECT_EQ(timer->stateHeight, 40.0f);
    for (int i = 0; i < 4; ++i)
        step(0.25f);
    EXPECT_TRUE(objective->timerRunning);
    EXPECT_EQ(timer->getOffset().y, 0.0f);
    draw();
}

} // namespace
