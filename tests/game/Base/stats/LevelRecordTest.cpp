// A level record: the points and best values a finished run leaves, and the
// run clock across pauses.

#include "Game/Base/stats/cLevelRecord.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// One row per merge: the record before the run, the run's unit and object counts and its
// difficulty, then the points the merge should add and the bests it should leave.
struct MergeCase {
    const char* name;
    // The record before the run.
    bool completed;
    float bestUnits;
    float bestAll;
    bool secondaryEasy;
    // The run.
    bool runSecondary;
    int32_t unitTotal, unitsLeft, objectTotal, objectsLeft;
    int32_t difficulty;
    // After the merge.
    int32_t points;
    float expectedBestUnits;
    float expectedBestAll;
};

// In the first row, 5 of 10 units left is 50 % destroyed, up from a best of 10 %, which is worth 1
// point; with no objects the overall best is 0.5 too. In "first finish, 70 %", 7 of 10 units and
// none of 10 objects give 7 / 20 = 0.35 overall. Going from 50 % to exactly 67 % pays nothing. In
// the last row, 12 left of 10 counts as no destruction, not a negative one.
const MergeCase kMergeCases[] = {
    {"one threshold after a best of 10 %", true, 0.1f, 0.1f, false, false, 10, 5, 0, 0, 0, 1, 0.5f, 0.5f},
    {"first finish with no units", false, 0.25f, 0.0f, false, false, 0, 0, 8, 4, 0, 4, 0.25f, 0.5f},
    {"no units and no objects", true, 0.25f, 0.4f, false, false, 0, 0, 0, 0, 0, 0, 0.25f, 0.4f},
    {"first finish, 70 % and the secondary", false, 0.0f, 0.0f, false, true, 10, 3, 10, 10, 0, 8, 0.7f, 0.35f},
    {"exactly 67 % after 50 %", true, 0.5f, 0.5f, false, false, 100, 33, 0, 0, 0, 0, 0.67f, 0.67f},
    {"40 % to 100 %", true, 0.4f, 0.4f, false, false, 10, 0, 0, 0, 0, 1, 1.0f, 1.0f},
    // 33.6 rounds to 34, past the first threshold; cutting it to 33 would pay twice.
    {"33.6 % to 100 %", true, 0.336f, 0.336f, false, false, 10, 0, 0, 0, 0, 1, 1.0f, 1.0f},
    {"secondary on hard after easy", true, 1.0f, 1.0f, true, true, 10, 0, 0, 0, 1, 0, 1.0f, 1.0f},
    {"a worse run changes no best", true, 0.8f, 0.9f, false, false, 10, 5, 10, 5, 0, 0, 0.8f, 0.9f},
    {"more units left than counted", true, 0.0f, 0.0f, false, false, 10, 12, 0, 0, 0, 0, 0.0f, 0.0f},
};

} // namespace

// runPoints starts at 2, so the expected 2 + points shows that the merge adds to it; totalPoints
// starts at 0. Each merge marks the level completed and sets the secondary flag for the run's
// difficulty (0 easy, 1 hard). Since a new record's best difficulty is -1, the run's difficulty
// becomes the best.
TEST(LevelRecord, MergeResultAwardsPointsAndKeepsTheBest) {
    for (const MergeCase& c : kMergeCases) {
        cLevelRecord record;
        record.completed = c.completed;
        record.bestUnitDestruction = c.bestUnits;
        record.bestDestruction = c.bestAll;
        record.secondaryDoneEasy = c.secondaryEasy;
        record.runSecondaryDone = c.runSecondary;
        record.unitTotal = c.unitTotal;
        record.unitsRemaining = c.unitsLeft;
        record.objectTotal = c.objectTotal;
        record.objectsRemaining = c.objectsLeft;
        record.runPoints = 2;
        record.totalPoints = 0;

        record.mergeResult(c.difficulty);

        EXPECT_EQ(record.runPoints, 2 + c.points) << c.name;
        EXPECT_EQ(record.totalPoints, c.points) << c.name;
        EXPECT_FLOAT_EQ(record.bestUnitDestruction, c.expectedBestUnits) << c.name;
        EXPECT_FLOAT_EQ(record.bestDestruction, c.expectedBestAll) << c.name;
        EXPECT_TRUE(record.completed) << c.name;
        EXPECT_EQ(record.secondaryDoneEasy, c.secondaryEasy || (c.runSecondary && c.difficulty == 0)) << c.name;
        EXPECT_EQ(record.secondaryDoneHard, c.runSecondary && c.difficulty == 1) << c.name;
        EXPECT_EQ(record.bestDifficulty, c.difficulty) << c.name;
    }
}

// Bests are kept at their highest: a later easy run with less intel and no primary changes none of
// them. The total of 4 after two merges shows that only the first finish pays its 4; the second,
// with no units and no objects, adds nothing.
TEST(LevelRecord, MergeKeepsTheHighestDifficultyIntelAndObjectives) {
    cLevelRecord record;
    EXPECT_EQ(record.bestDifficulty, -1);
    record.runIntel = 3;
    record.runPrimaryDone = true;
    record.mergeResult(1);
    EXPECT_EQ(record.bestDifficulty, 1);
    EXPECT_EQ(record.bestIntel, 3);
    EXPECT_TRUE(record.primaryDone);

    record.runIntel = 1;
    record.runPrimaryDone = false;
    record.mergeResult(0);
    EXPECT_EQ(record.bestDifficulty, 1);
    EXPECT_EQ(record.bestIntel, 3);
    EXPECT_TRUE(record.primaryDone);
    EXPECT_EQ(record.totalPoints, 4) << "only the first finish pays";
}

