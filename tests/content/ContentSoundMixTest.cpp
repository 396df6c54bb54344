// The pack's sounds as the engine's mixer plays them, mixed here block by
// block without a device: a fight's loudest moments stay under full scale,
// and the menus' music plays through without a hole.

#include "content/support/ContentTestSupport.h"

#include "audio/zAudioData.h"
#include "audio/zAudioLoaderOGG.h"
#include "audio/zAudioSystem_Software.h"
#include "audio/zMusicSystem_Software.h"
#include "audio/zSound.h"
#include "support/SoundLevels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Channels of the "Main" layer's sound manager, where a level's sounds play.
constexpr uint32_t kFirstLevelChannel = 4;
constexpr double kSoundMixSeconds = 4.0;
// Music that plays on stops within this time after its file's end.
constexpr double kMusicEndSlackSeconds = 1.0;
// Longest quiet stretch a piece of music may hold: a rest, not a hole.
constexpr double kLongestMusicRest = 0.5;

struct SoundAt {
    const char* file; // below res/audio/
    double startSeconds;
    bool looping = false;
};

struct LoudMoment {
    const char* name;
    std::vector<SoundAt> sounds;
};

// What a fight plays at close range (volume 1: within the listener's inner
// radius), the sounds of the lists the game's weapons, hits and blasts draw
// from, started close together.
std::vector<LoudMoment> loudMoments() {
    return {
        {"a tank duel under fire",
         {{"player_tank_engine_heavy.ogg", 0.0, true},
          {"player_tank_firing_shell_heavy_1.ogg", 0.10},
          {"enemy_tank_firing_shell_heavy_1.ogg", 0.14},
          {"enemy_soldier_machine_gun_1.ogg", 0.16},
          {"fixed_machine_gun_4b_1.ogg", 0.18},
          {"bullet_whoos_1.ogg", 0.20},
          {"enemy_tank_taking_damage_heavy_1.ogg", 0.22},
          {"weapon_shell_explosion_lv03.ogg", 0.30},
          {"global_tank_exploding_heavy_1.ogg", 0.34},
          {"enemy_soldier_machine_gun_3.ogg", 0.60},
          {"cannon_single_shot_low_1.ogg", 0.62}}},
        {"a chain of blasts",
         {{"player_tank_engine_full_torque.ogg", 0.0, true},
          {"building_exploding_large_1.ogg", 0.05},
          {"generic_explosion_1.ogg", 0.08},
          {"bazooka_explode_1.ogg", 0.11},
          {"enemy_soldier_blow_up_1.ogg", 0.13},
          {"vehicle_destroyed_1.ogg", 0.17},
          {"grenade_explode_1.ogg", 0.21},
          {"global_tank_exploding_critical_hit_1.ogg", 0.25}}},
        {"all at once",
         {{"player_tank_engine_heavy.ogg", 0.0, true},
          {"player_tank_firing_shell_heavy_2.ogg", 0.0},
          {"weapon_shell_explosion_lv02.ogg", 0.0},
          {"enemy_tank_firing_shell_medium_1.ogg", 0.0},
          {"enemy_soldier_machine_gun_2.ogg", 0.0},
          {"enemy_tank_taking_damage_medium_1.ogg", 0.0},
          {"global_tank_exploding_medium_1.ogg", 0.0}}},
    };
}

zString packPath(const std::string& name) { return toWide(contenttest::packFile(name)); }

class ContentSoundMix : public testing::Test {
protected:
    std::unique_ptr<zSound> loadSound(const std::string& file) {
        zAudioLoaderOGG decoder;
        std::unique_ptr<zAudioData> data(decoder.loadFile(packPath("res/audio/" + file)));
        if (!data)
            return nullptr;
        return std::unique_ptr<zSound>(mixer.createSound(data.get()));
    }

