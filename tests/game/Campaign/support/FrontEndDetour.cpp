/*
 * Passes the front-end detours by clicks and key taps, calling the menu-waiting helpers between
 * steps. Each entry returns true only when every step of its chain took, stopping at the first
 * failure. Where player stats exist, the difficulty or victory points read at the start must be
 * unchanged at the end. The help visit starts from the main menu, the restart question needs the
 * HUD's pause menu, and the buy-screen visit needs the shop running.
 */
#include "game/Campaign/support/FrontEndDetour.h"

#include "game/Campaign/support/CampaignSession.h"
#include "game/Campaign/support/MenuWaits.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/UI/frontend/cHelpScreenStarter.h"
#include "Game/UI/frontend/cHelpScreens.h"
#include "Game/UI/frontend/cKestoTobuMenu.h"
#include "Game/UI/frontend/cMainMenu.h"
#include "Game/UI/frontend/cSplashNew.h"
#include "Game/UI/hud/cHud.h"
#include "Game/UI/level/cPauseMenu.h"
#include "Game/UI/menu/cAreYouSureMessage.h"
#include "Game/UI/options/cOptionsMenu.h"
#include "Game/UI/shop/cBuyUpgradeScreen.h"
#include "Game/UI/shop/cEditMenu.h"
#include "Game/UI/shop/cEditUpgradesMenu.h"
#include "os/osWindow.h"
#include "world2D/zWorld2Layer.h"

#include <functional>

