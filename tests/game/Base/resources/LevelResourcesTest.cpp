// The level's preloaded resources: scene files and their scenes in world
// units, the device's HUD set, the big-explosion runs, gains that live on the
// sound assets, none entries for missing files and the assets' life in the
// level's asset set.

#include "Game/Base/resources/cLevelResources.h"

#include "game/Base/support/ResourceTestSupport.h"

#include "assets/zAssetLoader.h"
#include "audio/zSound.h"
#include "gfx2d/zSpriteGrid.h"
#include "gla/cGlaSet.h"
#include "render/zSprite.h"

#include <algorithm>

namespace {

using namespace resourcetest;

const char* const kPickupNames[] = {
    "pu-fullhealth",   "pu-cannonupgrade", "pu-speedupgrade", "pu-armourupgrade", "pu-multiupgrade",
    "pu-mediumHealth", "pu-miniHealth",    "pu-goldnugget",   "pu-invincibility", "pu-extralife",
    "pu-extrabomb",    "pu-extrabomb2",    "pu-minigun",      "pu-flamer",        "pu-rocket",
    "Propaganda-anim", "Sabotage-anim",    "pu-goldbar",      "pu-intel",         "pu-airstrike-L",
    "pu-supplydrop",
};

// Builds res/audio/<stem><n>.ogg for n from first to last inclusive; for example, wall_smash_ with
// 1 and 3 gives _1 to _3. If first is above last, the result is empty.
std::vector<std::string> audioSeries(const std::string& stem, int first, int last) {
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n)
        names.push_back("res/audio/" + stem + std::to_string(n) + ".ogg");
    return names;
}

// Gives an asset's narrow name, or "none" for null, so that failure messages show empty entries.
std::string nameOf(const zAsset* asset) { return asset ? toNarrow(asset->getAssetName()) : std::string("none"); }

class LevelResourcesTest : public ResourceFixture {
protected:
    // The objects set has no Panther scene, so the record's lookup for it must miss. Ball gets two
    // states, and every other scene gets one.
    void writeSceneFiles() {
        writeSceneStates("res/objects/objects.cgla",
                    {{"Ball", 2}, {"RollingBomb", 1}, {"Panzer-01", 1}, {"Panzer4", 1}, {"Jerry - Rifle", 1},
                     {"Jerry - Grenade", 1}, {"Jerry - Bazooka", 1}, {"Jerry - Flamethrower", 1}, {"SS - Bazooka", 1},
                     {"SS - Dynamite", 1}, {"SS - Flamethrower", 1}, {"SS - Rifle", 1}});
        writeScenes("res/menus/hudCOMPUTER.cgla", {"Desk"});
        writeScenes("res/menus/hud.cgla", {"Hand"});
        writeSceneStates("res/fx/effects.cgla", {{"mini-gun", 1}, {"Target-Destroyed", 2}, {"Shell", 1}});
        writeScenes("res/fx/explosion.cgla", {"Boom"});
        std::vector<std::string> pickups(std::rbegin(kPickupNames), std::rend(kPickupNames));
        writeScenes("res/pickup_anims/pickup_anims.cgla", pickups);
    }
    // An uncompressed one-byte-per-pixel PVR picture.
    void writeLuminancePvr(const std::string& name, uint32_t width, uint32_t height) {
        std::vector<uint8_t> bytes;
        // Appends a value as four bytes, lowest first. For example, 1728 becomes 192, 6, 0, 0.
        auto word = [&bytes](uint32_t value) {
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back((uint8_t)(value >> shift));
        };
        const uint32_t luminanceType = 0x16;
        word(52);
        word(height);
        word(width);
        word(0);
        word(luminanceType);
        word(width * height);
        word(8);
        for (int mask = 0; mask < 4; ++mask)
            word(0);
        bytes.insert(bytes.end(), {'P', 'V', 'R', '!'});
        word(1);
        // Each pixel byte is i times 7 cut to eight bits, so consecutive pixels differ. For
        // example, pixel 37 gives 259, which is stored as 3.
        for (uint32_t i = 0; i < width * height; ++i)
            bytes.push_back((uint8_t)(i * 7u));
        writeBytes(name, bytes);
    }
};

