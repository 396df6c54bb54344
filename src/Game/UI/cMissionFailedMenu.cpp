/*
 * Builds the level-lost screen on the given scene set and starts it hidden.
 */
#include "Game/UI/cMissionFailedMenu.h"

Z_DEFINE_CLASS(cMissionFailedMenu, cBaseMenu)

cMissionFailedMenu::cMissionFailedMenu(cGlaSet* set) : cBaseMenu(set) { setVisible(false); }
