/*
 * Checks the easing curves that getEasing picks by transition and ease index. Each curve is called
 * through a helper with start 0, change 1 and duration 1, so its result is the bare curve value at
 * the given time. The tests cover the fallback for indices out of range, hand-computed values at
 * chosen times, and the start and end of every curve. They also check the random shake, whose
 * output depends on the shared random generator and is made repeatable by seeding it.
 */
#include "gla/tween/tweenEasing.h"

#include "core/math/zRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using namespace tween;

// Absolute tolerance shared by every comparison; loose enough for float powers, sines and square
// roots.
constexpr float kEasingTolerance = 1e-5f;

// Start 0, change 1 and duration 1 make the result the bare curve value, so a quad ease-in at t
// 0.5 gives 0.25.
float ease(int transition, int ease, float t) { return getEasing(transition, ease)(t, 0.0f, 1.0f, 1.0f); }

// Transition 12 and ease 3 are the first indices past the tables, and negative or very large ones
// must not index outside them.
TEST(TweenEasing, IndicesOutOfRangeGiveTheLinearCurve) {
    const struct {
        int transition;
        int ease;
    } cases[] = {{12, 0}, {0, 3}, {12, 3}, {-1, 0}, {0, -1}, {1000, 1}, {1, 1000}};
    for (const auto& c : cases) {
        // Compares the returned functions themselves, so the fallback must be the very linear
        // entry and not just a curve with equal values.
        EXPECT_EQ(getEasing(c.transition, c.ease), getEasing(TRANSITION_LINEAR, EASE_IN))
            << c.transition << "," << c.ease;
        EXPECT_FLOAT_EQ(ease(c.transition, c.ease, 0.3f), 0.3f);
    }
    // The last real entries are not linear.
    EXPECT_NE(getEasing(TRANSITION_BACK, EASE_IN_OUT), getEasing(TRANSITION_LINEAR, EASE_IN));
}

