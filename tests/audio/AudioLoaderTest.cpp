/*
 * Tests audio decoding and its place in the asset system. WAV cases build RIFF bytes in memory
 * with the audiotest helpers, wrap them in a zMemoryStream and decode them with zAudioLoaderWAV,
 * checking the PCM bytes and the refusals. zAudioData resizing is checked on its own. The file
 * tests go through a zAudioLoaderManager holding the OGG and WAV loaders, a temporary folder and
 * an external command that writes Ogg files. The last test registers the audio kinds with a
 * zAssetLoader so asset managers share sounds and decoded data.
 */
#include "assets/zAssetHost.h"
#include "assets/zAssetLoader.h"
#include "assets/zAssetManager.h"
#include "audio/zAudioAssetKinds.h"
#include "audio/zAudioData.h"
#include "audio/zAudioLoader.h"
#include "audio/zAudioLoaderOGG.h"
#include "audio/zAudioLoaderWAV.h"
#include "audio/zSound.h"
#include "audio/AudioTestSupport.h"
#include "files/zMemoryStream.h"
#include "support/AllocationPeak.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <sys/stat.h>

using namespace audiotest;

namespace {

// A null from a refused file becomes an empty pointer, which the checks test with ASSERT_TRUE and
// EXPECT_FALSE.
std::unique_ptr<zAudioData> decodeWav(const std::string& bytes) {
    zMemoryStream stream(static_cast<const void*>(bytes.data()), (uint32_t)bytes.size());
    zAudioLoaderWAV loader;
    return std::unique_ptr<zAudioData>(loader.load(stream));
}

// Copies exactly getByteSize bytes, so decoded PCM compares as a string against the expected
// bytes.
std::string pcmOf(const zAudioData& data) {
    return std::string(reinterpret_cast<const char*>(data.getBytes()), data.getByteSize());
}

// Eight 16-bit samples make 16 bytes, or four stereo frames, ending with the two extremes of
// int16_t.
const std::string kStereoPcm = pcmBytes({1, -1, 2, -2, 3, -3, 32767, -32768});

TEST(WavLoaderTest, CanonicalStereoFileGivesItsDataChunk) {
    std::unique_ptr<zAudioData> data =
        decodeWav(riff({{"fmt ", formatBody(1, 2, 44100, 16)}, {"data", kStereoPcm}}));
    ASSERT_TRUE(data);
    EXPECT_EQ(pcmOf(*data), kStereoPcm);
    EXPECT_EQ(data->getChannels(), 2);
    EXPECT_EQ(data->getBitsPerSample(), 16);
    EXPECT_EQ(data->getSampleRate(), 44100u);
}

TEST(WavLoaderTest, ChunksAreWalkedByTheirRealSizes) {
    const std::string odd = "abc"; // padded to 4
    struct Case {
        const char* name;
        std::string file;
        std::string pcm;
    } cases[] = {
        {"18-byte format", riff({{"fmt ", formatBody(1, 2, 44100, 16, 18)}, {"data", kStereoPcm}}), kStereoPcm},
        {"40-byte format", riff({{"fmt ", formatBody(1, 1, 44100, 16, 40)}, {"data", kStereoPcm}}), kStereoPcm},
        {"LIST before data", riff({{"fmt ", formatBody(1, 2, 44100, 16)}, {"LIST", std::string(100, 'x')}, {"data", kStereoPcm}}), kStereoPcm},
        {"odd chunk before data", riff({{"fmt ", formatBody(1, 2, 44100, 16)}, {"junk", odd}, {"data", kStereoPcm}}), kStereoPcm},
        {"JUNK before format", riff({{"JUNK", std::string(28, '\0')}, {"fmt ", formatBody(1, 2, 44100, 16)}, {"data", kStereoPcm}}), kStereoPcm},
        {"two data chunks", riff({{"fmt ", formatBody(1, 2, 44100, 16)}, {"data", kStereoPcm}, {"cue ", "1234"}, {"data", kStereoPcm}}), kStereoPcm + kStereoPcm},
        {"empty data", riff({{"fmt ", formatBody(1, 2, 44100, 16)}, {"data", ""}}), ""},
    };
    // Each file must decode to its expected PCM. Format bodies longer than 16 bytes and chunks of
    // other ids, whether odd-sized or placed before the format, are walked past, and every data
    // chunk is appended in file order.
    for (const Case& c : cases) {
        std::unique_ptr<zAudioData> data = decodeWav(c.file);
        ASSERT_TRUE(data) << c.name;
        EXPECT_EQ(pcmOf(*data), c.pcm) << c.name;
    }
}

// Many small data chunks are read into one block of their total size: the
// bytes allocated stay a small multiple of the file's, however many chunks.
TEST(WavLoaderTest, ManyDataChunksAreGatheredInOneAllocation) {
    // Each chunk is an 8-byte header plus one 2-byte sample, so the file is about 200,000 bytes
    // holding 20,000 separate data chunks.
    const size_t kChunks = 20000;
    std::vector<Chunk> chunks = {{"fmt ", formatBody(1, 1, 44100, 16)}};
    std::string expected;
    for (size_t i = 0; i < kChunks; ++i) {
        const std::string sample = pcmBytes({(int16_t)i});
        chunks.push_back({"data", sample});
        expected += sample;
    }
    const std::string file = riff(chunks);
    // Started after the file is built, so only the decode's allocations are counted.
    allocationpeak::Watch watch;
    std::unique_ptr<zAudioData> data = decodeWav(file);
    const size_t allocated = watch.totalAllocated();
    ASSERT_TRUE(data);
    EXPECT_EQ(pcmOf(*data), expected);
    // The bound is 16 times the file's size, while the decoded PCM alone is 40,000 bytes.
    EXPECT_LT(allocated, 16 * file.size());
}

TEST(WavLoaderTest, SizesBeyondTheFileAreCutToIt) {
    // The data chunk claims 1 MB, the RIFF size 4 GB: only the bytes present count.
    std::string file = riff({{"fmt ", formatBody(1, 2, 44100, 16)}, {"data", kStereoPcm}});
    // Bytes 4 to 7 are the RIFF size field that riff writes after the tag.
    file.replace(4, 4, "\xFF\xFF\xFF\xFF");
    // The data chunk's size field sits just before its body. kStereoPcm is 16 bytes, an even
    // count, so no pad byte follows it.
    file.replace(file.size() - kStereoPcm.size() - 4, 4, std::string("\x00\x00\x10\x00", 4));
    std::unique_ptr<zAudioData> data = decodeWav(file);
    ASSERT_TRUE(data);
    EXPECT_EQ(pcmOf(*data), kStereoPcm);

    // A RIFF size smaller than the file ends the walk there.
    std::string shortRiff = riff({{"fmt ", formatBody(1, 2, 44100, 16)}, {"data", kStereoPcm}});
    shortRiff.replace(4, 4, std::string("\x1C\x00\x00\x00", 4)); // ends before the data chunk
    data = decodeWav(shortRiff);
    // No data chunk is reached, so the file is refused.
    EXPECT_FALSE(data);
}

TEST(WavLoaderTest, WhatCannotBePlayedIsRefused) {
    struct Case {
        const char* name;
        std::string file;
    } cases[] = {
        {"8-bit", riff({{"fmt ", formatBody(1, 2, 44100, 8)}, {"data", kStereoPcm}})},
        {"24-bit", riff({{"fmt ", formatBody(1, 2, 44100, 24)}, {"data", kStereoPcm}})},
        {"float", riff({{"fmt ", formatBody(3, 2, 44100, 32)}, {"data", kStereoPcm}})},
        {"3 channels", riff({{"fmt ", formatBody(1, 3, 44100, 16)}, {"data", kStereoPcm}})},
        {"0 channels", riff({{"fmt ", formatBody(1, 0, 44100, 16)}, {"data", kStereoPcm}})},
        {"rate 0", riff({{"fmt ", formatBody(1, 2, 0, 16)}, {"data", kStereoPcm}})},
        {"short format", riff({{"fmt ", formatBody(1, 2, 44100, 16, 14)}, {"data", kStereoPcm}})},
        {"no format", riff({{"data", kStereoPcm}})},
        {"data before format", riff({{"data", kStereoPcm}, {"fmt ", formatBody(1, 2, 44100, 16)}})},
        {"no data", riff({{"fmt ", formatBody(1, 2, 44100, 16)}})},
        {"not WAVE", "RIFF\x04\x00\x00\x00WAVX"},
        {"cut header", "RIFF\x04\x00"},
        {"empty", ""},
    };
    // Only 16-bit integer PCM of one or two channels at a nonzero rate is kept. Format bodies of
    // 16, 18 and 40 bytes pass above, 14 fails here, and the format must come before the first
    // data chunk.
    for (const Case& c : cases)
        EXPECT_FALSE(decodeWav(c.file)) << c.name;
}

// Every prefix, from empty to whole, is its own copy ending at the cut. Decoding may refuse it or
// return less, but never more than the 16 bytes of PCM.
TEST(WavLoaderTest, EveryCutOfAFileEndsWithoutReadingOutside) {
    std::string file = riff({{"fmt ", formatBody(1, 2, 44100, 16, 18)}, {"LIST", "abcde"}, {"data", kStereoPcm}});
    for (size_t length = 0; length <= file.size(); ++length) {
        std::unique_ptr<zAudioData> data = decodeWav(file.substr(0, length));
        if (data) {
            EXPECT_LE(data->getByteSize(), kStereoPcm.size());
        }
    }
}

// 16-bit mono at 44100 with 4 bytes. Growing to 8 keeps byte 3 and zeroes the new bytes, and
// shrinking to 2 leaves 2 bytes. A default-constructed object has no bytes and no channels.
TEST(AudioDataTest, ResizeKeepsTheSmallerPart) {
    zAudioData data(16, 1, 44100, 4);
    EXPECT_EQ(data.getByteSize(), 4u);
    data.getBytes()[3] = 9;
    EXPECT_TRUE(data.resize(8));
    EXPECT_EQ(data.getBytes()[3], 9);
    EXPECT_EQ(data.getBytes()[7], 0);
    EXPECT_TRUE(data.resize(2));
    EXPECT_EQ(data.getByteSize(), 2u);
    zAudioData empty;
    EXPECT_EQ(empty.getByteSize(), 0u);
    EXPECT_EQ(empty.getChannels(), 0);
}

// Writes into a per-test temporary folder and builds a manager with both loaders.
class AudioFilesTest : public testing::Test {
protected:
    std::string writeFile(const std::string& name, const std::string& bytes) {
        std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::string makeOgg(const std::string& name, int channels, long frames, long rate) {
        std::string path = folder.file(name);
        // Runs the QUARNEL_MAKE_OGG command with the quoted path, channel count, frame count and
        // rate. A nonzero exit fails the test, but the path is returned either way.
        std::string command = std::string(QUARNEL_MAKE_OGG) + " '" + path + "' " +
                              std::to_string(channels) + " " + std::to_string(frames) + " " +
                              std::to_string(rate);
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return path;
    }
    // Registers the OGG loader before the WAV one. It is returned by value, so zAudioLoaderManager
    // must be movable or copyable.
    zAudioLoaderManager manager() {
        zAudioLoaderManager loaders;
        loaders.registerLoader(std::make_unique<zAudioLoaderOGG>());
        loaders.registerLoader(std::make_unique<zAudioLoaderWAV>());
        return loaders;
    }
    // Turns each char of a narrow path into one zString unit.
    static zString wide(const std::string& text) { return zString(text.begin(), text.end()); }

    TempDir folder;
};

TEST_F(AudioFilesTest, ExtensionsChooseTheDecoderExactly) {
    std::string wav = riff({{"fmt ", formatBody(1, 2, 44100, 16)}, {"data", kStereoPcm}});
    zAudioLoaderManager loaders = manager();
    std::unique_ptr<zAudioData> data(loaders.load(wide(writeFile("x.wav", wav))));
    ASSERT_TRUE(data);
    EXPECT_EQ(pcmOf(*data), kStereoPcm);
    // Matching is exact and case-sensitive: .WAV and .wave find no decoder although the bytes are
    // a valid WAV.
    EXPECT_FALSE(loaders.load(wide(writeFile("x.WAV", wav))));
    EXPECT_FALSE(loaders.load(wide(writeFile("x.wave", wav))));
    EXPECT_FALSE(loaders.load(wide(folder.file("missing.wav"))));
    // A known extension picks its decoder outright, so WAV bytes under .ogg are not sniffed and
    // fail.
    EXPECT_FALSE(loaders.load(wide(writeFile("x.ogg", wav)))); // not an Ogg stream
}

TEST_F(AudioFilesTest, NamesWithoutAnExtensionAreKnownByTheirFirstBytes) {
    std::string wav = riff({{"fmt ", formatBody(1, 2, 44100, 16)}, {"data", kStereoPcm}});
    zAudioLoaderManager loaders = manager();
    std::unique_ptr<zAudioData> fromWav(loaders.load(wide(writeFile("plain", wav))));
    ASSERT_TRUE(fromWav);
    EXPECT_EQ(pcmOf(*fromWav), kStereoPcm);
    std::string ogg = makeOgg("mono.ogg", 1, 1000, 44100);
    std::ifstream in(ogg, std::ios::binary);
    const std::string oggBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::unique_ptr<zAudioData> fromOgg(loaders.load(wide(writeFile("stream", oggBytes))));
    ASSERT_TRUE(fromOgg);
    // 1000 mono frames of 2 bytes each.
    EXPECT_EQ(fromOgg->getByteSize(), 2000u);
    // A dot in a folder's name is no extension of the file.
    ASSERT_EQ(mkdir(folder.file("a.b").c_str(), 0700), 0);
    EXPECT_TRUE(std::unique_ptr<zAudioData>(loaders.load(wide(writeFile("a.b/plain", wav)))));
    // Bytes matching no format are refused, and so is a two-byte file.
    EXPECT_FALSE(loaders.load(wide(writeFile("noise", "not a sound at all"))));
    EXPECT_FALSE(loaders.load(wide(writeFile("ab", "OG"))));
}

TEST_F(AudioFilesTest, OggDecodesEveryFrame) {
    zAudioLoaderManager loaders = manager();
    std::string path = makeOgg("mono.ogg", 1, 44100, 44100);
    std::unique_ptr<zAudioData> mono(loaders.load(wide(path)));
    ASSERT_TRUE(mono);
    // 44100 frames of one 16-bit channel make 88200 bytes.
    EXPECT_EQ(mono->getByteSize(), 88200u);
    EXPECT_EQ(mono->getChannels(), 1);
    EXPECT_EQ(mono->getSampleRate(), 44100u);
    EXPECT_EQ(mono->getName(), wide(path));
    // A quiet tone, not silence.
    int16_t peak = 0;
    // Rebuilds little-endian 16-bit samples from byte pairs. The test i + 1 < size leaves an odd
    // last byte unread.
    for (uint32_t i = 0; i + 1 < mono->getByteSize(); i += 2)
        peak = std::max<int16_t>(peak, (int16_t)(mono->getBytes()[i] | (mono->getBytes()[i + 1] << 8)));
    EXPECT_GT(peak, 4000);

    std::unique_ptr<zAudioData> stereo(loaders.load(wide(makeOgg("stereo.ogg", 2, 1000, 22050))));
    ASSERT_TRUE(stereo);
    // 1000 frames of two 16-bit channels make 4000 bytes.
    EXPECT_EQ(stereo->getByteSize(), 4000u);
    EXPECT_EQ(stereo->getSampleRate(), 22050u);
}

TEST_F(AudioFilesTest, OggOfThreeChannelsOrCutIsRefusedOrShort) {
    zAudioLoaderManager loaders = manager();
    EXPECT_FALSE(loaders.load(wide(makeOgg("three.ogg", 3, 1000, 44100))));

    std::string path = makeOgg("cut.ogg", 1, 44100, 44100);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Prefixes of 0 and 10 bytes, a third, and all but the last 10 bytes go straight to
    // zAudioLoaderOGG. Each is refused or gives no more than the full file's 88200 bytes.
    for (size_t length : {size_t(0), size_t(10), bytes.size() / 3, bytes.size() - 10}) {
        std::string cut = bytes.substr(0, length);
        zMemoryStream stream(static_cast<const void*>(cut.data()), (uint32_t)cut.size());
        std::unique_ptr<zAudioData> data(zAudioLoaderOGG().load(stream));
        if (data) {
            EXPECT_LE(data->getByteSize(), 88200u);
        }
    }
}

} // namespace

// The engine's part of asset loading: a loader whose host has no renderer.
class AudioAssetHost : public zAssetHost {
public:
    // Installs itself for its lifetime like the fixture host, but reports no renderer and never
    // pumps frames.
    AudioAssetHost() : loader(*this) { install(this); }
    ~AudioAssetHost() override { install(nullptr); }
    zAssetLoader* getAssetLoader() override { return &loader; }
    zRenderer* getAssetRenderer() override { return nullptr; }
    bool getSpriteAtlasPacking() const override { return false; }
    void pumpLoadingFrame() override {}

