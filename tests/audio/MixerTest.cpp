/*
 * Tests the software mixer. mix writes one block of kBlockFrames interleaved left/right int16
 * frames, summing the sounds started on zAudioSystem_Software's channels and then adding any music
 * buffer installed through setMusicMixState. The cases trace volume, gain, pitch, sample rate,
 * looping, pause, saturation and the ends of short sounds down to exact output samples. The
 * fixture keeps each sound it makes so it is deleted with the fixture.
 */
#include "audio/zAudioSystem_Software.h"
#include "audio/zMusicMixState.h"
#include "audio/zSound.h"
#include "audio/AudioTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace audiotest;

namespace {

const uint32_t kMixerFrames = zAudioSystem_Software::kBlockFrames;

class MixerTest : public testing::Test {
protected:
    // One mixed block as left/right samples.
    std::vector<int16_t> mixBlock() {
        // Prefilled with 0x5555 so any sample that mix does not write shows up.
        std::vector<int16_t> block(kMixerFrames * 2, 0x5555);
        system.mix(block.data());
        return block;
    }
    zChannelSoftware& channel(uint32_t index) {
        return *static_cast<zChannelSoftware*>(system.getChannel(index));
    }
    // Takes ownership, so the sound is deleted with the fixture.
    zSound_Software* keep(zSound_Software* sound) {
        sounds.emplace_back(sound);
        return sound;
    }
    zSound_Software* constant(int16_t value, uint32_t frames, uint16_t channels = 1) {
        // frames × channels samples, all equal to value.
        return keep(makeSound(system, std::vector<int16_t>(frames * channels, value), channels));
    }

