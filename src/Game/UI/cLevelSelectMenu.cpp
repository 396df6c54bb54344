/*
 * Builds the level select's scene, turns on its background and centres it when the world
 * initialises; buttons do nothing yet.
 */
#include "Game/UI/cLevelSelectMenu.h"

#include "Game/UI/cFrontEnd.h"
#include "Game/UI/cMenuElements.h"

Z_DEFINE_CLASS(cLevelSelectMenu, cBaseMenu)
Z_REGISTER_CLASS(cLevelSelectMenu, nullptr);

namespace {

const char16_t* const kScene = u"levelSelectNew";

} // namespace

cLevelSelectMenu::cLevelSelectMenu(cFrontEnd* owner) : cBaseMenu(owner) {
    replaceHandler(this, &cLevelSelectMenu::onWorldInitialise);
}

void cLevelSelectMenu::onWorldInitialise(zEventWorldInitialise* event) {
    // Without a scene set nothing is built or moved, but the base initialisation below still runs.
    if (glaSet) {
        makeScene(kScene);
        drawBackground = true;
        moveTo(menuElements::screenCentre());
    }
    eventWorldInitialise(event);
}

void cLevelSelectMenu::onButton(const zString&) {}