// Expected values are worked by hand: quint in at 0.5 is 0.5^5 = 0.03125; quint in-out at 0.25 is
// 16 * 0.25^5 = 16/1024; expo in at 0.9 is 2^(10 * (0.9 - 1)) = 0.5; circ in at 0.6 is 1 - sqrt(1
// - 0.36) = 0.2; bounce out at 1/2.75 reaches 1.
TEST(TweenEasing, CurvesGiveTheirValuesAtChosenTimes) {
    const struct {
        int transition;
        int ease;
        float t;
        float expected;
    } cases[] = {
        {TRANSITION_LINEAR, EASE_IN, 0.25f, 0.25f},
        {TRANSITION_LINEAR, EASE_OUT, 0.75f, 0.75f},
        {TRANSITION_LINEAR, EASE_IN_OUT, 0.4f, 0.4f},
        {TRANSITION_SINE, EASE_IN, 1.0f / 3.0f, 1.0f - 0.8660254f},
        {TRANSITION_SINE, EASE_OUT, 1.0f / 3.0f, 0.5f},
        // In-out runs from 0 down to -1.
        {TRANSITION_SINE, EASE_IN_OUT, 0.0f, 0.0f},
        {TRANSITION_SINE, EASE_IN_OUT, 0.5f, -0.5f},
        {TRANSITION_SINE, EASE_IN_OUT, 1.0f, -1.0f},
        {TRANSITION_QUINT, EASE_IN, 0.5f, 0.03125f},
        {TRANSITION_QUINT, EASE_OUT, 0.5f, 0.96875f},
        {TRANSITION_QUINT, EASE_IN_OUT, 0.25f, 16.0f / 1024.0f},
        {TRANSITION_QUINT, EASE_IN_OUT, 0.75f, 1.0f - 16.0f / 1024.0f},
        {TRANSITION_QUART, EASE_IN, 0.5f, 0.0625f},
        {TRANSITION_QUART, EASE_OUT, 0.5f, 0.9375f},
        {TRANSITION_QUART, EASE_IN_OUT, 0.25f, 8.0f / 256.0f},
        {TRANSITION_QUART, EASE_IN_OUT, 0.75f, 1.0f - 8.0f / 256.0f},
        {TRANSITION_QUAD, EASE_IN, 0.5f, 0.25f},
        {TRANSITION_QUAD, EASE_OUT, 0.5f, 0.75f},
        {TRANSITION_QUAD, EASE_IN_OUT, 0.25f, 0.125f},
        {TRANSITION_QUAD, EASE_IN_OUT, 0.75f, 0.875f},
        {TRANSITION_EXPO, EASE_IN, 0.0f, 0.0f},
        {TRANSITION_EXPO, EASE_IN, 0.9f, 0.5f},
        {TRANSITION_EXPO, EASE_OUT, 0.1f, 0.5f},
        {TRANSITION_EXPO, EASE_OUT, 1.0f, 1.0f},
        {TRANSITION_EXPO, EASE_IN_OUT, 0.25f, 0.015625f},
        {TRANSITION_EXPO, EASE_IN_OUT, 0.75f, 1.0f - 0.015625f},
        {TRANSITION_ELASTIC, EASE_IN, 0.6f, -0.04375f},
        {TRANSITION_ELASTIC, EASE_IN, 0.8f, 0.0f},
        {TRANSITION_ELASTIC, EASE_OUT, 0.2f, 1.0f},
        {TRANSITION_ELASTIC, EASE_OUT, 0.4f, 1.04375f},
        {TRANSITION_ELASTIC, EASE_IN_OUT, 0.25f, -0.35f / 32.0f * 0.8660254f},
        {TRANSITION_ELASTIC, EASE_IN_OUT, 0.5f, 0.65f},
        {TRANSITION_CUBIC, EASE_IN, 0.5f, 0.125f},
        {TRANSITION_CUBIC, EASE_OUT, 0.5f, 0.875f},
        {TRANSITION_CUBIC, EASE_IN_OUT, 0.25f, 0.0625f},
        {TRANSITION_CUBIC, EASE_IN_OUT, 0.75f, 0.9375f},
        {TRANSITION_CIRC, EASE_IN, 0.6f, 0.2f},
        {TRANSITION_CIRC, EASE_OUT, 0.4f, 0.8f},
        {TRANSITION_CIRC, EASE_IN_OUT, 0.3f, 0.1f},
        {TRANSITION_CIRC, EASE_IN_OUT, 0.7f, 0.9f},
        {TRANSITION_BOUNCE, EASE_OUT, 1.0f / 2.75f, 1.0f},
        {TRANSITION_BOUNCE, EASE_OUT, 1.5f / 2.75f, 0.75f},
        {TRANSITION_BOUNCE, EASE_OUT, 2.25f / 2.75f, 0.9375f},
        {TRANSITION_BOUNCE, EASE_OUT, 2.625f / 2.75f, 0.984375f},
        {TRANSITION_BOUNCE, EASE_OUT, 1.0f, 1.0f},
        {TRANSITION_BOUNCE, EASE_IN, 0.5f, 0.234375f},
        {TRANSITION_BOUNCE, EASE_IN_OUT, 0.25f, 0.5f * 0.234375f},
        {TRANSITION_BOUNCE, EASE_IN_OUT, 0.75f, 0.5f + 0.5f * 0.765625f},
        {TRANSITION_BACK, EASE_IN, 0.5f, 0.03125f},
        {TRANSITION_BACK, EASE_OUT, 0.5f, 0.96875f},
        {TRANSITION_BACK, EASE_OUT, 0.8f, 1.016f},
        {TRANSITION_BACK, EASE_IN_OUT, 0.25f, -0.008984375f},
        {TRANSITION_BACK, EASE_IN_OUT, 0.75f, 1.008984375f},
    };
    // The message names the case, because a table failure otherwise shows only the two numbers.
    for (const auto& c : cases)
        EXPECT_NEAR(ease(c.transition, c.ease, c.t), c.expected, kEasingTolerance)
            << "transition " << c.transition << " ease " << c.ease << " t " << c.t;
}

