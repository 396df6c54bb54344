/*
 * Builds the respawn screen hidden on the given set; its buttons do nothing.
 */
#include "Game/UI/cRespawnMenu.h"

Z_DEFINE_CLASS(cRespawnMenu, cBaseMenu)

cRespawnMenu::cRespawnMenu(cGlaSet* set) : cBaseMenu(set) { setVisible(false); }