    zAssetLoader loader;
};

TEST_F(AudioFilesTest, SoundsAndDecodedAudioAreAssetsSharedThroughTheLoader) {
    // Declared first so it is destroyed last, after the managers and the host below.
    zAudioSystem_Software system;
    zAudioLoaderManager loaders = manager();
    AudioAssetHost host;
    // Registers the audio kinds with the host's loader, passing the decoder manager.
    registerAudioAssetKinds(host.loader, loaders);

    zString path = wide(writeFile("shot.wav", riff({{"fmt ", formatBody(1, 2, 44100, 16)}, {"data", kStereoPcm}})));
    zAssetManager first, second;
    zSound* sound = first.get<zSound>(path);
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(second.get<zSound>(path), sound);
    // One count per manager, and the second manager was served the same object.
    EXPECT_EQ(sound->getRefCount(), 2);
    EXPECT_EQ(sound->getAssetName(), path);

    zAudioData* data = first.get<zAudioData>(wide(writeFile("music.wav", riff({{"fmt ", formatBody(1, 2, 44100, 16)}, {"data", kStereoPcm}}))));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(pcmOf(*data), kStereoPcm);

    // Nothing decodes: none, and no placeholder.
    EXPECT_EQ(first.get<zSound>(wide(folder.file("absent.wav"))), nullptr);
    EXPECT_EQ(first.get<zSound>(wide(writeFile("bad.wav", "RIFF"))), nullptr);

    first.releaseAll();
    // Releasing one manager leaves the other's count.
    EXPECT_EQ(sound->getRefCount(), 1);
    second.releaseAll();
}
