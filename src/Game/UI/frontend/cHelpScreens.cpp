/*
 * Runs the help pages as one menu component per page, each built on the scene named from the
 * shared helpPage. Next, Prev and Back push a follow-up state and then slide the page out. That
 * state moves helpPage and helpPreviousPage on ENTER, and on LEAVE it either adds a fresh page
 * beside this one and removes itself, or ends the help. The two counters outlive each page object
 * and tell the next page which scene to load and which side to enter from. On the last page of the
 * first-time front-end help, the page also offers the difficulty and draws its two labels in
 * render.
 */
#include "Game/UI/frontend/cHelpScreens.h"

#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/frontend/cHelpScreenStarter.h"
#include "Game/UI/level/cLoadingScreen.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cPadInput.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerSprite.h"
#include "render/zRenderEnums.h"
#include "world2D/zWorld2Obj.h"

#include <string>

Z_DEFINE_CLASS(cHelpScreens, cBaseMenu)
Z_REGISTER_CLASS(cHelpScreens, nullptr);

// Kept at file scope so each new page object can read which page to build; closeHelp puts both
// back to 0.
int32_t helpPage = 0;
int32_t helpPreviousPage = 0;

const char16_t* const cHelpScreens::EASY_LABEL = u"EASY";
const char16_t* const cHelpScreens::HARD_LABEL = u"NOT SO EASY";

using namespace menuElements;

namespace {

const char16_t* const kScenePrefix = u"HelpScreen";
const char16_t* const kCloseButton = u"close";
const char16_t* const kEasyButton = u"DiffEasyBtn";
const char16_t* const kHardButton = u"DiffHardBtn";
const zRGBA kLabelColour(181, 24, 12, 255);
const uint8_t kOpaque = 255;

bool isHelpSeen() { return gPlayerStats && gPlayerStats->helpFlag; }

zVec2f positionOf(const cGlaControllerButton* control) {
    return control ? zVec2f(control->positionX, control->positionY) : zVec2f();
}

} // namespace

// A front-end help that has not been seen gets 7 pages, the last being the difficulty page; once
// seen it has 6.
cHelpScreens::cHelpScreens(cFrontEnd* owner, bool hideCloseButton) : cBaseMenu(owner) {
    fromFrontEnd = true;
    pageCount = isHelpSeen() ? PAGE_COUNT : FIRST_TIME_PAGE_COUNT;
    m_hideClose = hideCloseButton;
    replaceHandler(this, &cHelpScreens::onWorldInitialise);
    replaceHandler(this, &cHelpScreens::onUpdate);
}

// Always 6 pages, and with fromFrontEnd false the difficulty page is never shown.
cHelpScreens::cHelpScreens(cBaseMenu* returnTo, bool hideCloseButton) : cBaseMenu() {
    m_returnMenu = returnTo;
    fromFrontEnd = false;
    pageCount = PAGE_COUNT;
    m_hideClose = hideCloseButton;
    replaceHandler(this, &cHelpScreens::onWorldInitialise);
    replaceHandler(this, &cHelpScreens::onUpdate);
}

void cHelpScreens::onWorldInitialise(zEventWorldInitialise* event) {
    if (glaSet) {
        makeScene(kScenePrefix + toWide(std::to_string(helpPage)));
        drawBackground = true;
        moveTo(screenCentre());
        if (m_hideClose)
            setEnabled(button(scene.get(), kCloseButton), false);
        // True only on the last page of an unseen front-end help: with pageCount 7 that is
        // helpPage 6, since 7 == 6 + 1.
        showDifficulty = pageCount == helpPage + 1 && fromFrontEnd && !isHelpSeen();
        if (showDifficulty) {
            m_easyButtonPos = positionOf(button(scene.get(), kEasyButton));
            m_hardButtonPos = positionOf(button(scene.get(), kHardButton));
            m_easyOn = sprite(scene.get(), u"EasyOn");
            m_easyOff = sprite(scene.get(), u"EasyOff");
            m_hardOn = sprite(scene.get(), u"HardOn");
            m_hardOff = sprite(scene.get(), u"HardOff");
            // EASY is preselected and written to the player stats at once, so leaving without a
            // choice keeps easy.
            chooseDifficulty(DIFFICULTY_EASY);
        }
    }
    eventWorldInitialise(event);
    // A smaller page than the one before means Prev was used, so the page comes in from the left.
    // Otherwise, including the first page where both counters are 0, it comes in from the right.
    const bool back = helpPage < helpPreviousPage;
    slideInFromLeft = back;
    slideInFromRight = !back;
    if (back)
        placeLeftOfHome();
    else
        placeRightOfHome();
}

