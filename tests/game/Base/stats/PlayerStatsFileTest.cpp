// The save file: its exact layout, what a load keeps and repairs, files that
// are refused (kept aside at the next save), the old plain version, and saves
// that cannot be written.

#include "Game/Base/stats/cPlayerStats.h"

#include "game/Base/support/StatsTestSupport.h"
#include "support/AllocationPeak.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

using statstest::BodyPart;
using statstest::LevelPart;
using statstest::TankPart;

namespace {

// Each test gets its own folders from statstest::StatsFolders. writeSave and savedBytes write and
// read the save file's raw bytes, so tests can plant damaged files and compare exact output.
class PlayerStatsFile : public ::testing::Test {
protected:
    // Two levels are listed before any cPlayerStats exists, so the stats built in these tests hold
    // two level records, as the size checks on levels expect.
    PlayerStatsFile() { folders.writeLevels({{"demo1", "One"}, {"demo2", "Two"}}); }

    void writeSave(const std::vector<uint8_t>& bytes) { filestest::writeBytes(folders.savePath(), bytes); }
    std::vector<uint8_t> savedBytes() const { return filestest::readBytes(folders.savePath()); }

    statstest::StatsFolders folders;
};

// A body that differs from the defaults where it can.
BodyPart busyBody() {
    // The body sets fields away from their defaults so that a field lost or swapped in a load or
    // save shows up. Tank 1 is current, its drop slots are 2 and 5, and its item 2 holds flag 1
    // with count 3000.
    BodyPart body;
    body.points = 15;
    body.gold = 99;
    body.lives = 5;
    body.units = 40;
    body.objects = 8;
    body.currentTank = 1;
    body.tanks[0].upgrades = {1, 2, 3, 0, 1, 2, 3, 0};
    body.tanks[1].slots = {2, 5};
    body.tanks[1].items[2] = {1, 3000};
    body.controls.steeringMode = 1;
    body.controls.sticks[0] = 50.0f;
    // Two level records match the two listed levels.
    body.levels.resize(2);
    body.levels[0].completed = true;
    body.levels[0].badge = u"Ace";
    body.levels[1].title = u"Sergeant";
    body.selectedLevel = 1;
    body.sfx = 0.25f;
    body.difficulty = 1;
    body.tutorial[2] = 1;
    return body;
}

// Compares only the fields the file stores. Run fields, item limits and stick defaults are left
// out because a load gives them their defaults, not the saved values.
void expectSameStoredFields(const cPlayerStats& a, const cPlayerStats& b) {
    EXPECT_EQ(a.victoryPoints, b.victoryPoints);
    EXPECT_EQ(a.gold, b.gold);
    EXPECT_EQ(a.lives, b.lives);
    EXPECT_EQ(a.unitsDestroyedTotal, b.unitsDestroyedTotal);
    EXPECT_EQ(a.objectsDestroyedTotal, b.objectsDestroyedTotal);
    EXPECT_EQ(a.selectedLevel, b.selectedLevel);
    EXPECT_EQ(a.sfxVolume, b.sfxVolume);
    EXPECT_EQ(a.musicVolume, b.musicVolume);
    EXPECT_EQ(a.difficulty, b.difficulty);
    EXPECT_EQ(a.helpFlag, b.helpFlag);
    EXPECT_EQ(a.halfwayComicShown, b.halfwayComicShown);
    EXPECT_EQ(a.tutorialShown, b.tutorialShown);

    ASSERT_EQ(a.tanks.size(), b.tanks.size());
    for (size_t i = 0; i < a.tanks.size(); ++i) {
        const cPlayerTankRecord& x = *a.tanks[i];
        const cPlayerTankRecord& y = *b.tanks[i];
        EXPECT_EQ(x.tankIndex, y.tankIndex) << i;
        EXPECT_EQ(x.upgradeLevels, y.upgradeLevels) << i;
        EXPECT_EQ(x.dropSlotCount, y.dropSlotCount) << i;
        EXPECT_EQ(x.itemFlags, y.itemFlags) << i;
        EXPECT_EQ(x.itemCounts, y.itemCounts) << i;
        EXPECT_EQ(x.dropSlots, y.dropSlots) << i;
        // The current tank is compared by position, since each object owns its own tank records
        // and pointers from two objects cannot match.
        EXPECT_EQ(a.currentTank == &x, b.currentTank == &y) << i;
    }

    const cControlSettings& p = *a.controls;
    const cControlSettings& q = *b.controls;
    EXPECT_EQ(p.steeringMode, q.steeringMode);
    EXPECT_EQ(p.option0, q.option0);
    EXPECT_EQ(p.toggle1, q.toggle1);
    EXPECT_EQ(p.toggle2, q.toggle2);
    EXPECT_EQ(p.toggle3, q.toggle3);
    EXPECT_EQ(p.toggle4, q.toggle4);
    EXPECT_EQ(p.leftStick, q.leftStick);
    EXPECT_EQ(p.rightStick, q.rightStick);

    ASSERT_EQ(a.levels.size(), b.levels.size());
    for (size_t i = 0; i < a.levels.size(); ++i) {
        const cLevelRecord& x = *a.levels[i];
        const cLevelRecord& y = *b.levels[i];
        EXPECT_EQ(x.bestDestruction, y.bestDestruction) << i;
        EXPECT_EQ(x.bestUnitDestruction, y.bestUnitDestruction) << i;
        EXPECT_EQ(x.primaryDone, y.primaryDone) << i;
        EXPECT_EQ(x.secondaryDoneEasy, y.secondaryDoneEasy) << i;
        EXPECT_EQ(x.secondaryDoneHard, y.secondaryDoneHard) << i;
        EXPECT_EQ(x.bestIntel, y.bestIntel) << i;
        EXPECT_EQ(x.totalPoints, y.totalPoints) << i;
        EXPECT_EQ(x.bestDifficulty, y.bestDifficulty) << i;
        EXPECT_EQ(x.rankBadge, y.rankBadge) << i;
        EXPECT_EQ(x.rankTitle, y.rankTitle) << i;
        EXPECT_EQ(x.completed, y.completed) << i;
    }
}

} // namespace

