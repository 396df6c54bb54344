/*
 * Checks zGlaAnimRenderable, which shows one scene state at a time through a controller it keeps
 * for each state. Each test state gets a frame mark rectangle, and shownFrame reads the frame that
 * the current controller has applied from the mark's x position. update sends default update
 * events, and at a play speed of 1 each one advances a single frame.
 */
#include "gla/support/GlaSceneBuilder.h"

#include "core/zEventUpdate.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerScene.h"
#include "gla/zGlaAnimRenderable.h"

#include <gtest/gtest.h>

namespace {

class GlaAnimRenderableTest : public ::testing::Test {
protected:
    // A state of the frame count with a frame mark and the given bounds.
    cGlaSceneState* addState(const zString& name, int32_t frames, const zAABB2f& bounds) {
        cGlaSceneState* state = scenes.addSceneState(name, frames);
        glatest::SceneBuilder::addFrameMark(*state, u"Mark", frames > 1 ? frames - 1 : 0);
        state->bounds = bounds;
        return state;
    }
    static float shownFrame(const zGlaAnimRenderable& renderable) {
        const cGlaControllerRectangle* mark = renderable.getCurrentController()->findRectangle(u"Mark");
        // -1 when no mark is found, so it can't be mistaken for frame 0.
        return mark ? mark->positionX : -1.0f;
    }
    static void update(zGlaAnimRenderable& renderable, int32_t times = 1) {
        zEventUpdate event;
        for (int32_t i = 0; i < times; ++i)
            renderable.onUpdate(&event);
    }

    glatest::SceneBuilder scenes;
};

TEST_F(GlaAnimRenderableTest, ReturningToAStateReusesItsControllerRewoundAndStopped) {
    cGlaSceneState* a = addState(u"A", 10, zAABB2f(-1, -1, 1, 1));
    cGlaSceneState* b = addState(u"B", 10, zAABB2f(-1, -1, 1, 1));
    zGlaAnimRenderable renderable;
    renderable.setState(a);
    cGlaControllerScene* first = renderable.getCurrentController();
    renderable.play(true, 1.0f);
    // Four updates at speed 1 reach frame 4.
    update(renderable, 4);
    EXPECT_EQ(renderable.getFrame(), 4);
    renderable.setState(b);
    EXPECT_NE(renderable.getCurrentController(), first);
    // Back on A, the kept controller is reused, rewound to frame 0 and stopped.
    renderable.setState(a);
    EXPECT_EQ(renderable.getCurrentController(), first);
    EXPECT_EQ(renderable.getControllerFor(a), first);
    EXPECT_EQ(renderable.getFrame(), 0);
    EXPECT_EQ(shownFrame(renderable), 0.0f);
    EXPECT_FALSE(first->isPlaying());
    // The same state again also rewinds.
    renderable.play(true, 1.0f);
    update(renderable, 3);
    renderable.setState(a);
    EXPECT_EQ(renderable.getFrame(), 0);
    EXPECT_FALSE(first->isPlaying());
}

TEST_F(GlaAnimRenderableTest, NoStateHidesAndAStateShowsAgain) {
    cGlaSceneState* a = addState(u"A", 10, zAABB2f(-1, -1, 1, 1));
    zGlaAnimRenderable renderable(a);
    EXPECT_TRUE(renderable.isVisible());
    EXPECT_EQ(renderable.getState(), a);
    // No state hides the renderable, but A's controller is kept for when A comes back.
    renderable.setState(nullptr);
    EXPECT_FALSE(renderable.isVisible());
    EXPECT_EQ(renderable.getState(), nullptr);
    EXPECT_NE(renderable.getControllerFor(a), nullptr);
    renderable.setState(a);
    EXPECT_TRUE(renderable.isVisible());
}

TEST_F(GlaAnimRenderableTest, PlayAndFramesWithoutAStateDoNothing) {
    zGlaAnimRenderable renderable;
    EXPECT_FALSE(renderable.isVisible());
    // Without a state, play, setFrame and updates change nothing, and no controller is made.
    renderable.play(true, 0.5f);
    renderable.setFrame(3);
    update(renderable);
    EXPECT_EQ(renderable.getFrame(), 0);
    EXPECT_EQ(renderable.getState(), nullptr);
    EXPECT_EQ(renderable.getCurrentController(), nullptr);
}

TEST_F(GlaAnimRenderableTest, HideWhenFinishedHidesInTheUpdateTheClockStops) {
    cGlaSceneState* a = addState(u"A", 3, zAABB2f(-1, -1, 1, 1));
    zGlaAnimRenderable renderable(a);
    renderable.setHideWhenFinished(true);
    renderable.play(false, 1.0f);
    // Two updates reach frame 2, the last of three, and the renderable is still visible.
    update(renderable, 2);
    EXPECT_TRUE(renderable.isVisible());
    EXPECT_EQ(shownFrame(renderable), 2.0f);
    // The third update finds the end, stops the clock and hides, leaving frame 2 shown.
    update(renderable);
    EXPECT_FALSE(renderable.isVisible());
    EXPECT_EQ(shownFrame(renderable), 2.0f);
}

TEST_F(GlaAnimRenderableTest, AOneFrameStateNeverPlaysNorHidesItself) {
    cGlaSceneState* still = addState(u"Still", 1, zAABB2f(-1, -1, 1, 1));
    zGlaAnimRenderable renderable(still);
    renderable.setHideWhenFinished(false);
    // A single frame has nothing to play, so play leaves the controller stopped.
    renderable.play(true, 1.0f);
    EXPECT_FALSE(renderable.getCurrentController()->isPlaying());
    update(renderable, 5);
    EXPECT_TRUE(renderable.isVisible());
    EXPECT_EQ(renderable.getFrame(), 0);
}

TEST_F(GlaAnimRenderableTest, BoundsFollowTheStateAndAreMarkedChanged) {
    cGlaSceneState* small = addState(u"Small", 1, zAABB2f(-1, -2, 1, 2));
    cGlaSceneState* large = addState(u"Large", 1, zAABB2f(-10, -20, 10, 20));
    zGlaAnimRenderable renderable(small);
    // The state's bounds give a local rect, so the no-local-rect flag is clear.
    EXPECT_EQ(renderable.getFlags() & zRenderable2::FLAG_NO_LOCAL_RECT, 0u);
    EXPECT_EQ(renderable.getLocalRect().maxY, 2.0f);
    renderable.updateBounds();
    // Changing state marks the bounds stale until updateBounds, which then takes half sizes 10 and
    // 20 from -10..10 and -20..20.
    renderable.setState(large);
    EXPECT_NE(renderable.getFlags() & zRenderable2::FLAG_BOUNDS_STALE, 0u);
    renderable.updateBounds();
    EXPECT_EQ(renderable.getBounds().halfWidth, 10.0f);
    EXPECT_EQ(renderable.getBounds().halfHeight, 20.0f);
}

TEST_F(GlaAnimRenderableTest, SetFrameClampsIntoTheStateAndStops) {
    cGlaSceneState* a = addState(u"A", 10, zAABB2f(-1, -1, 1, 1));
    zGlaAnimRenderable renderable(a);
    renderable.play(true, 1.0f);
    // 50 clamps to the last frame, 9, and playing stops; -3 clamps to 0.
    renderable.setFrame(50);
    EXPECT_EQ(renderable.getFrame(), 9);
    EXPECT_EQ(shownFrame(renderable), 9.0f);
    EXPECT_FALSE(renderable.getCurrentController()->isPlaying());
    renderable.setFrame(-3);
    EXPECT_EQ(renderable.getFrame(), 0);
}

} // namespace