    // One block mixed, after the music decoder filled what it can.
    void mixBlock(std::vector<int16_t>& block) {
        music.decodeWaiting();
        mixer.mix(block.data());
        clips.feed(block.data(), zAudioSystem_Software::kBlockFrames);
        quiet.feed(block.data(), zAudioSystem_Software::kBlockFrames);
    }

    zAudioSystem_Software mixer;
    zMusicSystem_Software music;
    soundlevels::ClipRuns clips;
    soundlevels::QuietStretches quiet;
};

// The sounds start at their times (to the block) at full volume and pitch,
// each on its own channel, at the default sound-effects volume; the mix
// holds no run of samples at full scale.
TEST_F(ContentSoundMix, LoudMomentsOfAFightDoNotClip) {
    std::vector<int16_t> block(zAudioSystem_Software::kBlockFrames * soundlevels::kSides);
    const double blockSeconds = (double)zAudioSystem_Software::kBlockFrames / soundlevels::kRate;
    for (const LoudMoment& moment : loudMoments()) {
        SCOPED_TRACE(moment.name);
        clips = soundlevels::ClipRuns();
        std::vector<std::unique_ptr<zSound>> sounds;
        for (const SoundAt& at : moment.sounds) {
            sounds.push_back(loadSound(at.file));
            ASSERT_TRUE(sounds.back()) << at.file;
        }
        ASSERT_LE(moment.sounds.size() + kFirstLevelChannel, (size_t)mixer.getChannelCount());
        std::vector<bool> started(moment.sounds.size(), false);
        for (double time = 0.0; time < kSoundMixSeconds; time += blockSeconds) {
            for (size_t i = 0; i < moment.sounds.size(); ++i) {
                if (!started[i] && moment.sounds[i].startSeconds < time + blockSeconds) {
                    mixer.getChannel(kFirstLevelChannel + (uint32_t)i)
                        ->start(sounds[i].get(), 1.0f, 1.0f, moment.sounds[i].looping);
                    started[i] = true;
                }
            }
            mixBlock(block);
        }
        for (uint32_t i = 0; i < mixer.getChannelCount(); ++i)
            mixer.getChannel(i)->stop();
        EXPECT_EQ(clips.runs(), 0) << "longest run " << clips.longest() << " samples, "
                                   << clips.fullScaleSamples() << " samples at full scale";
    }
}

// The menus' music, played by the music service at full volume from its
// file, is heard to its end without a quiet stretch longer than a rest and
// without clipping.
TEST_F(ContentSoundMix, MenuMusicPlaysThroughWithoutAHole) {
    zAudioLoaderOGG decoder;
    std::unique_ptr<zAudioData> whole(decoder.loadFile(packPath("res/music.ogg")));
    ASSERT_TRUE(whole);
    const double fileSeconds = (double)whole->getByteSize() / (whole->getChannels() * sizeof(int16_t)) / soundlevels::kRate;
    whole.reset();

    std::unique_ptr<zMusicStream> stream(music.createMusicStream(packPath("res/music.ogg")));
    music.play(stream.get());
    ASSERT_TRUE(music.getState() & zMusicMixState::STATE_PLAYING);
    std::vector<int16_t> block(zAudioSystem_Software::kBlockFrames * soundlevels::kSides);
    const long mostBlocks = (long)((fileSeconds + kMusicEndSlackSeconds) * soundlevels::kRate /
                                   zAudioSystem_Software::kBlockFrames);
    long blocks = 0;
    for (; blocks < mostBlocks && (music.getState() & zMusicMixState::STATE_PLAYING); ++blocks)
        mixBlock(block);
    music.stop();

    EXPECT_LT(blocks, mostBlocks) << "the music did not end";
    EXPECT_GT(quiet.heardSeconds(), fileSeconds - kMusicEndSlackSeconds);
    EXPECT_LE(quiet.longestSeconds(), kLongestMusicRest) << "a hole at " << quiet.longestStartSeconds() << " s";
    EXPECT_EQ(clips.runs(), 0);
}

} // namespace