namespace campaigntest {

namespace {

// Presses of the pause key before the pause menu must have come.
constexpr int32_t kPauseTries = 5;
// Updates allowed per press, so up to 5 presses of 60 updates, 300 in all, are spent before the
// restart visit gives up.
constexpr int32_t kPauseUpdates = 60;

// The options screen's tabs, each page shown a while; the settings page last, as it opened.
const char16_t* const kOptionsTabs[] = {u"Controls", u"Reset", u"EULA", u"Credits", u"Volume"};
// Each tab is held for 60 updates whether or not its click took, so the five tabs cost 300
// updates.
constexpr int32_t kPageShownUpdates = 60;

bool showEveryOptionsPage(CampaignSession& session) {
    for (const char16_t* tab : kOptionsTabs) {
        // When the options menu is not running the tab's click is skipped but the updates still
        // run; only the final wait decides the result.
        if (waitForRunning(session, cOptionsMenu::getStaticClass()))
            clickOn(session, cOptionsMenu::getStaticClass(), tab);
        for (int32_t i = 0; i < kPageShownUpdates; ++i)
            session.update();
    }
    return waitForRunning(session, cOptionsMenu::getStaticClass());
}

// The main menu's links screen, shown and left by "Back".
bool visitTheLinks(CampaignSession& session) {
    return clickThrough(session, cMainMenu::getStaticClass(), u"Kesto", cKestoTobuMenu::getStaticClass()) &&
           clickThrough(session, cKestoTobuMenu::getStaticClass(), u"Back", cMainMenu::getStaticClass());
}

// Opens a buy screen with the action on the upgrades page and leaves it on "Cancel".
bool openAndCancel(CampaignSession& session, cEditUpgradesMenu& page, const zString& action, const zClass* screen) {
    // A failed click or a screen that never runs returns false before any Cancel is tried.
    if (!session.clickButton(page, action) || !waitForRunning(session, screen))
        return false;
    cBaseMenu* open = runningMenu(session, screen);
    // Success needs the buy screen gone and the upgrades page running again, not only the Cancel
    // click taking.
    return open && session.clickButton(*open, u"Cancel") && waitUntilGone(session, screen) &&
           session.updateUntil([&] { return menuRunning(&page); }, kScreenUpdates);
}

} // namespace

bool waitOutTheSplash(CampaignSession& session) {
    // The splash must be on the HUD layer at entry; afterwards the main menu must run and the
    // splash object must be gone, so a splash still lying under a running menu fails.
    const bool splashShown = session.hudLayer().getFirstObjectOfClass(cSplashNew::getStaticClass()) != nullptr;
    return splashShown && waitForRunning(session, cMainMenu::getStaticClass()) &&
           session.hudLayer().getFirstObjectOfClass(cSplashNew::getStaticClass()) == nullptr;
}

bool visitTheHelpFromTheOptions(CampaignSession& session) {
    // Read before any click so it can be compared at the end; without player stats the comparison
    // below passes.
    const int32_t difficulty = gPlayerStats ? gPlayerStats->difficulty : 0;
    const bool reached =
        waitForRunning(session, cMainMenu::getStaticClass()) &&
        clickThrough(session, cMainMenu::getStaticClass(), u"Options", cOptionsMenu::getStaticClass()) &&
        showEveryOptionsPage(session) &&
        clickThrough(session, cOptionsMenu::getStaticClass(), u"Help", cHelpScreenStarter::getStaticClass()) &&
        clickThrough(session, cHelpScreenStarter::getStaticClass(), u"Next", cHelpScreens::getStaticClass());
    if (!reached)
        return false;
    // Back on the page leads to the options screen (or straight to the main menu).
    if (!clickOn(session, cHelpScreens::getStaticClass(), u"Back"))
        return false;
    // The answer is ignored: the checks below see which screen came, and if neither did, the final
    // main-menu check fails.
    session.updateUntil(
        [&] {
            return runningMenu(session, cOptionsMenu::getStaticClass()) ||
                   runningMenu(session, cMainMenu::getStaticClass());
        },
        kScreenUpdates);
    if (runningMenu(session, cOptionsMenu::getStaticClass()) &&
        !clickThrough(session, cOptionsMenu::getStaticClass(), u"Back", cMainMenu::getStaticClass()))
        return false;
    const bool difficultyKept = !gPlayerStats || gPlayerStats->difficulty == difficulty;
    return runningMenu(session, cMainMenu::getStaticClass()) && difficultyKept && visitTheLinks(session);
}

bool declineTheRestartQuestion(CampaignSession& session) {
    // Without a HUD or a pause menu there is nothing to open, so the visit fails at once.
    cPauseMenu* pause = gHud ? gHud->pauseMenu : nullptr;
    if (!pause)
        return false;
    bool paused = false;
    // Escape is tapped again after each 60-update wait in which the pause menu did not run.
    for (int32_t i = 0; i < kPauseTries && !paused; ++i) {
        session.tapKey(os::VK_ESCAPE);
        paused = session.updateUntil([&] { return menuRunning(pause); }, kPauseUpdates);
    }
    if (!paused || !session.clickButton(*pause, u"restart") ||
        !waitForRunning(session, cAreYouSureMessage::getStaticClass()))
        return false;
    cBaseMenu* question = runningMenu(session, cAreYouSureMessage::getStaticClass());
    if (!question || !session.clickButton(*question, u"No") ||
        !waitUntilGone(session, cAreYouSureMessage::getStaticClass()) ||
        !session.updateUntil([&] { return menuRunning(pause); }, kScreenUpdates))
        return false;
    // Closing is judged by the pause menu no longer being visible, as it stays the HUD's member.
    return session.clickButton(*pause, u"close") &&
           session.updateUntil([&] { return !pause->isVisible(); }, kScreenUpdates);
}

bool cancelTheBuyScreens(CampaignSession& session) {
    // The cast relies on runningMenu having matched the cEditMenu class.
    auto* shop = static_cast<cEditMenu*>(runningMenu(session, cEditMenu::getStaticClass()));
    cEditUpgradesMenu* page = shop ? shop->upgradesPage.get() : nullptr;
    if (!page)
        return false;
    const int32_t points = gPlayerStats ? gPlayerStats->victoryPoints : 0;
    // The tab click's answer is not checked; the wait below, for the page active and running,
    // decides.
    if (shop->currentTab != cEditMenu::TAB_UPGRADES)
        session.clickButton(*shop, u"Upgrades");
    if (!session.updateUntil([&] { return page->active && menuRunning(page); }, kScreenUpdates))
        return false;
    // No points store on this platform: the page offers no GET POINTS.
    const bool cancelled = openAndCancel(session, *page, u"Upgrade1", cBuyUpgradeScreen::getStaticClass());
    // Points are compared with the value read before the tab click; without stats only the cancel
    // counts.
    return cancelled && (!gPlayerStats || gPlayerStats->victoryPoints == points);
}

} // namespace campaigntest
