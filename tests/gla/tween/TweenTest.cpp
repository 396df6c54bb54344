/*
 * Drives single tweens by hand and through a cTweener, and checks what reaches the targets and the
 * listeners. A tween runs after its delay, repeats, runs backwards on odd repetitions when yoyo is
 * set, and can add its end to its start when relative. The tweener takes new tweens as pending and
 * plays them from its next step. It returns a completed tween to the fixed pool one step later,
 * and clearing it from inside a callback must return each tween only once. Tweens and property
 * records come from fixed pools; TearDown destroys the tweener and then expects both pools to be
 * empty, so any leak fails the test that caused it.
 */
#include "gla/tween/cTweener.h"

#include "support/CapturedStderr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace tween;

// Records what it hears, in order, and may act on a completion.
struct Recorder : ITweenListener {
    // One notification: the event constant and the source pointer the listener received.
    struct Heard {
        int event;
        void* source;
    };
    // Notifications in the order they arrived, so tests can check both counts and sequence.
    std::vector<Heard> heard;
    // Optional action run after each completion is recorded; tests use it to create tweens or
    // clear the tweener mid-step.
    std::function<void(void*)> whenComplete;

    void onStart(void* source) override { heard.push_back({TWEEN_EVENT_START, source}); }
    void onStep(void* source) override { heard.push_back({TWEEN_EVENT_STEP, source}); }
    void onComplete(void* source) override {
        heard.push_back({TWEEN_EVENT_COMPLETE, source});
        if (whenComplete)
            whenComplete(source);
    }
    // Counts recorded notifications of one event type, from any source.
    int count(int event) const {
        return (int)std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.event == event; });
    }
};

// Every tween and property record is back in its pool when a test ends.
class TweenTest : public ::testing::Test {
protected:
    // The tweener is destroyed before the pool counts are read, so tweens still held by it are
    // returned first.
    void TearDown() override {
        tweener.reset();
        EXPECT_EQ(getTweensInUse(), 0u);
        EXPECT_EQ(getTweenPropertiesInUse(), 0u);
    }

    // A tween on its own, stepped by hand.
    struct LooseTween {
        // Taken straight from the pool and never given to the tweener, so only this wrapper
        // returns it.
        cTween* tween = tweenPoolAlloc();
        // Frees on scope exit; the pool check in TearDown then catches a tween that was not
        // returned.
        ~LooseTween() { tweenPoolFree(tween); }
        cTween* operator->() { return tween; }
    };

    std::unique_ptr<cTweener> tweener = std::make_unique<cTweener>();
};

// Runs with set-start off and on: off leaves the target at 5 until the delay ends, on writes the
// start value 0 at once.
TEST_F(TweenTest, ADelayLeavesTheTargetAloneForItsSteps) {
    const struct {
        bool setStart;
        float before;
    } cases[] = {{false, 5.0f}, {true, 0.0f}};
    for (const auto& c : cases) {
        float target = 5.0f;
        LooseTween loose;
        // Duration 1, linear, delay 0.3.
        loose->init(1.0f, TRANSITION_LINEAR, EASE_IN, 0.3f, true);
        loose->setSetStart(c.setStart);
        loose->addProperty(&target, 0.0f, 1.0f);
        Recorder recorder;
        loose->addListener(&recorder);
        EXPECT_EQ(target, c.before);
        // Steps 1 to 3 reach elapsed 0.3, still inside the delay. Each one sends onStep but not
        // onStart.
        for (int step = 1; step <= 3; ++step) {
            loose->update(0.1f);
            EXPECT_EQ(target, c.before) << "step " << step;
            EXPECT_EQ(recorder.count(TWEEN_EVENT_STEP), step);
        }
        EXPECT_EQ(recorder.count(TWEEN_EVENT_START), 0);
        loose->update(0.1f);
        // The fourth step reaches elapsed 0.4, which is 0.1 past the delay, so the linear value is
        // 0.1.
        EXPECT_NEAR(target, 0.1f, 1e-5f);
        EXPECT_EQ(recorder.count(TWEEN_EVENT_START), 1);
        // onStart comes before that step's onStep.
        EXPECT_EQ(recorder.heard[3].event, TWEEN_EVENT_START);
        EXPECT_EQ(recorder.heard[3].source, loose.tween);
        loose->update(0.1f);
        EXPECT_EQ(recorder.count(TWEEN_EVENT_START), 1);
    }
}

