// The main loop's pacing: when frames start, and how the loop waits for them.

#include "platform/FrameTestSupport.h"

#include <time.h>
#include <vector>

namespace {

using frametest::RecordingApplication;

// Notes the clock reading the loop took last.
class ClockNotingPlatform : public zPlatformWin {
public:
    uint64_t getTimeNs() override {
        lastReading = zPlatformWin::getTimeNs();
        ++readings;
        return lastReading;
    }
    uint64_t lastReading = 0;
    size_t readings = 0;
};

// Notes the loop's last clock reading in every frame's drawing (the reading
// that marked the frame's start) and quits after a number of frames.
class FrameCountingApplication : public RecordingApplication {
public:
    static size_t s_frames;
    static zApplication* create() { return new FrameCountingApplication(); }
    void draw() override {
        RecordingApplication::draw();
        frameStarts.push_back(static_cast<ClockNotingPlatform*>(zPlatform::getInstance())->lastReading);
        if (frameStarts.size() == s_frames)
            zEngine::getInstance()->quit();
    }
    std::vector<uint64_t> frameStarts;
};
size_t FrameCountingApplication::s_frames = 0;

uint64_t readClockNs(clockid_t clock) {
    const uint64_t kNanosecondsPerSecond = 1000000000;
    timespec now;
    clock_gettime(clock, &now);
    return (uint64_t)now.tv_sec * kNanosecondsPerSecond + (uint64_t)now.tv_nsec;
}

class LoopFixture : public frametest::FrameFixture {
protected:
    // Runs the loop at the frame rate until the application has seen the frames.
    FrameCountingApplication* runFrames(int32_t framesPerSecond, size_t frames) {
        makePlatform(new ClockNotingPlatform());
        startWith(new frametest::SizedScreen(640, 360), {});
        m_engine->setFrameRate(framesPerSecond);
        FrameCountingApplication::s_frames = frames;
        m_engine->createApplication(&FrameCountingApplication::create);
        auto* application = static_cast<FrameCountingApplication*>(RecordingApplication::s_last);
        m_platform->run();
        return application;
    }
};

TEST_F(LoopFixture, AFrameStartsOnlyOnceTheIntervalHasPassedSinceTheLastOne) {
    const size_t kPlatformWinLoopFrames = 6;
    struct Rate {
        int32_t framesPerSecond;
        uint64_t interval;
    };
    for (const Rate& rate : {Rate{30, 33333333}, Rate{60, 16666666}}) {
        SCOPED_TRACE(rate.framesPerSecond);
        FrameCountingApplication* application = runFrames(rate.framesPerSecond, kPlatformWinLoopFrames);
        EXPECT_EQ(m_platform->getFrameInterval(), rate.interval);
        const std::vector<uint64_t>& starts = application->frameStarts;
        ASSERT_EQ(starts.size(), kPlatformWinLoopFrames);
        for (size_t i = 1; i < starts.size(); ++i)
            EXPECT_GE(starts[i] - starts[i - 1], rate.interval) << "frame " << i;
        delete m_platform;
        m_platform = nullptr;
    }
}

TEST_F(LoopFixture, WaitingForTheNextFrameSleepsRatherThanKeepingACoreBusy) {
    const uint64_t wallBefore = readClockNs(CLOCK_MONOTONIC);
    const uint64_t cpuBefore = readClockNs(CLOCK_THREAD_CPUTIME_ID);
    runFrames(10, 6); // half a second of waiting
    const uint64_t wall = readClockNs(CLOCK_MONOTONIC) - wallBefore;
    const uint64_t cpu = readClockNs(CLOCK_THREAD_CPUTIME_ID) - cpuBefore;
    EXPECT_LT(cpu, wall / 2) << "cpu " << cpu << " ns of " << wall << " ns";
}

// Between frames the loop sleeps to the next frame's time and takes one
// turn when it wakes, rather than polling while the frame comes near.
TEST_F(LoopFixture, TheLoopWakesOnceForEachFrame) {
    const size_t kPlatformWinLoopFrames = 6;
    // A turn reads the clock once, a frame once more, a wake that comes
    // early (the system may end a sleep a little before) once again.
    const size_t kMostReadingsPerFrame = 6;
    runFrames(30, kPlatformWinLoopFrames);
    const size_t readings = static_cast<ClockNotingPlatform*>(m_platform)->readings;
    EXPECT_LE(readings, kPlatformWinLoopFrames * kMostReadingsPerFrame);
}

} // namespace
