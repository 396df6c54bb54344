// The player stats in memory: defaults, and the level record of the level
// being played.

#include "Game/Base/stats/cPlayerStats.h"

#include "game/Base/support/StatsTestSupport.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

// Checks the values that construction and setDefaults must both give. levelCount is the number of
// entries in the level list written for the test, since a fresh cPlayerStats makes one record per
// listed level.
void expectDefaults(const cPlayerStats& stats, size_t levelCount) {
    EXPECT_EQ(stats.lives, 3);
    EXPECT_EQ(stats.gold, 0);
    EXPECT_EQ(stats.victoryPoints, 0);
    EXPECT_EQ(stats.difficulty, 0);
    EXPECT_EQ(stats.currentLevel, 0);
    EXPECT_EQ(stats.selectedLevel, 0);
    EXPECT_EQ(stats.unitsDestroyedTotal + stats.objectsDestroyedTotal, 0);
    EXPECT_EQ(stats.dropsSinceSuperDrop + stats.dropsSinceAmmoDrop, 0);
    EXPECT_FALSE(stats.helpFlag || stats.halfwayComicShown);
    for (bool shown : stats.tutorialShown)
        EXPECT_FALSE(shown);
    EXPECT_FLOAT_EQ(stats.armourBoostFactor, 4.0f);
    EXPECT_FLOAT_EQ(stats.speedBoostFactor, 1.5f);
    EXPECT_FLOAT_EQ(stats.sfxVolume, 1.0f);
    EXPECT_FLOAT_EQ(stats.musicVolume, 0.5f);

    ASSERT_EQ(stats.tanks.size(), 2u);
    // currentTank must point at the first owned record itself, not at a copy.
    EXPECT_EQ(stats.currentTank, stats.tanks[0].get());
    // Both tanks share this one table of item limits, nine entries long like the item flags and
    // counts.
    const std::vector<int32_t> limits = {10, 10, 5000, 5000, 500, 10, 10, 10, 1};
    for (int32_t i = 0; i < 2; ++i) {
        const cPlayerTankRecord& tank = *stats.tanks[(size_t)i];
        EXPECT_EQ(tank.tankIndex, i);
        EXPECT_EQ(tank.dropSlotCount, 1);
        EXPECT_EQ(tank.upgradeLevels, std::vector<uint8_t>(8, 0));
        EXPECT_EQ(tank.itemFlags, std::vector<uint8_t>(9, 0));
        EXPECT_EQ(tank.itemCounts, std::vector<uint16_t>(9, 0));
        EXPECT_TRUE(tank.dropSlots.empty());
        EXPECT_EQ(tank.itemLimits, limits);
    }

    // controls is held by pointer, so it is checked for null before its fields are read; the left
    // stick starts equal to its stored default.
    ASSERT_NE(stats.controls, nullptr);
    EXPECT_TRUE(stats.controls->toggle2 && stats.controls->toggle4);
    EXPECT_EQ(stats.controls->leftStick, stats.controls->leftStickDefault);

    // Every record starts uncompleted, with no best difficulty (-1) and its clock stopped.
    ASSERT_EQ(stats.levels.size(), levelCount);
    for (const auto& level : stats.levels) {
        EXPECT_EQ(level->bestDifficulty, -1);
        EXPECT_FALSE(level->completed);
        EXPECT_TRUE(level->clockStopped);
    }
}

} // namespace

TEST(PlayerStats, StartsWithTheDefaultsAndSetDefaultsReturnsToThem) {
    // The folders are built first, so the level list written here is the one cPlayerStats reads
    // when it is constructed.
    statstest::StatsFolders folders;
    folders.writeLevels({{"demo1", "One"}, {"demo2", "Two"}});
    cPlayerStats stats;
    EXPECT_EQ(toNarrow(stats.getClass()->getName()), "cPlayerStats");
    // The class is found by name through getClass, but the static class has no factory, so
    // createInstance gives null.
    EXPECT_EQ(cPlayerStats::getStaticClass()->createInstance(), nullptr) << "no factory";
    expectDefaults(stats, 2);

    // Each change below hits a different group that expectDefaults checks: counters, a boost
    // factor, a tutorial flag, the tank list and its drop slots, the level records and a control
    // option.
    stats.lives = 0;
    stats.gold = 50;
    stats.difficulty = 1;
    stats.currentLevel = 1;
    stats.dropsSinceAmmoDrop = 4;
    stats.armourBoostFactor = 9.0f;
    stats.tutorialShown[3] = true;
    stats.tanks.pop_back();
    // After pop_back only tanks[0] remains, and currentTank is kept on it.
    stats.currentTank = stats.tanks[0].get();
    stats.tanks[0]->dropSlots.push_back(2);
    // With the records cleared, setDefaults must rebuild them from the level list, because
    // expectDefaults(stats, 2) needs both back.
    stats.levels.clear();
    stats.controls->option0 = true;

    stats.setDefaults();
    expectDefaults(stats, 2);
    // expectDefaults does not cover option0, so its reset is checked here.
    EXPECT_FALSE(stats.controls->option0);
}