void cHelpScreens::onUpdate(zEventUpdate*) {
    if (!isVisible())
        return;
    if (!updateStateMachine())
        return;
    if (scene)
        scene->advanceSubScenes();
}

// Exactly one sprite of each pair is shown. Any value other than DIFFICULTY_EASY shows the hard
// sprites, while the value itself is stored as given.
void cHelpScreens::chooseDifficulty(int32_t difficulty) {
    const bool easy = difficulty == DIFFICULTY_EASY;
    setShown(m_easyOn, easy);
    setShown(m_easyOff, !easy);
    setShown(m_hardOn, !easy);
    setShown(m_hardOff, easy);
    if (gPlayerStats)
        gPlayerStats->difficulty = difficulty;
}

bool cHelpScreens::isEasyChosen() const { return isShown(m_easyOn); }

// Each navigation action pushes its follow-up state before starting the slide-out, so the
// follow-up runs once the slide-out hands control back. Next slides out to the left; Prev and Back
// slide to the right.
void cHelpScreens::onButton(const zString& action) {
    if (action == u"Next") {
        stateMachine.pushState(menuState(&cHelpScreens::statePageNext), 0);
        stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_LEFT);
    } else if (action == u"Prev") {
        stateMachine.pushState(menuState(&cHelpScreens::statePagePrev), 0);
        stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_RIGHT);
    } else if (action == u"Back") {
        stateMachine.pushState(menuState(&cHelpScreens::stateClose), 0);
        stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_RIGHT);
    } else if (action == u"DiffEasy") {
        chooseDifficulty(DIFFICULTY_EASY);
    } else if (action == u"DiffHard") {
        chooseDifficulty(DIFFICULTY_HARD);
    }
}

void cHelpScreens::onGamepad() {
    if (pad && padInput::wasPressed(*pad, padInput::A))
        onButton(u"Next");
}

// The new page copies this page's kind: a front-end page when a front end is found for this menu,
// otherwise one that returns to m_returnMenu. It reads helpPage in its own world initialisation.
// Without a world object nothing is added.
void cHelpScreens::addPage() {
    zWorld2Obj* owner = getWorldObj();
    if (!owner)
        return;
    cFrontEnd* front = cFrontEnd::of(*this);
    owner->addComponent(front ? new cHelpScreens(front, m_hideClose) : new cHelpScreens(m_returnMenu, m_hideClose));
}

void cHelpScreens::closeHelp() {
    helpPage = helpPreviousPage = 0;
    removeFromWorldObject();
}

// By the LEAVE phase helpPage is already one higher. With 6 pages, going from page 4 builds page
// 5, while going from page 5 reaches 6 and ends the help.
int32_t cHelpScreens::statePageNext(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        helpPreviousPage = helpPage;
        ++helpPage;
        stateMachine.setState(&cBaseMenu::stateRunning);
        return 0;
    }
    if (phase != cStatePhase::LEAVE)
        return 0;
    if (helpPage != pageCount) {
        addPage();
        removeFromWorldObject();
        return 0;
    }
    cFrontEnd* front = cFrontEnd::of(*this);
    // The first end of the front-end help marks it seen and starts loading the player's current
    // level behind a loading screen, then hides this page.
    if (front && gPlayerStats && !gPlayerStats->helpFlag) {
        gPlayerStats->helpFlag = true;
        if (zWorld2Obj* owner = getWorldObj()) {
            auto* loading = new cLoadingScreen(true);
            loading->setLevelEvent(zEventLoadLevel(cFrontEnd::getLevelsFile(), gPlayerStats->getCurrentLevelName()));
            owner->addComponent(loading);
            slideInAndShow(*loading, false, true);
        }
        setVisible(false);
    } else if (front) {
        front->showScreen(cFrontEnd::SCREEN_LEVEL_SELECT, false, m_hideClose, 0);
    } else {
        // Read to its end from another menu: the first Play need not open it again.
        if (gPlayerStats)
            gPlayerStats->helpFlag = true;
        if (m_returnMenu)
            slideInAndShow(*m_returnMenu, false, true);
    }
    closeHelp();
    return 0;
}