TEST_F(TweenTest, OneRepetitionEndsExactlyOnTheEndValueWithOneCompletion) {
    // Every curve that ends at 1 (all but sine in-out and the random shake).
    for (int transition = 0; transition < TRANSITION_RANDOM_SHAKE; ++transition)
        for (int ease = 0; ease < EASE_COUNT; ++ease) {
            if (transition == TRANSITION_SINE && ease == EASE_IN_OUT)
                continue;
            float target = 0.0f;
            Recorder recorder;
            cTween* tween = createTween("t", tweener.get(), &target, 2.0f, 7.0f, 0.5f, 0.0f, ease,
                                        transition, 0, true);
            ASSERT_NE(tween, nullptr);
            tween->addListener(&recorder);
            for (int step = 0; step < 10; ++step)
                tweener->step(0.125f);
            EXPECT_EQ(target, 7.0f) << transition << "," << ease;
            EXPECT_EQ(recorder.count(TWEEN_EVENT_COMPLETE), 1) << transition << "," << ease;
            // The tween has already gone back to the pool within those ten steps.
            EXPECT_EQ(getTweensInUse(), 0u);
        }
}

// With yoyo, an even number of runs ends back at the start value 2; an odd number, or no yoyo at
// all, ends at 7.
TEST_F(TweenTest, RepetitionsAndYoyoDecideWhereTheTweenEnds) {
    const struct {
        int repeat;
        bool yoyo;
        float end;
    } cases[] = {
        {1, true, 7.0f}, {2, true, 2.0f}, {3, true, 7.0f}, {2, false, 7.0f}, {3, false, 7.0f},
    };
    for (const auto& c : cases)
        for (int transition : {TRANSITION_LINEAR, TRANSITION_QUAD, TRANSITION_BOUNCE, TRANSITION_BACK}) {
            float target = 0.0f;
            Recorder recorder;
            LooseTween loose;
            loose->init(1.0f, transition, EASE_OUT, 0.0f, true);
            loose->addProperty(&target, 2.0f, 7.0f);
            loose->setRepeatCount(c.repeat);
            loose->setYoyo(c.yoyo);
            loose->addListener(&recorder);
            // Up to 4 seconds of steps, stopping once the tween reports it is finished.
            for (int step = 0; step < 40 && !loose->isFinished(); ++step)
                loose->update(0.1f);
            EXPECT_TRUE(loose->isCompleted());
            EXPECT_EQ(target, c.end) << c.repeat << " " << c.yoyo << " " << transition;
            EXPECT_EQ(recorder.count(TWEEN_EVENT_COMPLETE), 1);
            // Elapsed stops at repetitions times the duration of 1, even though the last step can
            // pass it.
            EXPECT_FLOAT_EQ(loose->getElapsed(), (float)c.repeat);
        }
}

// Repeat count 0 runs without end. With yoyo, elapsed 1.25 falls in run 1, which is odd, so the
// local time is 1 - 0.25 = 0.75, and 3.5 falls in run 3, giving 0.5. Without yoyo it is just the
// fraction past the whole runs.
TEST_F(TweenTest, OddRepetitionsOfAYoyoRunBackwards) {
    const struct {
        bool yoyo;
        float elapsed;
        float localTime;
    } cases[] = {
        {true, 0.25f, 0.25f}, {true, 1.25f, 0.75f}, {true, 2.25f, 0.25f}, {true, 3.5f, 0.5f},
        {false, 1.25f, 0.25f}, {false, 3.75f, 0.75f},
    };
    for (const auto& c : cases) {
        LooseTween loose;
        loose->init(1.0f, TRANSITION_LINEAR, EASE_IN, 0.0f, true);
        loose->setRepeatCount(0);
        loose->setYoyo(c.yoyo);
        loose->update(c.elapsed);
        EXPECT_FLOAT_EQ(loose->getLocalTime(), c.localTime) << c.yoyo << " " << c.elapsed;
        EXPECT_FALSE(loose->isFinished());
    }
}

