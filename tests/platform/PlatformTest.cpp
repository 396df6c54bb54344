#include "core/zThread.h"
#include "platform/zPlatformWin.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

class TypedPlatform : public zPlatformWin {
public:
    explicit TypedPlatform(int32_t deviceType) { m_deviceType = deviceType; }
};

TEST(PlatformTest, DeviceFamilyFollowsTheDeviceType) {
    struct Case {
        int32_t type, family;
    } cases[] = {
        {0, 0},  {1, 2},  {5, 2},  {6, 0},  {7, 2},  {12, 2}, {13, 3}, {15, 3},
        {16, 1}, {17, 1}, {18, 0}, {19, 4}, {20, 0}, {-1, 0},
    };
    for (const Case& c : cases) {
        TypedPlatform platform(c.type);
        EXPECT_EQ(platform.getDeviceFamily(), c.family) << "type " << c.type;
        EXPECT_EQ(platform.getDeviceFamily(), c.family) << "type " << c.type << ", second call";
    }
}

TEST(PlatformTest, DesktopPlatformIsTheSingletonWithItsDefaults) {
    EXPECT_EQ(zPlatform::getInstance(), nullptr);
    {
        zPlatformWin platform;
        EXPECT_EQ(zPlatform::getInstance(), &platform);
        EXPECT_EQ(platform.getDeviceType(), 17);
        EXPECT_EQ(platform.getDeviceFamily(), 1);
        EXPECT_EQ(platform.getFrameInterval(), 33333333u);
        EXPECT_TRUE(platform.isCursorVisible());
        EXPECT_TRUE(platform.isMouseInside());
        EXPECT_FALSE(platform.isStoreAvailable());
        EXPECT_FALSE(platform.queryTextPair(u"a", u"b"));
        EXPECT_EQ(platform.getScreen(), nullptr);
        EXPECT_EQ(platform.getEngine(), nullptr);
        platform.setCursorVisible(false);
        EXPECT_FALSE(platform.isCursorVisible());
        EXPECT_TRUE(platform.getClass()->isA(zPlatform::getStaticClass()));
        EXPECT_TRUE(zPlatform::getStaticClass()->isAbstract());
    }
    EXPECT_EQ(zPlatform::getInstance(), nullptr);
}

TEST(PlatformTest, ClockReadingsAreNanoseconds) {
    zPlatformWin platform;
    uint64_t before = platform.getTimeNs();
    std::this_thread::sleep_for(std::chrono::microseconds(16700));
    uint64_t after = platform.getTimeNs();
    EXPECT_GE(after - before, 16700000u);
    EXPECT_LT(after - before, 16700000u + 500000000u);
}

TEST(PlatformTest, HeadlessMessageBoxGoesToStandardErrorWithTheDefaultAnswer) {
    zPlatformWin platform;
    testing::internal::CaptureStderr();
    int answer = platform.showMessageBox(u"Quarnel Error", u"Something failed.", 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[Quarnel Error]\nSomething failed.\n");
    EXPECT_EQ(answer, 1);
}

TEST(PlatformTest, RefusedAddressIsLogged) {
    zPlatformWin platform;
    testing::internal::CaptureStderr();
    platform.openUrl(u"file:///etc/passwd");
    std::string written = testing::internal::GetCapturedStderr();
    EXPECT_NE(written.find("[file:///etc/passwd] refused"), std::string::npos) << written;
}

// Counts the implementations the platform hands out.
class CountingPlatform : public zPlatformWin {
public:
    zThread_Impl* createThreadImpl(zThread* runnable) override {
        ++threads;
        return zPlatformWin::createThreadImpl(runnable);
    }
    zMutex_Impl* createMutexImpl() override {
        ++mutexes;
        return zPlatformWin::createMutexImpl();
    }
    int threads = 0;
    int mutexes = 0;
};

class FlagThread : public zThread {
public:
    ~FlagThread() override { join(); }
    void run() override { ran = true; }
    std::atomic<bool> ran{false};
};

TEST(PlatformTest, ThreadsAndMutexesComeFromThePlatformFactories) {
    CountingPlatform platform;
    {
        zMutex mutex;
        zMutexLock hold(mutex);
        FlagThread thread;
        thread.start();
        thread.join();
        EXPECT_TRUE(thread.ran);
    }
    EXPECT_EQ(platform.threads, 1);
    EXPECT_EQ(platform.mutexes, 1);
}

} // namespace
