/*
 * Shows the briefing from construction onwards and then waits for the level's ending event. The
 * first such event picks the level-end menu or the mission-failed menu, and m_ended makes every
 * later event do nothing.
 */
#include "Game/App/cHudStandIn.h"

#include "Game/Base/Events/cObjectiveEvents.h"
#include "Game/UI/cLevelEndMenu.h"
#include "Game/UI/cLoadingScreen.h"
#include "Game/UI/cMenuElements.h"
#include "Game/UI/cMissionFailedMenu.h"
#include "core/zEventHandlerT.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cHudStandIn, zWorld2Obj)
Z_REGISTER_CLASS(cHudStandIn, nullptr);

cHudStandIn::cHudStandIn() {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cHudStandIn, cEventGotEndingLevel>(this, &cHudStandIn::onGotEndingLevel)));
    auto* briefing = new cLoadingScreen(true);
    // The briefing is made visible before it is added, so it shows from the moment the object
    // joins its layer.
    briefing->setVisible(true);
    addComponent(briefing);
}

void cHudStandIn::onGotEndingLevel(cEventGotEndingLevel* event) {
    // A level ends once.
    if (m_ended)
        return;
    m_ended = true;
    if (event->won) {
        auto* levelEnd = new cLevelEndMenu();
        levelEnd->setVisible(true);
        addComponent(levelEnd);
        return;
    }
    // The HUD's scene set comes with the level, after this object.
    auto* missionFailed = new cMissionFailedMenu(menuElements::hudSet());
    addComponent(missionFailed);
    missionFailed->setVisible(true);
    // The world's first layer is taken to be the game layer and stops updating behind the menu. A
    // world with no layers is left as it is.
    if (zWorld2* world = getWorld())
        if (!world->getLayers().empty())
            world->getLayers().front()->setUpdateEnabled(false);
}
