/*
 * The halfway comic screen builds its scene on world initialise when a scene set is present, then
 * waits for its Next button. Next pushes stateToUpgrades and starts a slide out to the left. On
 * entering, that state puts the menu back to running, and on leaving it asks the front end for the
 * upgrade screen. markSeen only sets the flag in the player stats.
 */
#include "Game/UI/frontend/cHalfwayComic.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/menu/cMenuElements.h"

Z_DEFINE_CLASS(cHalfwayComic, cBaseMenu)
Z_REGISTER_CLASS(cHalfwayComic, nullptr);

namespace {

const char16_t* const kScene = u"HalfwayComic";

} // namespace

cHalfwayComic::cHalfwayComic(cFrontEnd* owner) : cBaseMenu(owner) {
    replaceHandler(this, &cHalfwayComic::onWorldInitialise);
}

// The front end is built on every return to the menus: the comic counts as
// seen only once it has been shown.
void cHalfwayComic::onWorldInitialise(zEventWorldInitialise* event) {
    // Without a glaSet no scene is made, but the base initialise still runs.
    if (glaSet) {
        makeScene(kScene);
        drawBackground = true;
        moveTo(menuElements::screenCentre());
    }
    eventWorldInitialise(event);
}

void cHalfwayComic::markSeen() {
    // With no player stats, nothing is recorded.
    if (gPlayerStats)
        gPlayerStats->halfwayComicShown = true;
}

void cHalfwayComic::onButton(const zString& action) {
    // Every other action is ignored.
    if (action != u"Next")
        return;
    // The target state is pushed before the slide out is set, so it is queued to follow the slide.
    stateMachine.pushState(menuState(&cHalfwayComic::stateToUpgrades), 0);
    stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_LEFT);
}

int32_t cHalfwayComic::stateToUpgrades(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (phase == cStatePhase::LEAVE) {
        // The screen switch happens only on leaving, and only when a front end owns this menu.
        if (cFrontEnd* front = cFrontEnd::of(*this))
            front->showScreen(cFrontEnd::SCREEN_UPGRADES, false, true, 0);
    }
    return 0;
}
