/*
 * Tests the software music system, which opens an Ogg stream by name and fills its buffers through
 * decodeWaiting or its decode thread; the software mixer then adds those buffers to each mixed
 * block. The fixture writes tone files into a temporary folder with an external command. It
 * decodes them separately with zAudioLoaderOGG to get the expected samples, then compares the
 * mixed output with heard(), the sample scaled by the music gain. Streams are made through the
 * fixture so it owns them for the whole test, and playback position is read from the shared mix
 * state under its mutex.
 */
#include "assets/zAssetHost.h"
#include "assets/zAssetLoader.h"
#include "assets/zAssetManager.h"
#include "audio/zAudioAssetKinds.h"
#include "audio/zAudioData.h"
#include "audio/zAudioLoader.h"
#include "audio/zAudioLoaderOGG.h"
#include "audio/zAudioSystem_Software.h"
#include "audio/zMusicSystem_Software.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// One mix call writes this many stereo frames, so each block holds twice as many interleaved
// samples.
const uint32_t kMusicFrames = zAudioSystem_Software::kBlockFrames;
// Initialised from a float literal, so the double holds 0.9f's float rounding, 0.89999997…, and
// every expected sample below is computed from exactly that value.
const double kMusicGain = 0.9f;

// Copies each byte of text into one character of the zString, so only single-byte characters keep
// their meaning.
zString wide(const std::string& text) {
    return zString(text.begin(), text.end());
}

// The mixer's contribution of one music sample at volume 1.
int16_t heard(int16_t sample) {
    // The product is truncated toward zero, not rounded: a sample of 1000 gives 899.99997… and so
    // 899, where rounding would give 900.
    return (int16_t)(int64_t)((double)sample * kMusicGain);
}

// Members are destroyed in reverse order: the streams go first, then the music system, the mixer,
// and last the temporary folder with its files.
class MusicTest : public testing::Test {
protected:
    // An Ogg file of a tone; its path without the ".ogg".
    std::string makeOgg(const std::string& stem, int channels, long frames, long rate) {
        // Runs the tone-writing tool with path, channel count, frame count and sample rate; a
        // nonzero exit is reported but the test carries on. The stem comes back without an
        // extension because the music system adds .ogg itself.
        std::string path = folder.file(stem + ".ogg");
        std::string command = std::string(QUARNEL_MAKE_OGG) + " '" + path + "' " + std::to_string(channels) +
                              " " + std::to_string(frames) + " " + std::to_string(rate);
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return folder.file(stem);
    }
    // The file's samples as the sound decoder gives them.
    std::vector<int16_t> decoded(const std::string& stem) {
        zAudioLoaderOGG decoder;
        std::unique_ptr<zAudioData> data(decoder.loadFile(wide(stem + ".ogg")));
        EXPECT_TRUE(data);
        std::vector<int16_t> samples;
        // Rebuilds 16-bit little-endian samples from the bytes, interleaved as the file's channels
        // are; the i + 1 bound skips a trailing odd byte, and a failed load yields an empty
        // vector.
        for (uint32_t i = 0; data && i + 1 < data->getByteSize(); i += 2)
            samples.push_back((int16_t)(data->getBytes()[i] | (data->getBytes()[i + 1] << 8)));
        return samples;
    }
    // The fixture keeps every stream alive until the test ends, so the raw pointers handed to play
    // stay valid after the music system lets go of them.
    zMusicStream* stream(const std::string& name) {
        streams.emplace_back(music.createMusicStream(wide(name)));
        return streams.back().get();
    }
    // One block mixed after the decoder has filled what it can.
    std::vector<int16_t> mixBlock() {
        // Decoding first so the buffer holds data before the mixer reads it; the block starts
        // zeroed, so anything nonzero came from the music.
        music.decodeWaiting();
        std::vector<int16_t> block(kMusicFrames * 2, 0);
        mixer.mix(block.data());
        return block;
    }
    uint32_t bufferPosition() {
        // The position is shared with the mixer, so it is read under the mix state's mutex.
        zMutexLock lock(music.getMixState().mutex);
        return music.getMixState().bufferPosition;
    }
    bool playing() { return (music.getState() & zMusicMixState::STATE_PLAYING) != 0; }

    TempDir folder;
    zAudioSystem_Software mixer;
    zMusicSystem_Software music;
    std::vector<std::unique_ptr<zMusicStream>> streams;
};

TEST_F(MusicTest, StartsStoppedWithoutChannelsAndInstallsItsMix) {
    EXPECT_EQ(music.getState(), (uint32_t)zMusicMixState::STATE_STOPPED);
    EXPECT_EQ(music.getMixState().channelCount, 0u);
    // Constructing the music system installs its mix state as the global one and itself as the
    // instance.
    EXPECT_EQ(getMusicMixState(), &music.getMixState());
    EXPECT_EQ(zMusicSystem::getInstance(), &music);
    music.pause(); // nothing plays: nothing to pause
    EXPECT_EQ(music.getState(), (uint32_t)zMusicMixState::STATE_STOPPED);
}