TEST(PlayerStats, CurrentLevelAppendsOneRecordPerListedLevelWhenPastTheRecords) {
    statstest::StatsFolders folders;
    folders.writeLevels({{"demo1", "One"}, {"demo2", "Two"}});
    cPlayerStats stats;
    ASSERT_EQ(stats.levels.size(), 2u);
    cLevelRecord* first = stats.levels[0].get();
    EXPECT_EQ(stats.getCurrentLevel(), first);
    EXPECT_EQ(toNarrow(stats.getCurrentLevelName()), "demo1");

    // Index 2 lies past both records, so getCurrentLevel appends one record per listed level: 2 +
    // 2 = 4 records, and it returns levels[2]. The list has no third entry, so the name is empty.
    stats.currentLevel = 2;
    cLevelRecord* appended = stats.getCurrentLevel();
    ASSERT_EQ(stats.levels.size(), 4u);
    EXPECT_EQ(appended, stats.levels[2].get());
    EXPECT_EQ(stats.levels[0].get(), first) << "records already there stay";
    EXPECT_TRUE(stats.getCurrentLevelName().empty()) << "past the list";

    // Starting from no records, index 1 builds 0 + 2 = 2 records and returns levels[1], whose
    // listed scene is demo2.
    stats.levels.clear();
    stats.currentLevel = 1;
    cLevelRecord* made = stats.getCurrentLevel();
    ASSERT_EQ(stats.levels.size(), 2u) << "the full set is made from none";
    EXPECT_EQ(made, stats.levels[1].get());
    EXPECT_EQ(toNarrow(stats.getCurrentLevelName()), "demo2");
}

// A level off the list plays on a run record of its own, new for each
// start and outside the saved records; a listed level and leaving play give
// the current level's record back.
TEST(PlayerStats, AnOffListLevelPlaysOnItsOwnRunRecordUntilPlayLeavesIt) {
    statstest::StatsFolders folders;
    folders.writeLevels({{"demo1", "One"}, {"demo2", "Two"}});
    cPlayerStats stats;
    // The current level is index 1, whose listed scene is demo2.
    stats.currentLevel = 1;
    cLevelRecord* current = stats.levels.at(1).get();
    const struct {
        const char16_t* scene;
        bool offList;
    } entries[] = {{u"demo2", false}, {u"endless1", true}, {u"demo1", false}, {u"", true}, {u"Demo2", true}};
    for (const auto& entry : entries) {
        const std::string name = toNarrow(entry.scene);
        stats.enterLevel(entry.scene);
        EXPECT_EQ(stats.isPlayingOffList(), entry.offList) << name;
        cLevelRecord* run = stats.getCurrentLevel();
        if (!entry.offList) {
            EXPECT_EQ(run, current) << name << ": the current level's record, whatever the scene";
            continue;
        }
        for (const auto& level : stats.levels)
            EXPECT_NE(level.get(), run) << name;
        // Each start has a fresh run (the old one's memory may be reused, so
        // its address tells nothing).
        EXPECT_EQ(run->runGold, 0) << name;
        EXPECT_FALSE(run->completed) << name;
        // Marking the run lets the next off-list start prove it got a reset record, and lets the
        // checks after the loop show that no mark reached the saved records.
        run->runGold = 5;
        run->completed = true;
    }
    EXPECT_EQ(stats.levels.size(), 2u) << "no record is added for a run off the list";
    for (const auto& level : stats.levels)
        EXPECT_FALSE(level->completed);
    // leaveLevel ends the off-list run, so the current level's record comes back.
    stats.leaveLevel();
    EXPECT_FALSE(stats.isPlayingOffList());
    EXPECT_EQ(stats.getCurrentLevel(), current);
}