// The total adds the run's points and stops at a level's 8, whatever the
// record held; the run's points stop at the int32 ceiling.
TEST(LevelRecord, MergedPointsStopAtTheirCeilings) {
    // The row {6, 1} gives 6 + 4 = 10, held to 8, and 1 + 4 = 5 run points. {INT32_MAX, INT32_MAX
    // - 1} holds the total at 8 without wrapping and the run points at INT32_MAX. {INT32_MIN, 0}
    // shows that a negative total is raised to 0.
    const struct {
        int32_t total;
        int32_t runPoints;
        int32_t expectedTotal;
        int32_t expectedRunPoints;
    } cases[] = {
        {3, 0, 7, 4},
        {6, 1, 8, 5},
        {cLevelRecord::MAX_POINTS, 0, 8, 4},
        {INT32_MAX, INT32_MAX - 1, 8, INT32_MAX},
        {INT32_MIN, 0, 0, 4},
    };
    for (const auto& c : cases) {
        cLevelRecord record;
        record.totalPoints = c.total;
        record.runPoints = c.runPoints;
        record.mergeResult(0); // a first finish: 4 points
        EXPECT_EQ(record.totalPoints, c.expectedTotal) << c.total;
        EXPECT_EQ(record.runPoints, c.expectedRunPoints) << c.total;
    }
}

// Times are unsigned 32-bit milliseconds and runTime is in seconds; only the spans from endPause
// to the next beginPause count.
TEST(LevelRecord, RunClockCountsUnpausedTimeAcrossTheMillisecondWrap) {
    cLevelRecord record;
    EXPECT_TRUE(record.clockStopped);
    record.beginPause(5000);
    EXPECT_FLOAT_EQ(record.runTime, 0.0f) << "a stopped clock adds nothing";
    EXPECT_TRUE(record.paused);

    // This start is 256 ms below the 32-bit wrap, so a span of 1500 ms crosses zero and must come
    // out of unsigned subtraction as 1.5 s.
    const uint32_t start = 0xFFFFFF00u;
    record.endPause(start);
    EXPECT_FALSE(record.paused);
    EXPECT_FALSE(record.clockStopped);
    EXPECT_EQ((uint32_t)record.clockStart, start);
    // endPause on a running clock changes nothing.
    record.endPause(start + 50);
    EXPECT_EQ((uint32_t)record.clockStart, start) << "a running clock keeps its start";

    record.beginPause(start + 1500); // wraps past zero
    EXPECT_FLOAT_EQ(record.runTime, 1.5f);
    EXPECT_TRUE(record.clockStopped);
    // A second pause on a stopped clock adds nothing, however late it comes.
    record.beginPause(start + 9000);
    EXPECT_FLOAT_EQ(record.runTime, 1.5f);

    // From 100 to 350 ms adds 0.25 s, so the total becomes 1.5 + 0.25 = 1.75.
    record.endPause(100);
    record.beginPause(350);
    EXPECT_FLOAT_EQ(record.runTime, 1.75f);
}

// resetRun returns the run fields to what a new record holds and stops the clock. The bests, total
// points, completion, badge and paused flag stay.
TEST(LevelRecord, ResetRunClearsTheRunButNotTheBestsOrThePause) {
    cLevelRecord record;
    record.bestDestruction = 0.5f;
    record.totalPoints = 9;
    record.completed = true;
    record.rankBadge = u"B";
    record.paused = true;
    record.runTime = 3.0f;
    record.runIntel = 2;
    record.unitTotal = record.unitsRemaining = record.objectTotal = record.objectsRemaining = 4;
    record.runPrimaryDone = record.runSecondaryDone = true;
    record.runLivesCollected = record.runGold = record.runPoints = 5;
    record.clockStart = 77;
    record.clockStopped = false;
    record.died = record.firedCannon = record.firedMinigun = record.firedFlamer = record.firedRockets = true;

    record.resetRun();

    cLevelRecord fresh;
    EXPECT_EQ(record.runTime, fresh.runTime);
    EXPECT_EQ(record.runIntel, 0);
    EXPECT_EQ(record.unitTotal + record.unitsRemaining + record.objectTotal + record.objectsRemaining, 0);
    EXPECT_FALSE(record.runPrimaryDone || record.runSecondaryDone);
    EXPECT_EQ(record.runLivesCollected + record.runGold + record.runPoints + record.clockStart, 0);
    EXPECT_TRUE(record.clockStopped);
    EXPECT_FALSE(record.died || record.firedCannon || record.firedMinigun || record.firedFlamer || record.firedRockets);
    EXPECT_TRUE(record.paused);
    EXPECT_FLOAT_EQ(record.bestDestruction, 0.5f);
    EXPECT_EQ(record.totalPoints, 9);
    EXPECT_TRUE(record.completed);
    EXPECT_EQ(record.rankBadge, zString(u"B"));
}