// The objects, effects, explosion and pickup sets are read at 1/32, so the Ball state is
// kSceneWidth/32 wide. The HUD set stays at 1. The missing Panther scene leaves its field null and
// is logged exactly once. levelSet stays null.
TEST_F(LevelResourcesTest, ScenesComeFromTheirSetsScaledToWorldUnitsAndFoundByName) {
    writeSceneFiles();
    useDevice(kDesktopType, kDesktopFamily);
    testsupport::LogCapture log;
    cLevelResources level;

    ASSERT_NE(level.objectsSet, nullptr);
    EXPECT_FLOAT_EQ(level.objectsSet->getScale(), 0.03125f);
    ASSERT_NE(level.ballState, nullptr);
    EXPECT_EQ(level.ballState, level.objectsSet->findScene(u"Ball")->getStates().front().get());
    EXPECT_FLOAT_EQ(level.ballState->size.x, kSceneWidth / 32.0f);
    const struct {
        cGlaScene* scene;
        const char* name;
    } objects[] = {
        {level.rollingBombScene, "RollingBomb"},     {level.panzer01Scene, "Panzer-01"},
        {level.panzer4Scene, "Panzer4"},             {level.jerryRifleScene, "Jerry - Rifle"},
        {level.jerryGrenadeScene, "Jerry - Grenade"}, {level.jerryBazookaScene, "Jerry - Bazooka"},
        {level.jerryFlamethrowerScene, "Jerry - Flamethrower"}, {level.ssBazookaScene, "SS - Bazooka"},
        {level.ssDynamiteScene, "SS - Dynamite"},    {level.ssFlamethrowerScene, "SS - Flamethrower"},
        {level.ssRifleScene, "SS - Rifle"},
    };
    for (const auto& object : objects) {
        ASSERT_NE(object.scene, nullptr) << object.name;
        EXPECT_EQ(toNarrow(object.scene->getName()), object.name);
    }
    EXPECT_EQ(level.pantherScene, nullptr) << "absent from the set";
    EXPECT_EQ(log.countStartingWith("WARNING: Missing Scene [Panther] in [res/objects/objects.cgla]"), 1);

    ASSERT_NE(level.hudSet, nullptr);
    EXPECT_EQ(nameOf(level.hudSet), "res/menus/hudCOMPUTER.cgla");
    EXPECT_FLOAT_EQ(level.hudSet->getScale(), 1.0f) << "the HUD stays in pixels";
    EXPECT_EQ(level.levelSet, nullptr) << "the level loader's";

    ASSERT_NE(level.effectsSet, nullptr);
    EXPECT_FLOAT_EQ(level.effectsSet->getScale(), 0.03125f);
    EXPECT_EQ(level.targetDestroyedState, level.effectsSet->findScene(u"Target-Destroyed")->getStates()[0].get());
    EXPECT_EQ(level.shellState, level.effectsSet->findScene(u"Shell")->getStates()[0].get());
    EXPECT_EQ(level.miniGunState, level.effectsSet->findScene(u"mini-gun")->getStates()[0].get());
    ASSERT_NE(level.explosionSet, nullptr);
    EXPECT_FLOAT_EQ(level.explosionSet->getScale(), 0.03125f);
    ASSERT_NE(level.pickupSet, nullptr);
    EXPECT_FLOAT_EQ(level.pickupSet->getScale(), 0.03125f);
    for (uint32_t i = 0; i < cLevelResources::kPickupScenes; ++i) {
        ASSERT_NE(level.pickupScenes[i], nullptr) << kPickupNames[i];
        EXPECT_EQ(toNarrow(level.pickupScenes[i]->getName()), kPickupNames[i]);
    }
}

TEST_F(LevelResourcesTest, OtherDevicesReadTheHudSetWithoutComputer) {
    writeSceneFiles();
    useDevice(kHandheldType, kHandheldFamily);
    cLevelResources level;
    EXPECT_EQ(nameOf(level.hudSet), "res/menus/hud.cgla");
    EXPECT_NE(level.hudSet->findScene(u"Hand"), nullptr);
}

