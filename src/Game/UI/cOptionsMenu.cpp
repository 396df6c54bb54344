/*
 * Builds the options screen's scene, turns on its background and centres it when the world
 * initialises; buttons do nothing yet.
 */
#include "Game/UI/cOptionsMenu.h"

#include "Game/UI/cFrontEnd.h"
#include "Game/UI/cMenuElements.h"

Z_DEFINE_CLASS(cOptionsMenu, cBaseMenu)
Z_REGISTER_CLASS(cOptionsMenu, nullptr);

namespace {

const char16_t* const kScene = u"optionsMenu";

} // namespace

cOptionsMenu::cOptionsMenu(cFrontEnd* owner) : cBaseMenu(owner) {
    replaceHandler(this, &cOptionsMenu::onWorldInitialise);
}

void cOptionsMenu::onWorldInitialise(zEventWorldInitialise* event) {
    // Without a scene set nothing is built or moved, but the base initialisation below still runs.
    if (glaSet) {
        makeScene(kScene);
        drawBackground = true;
        moveTo(menuElements::screenCentre());
    }
    eventWorldInitialise(event);
}

void cOptionsMenu::onButton(const zString&) {}
