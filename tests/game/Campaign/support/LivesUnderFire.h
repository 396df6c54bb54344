#pragma once
// Lives spent as a player spends them: the tank, made frail and holding its
// fire, is lost to the level's own fire again and again, each loss answered
// on the respawn screen, until no life is left and one is bought there with
// gold. Nothing here hurts the tank: each loss is the game's own damage, and
// the kind of damage that destroyed each tank is noted.

#include <cstdint>
#include <string>
#include <vector>

namespace campaigntest {

class CampaignSession;

struct LivesUnderFire {
    // The lives held when the play began.
    int32_t livesAtStart = 0;
    // Tanks lost, and the damage kind (cEventTakeDamage's) of each one's
    // destruction, -1 for one heard of no destruction.
    int32_t tanksLost = 0;
    std::vector<int32_t> destroyedBy;
    // The respawn screen's answers: tanks respawned, lives bought with gold
    // when none was left, and the gold they took.
    int32_t respawns = 0;
    int32_t livesBought = 0;
    int32_t goldSpent = 0;
    // The bought life's tank came and the level played on.
    bool playsOn = false;
    // The tank, its goal and the answers when the play stopped.
    std::string endedWith;
};

// Plays the level in play, each new tank made frail (the first hit of any
// weapon destroys it), until a life has been bought and its tank has come,
// at most mostUpdates. The tank of the bought life keeps its hit points.
LivesUnderFire spendEveryLifeUnderFire(CampaignSession& session, int32_t mostUpdates);

} // namespace campaigntest