TEST_F(MusicTest, PathIsTheNameWithoutItsExtensionWithOgg) {
    struct Case {
        const char16_t* name;
        const char16_t* path;
    } cases[] = {
        {u"res/music.ogg", u"res/music.ogg"},
        {u"res/music", u"res/music.ogg"},
        {u"res\\music.wav", u"res/music.ogg"},
        {u"res.d/music", u"res.d/music.ogg"},
        {u"tmp.k3Jx\\music.wav", u"tmp.k3Jx/music.ogg"},
    };
    // Any extension is replaced by .ogg and backslashes become slashes; the dot in res.d/music
    // lies in a directory, so it is not an extension and .ogg is appended after music.
    for (const Case& c : cases)
        EXPECT_EQ(zMusicSystem_Software::musicPath(c.name), zString(c.path)) << toNarrow(c.name);
}

TEST_F(MusicTest, PlaysWithOrWithoutTheExtension) {
    std::string stem = makeOgg("song", 1, 44100, 44100);
    zMusicStream* bare = stream(stem);
    music.play(bare);
    EXPECT_TRUE(playing());
    EXPECT_EQ(music.getCurrentStream(), bare);
    // A mono file sets one channel in the mix state.
    EXPECT_EQ(music.getMixState().channelCount, 1u);
    zMusicStream* named = stream(stem + ".ogg");
    // Playing another stream replaces the current one without a stop in between.
    music.play(named);
    EXPECT_EQ(music.getCurrentStream(), named);
    music.stop();
    EXPECT_FALSE(playing());
    EXPECT_EQ(music.getCurrentStream(), nullptr);
}

TEST_F(MusicTest, MissingFileLeavesTheOldMusicAndUnplayableFilesStopIt) {
    zMusicStream* song = stream(makeOgg("song", 2, 44100, 44100));
    music.play(song);
    // A file that cannot be found is ignored: the song keeps playing and stays current.
    music.play(stream(folder.file("absent")));
    EXPECT_TRUE(playing());
    EXPECT_EQ(music.getCurrentStream(), song);

    // A three-channel file is found but rejected, which stops the music and clears the current
    // stream.
    music.play(stream(makeOgg("three", 3, 1000, 44100)));
    EXPECT_FALSE(playing());
    EXPECT_EQ(music.getCurrentStream(), nullptr);

    music.play(song);
    std::string garbage = folder.file("garbage");
    // Plain text under an .ogg name: the file exists but cannot be decoded.
    std::system(("printf 'not an ogg file' > '" + garbage + ".ogg'").c_str());
    music.play(stream(garbage));
    EXPECT_FALSE(playing());
    // Nothing is heard of a stopped stream.
    for (int16_t sample : mixBlock())
        ASSERT_EQ(sample, 0);
}

// The music of a short file is heard whole before the stream stops.
TEST_F(MusicTest, FileShorterThanOneBufferIsHeardWhole) {
    // 2000 mono frames fit in one buffer and, since the loop below reads them all from one block,
    // in one mixed block.
    const uint32_t frames = 2000;
    std::string stem = makeOgg("short", 1, frames, 44100);
    std::vector<int16_t> samples = decoded(stem);
    ASSERT_EQ(samples.size(), frames);
    music.play(stream(stem));

    std::vector<int16_t> block = mixBlock();
    for (uint32_t i = 0; i < frames; ++i) {
        // Each mono sample is heard equally on the left and right output.
        ASSERT_EQ(block[2 * i], heard(samples[i])) << i;
        ASSERT_EQ(block[2 * i + 1], heard(samples[i])) << i;
    }
    // It stops once the buffer has been played.
    const uint32_t blocksPerBuffer = zMusicMixState::kBufferBytes / (2 * kMusicFrames);
    for (uint32_t i = 1; i < blocksPerBuffer; ++i) {
        EXPECT_TRUE(playing());
        mixBlock();
    }
    // Once the buffer is used up, one more decode pass leaves the stream no longer playing.
    music.decodeWaiting();
    EXPECT_FALSE(playing());
}

// The decode thread ends each piece by itself while this thread takes and
// drops weak references to the stream: only this thread ever touches the
// stream's reference list (ThreadSanitizer sees any other access).
TEST_F(MusicTest, MusicEndingOnTheDecodeThreadLeavesTheStreamToTheCallingThread) {
    const int kRounds = 100;
    // Bounds each round so a stream that never ends fails the test instead of hanging it.
    const int kMixLimit = 100000;
    std::string stem = makeOgg("tick", 1, 100, 44100);
    std::vector<int16_t> block(kMusicFrames * 2, 0);
    for (int round = 0; round < kRounds; ++round) {
        zMusicStream* tick = stream(stem);
        music.play(tick);
        // Only mixer.mix runs here, never decodeWaiting, so reaching the end is left to the decode
        // thread.
        for (int mixes = 0; playing() && mixes < kMixLimit; ++mixes) {
            // Taken and dropped around each mix, while the decode thread may be ending the piece.
            zWeakRefT<zMusicStream> held(tick);
            mixer.mix(block.data());
        }
        ASSERT_FALSE(playing()) << round;
        EXPECT_EQ(music.getCurrentStream(), nullptr);
        // Every weak reference taken above has been dropped again.
        EXPECT_EQ(tick->getWeakRefCount(), 0);
    }
}

