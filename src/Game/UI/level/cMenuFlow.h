#pragma once
// Leaving a level from an in-game menu: the flow events go out to the world
// only after the loading screen has shown, when the loading state pops into
// the menu's state that posts them.

#include "Game/UI/menu/cBaseMenu.h"

namespace menuFlow {

// Shows the loading screen of that mode; the state follows when it pops.
void leaveThrough(cBaseMenu& menu, cBaseMenu::State state, int32_t loadingMode);
// Posted to the menu's world; nothing outside one.
void postRestartLevel(const cBaseMenu& menu);
void postLoadMenu(const cBaseMenu& menu, int32_t screen);

} // namespace menuFlow