// Prev on page 0 drives helpPage to -1, which leaves the pages for the starter. That is the front
// end's own help screen, or else a new starter for the same return menu that enters from the left.
int32_t cHelpScreens::statePagePrev(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        helpPreviousPage = helpPage;
        --helpPage;
        stateMachine.setState(&cBaseMenu::stateRunning);
        return 0;
    }
    if (phase != cStatePhase::LEAVE)
        return 0;
    if (helpPage >= 0) {
        addPage();
        removeFromWorldObject();
        return 0;
    }
    helpPage = 0;
    if (cFrontEnd* front = cFrontEnd::of(*this)) {
        if (cBaseMenu* starter = front->getScreen(cFrontEnd::SCREEN_HELP))
            front->switchTo(*starter, 0, true, false);
    } else if (zWorld2Obj* owner = getWorldObj()) {
        owner->addComponent(new cHelpScreenStarter(m_returnMenu, m_hideClose, true));
    }
    closeHelp();
    return 0;
}

// Acts on ENTER. Back goes to the main menu or to the return menu without marking the help seen.
int32_t cHelpScreens::stateClose(int32_t phase, int32_t) {
    if (phase != cStatePhase::ENTER)
        return 0;
    stateMachine.setState(&cBaseMenu::stateRunning);
    if (cFrontEnd* front = cFrontEnd::of(*this))
        front->showScreen(cFrontEnd::SCREEN_MAIN_MENU, true, false, 0);
    else if (m_returnMenu)
        slideInAndShow(*m_returnMenu, true, false);
    closeHelp();
    return 0;
}

void cHelpScreens::render(zGfx2D* gfx) {
    cBaseMenu::render(gfx);
    zFont* font = gCommonResources ? gCommonResources->fontBold48 : nullptr;
    if (!showDifficulty || !font)
        return;
    zFont* previousFont = gfx->getFont();
    gfx->pushState();
    gfx->translate(getOffset().x, getOffset().y);
    gfx->setBlendMode(BLEND_MODE_ALPHA);
    gfx->layer = -1;
    gfx->colour = zRGBA::modulate(gfx->colour, zRGBA(kOpaque, kOpaque, kOpaque, (uint8_t)alpha));
    gfx->setFont(font);
    // Positions are scaled by 1 / LABEL_SCALE to undo the 0.5 scale. A button at (100, 40) is
    // drawn at (200, 80) in scaled space, which lands at (100, 40) on screen.
    gfx->scale(LABEL_SCALE, LABEL_SCALE);
    const zRGBA base = gfx->colour;
    const bool easy = isEasyChosen();
    const struct {
        const char16_t* text;
        zVec2f at;
        bool selected;
    } labels[] = {{EASY_LABEL, m_easyButtonPos, easy}, {HARD_LABEL, m_hardButtonPos, !easy}};
    for (const auto& label : labels) {
        zRGBA colour = kLabelColour;
        // The chosen label is opaque and the other is drawn at UNSELECTED_ALPHA, 190 of 255.
        colour.a = label.selected ? kOpaque : UNSELECTED_ALPHA;
        gfx->colour = zRGBA::modulate(base, colour);
        gfx->drawTextAt(label.at * (1.0f / LABEL_SCALE), ALIGN_CENTRE, label.text);
    }
    gfx->popState();
    gfx->setFont(previousFont);
}
