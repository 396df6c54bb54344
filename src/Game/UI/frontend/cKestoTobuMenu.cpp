/*
 * Runs the links screen. World initialisation builds the scene and sets the title's font and
 * colour. Each update re-offers the two link buttons from the current web links, and the button
 * handler either opens a link or starts the slide-out that ends in stateLinksBack.
 */
#include "Game/UI/frontend/cKestoTobuMenu.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/frontend/cWebLinks.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cMenuTextPen.h"
#include "Game/UI/options/cVolumeMenu.h"
#include "gla/cGlaControllerRectangle.h"

Z_DEFINE_CLASS(cKestoTobuMenu, cBaseMenu)
Z_REGISTER_CLASS(cKestoTobuMenu, nullptr);

namespace {

const char16_t* const kScene = u"KestoTobu";
const char16_t* const kTitle = u"MoreGames";
const char16_t* const kSiteAction = u"tobu1";
const char16_t* const kMakerAction = u"tobu2";

} // namespace

cKestoTobuMenu::cKestoTobuMenu(cFrontEnd* owner) : cBaseMenu(owner) {
    setSortLayer(SORT_LAYER);
    replaceHandler(this, &cKestoTobuMenu::onWorldInitialise);
    replaceHandler(this, &cKestoTobuMenu::onUpdate);
}

void cKestoTobuMenu::onWorldInitialise(zEventWorldInitialise* event) {
    drawBackground = true;
    // Without the gla set the scene is not made, and only the base initialisation runs.
    if (glaSet) {
        makeScene(kScene);
        if (cGlaControllerTextBox* title = menuElements::textBox(scene.get(), kTitle)) {
            title->setFont(gCommonResources ? gCommonResources->fontBold36 : nullptr);
            title->setColour(kMenuTextRed);
        }
        moveTo(menuElements::screenCentre());
    }
    eventWorldInitialise(event);
}

// The buttons follow the addresses before the scene's input is read.
void cKestoTobuMenu::onUpdate(zEventUpdate* event) {
    const cWebLinks& links = cWebLinks::current();
    offerLinkButtons(scene.get(), kSiteAction, links.gameSite);
    // The maker's address depends on the device family and is read again every frame.
    offerLinkButtons(scene.get(), kMakerAction, links.makerPageFor(currentDeviceFamily()));
    eventUpdate(event);
}

void cKestoTobuMenu::onButton(const zString& action) {
    if (action == u"Back") {
        stateMachine.pushState(menuState(&cKestoTobuMenu::stateLinksBack), 0);
        stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_RIGHT);
    } else if (action == kMakerAction) {
        // Opens the same address the button was offered for.
        openWebLink(cWebLinks::current().makerPageFor(currentDeviceFamily()), "the maker's page");
    } else if (action == kSiteAction) {
        openWebLink(cWebLinks::current().gameSite, "the game's site");
    }
}

// ENTER only switches to running. On LEAVE the main menu is asked for and this screen is hidden;
// without a front end it is only hidden.
int32_t cKestoTobuMenu::stateLinksBack(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (phase == cStatePhase::LEAVE) {
        if (frontEnd)
            frontEnd->showScreen(cFrontEnd::SCREEN_MAIN_MENU, true, false, 0);
        setVisible(false);
    }
    return 0;
}
