/*
 * Helpers for leaving a level: one queues a state behind the loading state, and two post flow
 * events to the menu's world.
 */
#include "Game/UI/level/cMenuFlow.h"

#include "Game/Base/events/cFlowEvents.h"
#include "world2D/zWorld2.h"

namespace menuFlow {

void leaveThrough(cBaseMenu& menu, cBaseMenu::State state, int32_t loadingMode) {
    // Pushed before the loading state starts, so this state runs when loading pops.
    menu.stateMachine.pushState(state, 0);
    menu.stateMachine.setState(&cBaseMenu::stateLoading, loadingMode);
}

void postRestartLevel(const cBaseMenu& menu) {
    if (zWorld2* world = menu.getWorld()) {
        zEventRestartLevel restart;
        world->postEvent(&restart);
    }
}

void postLoadMenu(const cBaseMenu& menu, int32_t screen) {
    if (zWorld2* world = menu.getWorld()) {
        cEventLoadMenu load(screen);
        world->postEvent(&load);
    }
}

} // namespace menuFlow
