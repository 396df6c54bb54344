#pragma once
// Reaching a level as a player does: the main menu's "Play", or the shop's
// "Close", leads to the level select; there the arrow keys move the strip
// to the level and "Play" starts it through its briefing.

#include <cstdint>

namespace campaigntest {

class CampaignSession;

// "Play" on the running main menu: the level select, or for a player who
// has not completed the first level, that level's briefing.
bool clickPlayOnTheMainMenu(CampaignSession& session);
bool levelSelectRunning(CampaignSession& session);
// From the running shop to the running level select.
bool openTheLevelSelectFromTheShop(CampaignSession& session);
// On the running level select: the listed level of that index chosen and
// started; false when the strip never showed it or "Play" did not take.
bool startFromTheLevelSelect(CampaignSession& session, int32_t index);

} // namespace campaigntest
