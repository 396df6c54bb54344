#include "core/zThread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class QuickThread : public zThread {
public:
    explicit QuickThread(std::atomic<bool>* done, int delayMs = 0) : done(done), delayMs(delayMs) {}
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
    mutex.lock();
    mutex.lock();
    LockingThread other(mutex);
    other.start();
    while (!other.attempting)
        std::this_thread::yield();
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
