/*
 * Finds and waits on the HUD layer's menus, as a player would wait on screens. runningMenu scans
 * the components of every object on the HUD layer for a running menu of the class. The waits and
 * clicks build on it, and each is bounded by kScreenUpdates session updates. A click first finds
 * the menu, then waits until its offset reads the same on two updates in a row, checks that it
 * still runs, and only then presses the action. clickThrough then waits for the menu of the next
 * class to run.
 */
#include "game/Campaign/support/MenuWaits.h"

#include "game/Campaign/support/CampaignSession.h"

#include "Game/UI/menu/cBaseMenu.h"
#include "world2D/zWorld2Layer.h"

namespace campaigntest {

cBaseMenu* runningMenu(CampaignSession& session, const zClass* menuClass) {
    cBaseMenu* found = nullptr;
    session.hudLayer().forEachObject([&](zWorld2Obj* object) {
        // The first running match is kept, and later matches are passed over even when they run
        // too.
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

bool standsStill(CampaignSession& session, const cBaseMenu& menu) {
    // The starting value is one off in each axis from the real offset, so the first check always
    // fails and stillness needs two equal readings in a row.
    zVec2f last = menu.getOffset() + zVec2f(1.0f, 1.0f);
    return session.updateUntil(
        [&] {
            const bool still = menu.getOffset() == last;
            last = menu.getOffset();
            return still;
        },
        kScreenUpdates);
}

bool clickOn(CampaignSession& session, const zClass* on, const zString& action) {
    cBaseMenu* menu = runningMenu(session, on);
    // Running is checked again after the wait, since the menu may have stopped while it slid in.
    return menu && standsStill(session, *menu) && menuRunning(menu) && session.clickButton(*menu, action);
}

bool clickThrough(CampaignSession& session, const zClass* on, const zString& action, const zClass* next) {
    return clickOn(session, on, action) && waitForRunning(session, next);
}

} // namespace campaigntest
