#pragma once
// What the campaign's tests check, each worked out once per program on the
// shared session: every listed level loaded in turn, and the campaign
// played from its first level through the level-end menus, the shop's
// "Next" and the halfway comic to the game-complete sequence.

#include "game/Campaign/support/LivesUnderFire.h"
#include "game/Campaign/support/ShopVisit.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace campaigntest {

struct LevelLoad {
    std::string scene;
    bool briefed = false;
    // The warning boxes and log lines the load produced.
    std::vector<std::string> problems;
    // The tutorial pages that came to count as seen while the level stood in
    // its briefing, where no card shows.
    int32_t tutorialPagesCountedSeen = 0;
};

struct LevelPlay {
    std::string scene;
    bool briefed = false;
    bool won = false;
    bool failed = false;
    // The level-end menu settled and the level's record is completed.
    bool recorded = false;
    // The record holds the primary objectives done: every objective that is
    // not optional was met (a secondary one left must not count against it).
    bool primaryDone = false;
    float seconds = 0.0f;
    // The lives held at the briefing, the tanks respawned, the tank lost
    // with no life left to spend or buy, the tutorial cards dismissed.
    int32_t livesAtStart = 0;
    int32_t respawns = 0;
    bool outOfLives = false;
    int32_t tutorialsDismissed = 0;
    // The tutorial pages (by index) whose cards were shown and dismissed.
    std::set<int32_t> tutorialPages;
    // The tank, its goal and the objectives when the drive ended.
    std::string endedWith;
    // The intel brought home, and whether the level-end menu gave a life for a full set.
    int32_t intel = 0;
    bool lifeForIntel = false;
};

struct CampaignPlay {
    uint32_t seed = 0;
    int32_t levelCount = 0;
    std::vector<LevelPlay> levels;
    // The index of the level after which the halfway comic showed; -1: never.
    int32_t halfwayComicAfter = -1;
    // The index of the level after which the game-complete sequence showed; -1: never.
    int32_t gameCompleteAfter = -1;
    // Where the drive stopped when it did not reach the game-complete sequence.
    std::string stoppedAt;
    // What each shop visit between levels bought and filled.
    std::vector<ShopVisit> shopVisits;
    // The save file's completed flag of each listed level, read after the run.
    std::vector<bool> savedCompleted;
};

// A listed level lost on purpose after the campaign: played until the
// objective's clock starts, then left standing until the clock runs out.
struct LostLevel {
    std::string scene;
    bool briefed = false;
    bool clockStarted = false;
    // The mission-failed menu showed; a level-end menu never did.
    bool failed = false;
    bool ended = false;
    // The level script's calls of showLevelFailedMenu meanwhile.
    int64_t levelFailedCalls = 0;
    // Updates from the clock's start to the level's end.
    int32_t updates = 0;
};

// The endless level, the level of "-game", played after the campaign by the
// mortal test player: its vehicles hunt the tank, for kHuntedSeconds; then,
// the tank made frail, until the hunt has taken every life and one is bought.
struct EndlessPlay {
    bool briefed = false;
    // The game ran in endless mode and made a hunting vehicle controller.
    bool endlessMode = false;
    bool hunted = false;
    int32_t updates = 0;
    // Game seconds played after the first hunter came, and the tanks respawned meanwhile.
    float huntedSeconds = 0.0f;
    int32_t respawns = 0;
    LivesUnderFire lives;
};

// The game's most seconds for one level before the drive gives up.
constexpr float kMostLevelSeconds = 300.0f;

const std::vector<LevelLoad>& loadEveryListedLevel();
const CampaignPlay& playCampaign();
// After the campaign (played first when it has not been), the level of
// kLevelLostOnTheClock is lost as above.
const LostLevel& loseLevelOnTheClock();

// After the lost level (played first when it has not been), the endless
// level is played as above until a vehicle hunts, at most kMostHuntSeconds.
const EndlessPlay& playTheEndlessLevel();
constexpr float kMostHuntSeconds = 30.0f;
constexpr float kHuntedSeconds = 30.0f;

// The sappers' mines of kLevelWithSappers: armed until the tank stands on
// the bridge deck, then set off by the charge the level's script fires
// among them a moment later.
struct SapperMines {
    std::string scene;
    bool briefed = false;
    bool tank = false;
    bool found = false;
    bool armedBefore = false;
    bool setOff = false;
    // Game seconds from the tank's arrival on the deck to the blast.
    float seconds = 0.0f;
};

// After the endless level (played first when it has not been), the tank is
// put on the bridge deck of kLevelWithSappers and the mines are watched for
// at most kMostFuseSeconds.
const SapperMines& driveOntoTheSappersBridge();
constexpr float kMostFuseSeconds = 5.0f;
constexpr const char16_t* kLevelWithSappers = u"c14";

// The listed level whose objective clock fails the level: the train gets away.
constexpr const char16_t* kLevelLostOnTheClock = u"c06";

} // namespace campaigntest
