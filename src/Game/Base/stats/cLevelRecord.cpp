/*
 * Merges a finished run into a level's lasting record and keeps the run's clock. mergeResult
 * compares the run fields with the best values before updating them, so each bonus is judged
 * against earlier runs only. resetRun clears the run fields for the next attempt, and beginPause
 * and endPause add each running span of the clock to runTime.
 */
#include "Game/Base/stats/cLevelRecord.h"

#include "Game/Base/settings/cDifficulty.h"
#include "core/math/zMathUtil.h"

#include <algorithm>
#include <cmath>

namespace {

// Percentages of the units destroyed worth a point the first time a run goes
// past them: round(100/3) and round(200/3). A point moves the old mark on by
// one step, so one run cannot earn the same threshold twice.
const int32_t kThresholds[cLevelRecord::THRESHOLD_COUNT] = {33, 67};
const int32_t kThresholdStep = 33;
const float kPercent = 100.0f;
const float kMillisecondsPerSecond = 1000.0f;

// Nearest whole percentage, halves away from zero.
int32_t toPercent(float fraction) {
    return (int32_t)std::lround(fraction * kPercent);
}

// 1 - remaining / total, clamped to 0-1; false (fraction undefined) when the
// total is 0.
bool destroyedFraction(int64_t remaining, int64_t total, float& fraction) {
    if (total == 0)
        return false;
    fraction = std::clamp(1.0f - (float)remaining / (float)total, 0.0f, 1.0f);
    return true;
}

} // namespace

void cLevelRecord::mergeResult(int32_t difficulty) {
    // The bonuses are worked out before completed and the secondary flags are updated below; in
    // the other order, a first finish would never pay.
    int32_t bonus = completed ? 0 : FIRST_FINISH_POINTS;
    if (!secondaryDoneEasy && !secondaryDoneHard && runSecondaryDone)
        bonus += FIRST_SECONDARY_POINTS;

    float units = 0.0f;
    bool haveUnits = destroyedFraction(unitsRemaining, unitTotal, units);
    if (haveUnits && units > bestUnitDestruction) {
        int32_t reached = toPercent(units);
        int32_t mark = toPercent(bestUnitDestruction);
        for (int32_t threshold : kThresholds) {
            // Example: a best of 0.30 gives mark 30 and a run of 0.80 gives reached 80; 33 lies
            // between them and pays, mark becomes 63, then 67 also pays. With a best of 0.40 only
            // 67 pays, and a threshold equal to reached pays nothing.
            if (mark <= threshold && threshold < reached) {
                bonus += THRESHOLD_POINTS;
                mark += kThresholdStep;
            }
        }
    }
    runPoints = saturateToInt32((int64_t)runPoints + bonus);

    float all = 0.0f;
    // Units and objects together, summed in 64 bits so that two large totals cannot overflow; a
    // level with neither leaves bestDestruction as it is.
    if (destroyedFraction((int64_t)unitsRemaining + objectsRemaining, (int64_t)unitTotal + objectTotal, all))
        bestDestruction = std::max(bestDestruction, all);
    if (haveUnits)
        bestUnitDestruction = std::max(bestUnitDestruction, units);

    primaryDone = primaryDone || runPrimaryDone;
    secondaryDoneEasy = secondaryDoneEasy || (runSecondaryDone && difficulty == DIFFICULTY_EASY);
    secondaryDoneHard = secondaryDoneHard || (runSecondaryDone && difficulty == DIFFICULTY_HARD);

    bestIntel = std::max(bestIntel, runIntel);
    totalPoints = (int32_t)std::clamp<int64_t>((int64_t)totalPoints + bonus, 0, MAX_POINTS);
    completed = true;
    bestDifficulty = std::max(bestDifficulty, difficulty);
}

void cLevelRecord::resetRun() {
    runTime = 0.0f;
    runIntel = 0;
    unitTotal = 0;
    unitsRemaining = 0;
    objectTotal = 0;
    objectsRemaining = 0;
    runPrimaryDone = false;
    runSecondaryDone = false;
    runLivesCollected = 0;
    runGold = 0;
    runPoints = 0;
    clockStart = 0;
    clockStopped = true;
    died = false;
    firedCannon = false;
    firedMinigun = false;
    firedFlamer = false;
    firedRockets = false;
}

void cLevelRecord::beginPause(uint32_t nowMs) {
    if (!clockStopped) {
        // Example: a start stored as 4294967000 and nowMs 200 give 496 ms across the wrap, so
        // 0.496 s is added.
        uint32_t elapsed = nowMs - (uint32_t)clockStart;
        runTime += (float)elapsed / kMillisecondsPerSecond;
        clockStopped = true;
    }
    paused = true;
}

void cLevelRecord::endPause(uint32_t nowMs) {
    if (clockStopped) {
        clockStart = (int32_t)nowMs;
        clockStopped = false;
    }
    paused = false;
}