TEST(PlayerStats, WithoutARecordForTheLevelASpareRecordIsUsedAndLoggedOnce) {
    struct Case {
        const char* name;
        bool listed;
        int32_t currentLevel;
        size_t recordsAfter;
    } cases[] = {{"empty level list", false, 0, 0}, {"far past the list", true, 7, 2}, {"negative", true, -1, 2}};
    for (const Case& c : cases) {
        statstest::StatsFolders folders;
        if (c.listed)
            folders.writeLevels({{"demo1", "One"}, {"demo2", "Two"}});
        cPlayerStats stats;
        stats.currentLevel = c.currentLevel;
        // The capture starts after construction, so it counts only what getCurrentLevel logs.
        testsupport::LogCapture log;
        cLevelRecord* spare = stats.getCurrentLevel();
        ASSERT_NE(spare, nullptr) << c.name;
        // Writing to the spare and fetching it again shows the same spare is reused, not remade.
        // The single log line shows the warning appears once, although the record was asked for
        // twice.
        spare->runGold = 12;
        EXPECT_EQ(stats.getCurrentLevel(), spare) << c.name;
        EXPECT_EQ(stats.levels.size(), c.recordsAfter) << c.name;
        for (const auto& level : stats.levels)
            EXPECT_NE(level.get(), spare) << c.name;
        ASSERT_EQ(log.lines.size(), 1u) << c.name;
        // The warning names the level list's path.
        EXPECT_NE(log.lines[0].find("res/level_information.zdf"), std::string::npos) << log.lines[0];
        EXPECT_TRUE(stats.getCurrentLevelName().empty()) << c.name;
    }
}

TEST(PlayerStats, SpendGoldSpendsOnlyWhatThereIs) {
    struct Case {
        int32_t gold;
        int32_t amount;
        bool spent;
        int32_t left;
    } cases[] = {
        {100, 60, true, 40}, {100, 100, true, 0},   {100, 150, false, 100},
        {0, 0, true, 0},     {100, -5, false, 100}, {5, -2147483647 - 1, false, 5},
    };
    for (const Case& c : cases) {
        cPlayerStats stats;
        stats.gold = c.gold;
        EXPECT_EQ(stats.spendGold(c.amount), c.spent) << c.gold << " - " << c.amount;
        EXPECT_EQ(stats.gold, c.left) << c.gold << " - " << c.amount;
    }
}

