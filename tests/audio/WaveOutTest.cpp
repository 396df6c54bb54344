#include "audio/zAudioSystem_Software.h"
#include "audio/zAudioSystem_WaveOut.h"
#include "audio/zMusicSystem_Software.h"
#include "audio/zSound.h"
#include "audio/AudioTestSupport.h"
#include "os/osClock.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

using namespace audiotest;

namespace {

// Sets an environment variable for the test's duration.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const std::string& value) : m_name(name) {
        const char* old = std::getenv(name);
        m_had = old != nullptr;
        if (old)
            m_old = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (m_had)
            setenv(m_name, m_old.c_str(), 1);
        else
            unsetenv(m_name);
    }

private:
    const char* m_name;
    std::string m_old;
    bool m_had = false;
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void link(zAudioSystem_Software& mixer, zAudioSystem_WaveOutInterface& output) {
    mixer.setHardware(&output);
    output.setAudioSystem(&mixer);
}

TEST(WaveOutTest, WithoutADeviceTheOutputIsSilentAndShutsDownAtOnce) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    zAudioSystem_WaveOutInterface output;
    EXPECT_EQ(zAudioSystem_HardwareInterface::getInstance(), &output);
    EXPECT_FALSE(output.hasThread());
    EXPECT_EQ(output.getDevice(), nullptr);
    {
        zAudioSystem_Software mixer;
        link(mixer, output);
    } // the mixer's destructor shuts the output down and unlinks it
    EXPECT_EQ(output.getAudioSystem(), nullptr);
    output.shutdown();
}

class DiskOutputTest : public testing::Test {
protected:
    std::string outputFile() const { return folder.file("out.raw"); }

    TempDir folder;
    ScopedEnv driver{"SDL_AUDIODRIVER", "disk"};
    ScopedEnv file{"SDL_DISKAUDIOFILE", folder.file("out.raw")};
};

TEST_F(DiskOutputTest, AnUnlinkedOutputStillShutsDown) {
    zAudioSystem_WaveOutInterface output;
    ASSERT_TRUE(output.hasThread());
    output.shutdown();
    EXPECT_FALSE(output.hasThread());
}

// Notes the priority of every thread made while it stands; the threads
// themselves are of the kinds installed before.
class ThreadPriorityNotes {
public:
    ThreadPriorityNotes() : m_installed(getThreadFactories()) {
        s_current = this;
        setThreadFactories({&noteThread, m_installed.createMutex});
    }
    ~ThreadPriorityNotes() {
        setThreadFactories(m_installed);
        s_current = nullptr;
    }
    ThreadPriorityNotes(const ThreadPriorityNotes&) = delete;
    ThreadPriorityNotes& operator=(const ThreadPriorityNotes&) = delete;

    std::vector<zThread::Priority> priorities;

private:
    static zThread_Impl* noteThread(zThread* runnable) {
        s_current->priorities.push_back(runnable->getPriority());
        return s_current->m_installed.createThread(runnable);
    }
    static inline ThreadPriorityNotes* s_current = nullptr;
    zThreadFactories m_installed;
};

// The sound's two threads, the output's mixing and the music's decoding,
// ask for the highest priority: they must keep up whatever else runs.
TEST_F(DiskOutputTest, TheOutputAndTheMusicRunOnThreadsOfTheHighestPriority) {
    ThreadPriorityNotes notes;
    zAudioSystem_WaveOutInterface output;
    ASSERT_TRUE(output.hasThread());
    zMusicSystem_Software music;
    EXPECT_EQ(notes.priorities, (std::vector<zThread::Priority>{zThread::PRIORITY_HIGHEST, zThread::PRIORITY_HIGHEST}));
}

// A device far slower than real time still holds queued blocks when the
// output gives up waiting for them: they are dropped before they are freed.
TEST_F(DiskOutputTest, AShutDownWhileTheDeviceHoldsBlocksFreesThemOnlyAfterClosing) {
    const char* const kSlowDeviceDelayMs = "3000";
    ScopedEnv slow("SDL_DISKAUDIODELAY", kSlowDeviceDelayMs);
    zAudioSystem_WaveOutInterface output;
    zAudioSystem_Software mixer;
    ASSERT_TRUE(output.hasThread());
    link(mixer, output);
    // The output thread queues its blocks once it sees the mixer.
    const uint32_t kQueueingMs = 50;
    os::sleep(kQueueingMs);
    output.shutdown();
    EXPECT_FALSE(output.hasThread());
    EXPECT_EQ(output.getDevice(), nullptr);
}

// A tone played through a mixer linked to an output opened either way
// reaches the device.
class DiskOutputOpeningTest : public DiskOutputTest,
                              public testing::WithParamInterface<zAudioSystem_WaveOutInterface::Opening> {};

TEST_P(DiskOutputOpeningTest, APlayedToneReachesTheDevice) {
    const uint32_t kToneFrames = 44100;
    std::vector<int16_t> samples = tone(kToneFrames, 440.0, 12000.0);
    // What the device must receive: the tone's first frames on both sides.
    std::string expected;
    for (uint32_t i = 0; i < 256; ++i)
        expected += pcmBytes({samples[i], samples[i]});

    auto output = std::make_unique<zAudioSystem_WaveOutInterface>(GetParam());
    ASSERT_TRUE(output->hasThread());
    {
        zAudioSystem_Software mixer;
        link(mixer, *output);
        std::unique_ptr<zSound_Software> sound(makeSound(mixer, samples, 1));
        mixer.getChannel(0)->start(sound.get(), 1.0f, 1.0f, false);
        // The device writes as it plays: wait (a bounded time) for the tone's start.
        for (int wait = 0; wait < 1000; ++wait) {
            if (readAll(outputFile()).find(expected) != std::string::npos)
                break;
            os::sleep(10);
        }
        EXPECT_NE(output->getDevice(), nullptr);
        sound.reset();
    } // shuts the output down: its queued blocks play out first
    output.reset();
    std::string written = readAll(outputFile());
    EXPECT_NE(written.find(expected), std::string::npos) << written.size() << " bytes written";
}

INSTANTIATE_TEST_SUITE_P(Openings, DiskOutputOpeningTest,
                         testing::Values(zAudioSystem_WaveOutInterface::Opening::Now,
                                         zAudioSystem_WaveOutInterface::Opening::InBackground),
                         [](const testing::TestParamInfo<zAudioSystem_WaveOutInterface::Opening>& info) {
                             return std::string(info.param == zAudioSystem_WaveOutInterface::Opening::Now
                                                    ? "Now"
                                                    : "InBackground");
                         });

// Opened in the background without a device: the thread finds none and
// ends; the output stays silent, and a mixer linked meanwhile shuts it down.
TEST(WaveOutTest, OpenedInTheBackgroundWithoutADeviceStaysSilentAndShutsDown) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    zAudioSystem_WaveOutInterface output(zAudioSystem_WaveOutInterface::Opening::InBackground);
    EXPECT_TRUE(output.hasThread());
    {
        zAudioSystem_Software mixer;
        link(mixer, output);
    }
    EXPECT_FALSE(output.hasThread());
    EXPECT_EQ(output.getDevice(), nullptr);
    EXPECT_EQ(output.getAudioSystem(), nullptr);
}

} // namespace
