/*
 * Makes the upgrade screen's scene, turns on its background and centres it when the world
 * initialises; buttons do nothing yet.
 */
#include "Game/UI/cEditMenu.h"

#include "Game/UI/cFrontEnd.h"
#include "Game/UI/cMenuElements.h"

Z_DEFINE_CLASS(cEditMenu, cBaseMenu)
Z_REGISTER_CLASS(cEditMenu, nullptr);

namespace {

const char16_t* const kScene = u"UpgradeScreen";

} // namespace

cEditMenu::cEditMenu(cFrontEnd* owner) : cBaseMenu(owner) {
    backgroundLayerOffset = BACKGROUND_LAYERS_BEHIND;
    replaceHandler(this, &cEditMenu::onWorldInitialise);
}

void cEditMenu::onWorldInitialise(zEventWorldInitialise* event) {
    // Without a scene set nothing is built, drawn behind or moved, but the base initialisation
    // below still runs.
    if (glaSet) {
        makeScene(kScene);
        drawBackground = true;
        moveTo(menuElements::screenCentre());
    }
    eventWorldInitialise(event);
}

void cEditMenu::onButton(const zString&) {}
