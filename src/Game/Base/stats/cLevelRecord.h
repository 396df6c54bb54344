#pragma once
// The player's results on one level (best values kept over all runs) and the
// counters of the run in progress. Owned by cPlayerStats, one per level of
// the level list; the HUD, the objectives and the guns write the run fields.

#include "core/zString.h"

#include <cstdint>

class cLevelRecord {
public:
    static constexpr int32_t NEVER_FINISHED = -1;
    // Points of a level: FIRST_FINISH_POINTS for the first finish,
    // FIRST_SECONDARY_POINTS for the first secondary objective and
    // THRESHOLD_POINTS for each of the THRESHOLD_COUNT destruction
    // thresholds, each paid once; MAX_POINTS in all.
    static constexpr int32_t FIRST_FINISH_POINTS = 4;
    static constexpr int32_t FIRST_SECONDARY_POINTS = 2;
    static constexpr int32_t THRESHOLD_POINTS = 1;
    static constexpr int32_t THRESHOLD_COUNT = 2;
    static constexpr int32_t MAX_POINTS =
        FIRST_FINISH_POINTS + FIRST_SECONDARY_POINTS + THRESHOLD_COUNT * THRESHOLD_POINTS;

    // Folds the finished run into the best values and awards its points
    // (into runPoints, and into totalPoints up to MAX_POINTS): 4 for a first
    // finish, 2 for the first secondary objective, 1 for each destruction
    // threshold the units pass.
    void mergeResult(int32_t difficulty);

    // Back to the start of a run; `paused` is left as it is.
    void resetRun();
    // A pausing state begins: a running clock adds its time to runTime.
    // nowMs is the engine time; the difference is taken modulo 2^32, so the
    // clock survives the wrap of the millisecond counter.
    void beginPause(uint32_t nowMs);
    // The pausing state ends: a stopped clock starts again at nowMs.
    void endPause(uint32_t nowMs);

    float bestDestruction = 0.0f;
    float bestUnitDestruction = 0.0f;
    bool primaryDone = false;
    bool secondaryDoneEasy = false;
    bool secondaryDoneHard = false;
    int32_t bestDifficulty = NEVER_FINISHED;
    bool completed = false;
    int32_t runIntel = 0;
    int32_t unitTotal = 0;
    int32_t unitsRemaining = 0;
    int32_t objectTotal = 0;
    int32_t objectsRemaining = 0;
    bool runPrimaryDone = false;
    bool runSecondaryDone = false;
    float runTime = 0.0f;  // seconds
    int32_t runLivesCollected = 0;
    int32_t runGold = 0;
    int32_t runPoints = 0;
    int32_t bestIntel = 0;
    int32_t totalPoints = 0;
    int32_t clockStart = 0;  // engine milliseconds
    bool clockStopped = true;
    bool paused = false;
    bool died = false;
    bool firedCannon = false;
    bool firedMinigun = false;
    bool firedFlamer = false;
    bool firedRockets = false;
    zString rankBadge;
    zString rankTitle;
};
