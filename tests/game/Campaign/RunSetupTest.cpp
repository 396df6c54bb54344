// The game as the run command starts it, with the project folder's start-up
// file as it ships: the X buttons of the level select and the shop, in the
// top-right corner where the debug screen's activate area stands when the
// debug screen is on, take a click at their centre, and the debug menu
// stays shut.

#include "game/Campaign/support/CampaignSession.h"
#include "game/Campaign/support/LevelSelectVisit.h"
#include "game/Campaign/support/MenuWaits.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/UI/frontend/cLevelSelectMenu.h"
#include "Game/UI/frontend/cMainMenu.h"
#include "Game/UI/shop/cEditMenu.h"
#include "debug/zDbgScreen.h"
#include "platform/zEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace campaigntest;

bool debugMenuOpen(CampaignSession& session) {
    const zDbgScreen* debugScreen = session.engine().getDebugOverlay();
    return debugScreen && debugScreen->isOpen();
}

TEST(RunSetup, TheXButtonsOfTheLevelSelectAndTheShopTakeAClickAtTheirCentre) {
    CampaignSession& session = CampaignSession::get();
    ASSERT_TRUE(session.started());
    ASSERT_NE(gPlayerStats, nullptr);
    ASSERT_FALSE(gPlayerStats->levels.empty());
    // Past the first level, "Play" leads to the level select.
    gPlayerStats->levels.front()->completed = true;
    ASSERT_TRUE(clickPlayOnTheMainMenu(session));
    ASSERT_TRUE(waitForRunning(session, cLevelSelectMenu::getStaticClass()));

    struct Click {
        const char* what;
        const zClass* on;
        const char16_t* action;
        const zClass* next;
    };
    const Click clicks[] = {
        {"the level select's Upgrades", cLevelSelectMenu::getStaticClass(), u"Upgrades", cEditMenu::getStaticClass()},
        {"the shop's X", cEditMenu::getStaticClass(), u"Close", cLevelSelectMenu::getStaticClass()},
        {"the level select's X", cLevelSelectMenu::getStaticClass(), u"Close", cMainMenu::getStaticClass()},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.what);
        const bool through = clickThrough(session, click.on, click.action, click.next);
        EXPECT_FALSE(debugMenuOpen(session)) << "the click opened the debug menu";
        ASSERT_TRUE(through) << "the next screen never ran";
    }
}

} // namespace
