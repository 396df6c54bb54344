#pragma once
// The drop-slot loadout the tests play with, standing in for the shop's
// drop-slot page (which the drivers do not click through): the bunker
// buster, the power that cracks what the guns cannot, fitted into a free
// unlocked slot of the current tank. The HUD's slot bar is then read again.

namespace testplayer {

// Fits the bunker buster when no bomb kind is fitted and an unlocked slot is free.
void fitBombSlot();

} // namespace testplayer