// The expected bytes come from the test helpers: a default body with two level records and the
// sticks of these stats, wrapped by saveFile in the header.
TEST_F(PlayerStatsFile, DefaultSaveIsTheTagTheVersionAndTheEncipheredBody) {
    cPlayerStats stats;
    stats.save();
    std::vector<uint8_t> bytes = savedBytes();

    BodyPart body; // N = 2, U = 8, K = 9, S = 0 in both tanks, M = the listed levels
    body.levels.resize(2);
    const cControlSettings& controls = *stats.controls;
    // The stick centres depend on the screen the stats were made for, so they are copied from the
    // live controls rather than assumed.
    float sticks[4] = {controls.leftStick.x, controls.leftStick.y, controls.rightStick.x, controls.rightStick.y};
    std::copy(sticks, sticks + 4, body.controls.sticks);
    EXPECT_EQ(bytes, statstest::saveFile(body.bytes()));

    ASSERT_GT(bytes.size(), statstest::kHeaderBytes);
    // The tag text follows the first four bytes, which hold its length, as the tag-length case
    // further down shows; the version 71 follows at byte 15.
    EXPECT_EQ(std::string(bytes.begin() + 4, bytes.begin() + 15), "PLAYERSTATS");
    EXPECT_EQ(statstest::readU32At(bytes, 15), 71u);
    EXPECT_NE(std::vector<uint8_t>(bytes.begin() + statstest::kHeaderBytes, bytes.end()), body.bytes().bytes)
        << "the body is not written plain";
    // Only the save itself is in the user folder: the write leaves no temporary file or copy
    // beside it.
    EXPECT_EQ(filestest::folderEntries(folders.userFolder()), std::set<std::string>{"playerstats.dat"});
}

// Every stored field is set away from its default, saved, and read by a new object with no log
// line. Fields the file does not hold come back as a new object has them.
TEST_F(PlayerStatsFile, EveryStoredFieldComesBackAndTheOthersKeepTheirDefaults) {
    cPlayerStats stats;
    stats.victoryPoints = 13;
    stats.gold = 1234;
    stats.lives = 7;
    stats.unitsDestroyedTotal = 890;
    stats.objectsDestroyedTotal = 12;
    stats.selectedLevel = 1;
    stats.sfxVolume = 0.25f;
    stats.musicVolume = 0.75f;
    stats.difficulty = 1;
    stats.helpFlag = true;
    stats.halfwayComicShown = true;
    stats.tutorialShown = {true, false, true, true, false};
    for (size_t t = 0; t < 2; ++t) {
        cPlayerTankRecord& tank = *stats.tanks[t];
        // The last upgrade, the last flag and the last count depend on t, so swapping the two tank
        // records in the file would be caught.
        tank.upgradeLevels = {3, 2, 1, 0, 1, 2, 3, (uint8_t)t};
        tank.dropSlotCount = 3 + (int32_t)t;
        tank.itemFlags = {1, 0, 1, 0, 1, 0, 1, 0, (uint8_t)(1 - t)};
        // 65535 is the largest 16-bit count and must come back whole.
        tank.itemCounts = {5, 7, 4000, 65535, 499, 3, 2, 1, (uint16_t)(t + 1)};
        tank.dropSlots = {0, 4, (int32_t)(8 - t)};
        tank.itemLimits[0] = 77; // not stored
    }
    // Making the second tank current shows that its index is stored, rather than the first being
    // assumed.
    stats.currentTank = stats.tanks[1].get();
    cControlSettings& controls = *stats.controls;
    controls.steeringMode = 1;
    controls.option0 = controls.toggle1 = controls.toggle3 = true;
    controls.toggle2 = controls.toggle4 = false;
    controls.leftStick = zVec2f(10.5f, -20.25f);
    controls.rightStick = zVec2f(300.0f, 400.125f);
    controls.leftStickDefault = zVec2f(1, 1); // not stored
    for (size_t i = 0; i < 2; ++i) {
        cLevelRecord& level = *stats.levels[i];
        level.bestDestruction = 0.75f + (float)i / 10;
        level.bestUnitDestruction = 0.5f;
        level.primaryDone = level.secondaryDoneHard = true;
        level.secondaryDoneEasy = i == 1;
        level.bestIntel = 4;
        level.totalPoints = 7 + (int32_t)i;
        level.bestDifficulty = 1;
        // Non-ASCII text, with one character outside the Basic Multilingual Plane that takes a
        // surrogate pair in UTF-16, checks that names survive encoding and decoding.
        level.rankBadge = u"G\u00e9n\u00e9ral \u2605";
        level.rankTitle = u"\u0416\u0443\u043a\u043e\u0432 \U0001F396";
        level.completed = true;
        level.runGold = 30; // run fields are not stored
        level.runPoints = 6;
        level.clockStopped = false;
    }
    stats.dropsSinceSuperDrop = 3;
    stats.dropsSinceAmmoDrop = 4;
    stats.armourBoostFactor = 8.0f;
    stats.speedBoostFactor = 2.0f;
    stats.currentLevel = 1;
    stats.save();

    cPlayerStats loaded;
    testsupport::LogCapture log;
    loaded.load();
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    expectSameStoredFields(loaded, stats);

    cPlayerStats fresh;
    // Drop counters, boost factors and the current level are not stored, so they come back as a
    // new object has them.
    EXPECT_EQ(loaded.dropsSinceSuperDrop + loaded.dropsSinceAmmoDrop, 0);
    EXPECT_EQ(loaded.armourBoostFactor, fresh.armourBoostFactor);
    EXPECT_EQ(loaded.speedBoostFactor, fresh.speedBoostFactor);
    EXPECT_EQ(loaded.currentLevel, 0);
    EXPECT_EQ(loaded.controls->leftStickDefault, fresh.controls->leftStickDefault);
    for (const auto& tank : loaded.tanks)
        EXPECT_EQ(tank->itemLimits, fresh.tanks[0]->itemLimits);
    for (const auto& level : loaded.levels) {
        EXPECT_EQ(level->runGold + level->runPoints, 0);
        EXPECT_TRUE(level->clockStopped);
    }
}

