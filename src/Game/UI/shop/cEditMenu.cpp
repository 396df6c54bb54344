/*
 * Runs the upgrade screen: it builds the scene with its close and tab buttons, makes the two shop
 * pages as components of the same world object, and keeps each page on its scene rectangle as the
 * screen moves. Control passes through a state machine: a button pushes the state to come back to
 * and sets the one to run, and most states act on ENTER and then pop or hand on. stateEntry is the
 * hub: its LEAVE shows both pages and reopens the remembered tab through stateUpgradesTab or
 * stateDropSlotsTab, which call selectTab and pop back to running.
 */
#include "Game/UI/shop/cEditMenu.h"

#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/shop/cEditDropSlotsMenu.h"
#include "Game/UI/shop/cEditUpgradesMenu.h"
#include "Game/UI/shop/cShopServices.h"
#include "core/zLog.h"
#include "core/zStringMatch.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_CLASS(cEditMenu, cBaseMenu)
Z_REGISTER_CLASS(cEditMenu, nullptr);

using namespace menuElements;

const zRGBA cEditMenu::DIMMED_PAGE_COLOUR(150, 150, 150, 255);

namespace {

// Element names looked up in the scene: the scene itself, the close button, the rectangles the
// pages sit on and the two tab buttons.
const char16_t* const kScene = u"UpgradeScreen";
const char16_t* const kCloseButton = u"CloseBtn";
const char16_t* const kUpgradesRectangle = u"UpgradesSubMenu";
const char16_t* const kDropSlotsRectangle = u"DropSlotsSubMenu";
const char16_t* const kUpgradesTab = u"UpgradesBtn";
const char16_t* const kDropSlotsTab = u"DropSlotsBtn";

// Actions, each compared as a prefix, first match wins.
const zString kClose = u"Close";
const zString kHome = u"Home";
const zString kNext = u"Next";
// None of these actions is a prefix of another, so the order of the tests in onButton changes no
// match.
const zString kUpgrades = u"Upgrades";
const zString kDropSlots = u"DropSlots";

} // namespace

// currentTab starts on the upgrades page; stateEntry's LEAVE opens whichever tab it names, so
// later showings keep the last tab chosen.
cEditMenu::cEditMenu(cFrontEnd* owner) : cBaseMenu(owner) {
    backgroundLayerOffset = BACKGROUND_LAYERS_BEHIND;
    currentTab = TAB_UPGRADES;
    replaceHandler(this, &cEditMenu::onWorldInitialise);
    replaceHandler(this, &cEditMenu::onUpdate);
}

cEditUpgradesMenu* cEditMenu::getUpgradesPage() const { return upgradesPage.get(); }

cEditDropSlotsMenu* cEditMenu::getDropSlotsPage() const { return m_dropSlotsPage.get(); }

// ---- Handlers -----------------------------------------------------------------

void cEditMenu::onWorldInitialise(zEventWorldInitialise* event) {
    if (glaSet) {
        makeScene(kScene);
        drawBackground = true;
    }
    moveTo(screenCentre());
    m_closeButton = button(scene.get(), kCloseButton);
    m_upgradesTab = button(scene.get(), kUpgradesTab);
    m_dropSlotsTab = button(scene.get(), kDropSlotsTab);
    // The close button stays off until stateEntry's ENTER turns it on.
    setEnabled(m_closeButton, false);
    if (m_closeButton)
        m_closeButton->layerOffset = -CLOSE_BUTTON_LAYERS_IN_FRONT;
    eventWorldInitialise(event);
    // The world object may not exist yet; onUpdate retries each frame.
    makeMissingPages();
    // stateRunning is pushed beneath stateEntry so that the screen runs once stateEntry pops.
    stateMachine.pushState(&cBaseMenu::stateRunning, 0);
    stateMachine.setState(menuState(&cEditMenu::stateEntry));
}

