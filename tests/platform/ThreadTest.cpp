/*
 * Tests zThread and zMutex under both sets of thread factories: those the platform installs and
 * the null pair that makes core use its own kinds. The test classes derive from zThread and join
 * in their destructors. Their bodies report through atomics or plain fields, which the main thread
 * reads only after waiting on a flag or joining. The cases cover joining, destruction, priority
 * raising measured by nice values, and mutex reentrancy.
 */
#include "core/zThread.h"
#include "support/ThreadPriority.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class QuickThread : public zThread {
public:
    // delayMs sets how long the body sleeps before it counts a run and raises the done flag.
    explicit QuickThread(std::atomic<bool>* done, int delayMs = 0) : done(done), delayMs(delayMs) {}
    // Joining here keeps the object alive until its body has finished touching the fields.
    ~QuickThread() override { join(); }
    void run() override {
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ++runs;
        *done = true;
    }
    std::atomic<bool>* done;
    int delayMs;
    std::atomic<int> runs{0};
};

// Every case runs with the platform's kinds (installed at start-up) and with
// core's own kinds, which serve programs made of the lower layers alone.
class ThreadTest : public testing::TestWithParam<bool> {
protected:
    // The installed factories are saved before a Core case replaces them with the null pair, and
    // TearDown puts them back so later tests see the platform's kinds.
    void SetUp() override {
        m_installed = getThreadFactories();
        if (GetParam())
            setThreadFactories(zThreadFactories{nullptr, nullptr});
    }
    void TearDown() override { setThreadFactories(m_installed); }

private:
    zThreadFactories m_installed{};
};

INSTANTIATE_TEST_SUITE_P(Kinds, ThreadTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Core" : "Platform"; });

TEST_P(ThreadTest, DestructionWaitsForTheBody) {
    std::atomic<bool> done{false};
    // The 30 ms delay keeps the body running when delete is called, so done being true shows the
    // destructor waited.
    auto* t = new QuickThread(&done, 30);
    t->start();
    delete t;
    EXPECT_TRUE(done);
}

TEST_P(ThreadTest, BodyThatEndedLongBeforeIsJoined) {
    std::atomic<bool> done{false};
    QuickThread t(&done);
    t.start();
    while (!done)
        std::this_thread::yield();
    // The short sleep lets the thread exit completely before the join.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    t.join();
    EXPECT_EQ(t.runs, 1);
    t.join(); // joined already: returns at once, as the destructor's join does
    EXPECT_EQ(t.runs, 1);
}

TEST_P(ThreadTest, NeverStartedThreadDoesNotBlock) {
    std::atomic<bool> done{false};
    { QuickThread t(&done); }
    EXPECT_FALSE(done);
}

// Notes its thread's nice value.
class PriorityNotingThread : public zThread {
public:
    explicit PriorityNotingThread(Priority priority) : zThread(priority) {}
    ~PriorityNotingThread() override { join(); }
    void run() override {
        nice = testsupport::niceOfThisThread();
        ran = true;
    }
    int nice = 0;
    bool ran = false;
};

// A thread of the highest priority raises its own with the platform's kinds
// where the system permits it, and runs at normal priority where not; core's
// own kinds run every thread at normal priority.
TEST_P(ThreadTest, AThreadOfTheHighestPriorityRaisesItsOwnWherePermitted) {
    const bool coreKinds = GetParam();
    const bool permitted = testsupport::raisingIsPermitted();
    // A lower nice value means a higher priority, so a raised thread shows a nice value below this
    // one.
    const int normal = testsupport::niceOfThisThread();
    PriorityNotingThread normalThread(zThread::PRIORITY_NORMAL);
    PriorityNotingThread highest(zThread::PRIORITY_HIGHEST);
    EXPECT_EQ(highest.getPriority(), zThread::PRIORITY_HIGHEST);
    normalThread.start();
    highest.start();
    normalThread.join();
    highest.join();
    ASSERT_TRUE(normalThread.ran);
    ASSERT_TRUE(highest.ran);
    EXPECT_EQ(normalThread.nice, normal);
    // With core's kinds both threads must match the starting thread's nice value.
    if (coreKinds)
        EXPECT_EQ(highest.nice, normal);
    else if (permitted)
        EXPECT_LT(highest.nice, normal);
    else
        EXPECT_LE(highest.nice, normal) << "a refusal leaves the thread as it was";
    EXPECT_EQ(testsupport::niceOfThisThread(), normal) << "the starting thread keeps its own";
}

class LockingThread : public zThread {
public:
    explicit LockingThread(zMutex& m) : mutex(m) {}
    ~LockingThread() override { join(); }
    void run() override {
        attempting = true;
        mutex.lock();
        acquired = true;
        mutex.unlock();
    }
    zMutex& mutex;
    std::atomic<bool> attempting{false};
    std::atomic<bool> acquired{false};
};

TEST_P(ThreadTest, MutexIsReentrantAndExcludesOtherThreads) {
    zMutex mutex;
    // The second lock on the same thread must not block. It leaves the mutex held twice, so two
    // unlocks are needed before the other thread can get in.
    mutex.lock();
    mutex.lock();
    LockingThread other(mutex);
    other.start();
    while (!other.attempting)
        std::this_thread::yield();
    // The 20 ms sleeps give the other thread time to acquire the lock if exclusion were broken.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(other.acquired);
    mutex.unlock();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(other.acquired); // still held once
    mutex.unlock();
    while (!other.acquired)
        std::this_thread::yield();
    SUCCEED();
}

} // namespace
