/*
 * Tests engine frame timing, step modes, resolution choice, letterboxing and input mapping using
 * FrameFixture. startWith sets up a screen (null in most tests) and a list of supported
 * resolutions. startApplication installs a RecordingApplication that records each step and draw,
 * and the tests read m_platform and m_engine. Cases inside one test often run in order on the same
 * engine, so each sees the settings the earlier ones left.
 */
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "platform/zEngineEvents.h"
#include "platform/zPlatformServices.h"

#include "platform/FrameTestSupport.h"

namespace {

using frametest::FrameFixture;
using frametest::RecordingApplication;
using frametest::SizedScreen;
using Size = std::pair<int32_t, int32_t>;

TEST_F(FrameFixture, AtConstructionEachFrameHasTwoSixtiethSecondSteps) {
    startWith(nullptr, {});
    RecordingApplication* application = startApplication();
    ASSERT_NE(application, nullptr);
    // 33333333 ns is 1/30 s, truncated. Each update runs two 1/60 s steps, and 0.016666668f is the
    // float nearest 1/60.
    EXPECT_EQ(m_platform->getFrameInterval(), 33333333u);
    m_engine->update();
    ASSERT_EQ(application->steps.size(), 2u);
    for (const frametest::Step& step : application->steps)
        EXPECT_EQ(step.timeStep, 0.016666668f);
    EXPECT_EQ(application->steps[0].frame, 0u); // the counter advances after the update
    EXPECT_EQ(application->steps[1].frame, 1u);
    EXPECT_EQ(m_engine->getFrameCount(), 2u);
    EXPECT_TRUE(m_engine->render());
    EXPECT_EQ(application->draws, 1);
}

// The cases share one engine and run in order, so each inherits the rate and step mode left before
// it. stepsPerSecond is the float reciprocal of timeStep, for example 1 / 0.016666668 = 59.999996.
TEST_F(FrameFixture, FrameRateAndStepModeSetTheIntervalStepsAndTimeStep) {
    startWith(nullptr, {});
    struct Case {
        int32_t frameRate; // 0: no frame-rate call
        int32_t stepMode;  // -1: no step-mode call
        uint64_t interval;
        int32_t engineRate;
        size_t steps;
        float timeStep;
        float stepsPerSecond;
    } cases[] = {
        {60, -1, 16666666u, 60, 1, 0.016666668f, 59.999996f},
        {30, 1, 33333333u, 60, 1, 0.033333335f, 29.999998f},
        {60, -1, 16666666u, 60, 1, 0.016666668f, 59.999996f}, // the step mode stays 1
        {30, -1, 33333333u, 30, 2, 0.033333335f, 29.999998f}, // the step follows the rate
        {0, 2, 33333333u, 30, 2, 0.033333335f, 29.999998f},  // other modes change nothing
    };
    for (const Case& c : cases) {
        if (c.frameRate)
            m_engine->setFrameRate(c.frameRate);
        if (c.stepMode >= 0)
            m_engine->setStepMode(c.stepMode);
        RecordingApplication* application = startApplication();
        application->steps.clear();
        m_engine->update();
        SCOPED_TRACE(testing::Message() << c.frameRate << " " << c.stepMode);
        EXPECT_EQ(m_platform->getFrameInterval(), c.interval);
        EXPECT_EQ(m_engine->getFrameRate(), c.engineRate);
        EXPECT_EQ(application->steps.size(), c.steps);
        EXPECT_EQ(m_engine->getTimeInfo().timeStep, c.timeStep);
        EXPECT_EQ(m_engine->getTimeInfo().stepsPerSecond, c.stepsPerSecond);
        EXPECT_EQ(m_engine->getTimeInfo().timeScale, 1.0f);
    }
    EXPECT_EQ(m_engine->getStepMode(), 2);
}

TEST_F(FrameFixture, AFrameRateOfZeroOrLessIsRefused) {
    startWith(nullptr, {});
    m_engine->setFrameRate(60);
    // Each refused rate logs "refused" and leaves the 60 Hz rate, step and interval that were set
    // before.
    for (int32_t rate : {0, -30}) {
        testing::internal::CaptureStderr();
        m_engine->setFrameRate(rate);
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("refused"), std::string::npos) << log;
        EXPECT_EQ(m_engine->getFrameRate(), 60);
        EXPECT_EQ(m_engine->getTimeInfo().timeStep, 0.016666668f);
        EXPECT_EQ(m_platform->getFrameInterval(), 16666666u);
    }
}

TEST_F(FrameFixture, ResolutionChoiceTakesTheClosestRatioFirstListed) {
    struct Case {
        std::vector<Size> list;
        Size given;
        Size chosen;
    } cases[] = {
        {{}, {1280, 720}, {1280, 720}},
        {{{1024, 768}, {1280, 720}}, {1280, 720}, {1280, 720}},
        {{{1024, 768}}, {1280, 720}, {1024, 768}},
        {{{800, 600}, {1024, 768}}, {1280, 720}, {800, 600}}, // a tie: the first wins
        {{{1024, 768}, {1920, 1080}}, {1280, 720}, {1920, 1080}},
        {{{0, 0}, {640, 0}, {1024, 768}}, {1280, 720}, {1024, 768}}, // empty sizes fit nothing
        {{{1024, 768}}, {1280, 0}, {1280, 0}},
    };
    // The chosen size has the aspect ratio closest to the given one, with the first listed winning
    // a tie. With 1280x720 (1.78), 800x600 and 1024x768 both give 1.33, so 800x600 wins, while
    // 1920x1080 matches exactly. An empty list, or a given height of zero, returns the given size;
    // sizes with a zero side are passed over.
    for (const Case& c : cases) {
        startWith(nullptr, c.list);
        EXPECT_EQ(m_engine->findSupportedResolution(c.given.first, c.given.second), c.chosen)
            << c.given.first << "x" << c.given.second << " from " << c.list.size();
    }
}

