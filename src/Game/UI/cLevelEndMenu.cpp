/*
 * Centres the mission-complete screen and builds its scene from the HUD set when the world
 * initialises.
 */
#include "Game/UI/cLevelEndMenu.h"

#include "Game/UI/cHudResources.h"

Z_DEFINE_CLASS(cLevelEndMenu, cBaseMenu)

const char16_t* const cLevelEndMenu::SCENE = u"MissionCompleteScreen";

cLevelEndMenu::cLevelEndMenu() : cBaseMenu(gHudResources ? gHudResources->hudSet : nullptr) {
    replaceHandler(this, &cLevelEndMenu::onWorldInitialise);
}

void cLevelEndMenu::onWorldInitialise(zEventWorldInitialise* event) {
    // The screen is centred before the scene check, so it is placed even without a scene set.
    moveTo(zVec2f(getScreenWidth() * 0.5f, getScreenHeight() * 0.5f));
    if (glaSet)
        makeScene(SCENE);
    eventWorldInitialise(event);
}
