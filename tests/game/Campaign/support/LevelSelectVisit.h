#pragma once
// Reaching a level as a player does: the main menu's "Play", or the shop's
// "Close", leads to the level select; there the arrow keys move the strip
// to the level and "Play" starts it through its briefing.

#include <cstdint>

namespace campaigntest {

class CampaignSession;

// From the running main menu to the running level select.
bool openTheLevelSelectFromTheMainMenu(CampaignSession& session);
// From the running shop to the running level select.
bool openTheLevelSelectFromTheShop(CampaignSession& session);
// On the running level select: the listed level of that index chosen and
// started; false when the strip never showed it or "Play" did not take.
bool startFromTheLevelSelect(CampaignSession& session, int32_t index);

} // namespace campaigntest
