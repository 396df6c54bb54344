/*
 * Runs the options screen as a state machine. Each tab press schedules a page state through
 * openPage; its enter phase resets every tab, hides every page, sets the title and disables the
 * chosen tab, and its leave phase shows that page. The pages are made hidden at construction.
 * World initialisation builds the scene, reads the title position and hands the pages to the world
 * object, after which the destructor leaves them to it. The first update while the screen is
 * visible opens the controls or settings page, and Back or Help slide the screen out before their
 * states move to another screen.
 */
#include "Game/UI/options/cOptionsMenu.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/UI/frontend/cFrontEnd.h"
#include "Game/UI/frontend/cFrontEndResources.h"
#include "Game/UI/frontend/cHelpScreenStarter.h"
#include "Game/UI/frontend/cLevelSelectMenu.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cMenuTextPen.h"
#include "Game/UI/options/cControlOptionsMenu.h"
#include "Game/UI/options/cOptionsPages.h"
#include "Game/UI/options/cVolumeMenu.h"
#include "core/zLog.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "world2D/zWorld2Obj.h"

#include <vector>

Z_DEFINE_CLASS(cOptionsMenu, cBaseMenu)
Z_REGISTER_CLASS(cOptionsMenu, nullptr);

using namespace menuElements;

namespace {

const char16_t* const kScene = u"optionsMenu";
const char16_t* const kTitleRectangle = u"TitlePos";
const char16_t* const kHelpTab = u"HelpBtn";
const char16_t* const kHelpTitle = u"HELP";

// Either set may be missing: each function yields nullptr when its resources object does not
// exist, and the in-game constructor prefers the front end's set.
cGlaSet* frontEndSet() { return gFrontEndResources ? gFrontEndResources->frontEndSet : nullptr; }
cGlaSet* sharedSet() { return gCommonResources ? gCommonResources->menuSet : nullptr; }

struct TabRow {
    const char16_t* action;
    const char16_t* tab;
    const char16_t* title;
};

// "Volume", "Controls", "Reset", "EULA", "Credits", in the order of the page states.
const TabRow kTabs[] = {
    {u"Volume", u"VolumeBtn", u"SETTINGS"},     {u"Controls", u"ControlsBtn", u"CONTROLS"},
    {u"Reset", u"ResetBtn", u"RESET GAME"},     {u"EULA", u"EULABtn", u"THE LEGAL BIT"},
    {u"Credits", u"CreditsBtn", u"CREDITS"},
};
// These are indexes into kTabs, and each must match its page's row, because runPageState takes the
// title and tab from kTabs by this index.
constexpr size_t kSettingsRow = 0, kControlsRow = 1, kResetRow = 2, kLegalRow = 3, kCreditsRow = 4;


} // namespace

cOptionsMenu::cOptionsMenu(cFrontEnd* owner) : cBaseMenu(owner) {
    m_pauseMenu = nullptr;
    replaceHandler(this, &cOptionsMenu::onWorldInitialise);
    replaceHandler(this, &cOptionsMenu::onUpdate);
    // With both flags set, all five pages are made, the legal page included.
    makePages(true, true);
    m_titleFont = gCommonResources ? gCommonResources->fontBold48 : nullptr;
    m_openedLatch = false;
}

// Builds on the front end's set when its resources exist, else on the shared menu set. The reset
// and credits pages are made only when the front end's set exists, and the legal page is never
// made here.
cOptionsMenu::cOptionsMenu(cBaseMenu* pauseMenuParent) : cBaseMenu(frontEndSet() ? frontEndSet() : sharedSet()) {
    m_pauseMenu = pauseMenuParent;
    replaceHandler(this, &cOptionsMenu::onWorldInitialise);
    replaceHandler(this, &cOptionsMenu::onUpdate);
    makePages(frontEndSet() != nullptr, false);
    m_titleFont = gCommonResources ? gCommonResources->fontBold48 : nullptr;
    m_openedLatch = false;
}

cOptionsMenu::~cOptionsMenu() {
    // Once the pages have been added to the world object they are left to it; otherwise each
    // existing page is deleted here.
    if (m_pagesAttached)
        return;
    for (cSubMenu* page : pages())
        delete page;
}

void cOptionsMenu::makePages(bool withFrontEndPages, bool withLegalPage) {
    controlsPage = new cControlOptionsMenu(this);
    settingsPage = new cVolumeMenu(this);
    if (withFrontEndPages) {
        resetPage = new cResetMenu(this);
        if (withLegalPage)
            legalPage = new cEULAMenu(this);
        creditsPage = new cCreditsMenu(this);
    }
    hidePages();
}

