/*
 * Waits for the level's ending event, lets a fixed delay pass on update ticks, then brings up the
 * HUD's menu for that ending. The ending handler only records which ending it was. The update
 * handler counts time from then and calls showEnding, after which the state is SHOWN and both
 * handlers do nothing more.
 */
#include "Game/App/cLevelEndingStandIn.h"

#include "Game/Base/Events/cObjectiveEvents.h"
#include "Game/UI/cHud.h"
#include "Game/UI/cLevelEndMenu.h"
#include "Game/UI/cMissionFailedMenu.h"
#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cLevelEndingStandIn, zComponent)
Z_REGISTER_CLASS(cLevelEndingStandIn, nullptr);

cLevelEndingStandIn::cLevelEndingStandIn() {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cLevelEndingStandIn, cEventGotEndingLevel>(this, &cLevelEndingStandIn::onGotEndingLevel)));
    registerEventHandler(
        addEventHandler(new zEventHandlerT<cLevelEndingStandIn, zEventUpdate>(this, &cLevelEndingStandIn::onUpdate)));
}

void cLevelEndingStandIn::onGotEndingLevel(cEventGotEndingLevel* event) {
    // A level ends once.
    if (m_ending == Ending::NONE)
        m_ending = event->won ? Ending::WON : Ending::FAILED;
}

void cLevelEndingStandIn::onUpdate(zEventUpdate* event) {
    if (m_ending == Ending::NONE || m_ending == Ending::SHOWN)
        return;
    // Time is counted only from the ending event on, since earlier ticks return above.
    m_waited += event->timeStep;
    if (m_waited < WAIT_SECONDS)
        return;
    showEnding();
    // Set whether or not showEnding found a HUD, so the ending is tried only once.
    m_ending = Ending::SHOWN;
}

void cLevelEndingStandIn::showEnding() {
    cHud* hud = gHud;
    if (!hud)
        return;
    if (m_ending == Ending::WON) {
        // If the HUD already holds a level-end menu, it has played the ending itself and nothing
        // more is added.
        if (hud->levelEndMenu.get())
            return;
        auto* menu = new cLevelEndMenu();
        hud->levelEndMenu = menu;
        menu->setVisible(true);
        hud->addComponent(menu);
        return;
    }
    cMissionFailedMenu* failed = hud->missionFailedMenu;
    if (!failed || failed->isVisible())
        return;
    failed->setVisible(true);
    // The front layer, taken as the game layer, stops updating behind the failed menu.
    if (zWorld2* world = hud->getWorld())
        if (!world->getLayers().empty())
            world->getLayers().front()->setUpdateEnabled(false);
}
