/*
 * Implements the respawn screen: it stays hidden until cEventPlayerDestroyed shows it, stores the
 * respawn proxy and picks the button by the lives left. While the screen is visible, onUpdate
 * stops the world's first layer once and restarts it once the screen hides. Button actions run
 * through the base menu's state machine: respawn spends a life in stateRespawn's leave phase,
 * buying opens a cBuyUpgradeScreen as a sub-menu, and restart or main menu leave through the
 * loading screen.
 */
#include "Game/UI/level/cRespawnMenu.h"

#include "Game/Base/events/cDamageEvents.h"
#include "Game/Base/events/cFlowEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cLevelRecord.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/UI/level/cMenuFlow.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/menu/cMenuFormat.h"
#include "Game/UI/menu/cMouseRenderable.h"
#include "Game/UI/shop/cBuyUpgradeScreen.h"
#include "Game/Units/player/cPlayerProxy.h"
#include "core/zLog.h"
#include "gfx2d/debug/zDbgBoundRows.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaControllerSceneElement.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"

Z_DEFINE_CLASS(cRespawnMenu, cBaseMenu)

const char16_t* const cRespawnMenu::SCENE = u"RespawnScreen";
const char16_t* const cRespawnMenu::RESPAWN_BUTTON = u"respawn";
const char16_t* const cRespawnMenu::BUY_LIVES_BUTTON = u"buylives";
const char16_t* const cRespawnMenu::BUTTON_SCENE_ELEMENT = u"SceneRef000";
const char16_t* const cRespawnMenu::DEBUG_PAGE = u"Game";
const char16_t* const cRespawnMenu::RESPAWN_ITEM_NAME = u"Respawn";

namespace {

// onButton matches actions against these strings. The buttons themselves are looked up in the
// scene by RESPAWN_BUTTON and BUY_LIVES_BUTTON.
const char16_t* const kRespawn = u"respawn";
const char16_t* const kBuyLives = u"buyLives";
const char16_t* const kRestart = u"restart";
const char16_t* const kMainMenu = u"mainMenu";
constexpr int32_t kPlainLoading = 0;

// Without player stats this counts zero lives, so the buy button is shown.
int32_t livesLeft() { return gPlayerStats ? gPlayerStats->lives : 0; }

cGlaControllerButton* asButton(const zWeakRef& ref) { return static_cast<cGlaControllerButton*>(ref.get()); }

// The nested scene of each of the button's looks plays at the speed.
void slowButtonScene(const cGlaControllerButton* button) {
    if (!button)
        return;
    for (const auto& look : button->getLooks()) {
        const auto* element = look ? look->findElementAs<cGlaControllerSceneElement>(cRespawnMenu::BUTTON_SCENE_ELEMENT)
                                   : nullptr;
        cGlaControllerScene* played = menuElements::player(element);
        // The speed is set only when it differs, so the call can be repeated without effect.
        if (played && played->getSpeed() != cRespawnMenu::BUTTON_SCENE_SPEED)
            played->setSpeed(cRespawnMenu::BUTTON_SCENE_SPEED);
    }
}

} // namespace

cRespawnMenu::cRespawnMenu(cGlaSet* set) : cBaseMenu(set) {
    replaceHandler(this, &cRespawnMenu::onWorldInitialise);
    replaceHandler(this, &cRespawnMenu::onUpdate);
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cRespawnMenu, cEventPlayerDestroyed>(this, &cRespawnMenu::onPlayerDestroyed)));
    m_dbgHelper.setName(DEBUG_PAGE);
    m_dbgHelper.addElement(new zDbgButtonMethod<cRespawnMenu>(u"Get 5 Lives", this, &cRespawnMenu::debugGetFiveLives));
    // The screen stays hidden from construction and again after world initialisation, until a
    // player is destroyed.
    setVisible(false);
}

cRespawnMenu::~cRespawnMenu() {
    proxy.release();
    respawnButton.release();
    buyLivesButton.release();
}

void cRespawnMenu::onWorldInitialise(zEventWorldInitialise* event) {
    // If the scene cannot be made, both button references stay empty and showButtonsByLives
    // changes nothing.
    if (glaSet && makeScene(SCENE)) {
        moveTo(menuElements::screenCentre());
        respawnButton = menuElements::button(scene.get(), RESPAWN_BUTTON);
        buyLivesButton = menuElements::button(scene.get(), BUY_LIVES_BUTTON);
        slowButtonScene(asButton(respawnButton));
        slowButtonScene(asButton(buyLivesButton));
    }
    setVisible(false);
    eventWorldInitialise(event);
}

void cRespawnMenu::onPlayerDestroyed(cEventPlayerDestroyed* event) {
    setVisible(true);
    proxy = event->respawnProxy;
    setMouseCursorMode(cMouseRenderable::MODE_POINTER);
    showButtonsByLives();
}

