// The powers the test player wants in its drop slots, from what it bought
// before: the bunker buster first, then the powers bought least often, in
// their order among equals, so that every power is tried in turn; with
// three slots, the super boost and a gun not yet fired boosted beside it.

#include "game/Campaign/support/WantedPowers.h"

#include "Game/UI/hud/cPickupMenu.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

namespace {

using campaigntest::wantedPowers;
using Menu = cPickupMenu;

struct WantedCase {
    const char* what;
    // Times each power was bought before; a missing power counts as zero, and bunker busters
    // bought never move it from first place.
    std::map<int32_t, int32_t> boughtBefore;
    std::vector<int32_t> wanted;
    // Guns listed here are passed over for the place beside invincibility: with the minigun listed
    // the flamer takes it, and with minigun, flamer and rockets all listed no gun does and the
    // order falls back to least bought.
    std::set<int32_t> gunsFiredBoosted = {};
    // With three slots and nothing bought, invincibility and the minigun follow the bunker buster
    // and the other powers keep their nothing-bought order.
    int32_t slotCount = 2;
};

TEST(TestPlayerShopChoice, PutsTheBunkerBusterFirstThenABoostedGunsPairThenThePowersLeastBought) {
    // In the least-bought case the bomb, bought zero times, comes right after the bunker buster,
    // the four powers bought once keep the order they have with nothing bought, and the air
    // strike, bought twice, goes last.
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
        {"three slots: the super boost and the first gun not fired boosted",
         {},
         {Menu::POWER_BUNKER_BUSTER, Menu::POWER_INVINCIBILITY, Menu::POWER_MINIGUN, Menu::POWER_AIRSTRIKE,
          Menu::POWER_FLAMER, Menu::POWER_ROCKETS, Menu::POWER_BOMB},
         {},
         3},
        {"three slots, the minigun fired boosted: the flamer beside the boost",
         {{Menu::POWER_INVINCIBILITY, 2}},
         {Menu::POWER_BUNKER_BUSTER, Menu::POWER_INVINCIBILITY, Menu::POWER_FLAMER, Menu::POWER_AIRSTRIKE,
          Menu::POWER_MINIGUN, Menu::POWER_ROCKETS, Menu::POWER_BOMB},
         {Menu::POWER_MINIGUN},
         4},
        {"every gun fired boosted: the least bought first again",
         {{Menu::POWER_AIRSTRIKE, 1}},
         {Menu::POWER_BUNKER_BUSTER, Menu::POWER_INVINCIBILITY, Menu::POWER_MINIGUN, Menu::POWER_FLAMER,
          Menu::POWER_ROCKETS, Menu::POWER_BOMB, Menu::POWER_AIRSTRIKE},
         {Menu::POWER_MINIGUN, Menu::POWER_FLAMER, Menu::POWER_ROCKETS},
         3},
    };
    for (const WantedCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole order is compared at once, so a case fails on any power out of place, not only
        // the first slots.
        EXPECT_EQ(wantedPowers(c.boughtBefore, c.gunsFiredBoosted, c.slotCount), c.wanted);
    }
}

} // namespace