// A version 12 file holds the body without encipherment. A load reads it and at once writes it
// back as version 71, before any save is called, and does not treat it as refused.
TEST_F(PlayerStatsFile, APlainVersion12FileIsReadAndRewrittenAsVersion71AtOnce) {
    const std::vector<uint8_t> old = statstest::saveFile(busyBody().bytes(), 12);
    writeSave(old);

    cPlayerStats stats;
    stats.load();
    EXPECT_EQ(stats.gold, 99);
    EXPECT_EQ(stats.victoryPoints, 15);
    EXPECT_EQ(stats.currentTank, stats.tanks[1].get());
    EXPECT_EQ(stats.tanks[1]->dropSlots, (std::vector<int32_t>{2, 5}));
    EXPECT_EQ(stats.tanks[1]->itemCounts[2], 3000);
    EXPECT_EQ(stats.levels[0]->rankBadge, zString(u"Ace"));
    EXPECT_EQ(stats.controls->leftStick.x, 50.0f);

    std::vector<uint8_t> rewritten = savedBytes();
    EXPECT_EQ(statstest::readU32At(rewritten, 15), 71u);
    // The rewrite is exactly what saveFile makes from the same body at version 71.
    EXPECT_EQ(rewritten, statstest::saveFile(busyBody().bytes(), 71)) << "the same values, enciphered";
    cPlayerStats again;
    again.load();
    expectSameStoredFields(again, stats);
    // No copy is kept aside: an old version is read, not refused.
    EXPECT_FALSE(std::filesystem::exists(folders.refusedPath()));
}