// Relative treats the end as a change: start 1 with end 3 reaches 4, and with end -0.5 reaches
// 0.5.
TEST_F(TweenTest, RelativeTweensAddTheChangeToTheStart) {
    const struct {
        bool relative;
        float end;
        float expected;
    } cases[] = {{false, 3.0f, 3.0f}, {true, 3.0f, 4.0f}, {true, -0.5f, 0.5f}};
    for (const auto& c : cases) {
        float target = 0.0f;
        LooseTween loose;
        loose->init(1.0f, TRANSITION_LINEAR, EASE_IN, 0.0f, true);
        loose->addProperty(&target, 1.0f, c.end);
        loose->setRelative(c.relative);
        loose->update(1.0f);
        EXPECT_FLOAT_EQ(target, c.expected);
    }
}

// The target follows the curve's end of -1, not the given end of 1. Twelve steps of 0.1 are one
// activation step plus 1.1 seconds of play.
TEST_F(TweenTest, SineInOutFromZeroToOneEndsAtMinusOne) {
    float target = 0.0f;
    createTween("sine", tweener.get(), &target, 0.0f, 1.0f, 1.0f, 0.0f, EASE_IN_OUT, TRANSITION_SINE, 0, false);
    for (int step = 0; step < 12; ++step)
        tweener->step(0.1f);
    EXPECT_FLOAT_EQ(target, -1.0f);
}

// The pulse of the game-complete sequence: relative, endless, yoyo, with a
// negative change, swings the value between itself and itself plus the change's size.
TEST_F(TweenTest, AnEndlessRelativeSinePulseSwingsAboveItsValueForEver) {
    // The change of -0.03 times the curve's 0 to -1 gives +0 to +0.03, so the scale stays between
    // 1 and 1.03. The step of the delay of 0.2 leaves it at exactly 1.
    float scale = 1.0f;
    cTween* pulse = createTween("gcBackLayerPulseScale", tweener.get(), &scale, scale, -0.03f, 0.5f,
                                0.2f, EASE_IN_OUT, TRANSITION_SINE, 0, true);
    ASSERT_NE(pulse, nullptr);
    pulse->setRelative(true);
    pulse->setRepeatCount(0);
    float low = scale, high = scale;
    // Ten seconds at sixty steps a second: many runs of 0.5, as repeat count 0 never ends.
    for (int step = 0; step < 600; ++step) {
        tweener->step(1.0f / 60.0f);
        low = std::min(low, scale);
        high = std::max(high, scale);
    }
    EXPECT_FLOAT_EQ(low, 1.0f);
    EXPECT_NEAR(high, 1.03f, 1e-4f);
    EXPECT_FALSE(pulse->isCompleted());
    // An endless tween stays in the tweener and is never completed or released.
    EXPECT_EQ(tweener->getActiveCount(), 1);
}

// Duration 0 must not divide the time into NaN. It completes at once with one repetition and never
// completes when endless.
TEST_F(TweenTest, ATweenOfNoLengthCompletesAtOnceWithoutANumberThatIsNone) {
    for (int repeat : {1, 0}) {
        float target = 4.0f;
        LooseTween loose;
        loose->init(0.0f, TRANSITION_QUAD, EASE_IN, 0.0f, true);
        loose->addProperty(&target, 0.0f, 1.0f);
        loose->setRepeatCount(repeat);
        loose->update(0.1f);
        loose->update(0.1f);
        EXPECT_FALSE(std::isnan(target));
        EXPECT_FALSE(std::isnan(loose->getLocalTime()));
        EXPECT_EQ(loose->isCompleted(), repeat == 1);
    }
}

// The settings made before init are the ones it must reset; the last init argument false leaves
// the tween finished, so it does not play.
TEST_F(TweenTest, InitResetsTheTweenAndAStoppedTweenDoesNotMove) {
    float target = 3.0f;
    LooseTween loose;
    loose->setTag(9);
    loose->setSetStart(true);
    loose->setRepeatCount(4);
    loose->init(2.0f, TRANSITION_CUBIC, EASE_OUT, 0.5f, false);
    EXPECT_EQ(loose->getTag(), -1);
    EXPECT_EQ(loose->getRepeatCount(), 1);
    // Elapsed starts at minus the delay and the total is delay plus duration: -0.5 and 0.5 + 2 =
    // 2.5.
    EXPECT_FLOAT_EQ(loose->getElapsed(), -0.5f);
    EXPECT_FLOAT_EQ(loose->getTotalDuration(), 2.5f);
    EXPECT_TRUE(loose->isFinished());
    // Set start was switched off: the target keeps its value.
    loose->addProperty(&target, 0.0f, 1.0f);
    EXPECT_EQ(target, 3.0f);
    // A stopped tween ignores update, so neither elapsed nor the target moves.
    loose->update(1.0f);
    EXPECT_FLOAT_EQ(loose->getElapsed(), -0.5f);
    EXPECT_EQ(target, 3.0f);
}

