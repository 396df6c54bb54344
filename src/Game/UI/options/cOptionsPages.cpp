/*
 * Builds the reset, credits and legal pages of the options screen. Each page is a sub menu on its
 * own scene, sorted at SORT_LAYER without dimming the options screen, centred on world
 * initialisation, with its text boxes given common fonts; followParent is called before each draw.
 * The reset and credits pages ignore their buttons. The legal page matches its three link buttons
 * to the current web links on every update and opens the link of whichever button is pressed.
 */
#include "Game/UI/options/cOptionsPages.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/UI/frontend/cWebLinks.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "gla/cGlaControllerRectangle.h"

#include <string>

Z_DEFINE_CLASS(cResetMenu, cSubMenu)
Z_REGISTER_CLASS(cResetMenu, nullptr);
Z_DEFINE_CLASS(cCreditsMenu, cSubMenu)
Z_REGISTER_CLASS(cCreditsMenu, nullptr);
Z_DEFINE_CLASS(cEULAMenu, cSubMenu)
Z_REGISTER_CLASS(cEULAMenu, nullptr);

using namespace menuElements;

namespace {

const char16_t* const kResetScene = u"resetMenu";
const char16_t* const kCreditsScene = u"creditsMenu";
const char16_t* const kLegalScene = u"eulaMenu";
const char16_t* const kResetLines[] = {u"FirstLineTB", u"SecondLineTB"};
const char16_t* const kLegalLines[] = {u"FirstLineTBTop", u"SecondLineTBTop", u"FirstLineTB", u"SecondLineTB"};
const char16_t* const kLicenceAction = u"EULA";
const char16_t* const kPrivacyAction = u"Private";
const char16_t* const kTermsAction = u"Terms";
const char16_t* const kRedStem = u"RedTB";
const char16_t* const kGreyStem = u"GreyTB";

// Reads the font through a member pointer, so one helper serves every font, and gives nullptr when
// the common resources don't exist.
zFont* commonFont(zFont* cCommonResources::*font) { return gCommonResources ? gCommonResources->*font : nullptr; }

// The text box's font and scale; a box the scene lacks is logged and skipped.
void styleTextBox(const cGlaControllerScene* scene, const zString& name, zFont* font, float scale = 1.0f) {
    if (cGlaControllerTextBox* box = textBox(scene, name)) {
        box->setFont(font);
        box->setTextScale(scale);
    }
}

// Appends the decimal number to the stem; for example, RedTB and 3 give RedTB3.
zString numbered(const char16_t* stem, int32_t number) { return stem + toWide(std::to_string(number)); }

} // namespace

// ---- Reset --------------------------------------------------------------------

cResetMenu::cResetMenu(cOptionsMenu* parent) : cSubMenu(parent) {
    setSortLayer(SORT_LAYER);
    baseLayer = SORT_LAYER;
    // This page draws over the options screen without dimming it.
    dimParent = false;
    replaceHandler(this, &cResetMenu::onWorldInitialise);
}

void cResetMenu::onWorldInitialise(zEventWorldInitialise* event) {
    if (glaSet) {
        makeScene(kResetScene);
        moveTo(screenCentre());
        for (const char16_t* line : kResetLines)
            styleTextBox(scene.get(), line, commonFont(&cCommonResources::fontTypewriter24));
    }
    eventWorldInitialise(event);
}

void cResetMenu::render(zGfx2D* gfx) {
    followParent();
    cBaseMenu::render(gfx);
}

// The reset page takes no action on any button.
void cResetMenu::onButton(const zString&) {}

// ---- Credits ------------------------------------------------------------------

cCreditsMenu::cCreditsMenu(cOptionsMenu* parent) : cSubMenu(parent) {
    setSortLayer(SORT_LAYER);
    baseLayer = SORT_LAYER;
    dimParent = false;
    replaceHandler(this, &cCreditsMenu::onWorldInitialise);
}

void cCreditsMenu::onWorldInitialise(zEventWorldInitialise* event) {
    if (glaSet) {
        makeScene(kCreditsScene);
        moveTo(screenCentre());
    }
    // Styles RedTB1 to RedTB followed by RED_LINES in the bold font, and GreyTB1 to GreyTB
    // followed by GREY_LINES in the typewriter font, each group at its own scale.
    for (int32_t i = 1; i <= RED_LINES; ++i)
        styleTextBox(scene.get(), numbered(kRedStem, i), commonFont(&cCommonResources::fontBold48), RED_TEXT_SCALE);
    for (int32_t i = 1; i <= GREY_LINES; ++i)
        styleTextBox(scene.get(), numbered(kGreyStem, i), commonFont(&cCommonResources::fontTypewriter24),
                     GREY_TEXT_SCALE);
    eventWorldInitialise(event);
}

void cCreditsMenu::render(zGfx2D* gfx) {
    followParent();
    cBaseMenu::render(gfx);
}

// The credits page takes no action on any button.
void cCreditsMenu::onButton(const zString&) {}

// ---- Legal --------------------------------------------------------------------

cEULAMenu::cEULAMenu(cOptionsMenu* parent) : cSubMenu(parent) {
    setSortLayer(SORT_LAYER);
    baseLayer = SORT_LAYER;
    dimParent = false;
    replaceHandler(this, &cEULAMenu::onWorldInitialise);
    replaceHandler(this, &cEULAMenu::onUpdate);
}

void cEULAMenu::onWorldInitialise(zEventWorldInitialise* event) {
    if (glaSet) {
        makeScene(kLegalScene);
        moveTo(screenCentre());
        for (const char16_t* line : kLegalLines)
            styleTextBox(scene.get(), line, commonFont(&cCommonResources::fontTypewriter24));
    }
    eventWorldInitialise(event);
}

// The buttons follow the addresses before the scene's input is read.
void cEULAMenu::onUpdate(zEventUpdate* event) {
    const cWebLinks& links = cWebLinks::current();
    // Each of the three actions is paired with its own link, and onButton uses the same pairs.
    offerLinkButtons(scene.get(), kLicenceAction, links.licence);
    offerLinkButtons(scene.get(), kPrivacyAction, links.privacy);
    offerLinkButtons(scene.get(), kTermsAction, links.terms);
    eventUpdate(event);
}

void cEULAMenu::render(zGfx2D* gfx) {
    followParent();
    cBaseMenu::render(gfx);
}

void cEULAMenu::onButton(const zString& action) {
    const cWebLinks& links = cWebLinks::current();
    // Each action opens its own link with a description passed alongside; any other action does
    // nothing.
    if (action == kLicenceAction)
        openWebLink(links.licence, "the licence agreement");
    else if (action == kPrivacyAction)
        openWebLink(links.privacy, "the privacy policy");
    else if (action == kTermsAction)
        openWebLink(links.terms, "the terms of service");
}
