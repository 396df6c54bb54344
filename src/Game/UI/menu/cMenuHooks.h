#pragma once
// What the menu framework asks of the screens built on it: the asset sets
// the front end and the HUD have loaded, and the loading screen a menu shows
// on its way into a level. The menu folder knows none of its users; the game
// wiring installs the answers. Without an installed answer a set is none and
// no loading screen is made.

#include <functional>

class cBaseMenu;
class cGlaSet;

struct cMenuHooks {
    // The front end's asset set while it is loaded: the scenes of menus made without a set.
    std::function<cGlaSet*()> frontEndSet;
    // The HUD's asset set while it is loaded: the tick boxes of option pages.
    std::function<cGlaSet*()> hudSet;
    // A new loading screen, listing the level's objectives or not; the caller adds it to its owner.
    std::function<cBaseMenu*(bool withObjectives)> createLoadingScreen;
};

cMenuHooks& getMenuHooks();

// The calls through the hooks.
namespace menuHooks {

cGlaSet* frontEndSet();
cGlaSet* hudSet();
cBaseMenu* createLoadingScreen(bool withObjectives);

} // namespace menuHooks