void cEditMenu::onUpdate(zEventUpdate*) {
    // Runs even while hidden, so the pages exist before stateEntry shows them.
    makeMissingPages();
    if (!isVisible())
        return;
    if (!updateStateMachine())
        return;
    // Re-placed every frame so the pages follow the screen as it slides.
    placePages();
}

// The rectangle's scene position shifted by the screen offset: a rectangle at (200, 120) with
// offset (-640, 0) puts the page at (-440, 120).
zVec2f cEditMenu::pagePosition(const zString& rectangleName) const {
    const zVec2f inScene = positionOf(rectangle(scene.get(), rectangleName));
    return zVec2f(inScene.x + getOffset().x, inScene.y + getOffset().y);
}

void cEditMenu::makeMissingPages() {
    zWorld2Obj* owner = getWorldObj();
    if (!owner)
        return;
    // The weak reference is empty until a page is made, and again once that page is destroyed, so
    // this also rebuilds a lost page.
    if (!m_dropSlotsPage.get()) {
        auto* page = new cEditDropSlotsMenu(this);
        m_dropSlotsPage = page;
        page->placeAt(pagePosition(kDropSlotsRectangle));
        // Made hidden; stateEntry's LEAVE shows it.
        page->setVisible(false);
        owner->addComponent(page);
    }
    if (!upgradesPage.get()) {
        auto* page = new cEditUpgradesMenu(this);
        upgradesPage = page;
        page->placeAt(pagePosition(kUpgradesRectangle));
        page->setVisible(false);
        owner->addComponent(page);
    }
}

void cEditMenu::placePages() {
    if (cEditDropSlotsMenu* page = m_dropSlotsPage.get())
        page->placeAt(pagePosition(kDropSlotsRectangle));
    if (cEditUpgradesMenu* page = upgradesPage.get())
        page->placeAt(pagePosition(kUpgradesRectangle));
}

void cEditMenu::hideSubMenus() {
    if (cEditDropSlotsMenu* page = m_dropSlotsPage.get())
        page->setVisible(false);
    if (cEditUpgradesMenu* page = upgradesPage.get())
        page->setVisible(false);
}

// ---- Buttons ------------------------------------------------------------------

void cEditMenu::onButton(const zString& action) {
    // Close and Home push their state and run statePop first; Next replaces the current state
    // outright; a tab action pushes stateRunning so the tab state can pop straight back to it.
    if (startsWith(action, kClose)) {
        stateMachine.pushState(menuState(&cEditMenu::stateClose), 0);
        stateMachine.setState(&cBaseMenu::statePop);
    } else if (startsWith(action, kHome)) {
        stateMachine.pushState(menuState(&cEditMenu::stateHome), 0);
        stateMachine.setState(&cBaseMenu::statePop);
    } else if (startsWith(action, kNext)) {
        stateMachine.setState(menuState(&cEditMenu::stateNext));
    } else if (startsWith(action, kUpgrades)) {
        stateMachine.pushState(&cBaseMenu::stateRunning, 0);
        stateMachine.setState(menuState(&cEditMenu::stateUpgradesTab));
    } else if (startsWith(action, kDropSlots)) {
        stateMachine.pushState(&cBaseMenu::stateRunning, 0);
        stateMachine.setState(menuState(&cEditMenu::stateDropSlotsTab));
    }
}

// ---- States -------------------------------------------------------------------

int32_t cEditMenu::stateEntry(int32_t phase, int32_t) {
    switch (phase) {
    case cStatePhase::ENTER:
        setEnabled(m_closeButton, true);
        break;
    // Leaving entry shows both pages and reopens the tab in currentTab; any other value leaves the
    // tabs as they are.
    case cStatePhase::LEAVE:
        if (cEditDropSlotsMenu* page = m_dropSlotsPage.get())
            page->setVisible(true);
        if (cEditUpgradesMenu* page = upgradesPage.get())
            page->setVisible(true);
        if (currentTab == TAB_UPGRADES || currentTab == TAB_DROP_SLOTS) {
            stateMachine.pushState(&cBaseMenu::stateRunning, 0);
            stateMachine.setState(menuState(currentTab == TAB_UPGRADES ? &cEditMenu::stateUpgradesTab
                                                                       : &cEditMenu::stateDropSlotsTab));
        }
        break;
    // Waits while the screen is hidden; once visible it pops, which leads to LEAVE above.
    case cStatePhase::TICK:
        if (isVisible())
            popState();
        break;
    default:
        break;
    }
    return 0;
}

