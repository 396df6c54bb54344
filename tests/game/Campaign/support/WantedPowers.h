#pragma once
// The test player's choice of powers for its drop slots, from what it
// bought before: worked out apart from the shop's screens, so that it is
// checked on small tables without a game.

#include "Game/UI/hud/cPickupMenu.h"

#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace campaigntest {

// The first slot's power: the bunker buster, kept for what the guns cannot crack.
constexpr int32_t kFirstSlotPower = cPickupMenu::POWER_BUNKER_BUSTER;

// The powers the test player wants in the slots, the first slot's first:
// the bunker buster; then, with three slots or more and while a gun has not
// fired boosted, the super boost and the first such gun (minigun, flamer,
// rockets); then the rest of the powers, those bought least often before
// first, so that each is tried (the air strike, the super boost, the
// minigun, the flamer, the rockets, the plain bomb). A wanted power with no
// ammunition is left out.
std::vector<int32_t> wantedPowers(const std::map<int32_t, int32_t>& boughtBefore,
                                  const std::set<int32_t>& gunsFiredBoosted, int32_t slotCount);

} // namespace campaigntest