// The shake is left out because it is random. Sine in-out is left out because it ends at -1 and
// not at 1.
TEST(TweenEasing, EveryCurveButTheShakeAndSineInOutRunsFromZeroToOne) {
    for (int transition = 0; transition < TRANSITION_RANDOM_SHAKE; ++transition)
        for (int e = 0; e < EASE_COUNT; ++e) {
            // The one curve whose end is -1, as the table above also shows.
            const float end = transition == TRANSITION_SINE && e == EASE_IN_OUT ? -1.0f : 1.0f;
            EXPECT_NEAR(ease(transition, e, 0.0f), 0.0f, kEasingTolerance) << transition << "," << e;
            EXPECT_NEAR(ease(transition, e, 1.0f), end, kEasingTolerance) << transition << "," << e;
        }
}

// Times run from 0.01 to 0.99, so an overshoot counts only between the ends, where the curve still
// ends at exactly 1.
TEST(TweenEasing, BackOutOvershootsOneBeforeTheEnd) {
    bool over = false;
    for (int i = 1; i < 100; ++i)
        over = over || ease(TRANSITION_BACK, EASE_OUT, (float)i / 100.0f) > 1.0f;
    EXPECT_TRUE(over);
}

// Start 10 and change 2 give a range of 8 to 12 around the start.
TEST(TweenEasing, RandomShakeDrawsAFreshAmplitudeWithinChangeOfTheStart) {
    const float start = 10.0f;
    const float change = 2.0f;
    const struct {
        int ease;
        float t;
        // The curve's factor on the drawn amplitude.
        float factor;
    } cases[] = {
        {EASE_IN, 0.5f, 0.5f},      {EASE_IN, 1.0f, 1.0f},     {EASE_OUT, 0.0f, 1.0f},
        {EASE_OUT, 0.75f, 0.25f},   {EASE_IN_OUT, 0.25f, 0.5f}, {EASE_IN_OUT, 0.5f, 1.0f},
        {EASE_IN_OUT, 0.75f, 0.5f},
    };
    for (const auto& c : cases) {
        EasingFunction shake = getEasing(TRANSITION_RANDOM_SHAKE, c.ease);
        // Reseeding after reading the first two draws makes the two shake calls below use those
        // same draws, one draw per call.
        seedRandom(1234);
        const int first = randomInt();
        const int second = randomInt();
        seedRandom(1234);
        for (int draw : {first, second}) {
            // Maps a draw onto the range from -change to +change: draw 0 gives -2, draw 32767
            // gives +2.
            const float amplitude = -change + 2.0f * change * (float)draw / 32767.0f;
            EXPECT_NEAR(shake(c.t, start, change, 1.0f), start + c.factor * amplitude, kEasingTolerance)
                << c.ease << " " << c.t;
        }
    }
    // Over many draws the value spans the whole range and never leaves it.
    float low = start, high = start;
    // A thousand draws at the full factor should reach beyond 90 percent of the change on both
    // sides without going past it.
    for (int i = 0; i < 1000; ++i) {
        const float value = getEasing(TRANSITION_RANDOM_SHAKE, EASE_IN)(1.0f, start, change, 1.0f);
        low = std::min(low, value);
        high = std::max(high, value);
    }
    EXPECT_GE(low, start - change);
    EXPECT_LE(high, start + change);
    EXPECT_LT(low, start - 0.9f * change);
    EXPECT_GT(high, start + 0.9f * change);
    // No change: the start value.
    EXPECT_FLOAT_EQ(getEasing(TRANSITION_RANDOM_SHAKE, EASE_OUT)(0.3f, start, 0.0f, 1.0f), start);
}

} // namespace
