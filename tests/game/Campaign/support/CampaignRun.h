#pragma once
// What the campaign's tests check, each worked out once per program on the
// shared session: every listed level loaded in turn, and the campaign
// played from its first level through the level-end menus, the shop's
// "Next" and the halfway comic to the game-complete sequence.

#include <cstdint>
#include <string>
#include <vector>

namespace campaigntest {

struct LevelLoad {
    std::string scene;
    bool briefed = false;
    // The warning boxes and log lines the load produced.
    std::vector<std::string> problems;
};

struct LevelPlay {
    std::string scene;
    bool briefed = false;
    bool won = false;
    bool failed = false;
    // The level-end menu settled and the level's record is completed.
    bool recorded = false;
    float seconds = 0.0f;
};

struct CampaignPlay {
    int32_t levelCount = 0;
    std::vector<LevelPlay> levels;
    // The index of the level after which the halfway comic showed; -1: never.
    int32_t halfwayComicAfter = -1;
    // The index of the level after which the game-complete sequence showed; -1: never.
    int32_t gameCompleteAfter = -1;
    // Where the drive stopped when it did not reach the game-complete sequence.
    std::string stoppedAt;
    // The save file's completed flag of each listed level, read after the run.
    std::vector<bool> savedCompleted;
};

// The game's most seconds for one level before the drive gives up.
constexpr float kMostLevelSeconds = 400.0f;

const std::vector<LevelLoad>& loadEveryListedLevel();
const CampaignPlay& playCampaign();

} // namespace campaigntest
