// The powers the test player wants in its drop slots, from what it bought
// before: the bunker buster first, then the powers bought least often, in
// their order among equals, so that every power is tried in turn.

#include "game/Campaign/support/ShopVisit.h"

#include "Game/UI/hud/cPickupMenu.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

using campaigntest::wantedPowers;
using Menu = cPickupMenu;

struct WantedCase {
    const char* what;
    std::map<int32_t, int32_t> boughtBefore;
    std::vector<int32_t> wanted;
};

TEST(TestPlayerShopChoice, PutsTheBunkerBusterFirstThenThePowersLeastBought) {
    const WantedCase cases[] = {
        {"nothing bought",
         {},
         {Menu::POWER_BUNKER_BUSTER, Menu::POWER_AIRSTRIKE, Menu::POWER_INVINCIBILITY, Menu::POWER_MINIGUN,
          Menu::POWER_FLAMER, Menu::POWER_ROCKETS, Menu::POWER_BOMB}},
        {"the air strike bought once goes last",
         {{Menu::POWER_AIRSTRIKE, 1}},
         {Menu::POWER_BUNKER_BUSTER, Menu::POWER_INVINCIBILITY, Menu::POWER_MINIGUN, Menu::POWER_FLAMER,
          Menu::POWER_ROCKETS, Menu::POWER_BOMB, Menu::POWER_AIRSTRIKE}},
        {"bunker busters bought change nothing",
         {{Menu::POWER_BUNKER_BUSTER, 3}},
         {Menu::POWER_BUNKER_BUSTER, Menu::POWER_AIRSTRIKE, Menu::POWER_INVINCIBILITY, Menu::POWER_MINIGUN,
          Menu::POWER_FLAMER, Menu::POWER_ROCKETS, Menu::POWER_BOMB}},
        {"the least bought first, equals in their order",
         {{Menu::POWER_AIRSTRIKE, 2},
          {Menu::POWER_INVINCIBILITY, 1},
          {Menu::POWER_ROCKETS, 1},
          {Menu::POWER_FLAMER, 1},
          {Menu::POWER_MINIGUN, 1}},
         {Menu::POWER_BUNKER_BUSTER, Menu::POWER_BOMB, Menu::POWER_INVINCIBILITY, Menu::POWER_MINIGUN,
          Menu::POWER_FLAMER, Menu::POWER_ROCKETS, Menu::POWER_AIRSTRIKE}},
    };
    for (const WantedCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(wantedPowers(c.boughtBefore), c.wanted);
    }
}

} // namespace