// The chosen page is made active at full white and its own tab button disabled, so pressing it
// again does nothing; the other page goes inactive, dimmed to DIMMED_PAGE_COLOUR, with its tab
// enabled.
void cEditMenu::selectTab(cShopPage* shown, cShopPage* behind, int32_t tab) {
    if (shown) {
        shown->setActive(true);
        shown->dimmed = false;
        shown->setColour(zRGBA(255, 255, 255, 255));
    }
    if (behind) {
        behind->setActive(false);
        behind->dimmed = true;
        behind->setColour(DIMMED_PAGE_COLOUR);
    }
    setEnabled(m_upgradesTab, tab != TAB_UPGRADES);
    setEnabled(m_dropSlotsTab, tab != TAB_DROP_SLOTS);
    currentTab = tab;
}

int32_t cEditMenu::stateUpgradesTab(int32_t phase, int32_t) {
    // Acts only on ENTER and pops at once, back to the stateRunning its caller pushed.
    if (phase == cStatePhase::ENTER) {
        selectTab(upgradesPage.get(), m_dropSlotsPage.get(), TAB_UPGRADES);
        popState();
    }
    return 0;
}

int32_t cEditMenu::stateDropSlotsTab(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        selectTab(m_dropSlotsPage.get(), upgradesPage.get(), TAB_DROP_SLOTS);
        popState();
    }
    return 0;
}

int32_t cEditMenu::stateClose(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        // After the slide-out to the right, stateEntry and then stateRunning resume from the
        // stack, ready for the screen's next showing.
        nextScreen = cFrontEnd::SCREEN_LEVEL_SELECT;
        stateMachine.pushState(&cBaseMenu::stateRunning, 0);
        stateMachine.pushState(menuState(&cEditMenu::stateEntry), 0);
        stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_RIGHT);
    }
    return 0;
}

// ENTER shows the main menu and moves on to stateEntry; the LEAVE that follows parks both pages
// and hides the screen, so stateEntry waits in TICK until the screen is shown again.
int32_t cEditMenu::stateHome(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        if (frontEnd)
            frontEnd->showScreen(cFrontEnd::SCREEN_MAIN_MENU, false, false, 0);
        stateMachine.pushState(&cBaseMenu::stateRunning, 0);
        stateMachine.setState(menuState(&cEditMenu::stateEntry));
    } else if (phase == cStatePhase::LEAVE) {
        if (cEditDropSlotsMenu* page = m_dropSlotsPage.get())
            page->park();
        if (cEditUpgradesMenu* page = upgradesPage.get())
            page->park();
        setVisible(false);
    }
    return 0;
}

int32_t cEditMenu::stateNext(int32_t phase, int32_t) {
    // Read afresh in each phase; with no gPlayerStats it counts as no level to load.
    const bool toLevel = gPlayerStats && gPlayerStats->currentLevel != 0;
    if (phase == cStatePhase::ENTER) {
        stateMachine.pushState(&cBaseMenu::stateRunning, 0);
        stateMachine.setState(&cBaseMenu::stateLoading, toLevel ? LOADING_WITH_OBJECTIVES : 0);
    } else if (phase == cStatePhase::LEAVE) {
        // The pages stop drawing and taking input before the load is posted.
        hideSubMenus();
        if (toLevel) {
            zEventLoadNextLevel next;
            post(next);
        } else {
            cEventLoadMenu menu(cEventLoadMenu::SCREEN_MAIN_MENU);
            post(menu);
        }
    }
    return 0;
}

void cEditMenu::post(zEvent& event) {
    // Without a world the event is dropped.
    if (zWorld2* world = getWorld())
        world->postEvent(&event);
}
