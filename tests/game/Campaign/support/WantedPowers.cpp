#include "game/Campaign/support/WantedPowers.h"

#include <algorithm>
#include <iterator>

namespace campaigntest {

namespace {

using Menu = cPickupMenu;

// The other slots' powers in turn: the two dearest first, the gold saved up
// for them (the super boost before the guns, so that they fire boosted),
// then the guns the cheapest first, and the plain bomb, which the levels'
// pickups stock too.
constexpr int32_t kPowersInTurn[] = {Menu::POWER_AIRSTRIKE, Menu::POWER_INVINCIBILITY, Menu::POWER_MINIGUN,
                                     Menu::POWER_FLAMER,    Menu::POWER_ROCKETS,       Menu::POWER_BOMB};
// The slots that hold the bunker buster, the super boost and a gun to boost.
constexpr int32_t kBoostedGunSlots = 3;

} // namespace

std::vector<int32_t> wantedPowers(const std::map<int32_t, int32_t>& boughtBefore,
                                  const std::set<int32_t>& gunsFiredBoosted, int32_t slotCount) {
    const auto timesBought = [&](int32_t power) {
        const auto found = boughtBefore.find(power);
        return found == boughtBefore.end() ? 0 : found->second;
    };
    std::vector<int32_t> others(std::begin(kPowersInTurn), std::end(kPowersInTurn));
    std::stable_sort(others.begin(), others.end(),
                     [&](int32_t a, int32_t b) { return timesBought(a) < timesBought(b); });
    // A gun not yet fired boosted comes with the super boost, both right
    // after the first, once the slots hold all three.
    const auto unboosted = std::find_if(others.begin(), others.end(), [&](int32_t power) {
        return Menu::isGunPower(power) && gunsFiredBoosted.count(power) == 0;
    });
    if (slotCount >= kBoostedGunSlots && unboosted != others.end()) {
        const int32_t gun = *unboosted;
        others.erase(unboosted);
        others.erase(std::find(others.begin(), others.end(), Menu::POWER_INVINCIBILITY));
        others.insert(others.begin(), {Menu::POWER_INVINCIBILITY, gun});
    }
    std::vector<int32_t> wanted{kFirstSlotPower};
    wanted.insert(wanted.end(), others.begin(), others.end());
    return wanted;
}

} // namespace campaigntest
