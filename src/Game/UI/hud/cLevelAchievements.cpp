/*
 * Decides which achievement ids a finished level has earned and hands them to the platform
 * achievement service. earnedLevelAchievements reads the current run's record for the per-run ids
 * and tests every listed level's record for the game-wide ones, and sendAchievements then reports
 * each id at full progress.
 */
#include "Game/UI/hud/cLevelAchievements.h"

#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDifficulty.h"
#include "Game/Base/settings/cLevelList.h"
#include "platform/zPlatformServices.h"
#include "platform/zServiceEvents.h"

#include <functional>

namespace {

constexpr float kFullProgress = 100.0f;
constexpr int32_t kAllIntel = 5;

// Whether every listed level's record passes the test.
bool everyLevel(const cPlayerStats& stats, const std::function<bool(const cLevelRecord&)>& test) {
    const int32_t count = getLevelCount();
    for (int32_t level = 0; level < count; ++level) {
        // A listed level with no record fails the test, so game-wide ids need a record for every
        // level; with no listed levels the answer is true.
        if ((size_t)level >= stats.levels.size() || !stats.levels[(size_t)level])
            return false;
        if (!test(*stats.levels[(size_t)level]))
            return false;
    }
    return true;
}

} // namespace

std::vector<zString> earnedLevelAchievements(cPlayerStats& stats) {
    // The current level's record must exist, because it is read without a check.
    const cLevelRecord& run = *stats.getCurrentLevel();
    const bool anyShot = run.firedCannon || run.firedMinigun || run.firedFlamer || run.firedRockets;
    const bool fullDestruction =
        run.unitTotal != 0 && 1.0f - (float)run.unitsRemaining / (float)run.unitTotal >= 1.0f;
    const struct {
        const char16_t* id;
        bool earned;
    } table[] = {
        {u"complete_level", true},
        {u"complete_game", everyLevel(stats, [](const cLevelRecord& level) { return level.completed; })},
        {u"complete_all_levels_hard", everyLevel(stats,
                                                 [](const cLevelRecord& level) {
                                                     return level.completed &&
                                                            level.bestDifficulty >= DIFFICULTY_HARD;
                                                 })},
        {u"complete_a_secondary_objective", run.runSecondaryDone},
        {u"complete_all_secondary_objectives",
         everyLevel(stats,
                    [](const cLevelRecord& level) { return level.secondaryDoneEasy || level.secondaryDoneHard; })},
        {u"get_full_destruction", fullDestruction},
        {u"complete_level_no_death", !run.died},
        {u"complete_level_only_machine_gun",
         run.firedMinigun && !run.firedCannon && !run.firedFlamer && !run.firedRockets},
        {u"complete_level_no_shots_fired", !anyShot},
        {u"collect_all_intel_in_game",
         everyLevel(stats, [](const cLevelRecord& level) { return level.bestIntel >= kAllIntel; })},
    };
    std::vector<zString> earned;
    for (const auto& entry : table)
        if (entry.earned)
            earned.push_back(entry.id);
    return earned;
}

void sendAchievements(const std::vector<zString>& ids) {
    zAchievementSystem* service = zAchievementSystem::getInstance();
    if (!service)
        return;
    for (const zString& id : ids) {
        // Each id goes out as its own event with progress 100, the full value; nothing is sent
        // without the service.
        zEventSetAchievement event(id, kFullProgress);
        service->sendEvent(&event);
    }
}