std::vector<cSubMenu*> cOptionsMenu::pages() const {
    std::vector<cSubMenu*> found;
    // Pages this screen did not make are null and are skipped, so callers of pages() only get
    // pages that exist.
    for (cSubMenu* page : std::initializer_list<cSubMenu*>{controlsPage, settingsPage, resetPage, creditsPage, legalPage})
        if (page)
            found.push_back(page);
    return found;
}

cGlaControllerToggleButton* cOptionsMenu::getTab(const zString& elementName) const {
    return toggle(scene.get(), elementName, false);
}

// ---- Handlers -----------------------------------------------------------------

void cOptionsMenu::onWorldInitialise(zEventWorldInitialise* event) {
    // Without a gla set no scene is built and the pages are never attached, so the destructor
    // deletes them.
    if (glaSet) {
        showControlsFirst = false;
        drawBackground = true;
        makeScene(kScene);
        moveTo(screenCentre());
        title.clear();
        m_titlePosition = positionOf(rectangle(scene.get(), kTitleRectangle));
        if (zWorld2Obj* owner = getWorldObj()) {
            for (cSubMenu* page : pages())
                owner->addComponent(page);
            m_pagesAttached = true;
        }
    }
    eventWorldInitialise(event);
}

void cOptionsMenu::onUpdate(zEventUpdate*) {
    // Nothing else runs on an update for which the state machine reports false.
    if (!updateStateMachine())
        return;
    if (!isVisible()) {
        // Hiding the screen re-arms the latch, so each new showing opens a page once.
        m_openedLatch = false;
        return;
    }
    if (m_openedLatch)
        return;
    m_openedLatch = true;
    // The controls page opens first only while showControlsFirst is set. stateControlsPage sets it
    // on entry, and onButton and world initialisation clear it.
    stateMachine.setState(menuState(showControlsFirst ? &cOptionsMenu::stateControlsPage
                                                      : &cOptionsMenu::stateSettingsPage),
                          0);
}

// ---- Tabs and pages -----------------------------------------------------------

void cOptionsMenu::resetTabs() {
    std::vector<cGlaControllerToggleButton*> tabs;
    for (const TabRow& row : kTabs)
        tabs.push_back(getTab(row.tab));
    // The five page tabs come in kTabs order, then the help tab. A tab the scene lacks gives a
    // null entry, which is still passed to setEnabled and setChecked.
    tabs.push_back(getTab(kHelpTab));
    for (cGlaControllerToggleButton* tab : tabs)
        setEnabled(tab, true);
    for (cGlaControllerToggleButton* tab : tabs)
        setChecked(tab, false);
}

void cOptionsMenu::hidePages() {
    for (cSubMenu* page : pages())
        page->setVisible(false);
}

int32_t cOptionsMenu::runPageState(int32_t phase, size_t row, cSubMenu* shown) {
    if (phase == cStatePhase::ENTER) {
        // The tab is disabled after every tab has been reset, so only the current page's tab
        // cannot be pressed again. The page stays hidden until the leave phase shows it.
        resetTabs();
        hidePages();
        title = kTabs[row].title;
        cGlaControllerToggleButton* tab = getTab(kTabs[row].tab);
        // A missing tab is logged only when there is a scene to name, and setEnabled is still
        // called with the null tab.
        if (!tab && scene)
            logText(zString(u"Menu: the scene [") + sceneName(scene.get()) + u"] has no tab [" + kTabs[row].tab + u"]");
        setEnabled(tab, false);
        stateMachine.setState(&cBaseMenu::stateRunning);
    } else if (phase == cStatePhase::LEAVE && shown) {
        // For a row whose page was not made, every page stays hidden.
        shown->setVisible(true);
    }
    return 0;
}

int32_t cOptionsMenu::stateSettingsPage(int32_t phase, int32_t) {
    return runPageState(phase, kSettingsRow, settingsPage);
}

int32_t cOptionsMenu::stateControlsPage(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER)
        showControlsFirst = true;
    return runPageState(phase, kControlsRow, controlsPage);
}

int32_t cOptionsMenu::stateResetPage(int32_t phase, int32_t) {
    return runPageState(phase, kResetRow, resetPage);
}

