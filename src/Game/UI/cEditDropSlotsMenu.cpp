/*
 * Gives the drop-slot page its scene when the world initialises, and runs its state machine on
 * updates only while the page is visible.
 */
#include "Game/UI/cEditDropSlotsMenu.h"

Z_DEFINE_CLASS(cEditDropSlotsMenu, cShopPage)

namespace {

const char16_t* const kScene = u"DropSlotsScreen";

} // namespace

cEditDropSlotsMenu::cEditDropSlotsMenu(cBaseMenu* host) : cShopPage(host) {
    replaceHandler(this, &cEditDropSlotsMenu::onWorldInitialise);
    replaceHandler(this, &cEditDropSlotsMenu::onUpdate);
}

void cEditDropSlotsMenu::onWorldInitialise(zEventWorldInitialise* event) {
    if (glaSet)
        makeScene(kScene);
    // The cSubMenu initialisation runs after the scene is made, and it runs even when there is no
    // scene set.
    cSubMenu::eventWorldInitialise(event);
}

void cEditDropSlotsMenu::onUpdate(zEventUpdate*) {
    if (isVisible())
        updateStateMachine();
}
