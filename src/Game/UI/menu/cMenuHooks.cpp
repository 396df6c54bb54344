/*
 * Keeps one process-wide table of hook functions and calls through them, answering none for any
 * hook left unset.
 */
#include "Game/UI/menu/cMenuHooks.h"

cMenuHooks& getMenuHooks() {
    // Built on first use, so wiring code may install hooks before any menu asks.
    static cMenuHooks hooks;
    return hooks;
}

namespace menuHooks {

cGlaSet* frontEndSet() {
    const cMenuHooks& hooks = getMenuHooks();
    return hooks.frontEndSet ? hooks.frontEndSet() : nullptr;
}

cGlaSet* hudSet() {
    const cMenuHooks& hooks = getMenuHooks();
    return hooks.hudSet ? hooks.hudSet() : nullptr;
}

cBaseMenu* createLoadingScreen(bool withObjectives) {
    const cMenuHooks& hooks = getMenuHooks();
    return hooks.createLoadingScreen ? hooks.createLoadingScreen(withObjectives) : nullptr;
}

} // namespace menuHooks