int32_t cOptionsMenu::stateLegalPage(int32_t phase, int32_t) {
    return runPageState(phase, kLegalRow, legalPage);
}

int32_t cOptionsMenu::stateCreditsPage(int32_t phase, int32_t) {
    return runPageState(phase, kCreditsRow, creditsPage);
}

int32_t cOptionsMenu::stateHelp(int32_t phase, int32_t) {
    // Only the enter phase acts, so one help screen is made per entry.
    if (phase != cStatePhase::ENTER)
        return 0;
    resetTabs();
    hidePages();
    title = kHelpTitle;
    stateMachine.setState(&cBaseMenu::stateRunning);
    // The help screen joins the world object as the pages do. Without a world object no help
    // screen appears, but this screen still hides.
    if (zWorld2Obj* owner = getWorldObj()) {
        auto* help = new cHelpScreenStarter(this, false, false);
        help->setVisible(true);
        owner->addComponent(help);
    }
    setVisible(false);
    return 0;
}

int32_t cOptionsMenu::stateBack(int32_t phase, int32_t) {
    // Enter only hides the pages and switches to stateRunning; the move to another screen happens
    // in the leave phase.
    if (phase == cStatePhase::ENTER) {
        hidePages();
        stateMachine.setState(&cBaseMenu::stateRunning);
        return 0;
    }
    if (phase != cStatePhase::LEAVE)
        return 0;
    if (frontEnd) {
        // A nonzero screenValue names the front end screen to return to. Zero falls back to level
        // select, if the front end has that screen.
        if (screenValue != 0) {
            frontEnd->showScreen(screenValue, true, false, 0);
        } else if (cFrontEnd* front = cFrontEnd::of(*this)) {
            if (cBaseMenu* levelSelect = front->getScreen(cFrontEnd::SCREEN_LEVEL_SELECT))
                front->switchTo(*levelSelect, 0, true, false);
        }
    } else if (m_pauseMenu) {
        slideInAndShow(*m_pauseMenu, true, false);
    }
    setVisible(false);
    return 0;
}

void cOptionsMenu::openPage(State state) {
    // The page state is pushed and then statePop is entered, the same push-then-switch pattern
    // that Back and Help use with their slide-out states.
    stateMachine.pushState(state, 0);
    stateMachine.setState(&cBaseMenu::statePop);
}

// ---- Buttons and drawing ------------------------------------------------------

void cOptionsMenu::onButton(const zString& action) {
    // Cleared on every press, so showControlsFirst stays set only when the controls page's own
    // entry sets it again.
    showControlsFirst = false;
    if (action == u"Back") {
        stateMachine.pushState(menuState(&cOptionsMenu::stateBack), 0);
        stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_RIGHT);
        return;
    }
    if (action == u"Help") {
        stateMachine.pushState(menuState(&cOptionsMenu::stateHelp), 0);
        stateMachine.setState(&cBaseMenu::stateSlideOut, SLIDE_OUT_LEFT);
        return;
    }
    // states and existing follow the order of kTabs, so index i of each names the same tab. For
    // example, action "Reset" matches i = 2, which gives stateResetPage and resetPage.
    const State states[] = {menuState(&cOptionsMenu::stateSettingsPage), menuState(&cOptionsMenu::stateControlsPage),
                            menuState(&cOptionsMenu::stateResetPage), menuState(&cOptionsMenu::stateLegalPage),
                            menuState(&cOptionsMenu::stateCreditsPage)};
    cSubMenu* const existing[] = {settingsPage, controlsPage, resetPage, legalPage, creditsPage};
    for (size_t i = 0; i < sizeof(kTabs) / sizeof(kTabs[0]); ++i)
        if (action == kTabs[i].action) {
            // A page this screen did not make (in play) is not opened.
            if (existing[i])
                openPage(states[i]);
            // Returns on the first matching action whether or not its page exists, and an unknown
            // action does nothing.
            return;
        }
}

void cOptionsMenu::render(zGfx2D* gfx) {
    cBaseMenu::render(gfx);
    // The title is drawn after the scene, in red, centred on the title rectangle's position at
    // TITLE_SCALE.
    cMenuTextPen pen(*gfx, *this, m_titleFont);
    pen.tint(kMenuTextRed);
    gfx->translate(m_titlePosition.x, m_titlePosition.y);
    gfx->scale(TITLE_SCALE, TITLE_SCALE);
    gfx->drawText(ALIGN_CENTRE, title);
}