// Writes three files per series, the three engine files and two grenade shouts; the lists below
// reuse these files.
TEST_F(LevelResourcesTest, GainsLiveOnTheSoundAssetsSoListsThatShareAFileShareIt) {
    for (const char* stem : {"building_exploding_large_", "wall_smash_", "fixed_machine_gun_1b_",
                             "fixed_machine_gun_2b_", "fixed_machine_gun_4b_", "enemy_plane_machine_gun_ground_"})
        writeSounds(audioSeries(stem, 1, 3));
    writeSounds({"res/audio/player_tank_engine_light.ogg", "res/audio/player_tank_engine_medium.ogg",
                 "res/audio/player_tank_engine_heavy.ogg", "res/audio/enemy_soldier_grenade_1_qov.ogg",
                 "res/audio/enemy_soldier_grenade_2_qov.ogg"});
    useDevice(kDesktopType, kDesktopFamily);
    cLevelResources level;

    // Each list must reach its expected length with no empty entry, and carry its expected gain.
    // The vehicle engines report 0.5 only because they read the same assets as the player engine.
    const struct {
        const char* list;
        const cSoundList& sounds;
        size_t length;
        float gain;
    } lists[] = {
        {"building explosion", level.buildingExplosionSounds, 3, 0.75f},
        {"wall smash", level.wallSmashSounds, 3, 0.4f},
        {"soldier grenade shout", level.soldierGrenadeShoutSounds, 2, 0.15f},
        {"plane gun on ground", level.planeGunGroundSounds, 3, 1.0f},
        {"player engine", level.playerEngineSounds, 4, 0.5f},
        // No gain of its own, but the same files as the player engine.
        {"vehicle engines", level.vehicleEngineSounds, 3, 0.5f},
    };
    for (const auto& list : lists) {
        ASSERT_EQ(list.sounds.size(), list.length) << list.list;
        for (zSound* sound : list.sounds) {
            ASSERT_NE(sound, nullptr) << list.list;
            EXPECT_FLOAT_EQ(sound->getGain(), list.gain) << list.list << " " << nameOf(sound);
        }
    }
    // Four player-engine entries from three files: the last two are one asset.
    EXPECT_EQ(level.playerEngineSounds[2], level.playerEngineSounds[3]);
    // The player and turret machine guns share each level's list of three sounds at gain 0.5, and
    // level 2 reads the 4b files.
    for (uint32_t gunLevel = 0; gunLevel < cLevelResources::kWeaponLevels; ++gunLevel) {
        EXPECT_EQ(level.playerMachineGunSounds[gunLevel], level.turretMachineGunSounds[gunLevel]);
        ASSERT_EQ(level.playerMachineGunSounds[gunLevel].size(), 3u);
        for (zSound* sound : level.turretMachineGunSounds[gunLevel])
            EXPECT_FLOAT_EQ(sound->getGain(), 0.5f);
    }
    EXPECT_EQ(nameOf(level.playerMachineGunSounds[2][0]), "res/audio/fixed_machine_gun_4b_1.ogg");
    ASSERT_EQ(level.planeGunGroundSingleSounds.size(), 3u);
    // The single-shot list repeats the ground list's first sound as its third entry.
    EXPECT_EQ(level.planeGunGroundSingleSounds[2], level.planeGunGroundSounds[0]);
}

// A 1728-pixel square sheet cut into 144-pixel cells gives 12 by 12, or 144 cells. Run r, frame f
// is cell r times 48 plus f: run 1, frame 0 is cell 48, and run 2, frame 47 is cell 143, which is
// 144 wide.
TEST_F(LevelResourcesTest, TheBigExplosionGridGivesThreeRunsOfFortyEightCells) {
    writeLuminancePvr("res/textures/explosions_big.pvr", 1728, 1728);
    useDevice(kDesktopType, kDesktopFamily);
    cLevelResources level;
    ASSERT_NE(level.bigExplosionGrid, nullptr);
    EXPECT_EQ(level.bigExplosionGrid->getCellCount(), 144);
    for (uint32_t run = 0; run < cLevelResources::kBigExplosionRuns; ++run) {
        ASSERT_EQ(level.bigExplosionSprites[run].size(), 48u);
        for (int32_t frame = 0; frame < 48; ++frame) {
            zSprite* cell = level.bigExplosionGrid->getCell((int32_t)run * 48 + frame);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(level.bigExplosionSprites[run][(size_t)frame], cell) << run << " " << frame;
        }
    }
    EXPECT_EQ(level.bigExplosionSprites[2][47]->getWidth(), 144);
}