// Each createTween uses one tween and one property record, so filling the tween pool uses
// kPoolSize of each.
TEST_F(TweenTest, TheTwoHundredAndFirstTweenIsNotCreated) {
    float target = 0.0f;
    std::vector<cTween*> tweens;
    for (uint32_t i = 0; i < cTween::kPoolSize; ++i)
        tweens.push_back(createTween("t", tweener.get(), &target, 0.0f, 1.0f, 1.0f, 0.0f, EASE_IN, 0, (int)i, false));
    EXPECT_EQ(std::count(tweens.begin(), tweens.end(), nullptr), 0);
    EXPECT_EQ(getTweensInUse(), cTween::kPoolSize);
    // A full pool makes both createTween and a direct allocation return null, and the tweener
    // gains no pending entry.
    EXPECT_EQ(createTween("t", tweener.get(), &target, 0.0f, 1.0f, 1.0f, 0.0f, EASE_IN, 0, 0, false), nullptr);
    EXPECT_EQ(tweenPoolAlloc(), nullptr);
    EXPECT_EQ(tweener->getPendingTweens().size(), cTween::kPoolSize);
    EXPECT_EQ(getTweenPropertiesInUse(), cTween::kPoolSize);

    // 400 property records: one more each for the 200, then no more.
    for (cTween* tween : tweens)
        tween->addProperty(&target, 0.0f, 1.0f);
    // A second property for each tween fills the property pool exactly.
    EXPECT_EQ(getTweenPropertiesInUse(), cTween::kPropertyPoolSize);
    // With the property pool full, the add is dropped without an error and the count stays at 2.
    tweens[0]->addProperty(&target, 0.0f, 1.0f);
    EXPECT_EQ(tweens[0]->getPropertyCount(), 2);
    EXPECT_EQ(getTweenPropertiesInUse(), cTween::kPropertyPoolSize);

    // Once released, the pool serves again.
    tweener->clearActive();
    EXPECT_EQ(getTweensInUse(), 0u);
    EXPECT_NE(createTween("t", tweener.get(), &target, 0.0f, 1.0f, 1.0f, 0.0f, EASE_IN, 0, 0, false), nullptr);
}

// The tween's own target is property 0, so the added ones sit at indices 1 and 2 and take the
// tween's name.
TEST_F(TweenTest, PropertiesAreCountedNamedAndReturned) {
    float a = 0.0f, b = 0.0f;
    cTween* tween = createTween("pair", tweener.get(), &a, 0.0f, 1.0f, 1.0f, 0.0f, EASE_IN, 0, 0, false);
    tween->addProperty(&b, 10.0f, 20.0f);
    // A null target is still stored and counted.
    tween->addProperty(nullptr, 0.0f, 1.0f);
    ASSERT_EQ(tween->getPropertyCount(), 3);
    EXPECT_EQ(tween->getProperties()[1]->name, "pair");
    // Four steps of 0.5: one to activate, two to finish the length of 1, and one more to release
    // the tween.
    for (int step = 0; step < 4; ++step)
        tweener->step(0.5f);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 20.0f);
    tween = createTween("more", tweener.get(), &a, 0.0f, 1.0f, 1.0f, 0.0f, EASE_IN, 0, 0, false);
    // By now the first tween is back in the pool, so clearing this one's only property leaves no
    // record in use.
    tween->clearProperties();
    EXPECT_TRUE(tween->getProperties().empty());
    EXPECT_EQ(getTweenPropertiesInUse(), 0u);
}

