#pragma once
// The drop-slot loadout the level benchmark plays with, standing in for the
// shop's drop-slot page, which a benchmark of one level never visits (the
// campaign's tests buy theirs in the shop). The first slot
// holds a bomb kind (the bunker buster unless a bomb kind is fitted), the
// power that cracks what the guns cannot; the slots the campaign unlocks
// later take the gun powers and the super boost, as a player arms the tank
// as the levels open the slots. A power out of ammunition gets what one
// purchase in the shop adds. The HUD's slot bar is then read again.

namespace testplayer {

// Fits the loadout for the current tank's unlocked slots.
void fitLoadout();

} // namespace testplayer
