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

// The power the test player wants in the slot at that visit of the shop
// (counted from 0): the first slot holds the bunker buster for what the
// guns cannot crack; the others take the rest of the powers in turn,
// visit by visit, so that each is tried (the super boost, the air strike,
// the plain bomb, the minigun, the flamer, the rockets). A wanted power
// with no ammunition is left out.
int32_t wantedPower(int32_t slot, int32_t visit);

// On the running shop at that visit: buys and fills as above; the shop stays open.
ShopVisit spendThePay(CampaignSession& session, cEditMenu& shop, int32_t visit);

} // namespace campaigntest
