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

TEST(ThreadTest, DestructionWaitsForTheBody) {
    std::atomic<bool> done{false};
    auto* t = new QuickThread(&done, 30);
    t->start();
    delete t;
    EXPECT_TRUE(done);
}

TEST(ThreadTest, BodyThatEndedLongBeforeIsJoined) {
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

TEST(ThreadTest, NeverStartedThreadDoesNotBlock) {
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

TEST(ThreadTest, MutexIsReentrantAndExcludesOtherThreads) {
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