TEST_F(TweenTest, ListenersAreRegisteredOnce) {
    Recorder recorder;
    float target = 0.0f;
    cTween* tween = createTween("t", tweener.get(), &target, 0.0f, 1.0f, 1.0f, 0.0f, EASE_IN, 0, 0, false);
    // Duplicates are ignored; createTween has already registered the tweener itself as the tween's
    // first listener.
    tween->addListener(&recorder);
    tween->addListener(&recorder);
    // The tweener itself, then the recorder.
    EXPECT_EQ(tween->getListeners().size(), 2u);
    tweener->addListener(&recorder);
    tweener->addListener(&recorder);
    // The first step only activates, so the second produces the two step events: one from the
    // tween and one from the tweener.
    tweener->step(0.1f);
    tweener->step(0.1f);
    // One step of the tween, one of the tweener.
    EXPECT_EQ(recorder.count(TWEEN_EVENT_STEP), 2);

    tween->removeListener(&recorder);
    EXPECT_EQ(tween->getListeners().size(), 1u);
    ::testing::internal::CaptureStdout();
    // Only the removal that finds the listener prints, so the second call adds nothing to stdout.
    tweener->removeListener(&recorder);
    tweener->removeListener(&recorder);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "\n-Listener removed");
    tweener->step(0.1f);
    EXPECT_EQ(recorder.count(TWEEN_EVENT_STEP), 2);
}

// Follows one tween of length 0.5 through four steps of 0.25: activate, half way, complete, return
// to pool.
TEST_F(TweenTest, TheTweenerPlaysAddedTweensFromTheNextStepAndReleasesThemOneStepAfterCompletion) {
    Recorder listener;
    tweener->addListener(&listener);
    float target = 0.0f;
    cTween* tween = createTween("t", tweener.get(), &target, 0.0f, 1.0f, 0.5f, 0.0f, EASE_IN, 0, 0, false);
    EXPECT_EQ(tweener->getPendingTweens().size(), 1u);

    // Step 1 only moves it to the active list.
    tweener->step(0.25f);
    EXPECT_EQ(target, 0.0f);
    EXPECT_EQ(tweener->getActiveCount(), 1);
    EXPECT_EQ(listener.count(TWEEN_EVENT_STEP), 0);
    EXPECT_FLOAT_EQ(tweener->getElapsedTime(), 0.0f);

    tweener->step(0.25f);
    EXPECT_FLOAT_EQ(target, 0.5f);
    EXPECT_EQ(listener.count(TWEEN_EVENT_STEP), 1);
    // The tweener reports its own steps with itself as the source.
    EXPECT_EQ(listener.heard.back().source, tweener.get());

    tweener->step(0.25f);
    EXPECT_EQ(target, 1.0f);
    // Marked released on the completing step but still counted in use until the next step returns
    // it.
    EXPECT_TRUE(tween->isReleased());
    EXPECT_TRUE(tweener->isAllFinished());
    EXPECT_EQ(listener.count(TWEEN_EVENT_COMPLETE), 1);
    EXPECT_FLOAT_EQ(tweener->getElapsedTime(), 1.0f);
    EXPECT_EQ(getTweensInUse(), 1u);

    // The release step still sends a tweener step event but no second completion.
    tweener->step(0.25f);
    EXPECT_EQ(getTweensInUse(), 0u);
    EXPECT_EQ(tweener->getActiveCount(), 0);
    EXPECT_EQ(listener.count(TWEEN_EVENT_STEP), 2);
    EXPECT_EQ(listener.count(TWEEN_EVENT_COMPLETE), 1);
}