TEST_F(FrameFixture, LetterBoxFitsTheChosenResolutionIntoTheWindow) {
    struct Case {
        Size window;
        std::vector<Size> list;
        float scale;
        zVec2f offset;
    } cases[] = {
        {{1280, 720}, {{1024, 768}}, 0.9375f, zVec2f(160.0f, 0.0f)},
        {{720, 1280}, {{1024, 768}}, 0.703125f, zVec2f(0.0f, 370.0f)},
        {{1024, 768}, {{1024, 768}}, 1.0f, zVec2f(0.0f, 0.0f)},
        {{1280, 720}, {}, 1.0f, zVec2f(0.0f, 0.0f)},
    };
    // The scale is the smaller fit ratio, and the offset centres the result. For 1280x720 and
    // 1024x768, min(1.25, 0.9375) gives 0.9375, the width becomes 960 and the x offset is (1280 -
    // 960) / 2 = 160. In portrait, 720 / 1024 = 0.703125, the height becomes 540 and the y offset
    // is (1280 - 540) / 2 = 370.
    for (const Case& c : cases) {
        startWith(new SizedScreen(c.window.first, c.window.second), c.list);
        SCOPED_TRACE(testing::Message() << c.window.first << "x" << c.window.second);
        EXPECT_EQ(m_engine->getLetterBoxScale(), zVec2f(c.scale, c.scale));
        EXPECT_EQ(m_engine->getLetterBoxOffset(), c.offset);
        EXPECT_EQ(m_engine->getInputScale(), zVec2f(1.0f / c.scale, 1.0f / c.scale));
        EXPECT_EQ(m_engine->getInputOffset(), -c.offset);
        EXPECT_EQ(m_engine->getScreenTarget(), nullptr); // no renderer: nothing to draw into
    }
    // A window pixel maps to target pixels through the input scale and offset.
    startWith(new SizedScreen(1280, 720), {{1024, 768}});
    EXPECT_EQ(m_engine->windowToInput(zVec2i(160, 0)), zVec2i(0, 0));
    // (640 - 160) / 0.9375 = 512 and 360 / 0.9375 = 384, the centre of the 1024x768 target.
    EXPECT_EQ(m_engine->windowToInput(zVec2i(640, 360)), zVec2i(512, 384));
    EXPECT_EQ(m_engine->inputToWindow(zVec2i(0, 0)), zVec2i(160, 0));
}

// Counts the per-frame updates a service receives.
struct UpdateCounter : zObject {
    // Counts each update and keeps the last time step it carried.
    void onUpdate(zEventUpdate* event) {
        ++count;
        timeStep = event->timeStep;
    }
    int count = 0;
    float timeStep = 0.0f;
};

TEST_F(FrameFixture, TheAchievementServiceGetsOneUpdatePerFrame) {
    startWith(nullptr, {});
    UpdateCounter counter;
    zAchievementSystem* achievements = new zAchievementSystem(); // deleted by the engine
    achievements->registerEventHandler(achievements->addEventHandler(
        new zEventHandlerT<UpdateCounter, zEventUpdate>(&counter, &UpdateCounter::onUpdate)));
    m_engine->update();
    m_engine->update();
    EXPECT_EQ(counter.count, 2);
    EXPECT_EQ(counter.timeStep, 0.016666668f);
    // The service sees one update per engine update, while the frame count is 4 because each
    // update runs two steps.
    EXPECT_EQ(m_engine->getFrameCount(), 4u);
    // Deleting the platform also removes the service's instance; the pointer is set to null after
    // the delete.
    delete m_platform;
    m_platform = nullptr;
    EXPECT_EQ(zAchievementSystem::getInstance(), nullptr);
}

class PresentCountingScreen : public SizedScreen {
public:
    using SizedScreen::SizedScreen;
    // Counts presents, so the test can tell a loading frame presented exactly once.
    void present() override { ++presents; }
    int presents = 0;
};

TEST_F(FrameFixture, LoadingFrameUpdatesDrawsAndPresentsOnly) {
    PresentCountingScreen* screen = new PresentCountingScreen(640, 480);
    startWith(screen, {});
    // With no application yet, a loading frame does nothing, not even a present.
    m_engine->pumpLoadingFrame(); // no application yet: nothing
    EXPECT_EQ(screen->presents, 0);
    RecordingApplication* application = startApplication();
    m_engine->postEvent(new zKeyEvent(85, true));
    m_engine->pumpLoadingFrame();
    EXPECT_EQ(application->steps.size(), 1u);
    EXPECT_EQ(application->draws, 1);
    EXPECT_EQ(screen->presents, 1);
    // A loading frame steps, draws and presents, but does not advance the frame counter.
    EXPECT_EQ(m_engine->getFrameCount(), 0u);
    // The key posted before the loading frame is not seen in that frame's step, but it arrives as
    // pressed in the next update's first step.
    EXPECT_FALSE(application->steps[0].down); // the queued key waits for the next step
    m_engine->update();
    EXPECT_TRUE(application->steps[1].pressed);
}

TEST_F(FrameFixture, WithoutAnApplicationFramesStillRun) {
    startWith(nullptr, {});
    // Frames advance and render succeeds with no application installed.
    m_engine->update();
    EXPECT_TRUE(m_engine->render());
    EXPECT_EQ(m_engine->getFrameCount(), 2u);
}

} // namespace
