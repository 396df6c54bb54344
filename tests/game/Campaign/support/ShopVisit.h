#pragma once
// The shop between levels as the test player uses it: the points the
// campaign paid go on the tank's upgrades, the gold on the powers of the
// drop slots, and the unlocked slots are filled, all through the shop's
// buttons, taps and drags.

#include "game/Campaign/support/WantedPowers.h"

#include <cstdint>
#include <map>
#include <set>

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

// On the running shop, with the refills bought at the earlier visits by
// power and the guns fired boosted so far: buys and fills for the powers
// wantedPowers names; the shop stays open.
ShopVisit spendThePay(CampaignSession& session, cEditMenu& shop, const std::map<int32_t, int32_t>& boughtBefore,
                      const std::set<int32_t>& gunsFiredBoosted);

} // namespace campaigntest
