#include "game/Campaign/support/FrontEndDetour.h"

#include "game/Campaign/support/CampaignSession.h"

#include "Game/Base/Stats/cPlayerStats.h"
#include "Game/UI/frontend/cHelpScreenStarter.h"
#include "Game/UI/frontend/cHelpScreens.h"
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

// Updates a screen is given to come, settle or go.
constexpr int32_t kScreenUpdates = 1800;
// Presses of the pause key before the pause menu must have come.
constexpr int32_t kPauseTries = 5;
constexpr int32_t kPauseUpdates = 60;

// The running menu of the class on the HUD layer (of several, the one that runs), or none.
cBaseMenu* runningMenu(CampaignSession& session, const zClass* menuClass) {
    cBaseMenu* found = nullptr;
    session.hudLayer().forEachObject([&](zWorld2Obj* object) {
        for (zComponent* component : object->getComponents())
            if (!found && component && component->isKindOf(menuClass) &&
                menuRunning(static_cast<cBaseMenu*>(component)))
                found = static_cast<cBaseMenu*>(component);
    });
    return found;
}

bool waitForRunning(CampaignSession& session, const zClass* menuClass) {
    return session.updateUntil([&] { return runningMenu(session, menuClass) != nullptr; }, kScreenUpdates);
}

bool waitUntilGone(CampaignSession& session, const zClass* menuClass) {
    return session.updateUntil([&] { return session.hudMenu(menuClass) == nullptr; }, kScreenUpdates);
}

// A menu runs while it still slides in: the click waits until it stands still.
bool standsStill(CampaignSession& session, const cBaseMenu& menu) {
    zVec2f last = menu.getOffset() + zVec2f(1.0f, 1.0f);
    return session.updateUntil(
        [&] {
            const bool still = menu.getOffset() == last;
            last = menu.getOffset();
            return still;
        },
        kScreenUpdates);
}

// Clicks the action on the running menu of the class once it stands still.
bool clickOn(CampaignSession& session, const zClass* on, const zString& action) {
    cBaseMenu* menu = runningMenu(session, on);
    return menu && standsStill(session, *menu) && menuRunning(menu) && session.clickButton(*menu, action);
}

// Clicks the action on the running menu of the class, then waits until the
// menu of the next class runs.
bool clickThrough(CampaignSession& session, const zClass* on, const zString& action, const zClass* next) {
    return clickOn(session, on, action) && waitForRunning(session, next);
}

// Opens a buy screen with the action on the upgrades page and leaves it on "Cancel".
bool openAndCancel(CampaignSession& session, cEditUpgradesMenu& page, const zString& action, const zClass* screen) {
    if (!session.clickButton(page, action) || !waitForRunning(session, screen))
        return false;
    cBaseMenu* open = runningMenu(session, screen);
    return open && session.clickButton(*open, u"Cancel") && waitUntilGone(session, screen) &&
           session.updateUntil([&] { return menuRunning(&page); }, kScreenUpdates);
}

} // namespace

bool waitOutTheSplash(CampaignSession& session) {
    const bool splashShown = session.hudLayer().getFirstObjectOfClass(cSplashNew::getStaticClass()) != nullptr;
    return splashShown && waitForRunning(session, cMainMenu::getStaticClass()) &&
           session.hudLayer().getFirstObjectOfClass(cSplashNew::getStaticClass()) == nullptr;
}

bool visitTheHelpFromTheOptions(CampaignSession& session) {
    const int32_t difficulty = gPlayerStats ? gPlayerStats->difficulty : 0;
    const bool reached =
        waitForRunning(session, cMainMenu::getStaticClass()) &&
        clickThrough(session, cMainMenu::getStaticClass(), u"Options", cOptionsMenu::getStaticClass()) &&
        clickThrough(session, cOptionsMenu::getStaticClass(), u"Help", cHelpScreenStarter::getStaticClass()) &&
        clickThrough(session, cHelpScreenStarter::getStaticClass(), u"Next", cHelpScreens::getStaticClass());
    if (!reached)
        return false;
    // Back on the page leads to the options screen (or straight to the main menu).
    if (!clickOn(session, cHelpScreens::getStaticClass(), u"Back"))
        return false;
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
    return runningMenu(session, cMainMenu::getStaticClass()) && difficultyKept;
}

bool declineTheRestartQuestion(CampaignSession& session) {
    cPauseMenu* pause = gHud ? gHud->pauseMenu : nullptr;
    if (!pause)
        return false;
    bool paused = false;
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
    return session.clickButton(*pause, u"close") &&
           session.updateUntil([&] { return !pause->isVisible(); }, kScreenUpdates);
}

bool cancelTheBuyScreens(CampaignSession& session) {
    auto* shop = static_cast<cEditMenu*>(runningMenu(session, cEditMenu::getStaticClass()));
    cEditUpgradesMenu* page = shop ? shop->upgradesPage.get() : nullptr;
    if (!page)
        return false;
    const int32_t points = gPlayerStats ? gPlayerStats->victoryPoints : 0;
    if (shop->currentTab != cEditMenu::TAB_UPGRADES)
        session.clickButton(*shop, u"Upgrades");
    if (!session.updateUntil([&] { return page->active && menuRunning(page); }, kScreenUpdates))
        return false;
    // No points store on this platform: the page offers no GET POINTS.
    const bool cancelled = openAndCancel(session, *page, u"Upgrade1", cBuyUpgradeScreen::getStaticClass());
    return cancelled && (!gPlayerStats || gPlayerStats->victoryPoints == points);
}

} // namespace campaigntest