    zAudioSystem_Software system;
    std::vector<std::unique_ptr<zSound_Software>> sounds; // destroyed before the system
};

TEST_F(MixerTest, StartsWithMasterVolumeOneAndStoppedChannels) {
    EXPECT_EQ(system.getMasterVolume(), 1.0f);
    // Channels run from 0 to 31, so 32 is out of range.
    EXPECT_EQ(system.getChannelCount(), 32u);
    EXPECT_EQ(system.getChannel(32), nullptr);
    ASSERT_NE(system.getChannel(31), nullptr);
    EXPECT_EQ(zAudioSystem::getInstance(), &system);
    EXPECT_EQ(channel(0).getState(), (uint32_t)zChannelSoftware::STATE_STOPPED);
    EXPECT_EQ(channel(0).getVolume(), 0.0f);
    EXPECT_EQ(channel(0).getPitch(), 1.0f);
}

TEST_F(MixerTest, SilentBlockIsAllZeroBytes) {
    std::vector<int16_t> block = mixBlock();
    std::vector<int16_t> zeros(kMixerFrames * 2, 0);
    EXPECT_EQ(block, zeros);
}

TEST_F(MixerTest, MusicStateStartsWithoutChannels) {
    zMusicMixState music;
    EXPECT_EQ(music.channelCount, 0u);
}

TEST_F(MixerTest, VolumesActSquared) {
    struct Case {
        int16_t sample;
        float volume;
        float master;
        int16_t expected;
    } cases[] = {
        {1000, 1.0f, 1.0f, 1000},
        {1000, 0.5f, 1.0f, 250},
        {1000, 0.5f, 0.5f, 62},
        {-1000, 0.5f, 0.5f, -62}, // truncated toward zero
        {1000, 0.0f, 1.0f, 0},
    };
    // Volume acts squared, and the master likewise: 1000 × 0.5² = 250, and × 0.5² again gives
    // 62.5, truncated to 62.
    for (const Case& c : cases) {
        // Two blocks' worth of frames, so the sound plays through the whole mixed block.
        zSound_Software* sound = constant(c.sample, kMixerFrames * 2);
        system.setMasterVolume(c.master);
        channel(0).start(sound, c.volume, 1.0f, false);
        std::vector<int16_t> block = mixBlock();
        EXPECT_EQ(block[0], c.expected) << c.sample << " " << c.volume << " " << c.master;
        EXPECT_EQ(block[1], c.expected);
        EXPECT_EQ(block[2 * kMixerFrames - 1], c.expected);
        // Stopped so the next case hears only its own sound.
        channel(0).stop();
    }
}

TEST_F(MixerTest, StereoSidesStaySeparate) {
    zSound_Software* sound = keep(makeSound(system, {100, -200, 300, -400}, 2));
    channel(3).start(sound, 1.0f, 1.0f, true);
    std::vector<int16_t> block = mixBlock();
    // Two looping stereo frames repeat, with left and right kept apart.
    EXPECT_EQ(std::vector<int16_t>(block.begin(), block.begin() + 6),
              (std::vector<int16_t>{100, -200, 300, -400, 100, -200}));
}

TEST_F(MixerTest, SoundGainActsOnce) {
    zSound_Software* sound = constant(1000, kMixerFrames);
    sound->setGain(0.5f);
    channel(0).start(sound, 1.0f, 1.0f, false);
    // Gain multiplies once and is not squared: 1000 × 0.5 = 500.
    EXPECT_EQ(mixBlock()[0], 500);
}

TEST_F(MixerTest, SumsSaturateInsteadOfWrapping) {
    struct Case {
        int16_t value;
        int16_t expected;
    } cases[] = {{32767, 32767}, {-32768, -32768}, {20000, 32767}, {-20000, -32768}};
    for (const Case& c : cases) {
        zSound_Software* sound = constant(c.value, kMixerFrames);
        channel(0).start(sound, 1.0f, 1.0f, false);
        channel(1).start(sound, 1.0f, 1.0f, false);
        // Two channels of the same sound sum, so 20000 + 20000 = 40000 clamps to 32767.
        std::vector<int16_t> block = mixBlock();
        EXPECT_EQ(block[0], c.expected) << c.value;
        EXPECT_EQ(block[1], c.expected) << c.value;
    }
}

// A channel's contribution saturates by itself too, before the sum: a loud
// sample at a volume above 1 (which start keeps) or a master volume above 1
// plays at full scale rather than wrapping to the other sign.
TEST_F(MixerTest, EachContributionSaturatesBeforeTheSum) {
    struct Case {
        int16_t value;
        float volume;
        float master;
        int16_t expected;
    } cases[] = {
        {20000, 3.0f, 1.0f, 32767},  {-20000, 3.0f, 1.0f, -32768}, {10000, 1.0f, 2.0f, 32767},
        {-10000, 1.0f, 2.0f, -32768}, {-20000, 3.0f, 0.5f, -8192},  {1000, 3.0f, 1.0f, 9000},
    };
    // -20000 × 3² = -180000 clamps to -32768 before the master's 0.5² makes -8192. 10000 × 2² =
    // 40000 still clamps, while 1000 × 9 = 9000 fits.
    for (const Case& c : cases) {
        zSound_Software* sound = constant(c.value, kMixerFrames);
        system.setMasterVolume(c.master);
        channel(0).start(sound, c.volume, 1.0f, false);
        std::vector<int16_t> block = mixBlock();
        EXPECT_EQ(block[0], c.expected) << c.value << " " << c.volume << " " << c.master;
        EXPECT_EQ(block[1], c.expected) << c.value << " " << c.volume << " " << c.master;
        channel(0).stop();
    }
}

TEST_F(MixerTest, PitchSetsTheSourceStep) {
    zSound_Software* sound = keep(makeSound(system, ramp(1000), 1));

    channel(0).start(sound, 1.0f, 2.0f, false);
    std::vector<int16_t> fast = mixBlock();
    // Pitch 2 steps two source frames per output frame. Output frame 499 reads 998, and the
    // 1000-frame ramp is done after 500.
    EXPECT_EQ((std::vector<int16_t>{fast[0], fast[2], fast[4]}), (std::vector<int16_t>{0, 2, 4}));
    EXPECT_EQ(fast[2 * 499], 998);
    EXPECT_EQ(fast[2 * 500], 0); // stopped after half the frames
    EXPECT_EQ(channel(0).getSound(), nullptr);

    channel(0).start(sound, 1.0f, 0.5f, false);
    std::vector<int16_t> slow = mixBlock();
    // Pitch 0.5 holds each source frame for two output frames, so the ramp lasts 2000. These
    // indices need a block longer than 2000 frames.
    EXPECT_EQ((std::vector<int16_t>{slow[0], slow[2], slow[4], slow[6]}),
              (std::vector<int16_t>{0, 0, 1, 1}));
    EXPECT_EQ(slow[2 * 1999], 999);
    EXPECT_EQ(slow[2 * 2000], 0); // twice the frames
}

TEST_F(MixerTest, SoundsAtOtherRatesKeepTheirSpeed) {
    zSound_Software* sound = keep(makeSound(system, ramp(1000), 1, 22050));
    channel(0).start(sound, 1.0f, 1.0f, false);
    std::vector<int16_t> block = mixBlock();
    // A 22050 Hz sound advances half a source frame per output frame, matching pitch 0.5 above.
    EXPECT_EQ((std::vector<int16_t>{block[0], block[2], block[4], block[6]}),
              (std::vector<int16_t>{0, 0, 1, 1}));
    EXPECT_EQ(block[2 * 1999], 999);
    EXPECT_EQ(block[2 * 2000], 0);
}

TEST_F(MixerTest, OneBlockSoundStopsOrRewindsAtTheBlockEnd) {
    zSound_Software* sound = keep(makeSound(system, ramp(kMixerFrames), 1));

    channel(0).start(sound, 1.0f, 1.0f, false);
    std::vector<int16_t> block = mixBlock();
    EXPECT_EQ(block[2 * (kMixerFrames - 1)], (int16_t)(kMixerFrames - 1));
    // A non-looping sound that ends exactly at the block end is stopped and cleared in that same
    // mix.
    EXPECT_EQ(channel(0).getState(), (uint32_t)zChannelSoftware::STATE_STOPPED);
    EXPECT_EQ(channel(0).getSound(), nullptr);

    channel(0).start(sound, 1.0f, 1.0f, true);
    mixBlock();
    EXPECT_EQ(channel(0).getSound(), sound);
    // Looping instead rewinds the byte and frame positions to 0, so the next block starts the ramp
    // again.
    EXPECT_EQ(channel(0).getBytePosition(), 0u);
    EXPECT_EQ(channel(0).getFramePosition(), 0.0f);
    std::vector<int16_t> next = mixBlock();
    EXPECT_EQ(next[0], 0);
    EXPECT_EQ(next[2], 1);
}

TEST_F(MixerTest, NothingIsReadPastTheSamples) {
    // Empty, less than one frame, and a partial last frame: ASan sees any read past the copy.
    struct Case {
        std::vector<int16_t> samples;
        uint16_t channels;
        bool loop;
        int16_t lastHeard;
    } cases[] = {
        {{}, 1, false, 0}, {{}, 1, true, 0}, {{7}, 2, true, 0},
        {{5}, 1, false, 5}, {{5}, 1, true, 5}, {{1, 2, 3}, 2, false, 1},
    };
    for (const Case& c : cases) {
        zSound_Software* sound = keep(makeSound(system, c.samples, c.channels));
        channel(0).start(sound, 1.0f, 1.0f, c.loop);
        std::vector<int16_t> block = mixBlock();
        // block[0] is the first frame's left sample. A stereo sound with a lone sample has no
        // whole frame and stays silent even when looping, while {1, 2, 3} plays its one whole
        // frame.
        EXPECT_EQ(block[0], c.lastHeard);
        if (!c.loop) {
            // A non-looping sound ends after its whole frames, so the second output frame is
            // silent.
            EXPECT_EQ(block[2], 0);
        }
        channel(0).stop();
    }
}

TEST_F(MixerTest, PausedChannelAdvancesSilently) {
    zSound_Software* sound = keep(makeSound(system, ramp(3 * kMixerFrames), 1));
    channel(0).start(sound, 1.0f, 1.0f, false);
    channel(0).pause();
    EXPECT_TRUE(channel(0).isPlaying());
    // A paused channel counts as playing and keeps advancing, silently. After one paused block the
    // ramp resumes at kMixerFrames.
    EXPECT_EQ(mixBlock()[2 * 10], 0);
    channel(0).resume();
    EXPECT_EQ(mixBlock()[0], (int16_t)kMixerFrames);
}

TEST_F(MixerTest, ChannelOperationsFollowTheirStates) {
    zSound_Software* sound = constant(100, 4 * kMixerFrames);
    zChannelSoftware& voice = channel(0);
    voice.setVolume(3.0f);
    // setVolume clamps 3 to 1 yet keeps -0.5 as given.
    EXPECT_EQ(voice.getVolume(), 1.0f);
    voice.setVolume(-0.5f);
    EXPECT_EQ(voice.getVolume(), -0.5f);

    // A sound on a stopped channel advances unheard until play.
    voice.setSound(sound);
    EXPECT_EQ(mixBlock()[0], 0);
    // One block advances a mono 16-bit sound by 2 × kMixerFrames bytes, even while the channel is
    // stopped.
    EXPECT_EQ(voice.getBytePosition(), 2 * kMixerFrames);
    voice.setLooping(true);
    voice.play();
    EXPECT_EQ(voice.getState(),
              (uint32_t)(zChannelSoftware::STATE_PLAYING | zChannelSoftware::STATE_LOOPING));
    // 100 × (-0.5)² = 25: the volume kept above squares to a positive gain.
    EXPECT_EQ(mixBlock()[0], 25);
    voice.setSound(nullptr);
    // Clearing the sound also stops the channel.
    EXPECT_EQ(voice.getState(), (uint32_t)zChannelSoftware::STATE_STOPPED);

    // A start with volume 3 keeps it: 100 * 9 = 900.
    voice.start(sound, 3.0f, 1.0f, false);
    EXPECT_EQ(mixBlock()[0], 900);
}

TEST_F(MixerTest, DestroyingASoundStopsItsChannels) {
    // Not kept by the fixture, since the test deletes it itself. Both channels playing it must end
    // stopped and silent.
    zSound_Software* sound = makeSound(system, ramp(100), 1);
    channel(4).start(sound, 1.0f, 1.0f, true);
    channel(5).start(sound, 1.0f, 1.0f, true);
    delete sound;
    EXPECT_EQ(channel(4).getSound(), nullptr);
    EXPECT_EQ(channel(5).getState(), (uint32_t)zChannelSoftware::STATE_STOPPED);
    EXPECT_EQ(mixBlock()[0], 0);
}

TEST_F(MixerTest, CreateSoundCopiesTheDataAndItsName) {
    // Null data gives no sound.
    EXPECT_EQ(system.createSound(nullptr), nullptr);
    zAudioData data(16, 2, 22050, 8);
    data.setName(u"res/a.wav");
    std::memset(data.getBytes(), 0x11, 8);
    std::unique_ptr<zSound_Software> sound(static_cast<zSound_Software*>(system.createSound(&data)));
    // Zeroing the source afterwards leaves the sound's byte 7 at 0x11, so createSound took its own
    // copy.
    std::memset(data.getBytes(), 0, 8);
    EXPECT_EQ(sound->getName(), zString(u"res/a.wav"));
    EXPECT_EQ(sound->getByteSize(), 8u);
    EXPECT_EQ(sound->getChannels(), 2);
    EXPECT_EQ(sound->getSampleRate(), 22050u);
    EXPECT_EQ(sound->getGain(), 1.0f);
    EXPECT_EQ(sound->getBytes()[7], 0x11);
    // A new sound starts with no counts.
    EXPECT_EQ(sound->getRefCount(), 0);
}

TEST_F(MixerTest, PlayUiSoundStartsTheChannelWhenItExists) {
    zSound_Software* sound = constant(1000, kMixerFrames);
    playUiSound(1, sound, 1.0f, 1.0f, true);
    EXPECT_EQ(channel(1).getSound(), sound);
    EXPECT_EQ(channel(1).getState(),
              (uint32_t)(zChannelSoftware::STATE_PLAYING | zChannelSoftware::STATE_LOOPING));
    // Index 40 is past the 32 channels, so the call does nothing.
    playUiSound(40, sound, 1.0f, 1.0f, true); // no such channel: nothing
}

TEST_F(MixerTest, MusicIsAddedAfterTheChannels) {
    zMusicMixState music;
    music.channelCount = 1;
    music.volume = 1.0f;
    music.state = zMusicMixState::STATE_PLAYING;
    for (uint32_t i = 0; i < zMusicMixState::kBufferBytes / 2; ++i) {
        music.buffers[0][2 * i] = 0xE8; // 1000
        music.buffers[0][2 * i + 1] = 0x03;
    }
    music.bufferReady[0] = 1;
    setMusicMixState(&music);
    system.setMasterVolume(0.5f); // not applied to music
    std::vector<int16_t> block = mixBlock();
    setMusicMixState(nullptr);
    // 1000 * 0.9f (0.89999997...) truncates to 899.
    EXPECT_EQ(block[0], 899);
    // Mono music (channelCount 1) reaches both sides.
    EXPECT_EQ(block[1], 899);
    // One block consumes 2 × kMixerFrames bytes of the music buffer, one 16-bit sample per frame.
    EXPECT_EQ(music.bufferPosition, 2 * kMixerFrames);

    // Not ready: silence, yet the position moves and the buffers swap.
    music.bufferReady[0] = 0;
    setMusicMixState(&music);
    // The number of blocks that consume a whole buffer. The loop mixes the rest of buffer 0 after
    // the block above, so the mixer moves to buffer 1 at position 0.
    const uint32_t blocksPerBuffer = zMusicMixState::kBufferBytes / (2 * kMixerFrames);
    for (uint32_t i = 1; i < blocksPerBuffer; ++i)
        block = mixBlock();
    setMusicMixState(nullptr);
    EXPECT_EQ(block[0], 0);
    EXPECT_EQ(music.currentBuffer, 1u);
    EXPECT_EQ(music.bufferPosition, 0u);
}

} // namespace