// Credits stop at the ceilings of play (victory points: 8 per level record)
// and at 0; the career counters at the ends of the int32 range.
TEST(PlayerStats, CreditsStopAtTheirCeilingsInsteadOfOverflowing) {
    using Add = void (cPlayerStats::*)(int32_t);
    struct Case {
        const char* name;
        // Each case names its field through a member pointer and pairs it with the method that
        // credits it, so one loop checks gold, lives and victory points alike.
        int32_t cPlayerStats::*field;
        Add add;
        int32_t start;
        int32_t amount;
        int32_t expected;
    };
    const int32_t maxGold = cPlayerStats::MAX_GOLD;
    const int32_t maxLives = cPlayerStats::MAX_LIVES;
    const Case cases[] = {
        {"gold", &cPlayerStats::gold, &cPlayerStats::addGold, 10, 90, 100},
        {"gold to its ceiling", &cPlayerStats::gold, &cPlayerStats::addGold, maxGold - 10, 100, maxGold},
        {"gold at its ceiling", &cPlayerStats::gold, &cPlayerStats::addGold, maxGold, INT32_MAX, maxGold},
        {"gold taken below 0", &cPlayerStats::gold, &cPlayerStats::addGold, 50, -100, 0},
        {"a life", &cPlayerStats::lives, &cPlayerStats::addLives, 3, 1, 4},
        {"lives at their ceiling", &cPlayerStats::lives, &cPlayerStats::addLives, maxLives, 5, maxLives},
        {"lives from past every int32", &cPlayerStats::lives, &cPlayerStats::addLives, INT32_MAX, 1, maxLives},
        {"points", &cPlayerStats::victoryPoints, &cPlayerStats::addVictoryPoints, 3, 8, 11},
        {"points to 8 per record", &cPlayerStats::victoryPoints, &cPlayerStats::addVictoryPoints, 15, 8, 16},
        {"points past every int32", &cPlayerStats::victoryPoints, &cPlayerStats::addVictoryPoints, INT32_MAX, 8, 16},
    };
    for (const Case& c : cases) {
        cPlayerStats stats;
        // Exactly two records are set up, so the victory-point ceiling is 2 × 8 = 16 whatever the
        // constructor built. For example, 15 + 8 = 23 stops at 16, and INT32_MAX + 8 also ends at
        // 16 instead of wrapping.
        stats.levels.clear();
        stats.levels.push_back(std::make_unique<cLevelRecord>());
        stats.levels.push_back(std::make_unique<cLevelRecord>());
        EXPECT_EQ(stats.getMaxVictoryPoints(), 16);
        stats.*c.field = c.start;
        (stats.*c.add)(c.amount);
        EXPECT_EQ(stats.*c.field, c.expected) << c.name;
    }

    cPlayerStats stats;
    stats.unitsDestroyedTotal = INT32_MAX - 1;
    stats.objectsDestroyedTotal = INT32_MIN + 1;
    // The career counters clamp at the ends of the int32 range: INT32_MAX - 1 + 40 stops at
    // INT32_MAX, and INT32_MIN + 1 - 5 stops at INT32_MIN. The next call starts from the clamped
    // values, giving INT32_MAX - 3 and INT32_MIN + 7.
    stats.addDestroyed(40, -5);
    EXPECT_EQ(stats.unitsDestroyedTotal, INT32_MAX);
    EXPECT_EQ(stats.objectsDestroyedTotal, INT32_MIN);
    stats.addDestroyed(-3, 7);
    EXPECT_EQ(stats.unitsDestroyedTotal, INT32_MAX - 3);
    EXPECT_EQ(stats.objectsDestroyedTotal, INT32_MIN + 7);
}

// A file at every ceiling play reaches, then a whole level finished and
// credited: the first finish, both thresholds, the secondary and the life
// of a full set of intel all stop at the ceilings.
TEST(PlayerStats, ALevelFinishedOnAFileAtTheCeilingsStaysThere) {
    // With one listed level the victory-point ceiling is 8, and the file's 8 points already reach
    // it.
    statstest::StatsFolders folders;
    folders.writeLevels({{"demo1", "One"}});
    statstest::BodyPart body;
    body.points = 8;
    body.gold = cPlayerStats::MAX_GOLD;
    body.lives = INT32_MAX;
    body.units = INT32_MAX;
    body.objects = INT32_MAX;
    body.levels.resize(1);
    body.levels[0].totalPoints = INT32_MAX;
    // The file comes from the independent writer with the default version, so it is enciphered.
    filestest::writeBytes(folders.savePath(), statstest::saveFile(body.bytes()));

    cPlayerStats stats;
    stats.load();
    // currentLevel loads as 0, so the run is the single level's record, carrying totalPoints of
    // INT32_MAX.
    cLevelRecord& run = *stats.getCurrentLevel();
    run.unitTotal = 30;
    run.runSecondaryDone = true;
    // Merging the run must cap both the run's points and the record's total at MAX_POINTS instead
    // of going past INT32_MAX.
    run.mergeResult(0);
    EXPECT_EQ(run.runPoints, cLevelRecord::MAX_POINTS);
    EXPECT_EQ(run.totalPoints, cLevelRecord::MAX_POINTS);
    stats.addDestroyed(run.unitTotal - run.unitsRemaining, 1);
    stats.addVictoryPoints(run.runPoints);
    stats.addLives(1);
    stats.addGold(500);
    // Each credit stops at its ceiling: points stay at 8, lives end at MAX_LIVES although the file
    // held INT32_MAX, gold stays at MAX_GOLD, and both counters stay at INT32_MAX.
    EXPECT_EQ(stats.victoryPoints, 8);
    EXPECT_EQ(stats.lives, cPlayerStats::MAX_LIVES);
    EXPECT_EQ(stats.gold, cPlayerStats::MAX_GOLD);
    EXPECT_EQ(stats.unitsDestroyedTotal, INT32_MAX);
    EXPECT_EQ(stats.objectsDestroyedTotal, INT32_MAX);
}
