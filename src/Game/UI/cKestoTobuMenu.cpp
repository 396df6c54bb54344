/*
 * Builds the links page's scene, turns on its background and centres it when the world
 * initialises; buttons are ignored.
 */
#include "Game/UI/cKestoTobuMenu.h"

#include "Game/UI/cFrontEnd.h"
#include "Game/UI/cMenuElements.h"

Z_DEFINE_CLASS(cKestoTobuMenu, cBaseMenu)
Z_REGISTER_CLASS(cKestoTobuMenu, nullptr);

namespace {

const char16_t* const kScene = u"KestoTobu";

} // namespace

cKestoTobuMenu::cKestoTobuMenu(cFrontEnd* owner) : cBaseMenu(owner) {
    // The sort layer is set in the constructor, before any scene exists.
    setSortLayer(SORT_LAYER);
    replaceHandler(this, &cKestoTobuMenu::onWorldInitialise);
}

void cKestoTobuMenu::onWorldInitialise(zEventWorldInitialise* event) {
    // Without a scene set nothing is built or moved, but the base initialisation below still runs.
    if (glaSet) {
        makeScene(kScene);
        drawBackground = true;
        moveTo(menuElements::screenCentre());
    }
    eventWorldInitialise(event);
}

void cKestoTobuMenu::onButton(const zString&) {}