void cRespawnMenu::showButtonsByLives() {
    const bool canRespawn = livesLeft() > 0;
    if (cGlaControllerButton* respawn = asButton(respawnButton))
        respawn->setVisible(canRespawn);
    if (cGlaControllerButton* buy = asButton(buyLivesButton))
        buy->setVisible(!canRespawn);
}

void cRespawnMenu::onUpdate(zEventUpdate*) {
    if (!updateStateMachine())
        return;
    zWorld2* world = getWorld();
    zWorld2Layer* game = world && !world->getLayers().empty() ? world->getLayers().front() : nullptr;
    // gameLayerStopped makes the change happen once per transition instead of on every update.
    if (isVisible() && !gameLayerStopped) {
        if (game)
            game->setUpdateEnabled(false);
        gameLayerStopped = true;
    } else if (!isVisible() && gameLayerStopped) {
        if (game)
            game->setUpdateEnabled(true);
        gameLayerStopped = false;
    }
    // The buttons are refreshed every update, so lives gained from a purchase or the debug page
    // swap the button at once.
    showButtonsByLives();
}

// ---- Buttons ------------------------------------------------------------------

void cRespawnMenu::onButton(const zString& action) {
    if (action == kRespawn) {
        // stateRespawn is pushed under statePop, so the life is spent in its LEAVE phase, after
        // the pop.
        stateMachine.pushState(menuState(&cRespawnMenu::stateRespawn), 0);
        stateMachine.setState(&cBaseMenu::statePop);
    } else if (action == kBuyLives) {
        openLifePurchase();
    } else if (action == kRestart) {
        menuFlow::leaveThrough(*this, menuState(&cRespawnMenu::stateRestart), LOADING_WITH_OBJECTIVES);
    } else if (action == kMainMenu) {
        menuFlow::leaveThrough(*this, menuState(&cRespawnMenu::stateGoMainMenu), kPlainLoading);
    }
}

void cRespawnMenu::openLifePurchase() {
    zWorld2Obj* owner = getWorldObj();
    if (!owner)
        return;
    // The offer is reset first, so no field from an earlier offer carries over.
    respawnItem = cDropPowerEntry();
    respawnItem.type = 0;
    respawnItem.name = RESPAWN_ITEM_NAME;
    respawnItem.price = gWeaponStats.respawn_cost;
    respawnItem.ammo = 1;
    respawnItem.sprite = gCommonResources ? gCommonResources->respawnStar : nullptr;
    respawnItem.maxAmmo = RESPAWN_ITEM_MAX;
    respawnItem.lifePurchase = true;
    respawnItem.priceText = formatWithCommas(gWeaponStats.respawn_cost);
    auto* screen = new cBuyUpgradeScreen(&respawnItem, gPlayerStats ? gPlayerStats->gold : 0, this);
    subMenu = screen;
    // The buy screen is sorted two layers below this menu.
    screen->setSortLayer(getSortLayer() - 2);
    owner->addComponent(screen);
    // stateRunning is pushed before moving to stateForward, giving the menu a state to come back
    // to.
    stateMachine.pushState(&cBaseMenu::stateRunning, 0);
    stateMachine.setState(&cBaseMenu::stateForward);
}

// ---- States -------------------------------------------------------------------

int32_t cRespawnMenu::stateRespawn(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        stateMachine.setState(&cBaseMenu::stateRunning);
        if (cLevelRecord* run = gPlayerStats ? gPlayerStats->getCurrentLevel() : nullptr)
            run->died = true;
    } else if (phase == cStatePhase::LEAVE) {
        // Lives never drop below zero here, but the respawn is still requested.
        if (gPlayerStats && gPlayerStats->lives > 0)
            --gPlayerStats->lives;
        setVisible(false);
        // A proxy already gone takes the life and brings no tank.
        if (auto* waiting = static_cast<cPlayerProxy*>(proxy.get()))
            waiting->respawnRequested = true;
    }
    return 0;
}

int32_t cRespawnMenu::stateRestart(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        menuFlow::postRestartLevel(*this);
        stateMachine.setState(&cBaseMenu::stateRunning);
    }
    return 0;
}

int32_t cRespawnMenu::stateGoMainMenu(int32_t phase, int32_t) {
    if (phase == cStatePhase::ENTER) {
        menuFlow::postLoadMenu(*this, cEventLoadMenu::SCREEN_MAIN_MENU);
        stateMachine.setState(&cBaseMenu::stateRunning);
    }
    return 0;
}

void cRespawnMenu::debugGetFiveLives() {
    if (gPlayerStats)
        gPlayerStats->addLives(DEBUG_LIVES);
    // The buttons are only re-picked while the screen shows; onPlayerDestroyed picks them when it
    // next opens.
    if (isVisible())
        showButtonsByLives();
}