TEST_F(MusicTest, PauseHoldsThePlaceAndResumeContinuesFromIt) {
    std::string stem = makeOgg("long", 2, 44100, 44100);
    std::vector<int16_t> samples = decoded(stem);
    music.play(stream(stem));
    // One stereo block: 2 * kMusicFrames interleaved samples have been heard.
    mixBlock();
    music.pause();
    const uint32_t held = bufferPosition();
    for (int i = 0; i < 3; ++i)
        for (int16_t sample : mixBlock())
            ASSERT_EQ(sample, 0);
    // Paused blocks are silent and leave the buffer position where it was.
    EXPECT_EQ(bufferPosition(), held);
    music.resume();
    std::vector<int16_t> block = mixBlock();
    // Resuming continues at sample 2 * kMusicFrames, right after the one block heard before the
    // pause.
    for (uint32_t i = 0; i < 2 * kMusicFrames; ++i)
        ASSERT_EQ(block[i], heard(samples[2 * kMusicFrames + i])) << i;
}

TEST_F(MusicTest, OpeningAStreamClearsTheBuffersOfTheLastOne) {
    std::string first = makeOgg("first", 1, 44100, 44100);
    std::string second = makeOgg("second", 2, 44100, 44100);
    std::vector<int16_t> secondSamples = decoded(second);
    music.play(stream(first));
    // Fills the buffers from the first file so there is stale data that could leak.
    music.decodeWaiting();
    music.play(stream(second));
    std::vector<int16_t> block = mixBlock();
    // The first block must be the second file's opening samples, with nothing left of the first.
    for (uint32_t i = 0; i < 2 * kMusicFrames; ++i)
        ASSERT_EQ(block[i], heard(secondSamples[i])) << i;
}

TEST_F(MusicTest, StreamAtAnotherRatePlaysAtItsOwnSpeed) {
    std::string stem = makeOgg("slow", 1, 22050, 22050);
    std::vector<int16_t> samples = decoded(stem);
    music.play(stream(stem));
    std::vector<int16_t> block = mixBlock();
    // Each frame of the 22050 Hz file covers two output frames: output frames 6 and 7 both carry
    // source frame 3.
    for (uint32_t i = 0; i < kMusicFrames; ++i)
        ASSERT_EQ(block[2 * i], heard(samples[i / 2])) << i;
    EXPECT_EQ(bufferPosition(), kMusicFrames); // half a block of mono frames
}

TEST_F(MusicTest, VolumeActsSquared) {
    std::string stem = makeOgg("song", 1, 44100, 44100);
    std::vector<int16_t> samples = decoded(stem);
    music.setVolume(0.5f);
    music.play(stream(stem));
    std::vector<int16_t> block = mixBlock();
    // The volume is applied squared and with the gain, all in float: 0.5 gives 0.225, so a sample
    // of 1000 becomes 224.99999… and then 224.
    for (uint32_t i = 0; i < kMusicFrames; ++i)
        ASSERT_EQ(block[2 * i], (int16_t)(int64_t)((double)samples[i] * (double)(0.5f * 0.5f * 0.9f))) << i;
}

// The engine's part of asset loading: a loader whose host has no renderer.
class MusicAssetHost : public zAssetHost {
public:
    // The loader keeps a reference to this host, and the host installs itself for the asset
    // system; the destructor removes it again.
    MusicAssetHost() : loader(*this) { install(this); }
    ~MusicAssetHost() override { install(nullptr); }
    zAssetLoader* getAssetLoader() override { return &loader; }
    zRenderer* getAssetRenderer() override { return nullptr; }
    bool getSpriteAtlasPacking() const override { return false; }
    void pumpLoadingFrame() override {}

    zAssetLoader loader;
};

TEST_F(MusicTest, MusicStreamsAreAssetsMadeByTheMusicService) {
    zAudioLoaderManager decoders;
    MusicAssetHost host;
    // Registers the audio asset kinds, music streams among them, on this host's loader with the
    // given decoders.
    registerAudioAssetKinds(host.loader, decoders);
    zAssetManager set;
    zMusicStream* song = set.get<zMusicStream>(u"res/music.ogg");
    ASSERT_NE(song, nullptr);
    EXPECT_EQ(song->getName(), zString(u"res/music.ogg"));
    // A second request for the same name returns the same stream, not a new one.
    EXPECT_EQ(set.get<zMusicStream>(u"res/music.ogg"), song);
    // Releases the assets while the host is still installed; the host is destroyed after the set.
    set.releaseAll();
}

} // namespace
