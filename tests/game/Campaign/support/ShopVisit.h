#pragma once
// The shop between levels as the test player uses it: the points the
// campaign paid go on the tank's upgrades, the gold on the powers of the
// drop slots, and the unlocked slots are filled, all through the shop's
// buttons, taps and drags.

#include <cstdint>
#include <map>
#include <set>
#include <vector>

class cEditMenu;

namespace campaigntest {

class CampaignSession;

struct ShopVisit {
    int32_t upgradesBought = 0;
    int32_t refillsBought = 0;
    // The refills bought, by power.
    std::map<int32_t, int32_t> refillsByPower;
    int32_t slotsFilled = 0;
    // The purchases' screens opened and closed and the shop ran again.
    bool completed = false;
};

// The powers the test player wants in the slots, the first slot's first:
// the bunker buster, kept for what the guns cannot crack; then, with three
// slots or more and while a gun has not fired boosted, the super boost and
// the first such gun (minigun, flamer, rockets); then the rest of the
// powers, those bought least often before first, so that each is tried (the
// air strike, the super boost, the minigun, the flamer, the rockets, the
// plain bomb). A wanted power with no ammunition is left out.
std::vector<int32_t> wantedPowers(const std::map<int32_t, int32_t>& boughtBefore,
                                  const std::set<int32_t>& gunsFiredBoosted, int32_t slotCount);

// On the running shop, with the refills bought at the earlier visits by
// power and the guns fired boosted so far: buys and fills as above; the shop
// stays open.
ShopVisit spendThePay(CampaignSession& session, cEditMenu& shop, const std::map<int32_t, int32_t>& boughtBefore,
                      const std::set<int32_t>& gunsFiredBoosted);

} // namespace campaigntest
