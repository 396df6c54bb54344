/*
 * Builds the money popup's scene when the world initialises, gives its close button's labels the
 * common bold font and centres it, then hands over to the sub-menu's own initialisation. A "Close"
 * action starts closing it through the state machine; every other action is ignored.
 */
#include "Game/UI/frontend/cShowingMoneyPopup.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/UI/frontend/cMainMenu.h"
#include "Game/UI/menu/cMenuElements.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"

Z_DEFINE_CLASS(cShowingMoneyPopup, cSubMenu)
Z_REGISTER_CLASS(cShowingMoneyPopup, nullptr);

namespace {

const char16_t* const kScene = u"GotSomeMoneyPopup";
const char16_t* const kButton = u"button";
const char16_t* const kTextBox = u"TextBox";
// The up and the down look of the button.
const size_t kLabelledLooks = 2;

} // namespace

cShowingMoneyPopup::cShowingMoneyPopup(cMainMenu* parent) : cSubMenu(parent) {
    dimParent = true;
    replaceHandler(this, &cShowingMoneyPopup::onWorldInitialise);
}

void cShowingMoneyPopup::onWorldInitialise(zEventWorldInitialise* event) {
    // Without a scene set nothing is built, restyled or moved, but the base initialisation below
    // still runs.
    if (glaSet) {
        makeScene(kScene);
        cGlaControllerButton* close = menuElements::button(scene.get(), kButton);
        zFont* font = gCommonResources ? gCommonResources->fontBold30 : nullptr;
        if (close) {
            const auto& looks = close->getLooks();
            // Only the first two looks get the font; a button with fewer looks stops at its size,
            // and a look without "TextBox" is skipped.
            for (size_t i = 0; i < looks.size() && i < kLabelledLooks; ++i)
                if (auto* text = looks[i]->findElementAs<cGlaControllerTextBox>(kTextBox))
                    text->setFont(font);
        }
        moveTo(menuElements::screenCentre());
    }
    cSubMenu::eventWorldInitialise(event);
}

void cShowingMoneyPopup::onButton(const zString& action) {
    if (action != u"Close")
        return;
    stateMachine.pushState(menuState(&cSubMenu::stateClose), 0);
    stateMachine.setState(&cBaseMenu::statePop);
}
