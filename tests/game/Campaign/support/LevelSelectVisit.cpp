#include "game/Campaign/support/LevelSelectVisit.h"

#include "game/Campaign/support/CampaignSession.h"
#include "game/Campaign/support/MenuWaits.h"

#include "Game/UI/frontend/cLevelSelectMenu.h"
#include "Game/UI/frontend/cMainMenu.h"
#include "Game/UI/shop/cEditMenu.h"
#include "os/osWindow.h"

#include <cmath>

namespace campaigntest {

namespace {

// The strip has come to rest once its speed is below this (pixels per second).
constexpr float kRestingSpeed = 0.5f;
// Updates the strip is given to come to rest after a key.
constexpr int32_t kSettleUpdates = 600;

cLevelSelectMenu* levelSelect(CampaignSession& session) {
    return static_cast<cLevelSelectMenu*>(runningMenu(session, cLevelSelectMenu::getStaticClass()));
}

bool stripAtRest(const cLevelSelectMenu& menu) { return std::fabs(menu.getScrollVelocity().x) < kRestingSpeed; }

} // namespace

bool clickPlayOnTheMainMenu(CampaignSession& session) {
    return waitForRunning(session, cMainMenu::getStaticClass()) &&
           clickOn(session, cMainMenu::getStaticClass(), u"Play");
}

bool levelSelectRunning(CampaignSession& session) { return levelSelect(session) != nullptr; }

bool openTheLevelSelectFromTheShop(CampaignSession& session) {
    return clickThrough(session, cEditMenu::getStaticClass(), u"Close", cLevelSelectMenu::getStaticClass());
}

bool startFromTheLevelSelect(CampaignSession& session, int32_t index) {
    cLevelSelectMenu* menu = levelSelect(session);
    if (!menu || !standsStill(session, *menu))
        return false;
    // One key a step along the strip, each time the strip has come to rest.
    const int32_t mostKeys = (int32_t)menu->getLevelEntries().size() + 1;
    for (int32_t key = 0; key <= mostKeys; ++key) {
        if (!session.updateUntil([&] { return levelSelect(session) == menu && stripAtRest(*menu); }, kSettleUpdates))
            return false;
        if (menu->selectedLevel == index)
            return session.clickButton(*menu, u"Play");
        session.tapKey(menu->selectedLevel < index ? os::VK_RIGHT : os::VK_LEFT);
    }
    return false;
}

} // namespace campaigntest