// A listener that starts the next tween on a completion, as the game's
// sequence does: it plays from the following step.
TEST_F(TweenTest, TweensCreatedByAListenerDuringAStepPlayFromTheNext) {
    float first = 0.0f, second = 0.0f;
    Recorder listener;
    // Runs inside the tweener's step that completes the first tween.
    listener.whenComplete = [&](void*) {
        createTween("second", tweener.get(), &second, 0.0f, 1.0f, 0.5f, 0.0f, EASE_IN, 0, 1, false);
    };
    cTween* tween = createTween("first", tweener.get(), &first, 0.0f, 1.0f, 0.5f, 0.0f, EASE_IN, 0, 0, false);
    tween->addListener(&listener);
    tweener->step(0.5f);
    tweener->step(0.5f);
    EXPECT_EQ(first, 1.0f);
    // The new tween has already left the pending list, but it has not been updated on the step
    // that created it.
    EXPECT_EQ(tweener->getPendingTweens().size(), 0u);
    EXPECT_EQ(second, 0.0f);
    EXPECT_FALSE(tweener->isAllFinished());
    // Its first update is the next step: 0.25 of a 0.5 length gives 0.5.
    tweener->step(0.25f);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

// Clearing from inside a completion keeps the tween being updated alive
// until the step is over (the sanitizers see any use after return).
TEST_F(TweenTest, ClearingTheTweenerFromAListenerDuringAStepIsSafe) {
    // Covers clear and clearActive, each with the listener either before or after the tweener in
    // the completing tween's listener list.
    const struct {
        bool clearAll;
        // The listener hears of the completion before the tweener does.
        bool listenerFirst;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        float a = 0.0f, b = 0.0f;
        Recorder listener;
        listener.whenComplete = [&](void*) {
            if (c.clearAll)
                tweener->clear();
            else
                tweener->clearActive();
        };
        // Built by hand so the recorder is registered before tweener->add adds the tweener as a
        // listener.
        if (c.listenerFirst) {
            cTween* first = tweenPoolAlloc();
            first->init(0.5f, TRANSITION_LINEAR, EASE_IN, 0.0f, true);
            first->addProperty(&a, 0.0f, 1.0f);
            first->addListener(&listener);
            tweener->add(first);
        } else {
            createTween("a", tweener.get(), &a, 0.0f, 1.0f, 0.5f, 0.0f, EASE_IN, 0, 0, false)->addListener(&listener);
        }
        // A second, longer tween is still active when the first completes, so clearing has
        // something else to return.
        createTween("b", tweener.get(), &b, 0.0f, 1.0f, 5.0f, 0.0f, EASE_IN, 0, 0, false);
        // No tween goes back to the pool twice.
        const std::string report = testsupport::capturedStderr([&] {
            tweener->step(0.5f);
            tweener->step(0.5f);
            EXPECT_EQ(getTweensInUse(), 0u);
            EXPECT_EQ(tweener->getActiveCount(), 0);
            tweener->step(0.5f);
        });
        EXPECT_EQ(report, "") << c.clearAll << c.listenerFirst;
        EXPECT_EQ(getTweensInUse(), 0u);
    }
}

// Longest delay plus duration: a gives 1.5, b gives 2.25 and c gives 1.5, so the total is 2.25.
TEST_F(TweenTest, ComputeDurationTakesTheLongestDelayPlusDuration) {
    float target = 0.0f;
    // The comma operator runs computeDuration on an empty tweener before the total is read.
    EXPECT_FLOAT_EQ((tweener->computeDuration(), tweener->getTotalDuration()), 0.0f);
    createTween("a", tweener.get(), &target, 0.0f, 1.0f, 1.0f, 0.5f, EASE_IN, 0, 0, false);
    createTween("b", tweener.get(), &target, 0.0f, 1.0f, 2.0f, 0.25f, EASE_IN, 0, 0, false);
    createTween("c", tweener.get(), &target, 0.0f, 1.0f, 0.5f, 1.0f, EASE_IN, 0, 0, false);
    tweener->computeDuration();
    EXPECT_FLOAT_EQ(tweener->getTotalDuration(), 2.25f);
    // The three tweens created before computeDuration are expected to be counted as active
    // afterwards.
    EXPECT_EQ(tweener->getActiveCount(), 3);
}

// A tween that completed is among the active ones: clearing returns it once.
TEST_F(TweenTest, ClearingAfterACompletionReturnsTheTweenOnce) {
    // Step one activates and step two completes, leaving a completed tween still on the active
    // list when clearActive runs.
    float target = 0.0f;
    createTween("t", tweener.get(), &target, 0.0f, 1.0f, 0.5f, 0.0f, EASE_IN, 0, 0, false);
    tweener->step(0.5f);
    tweener->step(0.5f);
    const std::string report = testsupport::capturedStderr([&] {
        tweener->clearActive();
        tweener->step(0.5f);
    });
    EXPECT_EQ(report, "");
    EXPECT_EQ(getTweensInUse(), 0u);
}

} // namespace
