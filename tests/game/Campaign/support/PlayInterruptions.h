#pragma once
// The screens that stop a level's play and wait for the player, answered
// as a player answers them: the respawn screen after the tank is lost (a
// life spent, or one bought with gold first when none is left), and a
// tutorial card ("Next"). The test player's hands let go first.

#include <cstdint>
#include <set>
#include <string>

namespace campaigntest {

class CampaignSession;

struct PlayAnswers {
    int32_t respawns = 0;
    int32_t livesBought = 0;
    // The gold the lives bought took.
    int32_t goldSpentOnLives = 0;
    int32_t tutorialsDismissed = 0;
    // The tutorial pages (by index) of the cards dismissed.
    std::set<int32_t> tutorialPages;
    // The tank was lost with no life left and no gold to buy one.
    bool outOfLives = false;
};

// Answers the screen that waits now, if any; false when none waits.
bool answerWhatStopsPlay(CampaignSession& session, PlayAnswers& answers);

// "3 respawns (1 life bought), 2 tutorials dismissed".
std::string describeAnswers(const PlayAnswers& answers);

} // namespace campaigntest