// Each case edits a default body, writes it and loads it, and the repairs make no log line. The
// repaired stats are then saved and read back to show that each repair survives a round trip.
TEST_F(PlayerStatsFile, LoadRulesAndRepairs) {
    struct Case {
        const char* name;
        std::function<void(BodyPart&)> change;
        std::function<void(const cPlayerStats&)> check;
    };
    const Case cases[] = {
        {"negative points, gold and lives become 0; totals are kept",
         [](BodyPart& b) { b.points = -5; b.gold = -1; b.lives = -3; b.units = -7; b.objects = -2; },
         [](const cPlayerStats& s) {
             // Negative points, gold and lives are raised to 0, but the destruction totals keep
             // their negative values.
             EXPECT_EQ(s.victoryPoints + s.gold + s.lives, 0);
             EXPECT_EQ(s.unitsDestroyedTotal, -7);
             EXPECT_EQ(s.objectsDestroyedTotal, -2);
         }},
        {"current tank 5 is the first", [](BodyPart& b) { b.currentTank = 5; },
         [](const cPlayerStats& s) { EXPECT_EQ(s.currentTank, s.tanks[0].get()); }},
        {"current tank -1 is the first", [](BodyPart& b) { b.currentTank = -1; },
         [](const cPlayerStats& s) { EXPECT_EQ(s.currentTank, s.tanks[0].get()); }},
        {"a control record of version 1 has no steering mode",
         [](BodyPart& b) {
             // The control record's version decides its layout. Version 1 has no steering mode, so
             // the mode reads 0, and the fields after it still line up, as option 0 and the right
             // stick's y show.
             b.controls.version = 1;
             b.controls.steeringMode = 1; // not written
             b.controls.options[0] = true;
             b.controls.sticks[3] = 9.0f;
         },
         [](const cPlayerStats& s) {
             EXPECT_EQ(s.controls->steeringMode, 0);
             EXPECT_TRUE(s.controls->option0);
             EXPECT_EQ(s.controls->rightStick.y, 9.0f);
         }},
        {"missing level records are added", [](BodyPart& b) { b.levels.resize(1); b.levels[0].completed = true; },
         [](const cPlayerStats& s) {
             // The file holds one level record for two listed levels, so the second is added as a
             // new record with best difficulty -1.
             ASSERT_EQ(s.levels.size(), 2u);
             EXPECT_TRUE(s.levels[0]->completed);
             EXPECT_EQ(s.levels[1]->bestDifficulty, -1);
         }},
        {"extra level records are kept", [](BodyPart& b) { b.levels.resize(3); b.levels[2].totalPoints = 6; },
         [](const cPlayerStats& s) {
             // A third record beyond the listed levels is kept with its points.
             ASSERT_EQ(s.levels.size(), 3u);
             EXPECT_EQ(s.levels[2]->totalPoints, 6);
         }},
        {"gold, lives and points beyond play are held to what play reaches",
         [](BodyPart& b) {
             // Values past what play can reach are held to MAX_GOLD and MAX_LIVES. Each level's
             // points are held to the range 0 to 8, so INT32_MAX gives 8 and -4 gives 0, and the
             // victory points are held too.
             b.gold = INT32_MAX;
             b.lives = INT32_MAX - 1;
             b.points = INT32_MAX;
             b.levels[0].totalPoints = INT32_MAX;
             b.levels[1].totalPoints = -4;
         },
         [](const cPlayerStats& s) {
             EXPECT_EQ(s.gold, cPlayerStats::MAX_GOLD);
             EXPECT_EQ(s.lives, cPlayerStats::MAX_LIVES);
             EXPECT_EQ(s.victoryPoints, 16) << "8 for each of the two levels";
             EXPECT_EQ(s.levels[0]->totalPoints, 8);
             EXPECT_EQ(s.levels[1]->totalPoints, 0);
         }},
        {"a third level record raises the points' ceiling",
         [](BodyPart& b) { b.levels.resize(3); b.points = 100; },
         [](const cPlayerStats& s) { EXPECT_EQ(s.victoryPoints, 24); }},
        {"points, gold and lives at play's ceilings are kept",
         [](BodyPart& b) { b.points = 16; b.gold = 999999999; b.lives = 9999; b.levels[1].totalPoints = 8; },
         [](const cPlayerStats& s) {
             // Values exactly at the ceilings, 16 points for two levels, 999999999 gold and 9999
             // lives, pass unchanged.
             EXPECT_EQ(s.victoryPoints, 16);
             EXPECT_EQ(s.gold, 999999999);
             EXPECT_EQ(s.lives, 9999);
             EXPECT_EQ(s.levels[1]->totalPoints, 8);
         }},
        {"difficulty 7 is 0", [](BodyPart& b) { b.difficulty = 7; },
         [](const cPlayerStats& s) { EXPECT_EQ(s.difficulty, 0); }},
        {"tutorial bytes other than 0 are shown", [](BodyPart& b) { b.tutorial[1] = 2; b.tutorial[4] = 255; },
         [](const cPlayerStats& s) {
             // Any tutorial byte other than 0, here 2 or 255, reads as shown.
             EXPECT_EQ(s.tutorialShown, (std::array<bool, 5>{false, true, false, false, true}));
         }},
        {"one tank record, level 9, kind 42, short lists",
         [](BodyPart& b) {
             // The file holds one tank record, a current index of 1 that is not below that count,
             // an upgrade of 9, four items and slots with kinds out of range.
             b.tanks.resize(1);
             b.currentTank = 1;
             b.tanks[0].upgrades = {9, 2, 3};
             b.tanks[0].items.resize(4, {0, 0});
             b.tanks[0].items[3] = {1, 0x12345};
             b.tanks[0].slots = {42, 1, -1, 9, 8};
         },
         [](const cPlayerStats& s) {
             ASSERT_EQ(s.tanks.size(), 2u);
             EXPECT_EQ(s.currentTank, s.tanks[0].get()) << "index 1 is not below the file's one tank";
             // The upgrade of 9 is held to 3, and the three-entry list is padded with zeros to
             // eight.
             EXPECT_EQ(s.tanks[0]->upgradeLevels, (std::vector<uint8_t>{3, 2, 3, 0, 0, 0, 0, 0}));
             EXPECT_EQ(s.tanks[0]->itemFlags, (std::vector<uint8_t>{0, 0, 0, 1, 0, 0, 0, 0, 0}));
             // The four item entries are padded to nine, and the count 0x12345 keeps only its low
             // 16 bits, 0x2345.
             EXPECT_EQ(s.tanks[0]->itemCounts, (std::vector<uint16_t>{0, 0, 0, 0x2345, 0, 0, 0, 0, 0}));
             // Slot kinds 42, -1 and 9 are dropped, while 1 and 8 stay in their order.
             EXPECT_EQ(s.tanks[0]->dropSlots, (std::vector<int32_t>{1, 8}));
             // The missing second tank record is made new with index 1 and full-length lists.
             EXPECT_EQ(s.tanks[1]->tankIndex, 1);
             EXPECT_EQ(s.tanks[1]->upgradeLevels.size(), 8u);
             EXPECT_EQ(s.tanks[1]->itemCounts.size(), 9u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BodyPart body;
        body.levels.resize(2);
        c.change(body);
        writeSave(statstest::saveFile(body.bytes()));
        cPlayerStats stats;
        testsupport::LogCapture log;
        stats.load();
        EXPECT_TRUE(log.lines.empty());
        c.check(stats);
        // Saved and read again, the repaired stats stay as they are.
        stats.save();
        cPlayerStats again;
        again.load();
        expectSameStoredFields(again, stats);
    }
}

// A valid file that is read and saved again gives the same bytes. The writer and the test helper
// agree byte for byte, and a load changes nothing in a valid file.
TEST_F(PlayerStatsFile, AValidFileLoadsUnchangedAndSavesToTheSameBytes) {
    const std::vector<uint8_t> original = statstest::saveFile(busyBody().bytes());
    writeSave(original);
    cPlayerStats stats;
    stats.load();
    stats.save();
    EXPECT_EQ(savedBytes(), original);
}

// Each count is made larger than any file could back. The load must refuse the file without first
// reserving room for that count, keeping its allocations under kSmallAllocation. A level count of
// 3 with two records runs past the end instead.
TEST_F(PlayerStatsFile, CountsThatCannotFitRefuseTheFileBeforeAllocating) {
    const uint32_t huge = 0xFFFFFFFFu;
    struct Case {
        const char* name;
        std::function<void(BodyPart&)> change;
    } cases[] = {
        {"tank count N", [&](BodyPart& b) { b.tankCount = huge; }},
        {"upgrade count U", [&](BodyPart& b) { b.tanks[1].upgradeCount = huge; }},
        {"item count K", [&](BodyPart& b) { b.tanks[0].itemCount = huge; }},
        {"slot count S", [&](BodyPart& b) { b.tanks[1].slotCount = huge; }},
        {"level count M", [&](BodyPart& b) { b.levelCount = huge; }},
        {"badge length", [&](BodyPart& b) { b.levels[1].badgeCount = huge; }},
        {"level count one too many", [&](BodyPart& b) { b.levelCount = 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BodyPart body = busyBody();
        c.change(body);
        const std::vector<uint8_t> damaged = statstest::saveFile(body.bytes());
        writeSave(damaged);
        // The copy from the previous case is removed, so the one read after the save belongs to
        // this case.
        std::filesystem::remove(folders.refusedPath());

        cPlayerStats stats;
        testsupport::LogCapture log;
        {
            // The watch covers only the load, so only its allocations count.
            allocationpeak::Watch watch;
            stats.load();
            EXPECT_LT(watch.totalAllocated(), allocationpeak::kSmallAllocation);
        }
        // busyBody holds gold 99, so 0 here shows the refused file left nothing behind. Lives of 3
        // and the two tanks and two levels are a new object's.
        EXPECT_EQ(stats.gold, 0) << "nothing half-read is kept";
        EXPECT_EQ(stats.lives, 3);
        EXPECT_EQ(stats.tanks.size(), 2u);
        EXPECT_EQ(stats.levels.size(), 2u);
        // There is one refusal line, and it names the save path.
        ASSERT_EQ(log.countStartingWith("Player stats: ["), 1);
        EXPECT_NE(log.lines[0].find(folders.savePath()), std::string::npos) << log.lines[0];
        EXPECT_EQ(savedBytes(), damaged) << "untouched until the next save";

        // The first save keeps the refused bytes under refusedPath and writes the stats in their
        // place; a reload then matches what was saved.
        stats.save();
        EXPECT_EQ(filestest::readBytes(folders.refusedPath()), damaged);
        cPlayerStats reloaded;
        reloaded.load();
        expectSameStoredFields(reloaded, stats);
    }
}

// The file is cut at every length from 1 byte to one short of whole, and each cut gives the
// defaults and one refusal line. A length of 0 is the empty file, handled as its own case further
// down.
TEST_F(PlayerStatsFile, ACutShortFileGivesTheDefaultsWhereverItEnds) {
    const std::vector<uint8_t> whole = statstest::saveFile(busyBody().bytes());
    for (size_t length = 1; length < whole.size(); ++length) {
        writeSave(std::vector<uint8_t>(whole.begin(), whole.begin() + (std::ptrdiff_t)length));
        cPlayerStats stats;
        testsupport::LogCapture log;
        stats.load();
        ASSERT_EQ(stats.gold, 0) << length;
        ASSERT_EQ(stats.victoryPoints, 0) << length;
        ASSERT_EQ(stats.currentTank, stats.tanks[0].get()) << length;
        ASSERT_TRUE(stats.tanks[1]->dropSlots.empty()) << length;
        ASSERT_EQ(log.countStartingWith("Player stats: ["), 1) << length;
    }
}

// A wrong tag or tag length leaves the object as it was, so gold set before the load stays 5,
// while an unknown version puts the defaults back. In both, the file stays untouched and nothing
// is copied until a save, which keeps it aside once.
TEST_F(PlayerStatsFile, ForeignFilesAreLeftAloneUntilTheNextSaveKeepsThemAsideOnce) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool unknownVersion;
    };
    const statstest::SaveBytes body = busyBody().bytes();
    // The tag length is 0xFFFFFFFF with the body right after it, so the length runs past the end
    // of the file.
    statstest::SaveBytes hugeTag;
    hugeTag.u32(0xFFFFFFFFu).append(body);
    const Case cases[] = {
        {"last letter", statstest::saveFile(body, 71, "PLAYERSTATZ"), false},
        {"lower case", statstest::saveFile(body, 71, "playerstats"), false},
        {"short tag", statstest::saveFile(body, 71, "PLAYERSTAT"), false},
        {"long tag", statstest::saveFile(body, 71, "PLAYERSTATS2"), false},
        {"tag count past the end", hugeTag.bytes, false},
        {"version 70", statstest::saveFile(body, 70), true},
        {"version 72", statstest::saveFile(body, 72), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSave(c.bytes);
        std::filesystem::remove(folders.refusedPath());
        cPlayerStats stats;
        stats.gold = 5; // an unknown version sets the defaults again
        testsupport::LogCapture log;
        stats.load();
        EXPECT_EQ(stats.lives, 3);
        EXPECT_EQ(stats.victoryPoints, 0);
        EXPECT_EQ(stats.gold, c.unknownVersion ? 0 : 5);
        EXPECT_EQ(log.countStartingWith("Player stats: ["), 1);
        EXPECT_EQ(savedBytes(), c.bytes);
        EXPECT_FALSE(std::filesystem::exists(folders.refusedPath()));

        stats.save();
        EXPECT_EQ(filestest::readBytes(folders.refusedPath()), c.bytes);
        EXPECT_EQ(log.countStartingWith("Player stats: the unreadable ["), 1);
        // Overwriting the copy shows that a second save neither copies again nor replaces it.
        filestest::writeText(folders.refusedPath(), "marked");
        stats.save();
        EXPECT_EQ(filestest::readText(folders.refusedPath()), "marked") << "kept once";
        // The folder holds only the new save and its one copy.
        EXPECT_EQ(filestest::folderEntries(folders.userFolder()),
                  (std::set<std::string>{"playerstats.dat", "playerstats.dat.bad"}));
    }
}

// While no copy of an unreadable file can be made, the file stays in place and
// nothing is saved; the next save that can copy it keeps it and saves.
TEST_F(PlayerStatsFile, AnUnreadableFileStaysInPlaceUntilItsCopyIsKept) {
    // Larger than the limit below, which a save of the defaults fits.
    const size_t kDamagedBytes = 64 * 1024;
    // The damaged file is an unknown version padded to 64 KiB. A 16 KiB file-size limit lets a
    // save of the defaults through but not a copy of the damaged file.
    const rlim_t kRoomForTheDefaults = 16 * 1024;
    std::vector<uint8_t> damaged = statstest::saveFile(busyBody().bytes(), 70);
    damaged.resize(kDamagedBytes, 0xAB);
    const std::string save = folders.savePath();
    const std::string aside = folders.refusedPath();
    struct Case {
        const char* what;
        bool full; // else no file handle is left
        std::string reason;
    } cases[] = {
        {"no file handle is left to read the file", false, "it could not be opened: Too many open files"},
        {"the disk has no room for the copy", true, "its bytes could not be written: File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSave(damaged);
        std::filesystem::remove_all(aside);
        cPlayerStats stats;
        stats.load();
        {
            testsupport::LogCapture log;
            std::unique_ptr<filestest::FileSizeLimit> full;
            std::unique_ptr<filestest::OpenFileLimit> noHandle;
            // Each case holds one limit over both saves: either a file-size limit or no free file
            // handles.
            if (c.full)
                full = std::make_unique<filestest::FileSizeLimit>(kRoomForTheDefaults);
            else
                noHandle = std::make_unique<filestest::OpenFileLimit>();
            // Two saves give four lines: each save tries the copy again, logs why it failed, then
            // logs that it saved nothing.
            stats.save();
            stats.save();
            ASSERT_EQ(log.lines.size(), 4u);
            for (size_t i = 0; i < log.lines.size(); i += 2) {
                EXPECT_EQ(log.lines[i].rfind("Player stats: the unreadable [" + save + "] could not be kept as [" +
                                                 aside + "]: " + c.reason,
                                             0),
                          0u)
                    << log.lines[i];
                EXPECT_EQ(log.lines[i + 1], "Player stats [" + save +
                                                "] not saved: the unreadable file stays in place until a copy "
                                                "of it is kept");
            }
        }
        // With no copy kept, the damaged file stays as it was and no partial copy holds the aside
        // name.
        EXPECT_EQ(savedBytes(), damaged);
        EXPECT_FALSE(std::filesystem::is_regular_file(aside));

        std::filesystem::remove_all(aside);
        testsupport::LogCapture log;
        // With the limits gone, one save keeps the copy, logs one line and writes the stats.
        stats.save();
        EXPECT_EQ(filestest::readBytes(aside), damaged);
        EXPECT_EQ(log.lines, std::vector<std::string>{"Player stats: the unreadable [" + save + "] is kept as [" +
                                                      aside + "]."});
        cPlayerStats reloaded;
        reloaded.load();
        // The saved stats are the defaults the refused load left, so gold reads 0.
        EXPECT_EQ(reloaded.gold, 0);
        EXPECT_NE(savedBytes(), damaged) << "saved once the copy is kept";
    }
}

// A copy whose reading fails is no copy: nothing is left as the ".bad" file,
// and the log says why.
TEST_F(PlayerStatsFile, ACopyThatCannotReadTheFileKeepsNothing) {
    // Version 70 is refused at load, so the next save must first copy the file aside.
    writeSave(statstest::saveFile(busyBody().bytes(), 70));
    cPlayerStats stats;
    stats.load();
    // A folder takes the unreadable file's place: opened, its reads fail.
    std::filesystem::remove(folders.savePath());
    std::filesystem::create_directories(folders.savePath() + "/inside");
    testsupport::LogCapture log;
    stats.save();
    ASSERT_FALSE(log.lines.empty());
    // The copy fails at the read step, and the line gives the system's reason.
    EXPECT_EQ(log.lines[0], "Player stats: the unreadable [" + folders.savePath() + "] could not be kept as [" +
                                folders.refusedPath() + "]: its bytes could not be read: Is a directory");
    EXPECT_EQ(log.countStartingWith("Player stats: the unreadable [" + folders.savePath() + "] is kept"), 0);
    // No ".bad" name is left, not even an empty or partial file, and the folder stays with its
    // content.
    EXPECT_EQ(filestest::folderEntries(folders.userFolder()), std::set<std::string>{"playerstats.dat"});
    EXPECT_TRUE(std::filesystem::exists(folders.savePath() + "/inside"));
}

// Only a missing file is a new player: nothing is said and nothing kept.
// An empty file is no save: it is refused, yet holds nothing to keep aside.
TEST_F(PlayerStatsFile, NoFileGivesTheDefaultsQuietlyAndAnEmptyFileIsSavedOver) {
    // A missing file gives the defaults with no line, while an empty one gives one line naming the
    // path and the reason. Either way the save writes a non-empty file and nothing is kept aside.
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty" : "missing");
        if (empty)
            writeSave({});
        cPlayerStats stats;
        testsupport::LogCapture log;
        stats.load();
        EXPECT_EQ(stats.lives, 3);
        stats.save();
        if (empty)
            EXPECT_EQ(log.lines, std::vector<std::string>{"Player stats: [" + folders.savePath() +
                                                          "] cannot be read, it is empty; the defaults are used."});
        else
            EXPECT_TRUE(log.lines.empty());
        EXPECT_FALSE(savedBytes().empty());
        EXPECT_EQ(filestest::folderEntries(folders.userFolder()), std::set<std::string>{"playerstats.dat"});
        // Removing the save lets the next pass start with no file.
        std::filesystem::remove(folders.savePath());
    }
}

// Starts that each find another unreadable file keep every one that holds
// bytes under a name of its own: no kept copy is replaced, not even by an
// empty file found later.
TEST_F(PlayerStatsFile, EachUnreadableFileIsKeptUnderANameOfItsOwn) {
    // Three starts run in turn in the same folder, each refusing a different file. Each copy takes
    // the next free name, refusedPath(1) being "playerstats.dat.bad" and refusedPath(2)
    // "playerstats.dat.bad.2", and the empty file takes no name.
    const std::vector<uint8_t> whole = statstest::saveFile(busyBody().bytes());
    const std::vector<uint8_t> cut(whole.begin(), whole.begin() + (std::ptrdiff_t)(whole.size() / 2));
    const std::vector<uint8_t> unknownVersion = statstest::saveFile(busyBody().bytes(), 70);
    // The two non-empty files must differ so that their copies can be told apart.
    ASSERT_NE(cut, unknownVersion);
    const std::string save = folders.savePath();
    const struct Start {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string keptAs; // empty: nothing kept
    } starts[] = {
        {"a save cut short", cut, folders.refusedPath(1)},
        {"an empty file", {}, ""},
        {"a save of an unknown version", unknownVersion, folders.refusedPath(2)},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.what);
        writeSave(start.bytes);
        cPlayerStats stats;
        testsupport::LogCapture log;
        stats.load();
        stats.gold = 7;
        stats.save();
        ASSERT_FALSE(log.lines.empty());
        // The refusal line starts the same way for each start; only the reason after it differs.
        EXPECT_EQ(log.lines[0].rfind("Player stats: [" + save + "] cannot be read, ", 0), 0u) << log.lines[0];
        std::vector<std::string> expected{log.lines[0]};
        if (!start.keptAs.empty())
            expected.push_back("Player stats: the unreadable [" + save + "] is kept as [" + start.keptAs + "].");
        EXPECT_EQ(log.lines, expected);
        cPlayerStats reloaded;
        reloaded.load();
        // The save went through after the copy was kept.
        EXPECT_EQ(reloaded.gold, 7) << "the run is saved";
    }
    EXPECT_EQ(filestest::readBytes(folders.refusedPath(1)), cut);
    EXPECT_EQ(filestest::readBytes(folders.refusedPath(2)), unknownVersion);
    EXPECT_EQ(filestest::folderEntries(folders.userFolder()),
              (std::set<std::string>{"playerstats.dat", "playerstats.dat.bad", "playerstats.dat.bad.2"}));
}

// The copy takes the first kept name where nothing is; whatever holds the
// others stays as it is. With every name taken the file is not kept, one
// line says so, and the run saves over it.
TEST_F(PlayerStatsFile, AKeptCopyIsNeverReplacedAndTheNamesHaveABound) {
    // The numbered copy names run from 1 to REFUSED_FILE_LIMIT. A name counts as taken whatever
    // holds it: a file, a folder, or a link that leads nowhere.
    const int limit = cPlayerStats::REFUSED_FILE_LIMIT;
    const std::vector<uint8_t> damaged = statstest::saveFile(busyBody().bytes(), 70);
    const std::string save = folders.savePath();
    enum class Entry { File, Folder, DanglingLink };
    struct Case {
        const char* what;
        std::map<int, Entry> taken;
        int keptAs; // 0: not kept
    };
    std::map<int, Entry> everyName;
    for (int number = 1; number <= limit; ++number)
        everyName[number] = Entry::File;
    const Case cases[] = {
        {"a gap among the copies", {{1, Entry::File}, {3, Entry::File}}, 2},
        {"a folder and a link hold the first names", {{1, Entry::Folder}, {2, Entry::DanglingLink}}, 3},
        {"the last name is left", [&] {
             std::map<int, Entry> all = everyName;
             all.erase(limit);
             return all;
         }(), limit},
        {"every name is taken", everyName, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty user folder, so copies from an earlier case take no name.
        std::filesystem::remove_all(folders.userFolder());
        std::filesystem::create_directories(folders.userFolder());
        writeSave(damaged);
        std::set<std::string> entries{"playerstats.dat"};
        for (const auto& [number, entry] : c.taken) {
            const std::string path = folders.refusedPath(number);
            if (entry == Entry::File)
                filestest::writeText(path, "copy " + std::to_string(number));
            else if (entry == Entry::Folder)
                std::filesystem::create_directories(path + "/inside");
            else
                std::filesystem::create_symlink("nowhere", path);
            entries.insert(std::filesystem::path(path).filename().string());
        }
        cPlayerStats stats;
        stats.load();
        stats.gold = 7;
        testsupport::LogCapture log;
        stats.save();
        // The second save adds no line, so the copy is tried only by the first save.
        stats.save();
        if (c.keptAs == 0) {
            EXPECT_EQ(log.lines, std::vector<std::string>{"Player stats: the unreadable [" + save +
                                                          "] is not kept: [" + folders.refusedPath(1) + "] to [" +
                                                          folders.refusedPath(limit) + "] are all taken."});
        } else {
            EXPECT_EQ(log.lines, std::vector<std::string>{"Player stats: the unreadable [" + save + "] is kept as [" +
                                                          folders.refusedPath(c.keptAs) + "]."});
            EXPECT_EQ(filestest::readBytes(folders.refusedPath(c.keptAs)), damaged);
            entries.insert(std::filesystem::path(folders.refusedPath(c.keptAs)).filename().string());
        }
        EXPECT_EQ(filestest::folderEntries(folders.userFolder()), entries);
        // The entries that held the names before are left exactly as they were.
        for (const auto& [number, entry] : c.taken) {
            const std::string path = folders.refusedPath(number);
            if (entry == Entry::File)
                EXPECT_EQ(filestest::readText(path), "copy " + std::to_string(number)) << number;
            else if (entry == Entry::Folder)
                EXPECT_TRUE(std::filesystem::exists(path + "/inside")) << number;
            else
                EXPECT_TRUE(std::filesystem::is_symlink(path)) << number;
        }
        cPlayerStats reloaded;
        reloaded.load();
        // Even with every name taken, the stats are saved.
        EXPECT_EQ(reloaded.gold, 7) << "the run is saved";
    }
}

// A file that is there but cannot be opened may hold good progress: the load
// says so once, and no save replaces it (nor copies it aside) until it is
// gone; a later load reads it whole.
TEST_F(PlayerStatsFile, AFileThatCannotBeOpenedIsNeverSavedOver) {
    // A file can fail to open in two ways here: no free handles, or a link that points to itself.
    // The load logs once and each later save logs that it left the file alone. Once the block is
    // lifted the file is unchanged and reads whole.
    const std::vector<uint8_t> good = statstest::saveFile(busyBody().bytes());
    const std::string save = folders.savePath();
    struct Case {
        const char* what;
        std::function<std::unique_ptr<filestest::OpenFileLimit>()> block;
        std::function<void()> unblock;
        std::string reason;
    } cases[] = {
        {"no file handle is left", [] { return std::make_unique<filestest::OpenFileLimit>(); }, [] {},
         "Too many open files"},
        {"its name leads in a circle",
         [&] {
             // The good file is moved aside so it can be put back, and the save name becomes a
             // link to itself.
             std::filesystem::rename(save, save + ".kept");
             std::filesystem::create_symlink("playerstats.dat", save);
             // No limit is returned: the link alone blocks the open.
             return nullptr;
         },
         [&] {
             std::filesystem::remove(save);
             std::filesystem::rename(save + ".kept", save);
         },
         "Too many levels of symbolic links"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSave(good);
        cPlayerStats stats;
        testsupport::LogCapture log;
        {
            // The limit lasts only through the load, and the saves below run with free handles.
            // Their refusal therefore comes from what the load found, not from the limit.
            std::unique_ptr<filestest::OpenFileLimit> limit = c.block();
            stats.load();
        }
        EXPECT_EQ(stats.gold, 0) << "the defaults";
        stats.gold = 7;
        stats.save();
        stats.save();
        // One line comes from the load and one from each save.
        ASSERT_EQ(log.lines.size(), 3u);
        EXPECT_EQ(log.lines[0], "Player stats: [" + save + "] could not be opened (" + c.reason +
                                    "); the defaults are used and nothing is saved over it.");
        for (size_t i : {1, 2})
            EXPECT_EQ(log.lines[i],
                      "Player stats [" + save + "] not saved: it could not be opened at the load and stays as it is");
        c.unblock();
        EXPECT_EQ(savedBytes(), good);
        EXPECT_FALSE(std::filesystem::exists(folders.refusedPath()));

        cPlayerStats reloaded;
        reloaded.load();
        EXPECT_EQ(reloaded.gold, 99) << "read whole at the next start";
    }

    // Once the file is gone there is nothing left to lose: the run saves.
    writeSave(good);
    cPlayerStats stats;
    {
        filestest::OpenFileLimit limit;
        stats.load();
    }
    // Once the file that could not be opened is gone, the save writes.
    std::filesystem::remove(save);
    stats.gold = 7;
    stats.save();
    cPlayerStats reloaded;
    reloaded.load();
    EXPECT_EQ(reloaded.gold, 7);
}

// Under a 16-byte file-size limit the write fails. One line names the save path, the old file
// keeps its bytes and nothing is left beside it.
TEST_F(PlayerStatsFile, ASaveThatCannotBeWrittenKeepsTheOldFileAndSaysWhere) {
    const std::vector<uint8_t> old = statstest::saveFile(busyBody().bytes());
    writeSave(old);
    cPlayerStats stats;
    stats.gold = 1000;
    {
        testsupport::LogCapture log;
        filestest::FileSizeLimit full(16);
        stats.save();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(folders.savePath()), std::string::npos) << log.lines[0];
    }
    EXPECT_EQ(savedBytes(), old);
    EXPECT_EQ(filestest::folderEntries(folders.userFolder()), std::set<std::string>{"playerstats.dat"});

    // With the user folder gone, the save logs one line and does not make the folder.
    std::filesystem::remove_all(folders.userFolder());
    testsupport::LogCapture log;
    stats.save();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(folders.savePath()), std::string::npos) << log.lines[0];
    EXPECT_FALSE(std::filesystem::exists(folders.userFolder()));
}

// Each case breaks a different step of a save and expects the line to name that step and the
// system's reason. The steps are writing the bytes, putting the new file in the old one's place,
// and making a new file beside it.
TEST_F(PlayerStatsFile, AFailedSaveSaysWhichStepFailedAndWhy) {
    const std::string save = folders.savePath();
    struct Case {
        const char* what;
        std::function<void()> prepare;
        bool full;
        std::string reason;
    } cases[] = {
        {"the disk is full", [] {}, true, "its bytes could not be written: File too large"},
        {"a folder holds the file's name",
         [&] {
             // A folder with an entry inside holds the save name, so the new file cannot take its
             // place.
             std::filesystem::remove(save);
             std::filesystem::create_directories(save + "/inside");
         },
         false, "it could not take the old file's place: Is a directory"},
        {"the user folder is gone", [&] { std::filesystem::remove_all(folders.userFolder()); }, false,
         "no file can be made beside it: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.prepare();
        cPlayerStats stats;
        testsupport::LogCapture log;
        {
            std::unique_ptr<filestest::FileSizeLimit> limit;
            if (c.full)
                limit = std::make_unique<filestest::FileSizeLimit>(16);
            stats.save();
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], "Player stats [" + save + "] not saved: " + c.reason);
    }
}

// A load first removes the new files that saves of the stats and copies of
// refused files cut short left beside them; the settings' temporaries and
// look-alikes stay.
TEST_F(PlayerStatsFile, ALoadRemovesWhatSavesCutShortLeftAndNothingElse) {
    // LeftoverEntries plants, for one name, stale entries and kept look-alikes. The load must
    // remove the stale ones for the save and for its copy names up to the last number, but leave
    // the settings file's stale and kept entries.
    const filestest::LeftoverEntries stats("playerstats.dat");
    const filestest::LeftoverEntries copyAside("playerstats.dat.bad");
    const filestest::LeftoverEntries secondCopy("playerstats.dat.bad.2");
    const filestest::LeftoverEntries lastCopy("playerstats.dat.bad." + std::to_string(cPlayerStats::REFUSED_FILE_LIMIT));
    const filestest::LeftoverEntries settings("user_settings.zdf");
    stats.writeInto(folders.userFolder());
    settings.writeInto(folders.userFolder());
    // The save itself holds a valid body, read after the cleanup with gold 99.
    writeSave(statstest::saveFile(busyBody().bytes()));
    std::set<std::string> remaining = stats.kept;
    for (const filestest::LeftoverEntries* copy : {&copyAside, &secondCopy, &lastCopy}) {
        copy->writeInto(folders.userFolder());
        remaining.insert(copy->kept.begin(), copy->kept.end());
    }
    remaining.insert(settings.stale.begin(), settings.stale.end());
    remaining.insert(settings.kept.begin(), settings.kept.end());

    cPlayerStats loaded;
    testsupport::LogCapture log;
    loaded.load();
    EXPECT_EQ(loaded.gold, 99) << "the file itself is read";
    EXPECT_EQ(filestest::folderEntries(folders.userFolder()), remaining);
    // One line per name, each counting three removed entries, in the order save, copy 1, copy 2,
    // last copy.
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "[" + folders.savePath() + "]: 3 new file(s) of a save cut short removed.",
                             "[" + folders.refusedPath() + "]: 3 new file(s) of a save cut short removed.",
                             "[" + folders.refusedPath(2) + "]: 3 new file(s) of a save cut short removed.",
                             "[" + folders.refusedPath(cPlayerStats::REFUSED_FILE_LIMIT) +
                                 "]: 3 new file(s) of a save cut short removed.",
                         }));
}