TEST_F(LevelResourcesTest, AMissingFileKeepsItsPlaceInTheListAndIsLogged) {
    // The second wall smash is left out, and the bazooka file exists only with its extension.
    writeSounds({"res/audio/wall_smash_1.ogg", "res/audio/wall_smash_3.ogg", "res/audio/bazooka_explode_1.ogg"});
    for (int n : {1, 3, 4})
        writePicture("res/sprites/flame-0" + std::to_string(n) + ".png", 8, 8, (uint32_t)n);
    useDevice(kDesktopType, kDesktopFamily);
    {
        testsupport::LogCapture log;
        cLevelResources level;
        // A missing sound leaves a null entry in its slot, so the list keeps length 3. The entry
        // after it still gets gain 0.4, and the miss is logged once.
        ASSERT_EQ(level.wallSmashSounds.size(), 3u);
        EXPECT_NE(level.wallSmashSounds[0], nullptr);
        EXPECT_EQ(level.wallSmashSounds[1], nullptr);
        EXPECT_FLOAT_EQ(level.wallSmashSounds[2]->getGain(), 0.4f);
        EXPECT_EQ(log.countStartingWith("WARNING: Missing Sound [res/audio/wall_smash_2.ogg]"), 1);
        // Looked up as stored, without its extension: the file beside it is not it.
        ASSERT_EQ(level.bazookaHitSounds.size(), 1u);
        EXPECT_EQ(level.bazookaHitSounds[0], nullptr);
        EXPECT_EQ(log.countStartingWith("WARNING: Missing Sound [res/audio/bazooka_explode_1]"), 1);
        // The bazooka explosion list finds the same file that the hit list, looking it up without
        // its extension, missed.
        EXPECT_NE(level.bazookaExplosionSounds[0], nullptr);
        // Pictures get the asset layer's placeholder and its line.
        ASSERT_EQ(level.flameSprites.size(), 4u);
        EXPECT_NE(level.flameSprites[1], nullptr);
        EXPECT_EQ(log.countStartingWith("WARNING: Missing Sprite [res/sprites/flame-02.png]"), 1);
        EXPECT_EQ(level.flameSprites[3]->getWidth(), 8);
    }
    assets->releaseAll();
    // With the set emptied and placeholders refused, the missing flame becomes null while flame-03
    // is still found. With no sheet on disk, all 48 frames of every run are null.
    m_engine->getAssetLoader()->setAllowPlaceholders(false);
    cLevelResources level;
    ASSERT_EQ(level.flameSprites.size(), 4u);
    EXPECT_EQ(level.flameSprites[1], nullptr);
    EXPECT_NE(level.flameSprites[2], nullptr);
    for (uint32_t run = 0; run < cLevelResources::kBigExplosionRuns; ++run) {
        const cSpriteList& frames = level.bigExplosionSprites[run];
        EXPECT_EQ(std::count(frames.begin(), frames.end(), nullptr), 48) << "no texture, no cells";
    }
}

TEST_F(LevelResourcesTest, DeletingTheRecordLeavesItsAssetsToTheSet) {
    writeSounds(audioSeries("wall_smash_", 1, 3));
    writeSounds({"res/audio/door_unlock_1.ogg", "res/audio/nazi_reactor_core_1.ogg"});
    writeScenes("res/fx/effects.cgla", {"Shell"});
    useDevice(kDesktopType, kDesktopFamily);
    std::unique_ptr<cLevelResources> level(new cLevelResources());

    // namedSounds keeps a key for each of its six names, including those whose files were not
    // written: electrical_machine_2 maps to null.
    ASSERT_EQ(level->namedSounds.size(), 6u);
    EXPECT_EQ(nameOf(level->namedSounds.at(u"door_unlock_1")), "res/audio/door_unlock_1.ogg");
    EXPECT_EQ(level->namedSounds.at(u"electrical_machine_2"), nullptr);
    zWeakRef smash(level->wallSmashSounds[1]), named(level->namedSounds.at(u"nazi_reactor_core_1")),
        effects(level->effectsSet);
    ASSERT_TRUE(smash.get() && named.get() && effects.get());
    // Deleting the record leaves the sound, the named sound and the effects set alive. Only
    // releaseAll on the set frees them.
    level.reset();
    EXPECT_NE(smash.get(), nullptr);
    EXPECT_NE(named.get(), nullptr);
    EXPECT_NE(effects.get(), nullptr);
    assets->releaseAll();
    EXPECT_EQ(smash.get(), nullptr);
    EXPECT_EQ(named.get(), nullptr);
    EXPECT_EQ(effects.get(), nullptr);
}

} // namespace
