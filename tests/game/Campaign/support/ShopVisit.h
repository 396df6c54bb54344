#pragma once
// The shop between levels as the test player uses it: the points the
// campaign paid go on the tank's upgrades, the gold on the powers of the
// drop slots, and the unlocked slots are filled, all through the shop's
// buttons, taps and drags.

#include <cstdint>

class cEditMenu;

namespace campaigntest {

class CampaignSession;

struct ShopVisit {
    int32_t upgradesBought = 0;
    int32_t refillsBought = 0;
    int32_t slotsFilled = 0;
    // The purchases' screens opened and closed and the shop ran again.
    bool completed = false;
};

// The powers the test player wants in its slots, in slot order: the bunker
// buster for what the guns cannot crack, the super boost, the air strike,
// the plain bomb. A wanted power with no ammunition is left out.
int32_t wantedPower(int32_t slot);

// On the running shop: buys and fills as above; the shop stays open.
ShopVisit spendThePay(CampaignSession& session, cEditMenu& shop);

} // namespace campaigntest
