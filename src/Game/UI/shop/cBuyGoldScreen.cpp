/*
 * Runs the gold store as a small state machine around the platform purchase service. World
 * initialisation builds the scene, the red status line and the pack buttons. Every update after
 * that re-checks whether purchases are possible and switches the buttons on or off. Choosing a
 * pack sends the request and enters stateWaiting: the buttons turn off and scene messages are
 * thrown away, until onPurchaseComplete sets m_answered and the next tick closes the screen. The
 * shared flag waiting tells applyAvailability and render that the wait is on. render pulses the
 * "DoneGlow" sprite and, during the wait, draws the dark overlay and the "Waiting" animation.
 */
#include "Game/UI/shop/cBuyGoldScreen.h"

#include "Game/Base/events/cHudEvents.h"
#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/shop/cShopServices.h"
#include "Game/UI/shop/cStorePacks.h"
#include "core/math/zMathUtil.h"
#include "core/zEventHandlerT.h"
#include "core/zLog.h"
#include "core/zStringMatch.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaSet.h"
#include "platform/zEngine.h"
#include "platform/zPlatformServices.h"
#include "platform/zServiceEvents.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <cmath>

Z_DEFINE_CLASS(cBuyGoldScreen, cSubMenu)

using namespace menuElements;

// Product ids are built from this prefix and the zero-based pack index.
const char16_t* const cBuyGoldScreen::PRODUCT_PREFIX = u"buyGold";
const char16_t* const cBuyGoldScreen::NOT_AVAILABLE_TEXT = u"Not available at this time.";
// Black at alpha 192 of 255 darkens the store behind the waiting animation.
const zRGBA cBuyGoldScreen::WAITING_SHADE(0, 0, 0, 192);

namespace {

const char16_t* const kScene = u"BuyGoldScreen";
const char16_t* const kWaitingScene = u"Waiting";
const char16_t* const kButtonPrefix = u"BuyBtn";
const char16_t* const kFirstButton = u"BuyBtn1";
const char16_t* const kPricePos = u"PricePos";
const char16_t* const kStatusText = u"notavailable";
const char16_t* const kDoneGlow = u"DoneGlow";
const zString kBuyOption = u"BuyOption";
const zString kCancel = u"Cancel";
const zRGBA kStatusColour(255, 0, 0, 255);
// The phase grows by 0.5 each 60 frames, so the glow completes one pulse every two seconds at 60
// frames per second.
constexpr float kFramesPerSecond = 60.0f;
constexpr float kPulseRate = 0.5f;
// The sine term gives a factor between 0.5 and 1.0, so the glow's alpha swings between 60 and 120.
constexpr float kGlowAlpha = 120.0f;

cGlaSet* sharedSet() { return gCommonResources ? gCommonResources->menuSet : nullptr; }

} // namespace

cBuyGoldScreen::cBuyGoldScreen(cBaseMenu* parentMenu) : cSubMenu(parentMenu, sharedSet()) {
    replaceHandler(this, &cBuyGoldScreen::onWorldInitialise);
    replaceHandler(this, &cBuyGoldScreen::onUpdate);
    registerEventHandler(addEventHandler(
        new zEventHandlerT<cBuyGoldScreen, zEventPurchaseComplete>(this, &cBuyGoldScreen::onPurchaseComplete)));
    // Starts one layer from the parent; the opener may then move it further in front.
    setSortLayer(parentMenu->getSortLayer() - 1);
    dimParent = true;
    m_answered = waiting = m_purchasesAvailable = false;
    // A missing "Waiting" scene is only logged; the controller is still made around a null scene,
    // so m_waitingScene is never null when render advances it.
    cGlaScene* waitingShown = glaSet ? glaSet->findScene(kWaitingScene) : nullptr;
    if (!waitingShown && glaSet)
        logText(zString(u"Menu: no scene [") + kWaitingScene + u"] for the gold store's wait");
    m_waitingScene.reset(new cGlaControllerScene(nullptr, waitingShown));
    m_waitingScene->start(true, 1.0f);
}

cBuyGoldScreen::~cBuyGoldScreen() = default;

// False when no service exists, as well as when the service refuses purchases.
bool cBuyGoldScreen::purchasesPossible() {
    const zPurchaseSystem* service = zPurchaseSystem::getInstance();
    return service && service->canPurchase();
}

void cBuyGoldScreen::setBuyButtonsEnabled(bool enabled) {
    // Walks "BuyBtn1" to "BuyBtn<PACK_COUNT>", building each name from the prefix and the decimal
    // index.
    for (int32_t i = 1; i <= storePacks::PACK_COUNT; ++i)
        setEnabled(button(scene.get(), kButtonPrefix + shop::decimal(i), false), enabled);
}

// ---- Handlers -----------------------------------------------------------------

void cBuyGoldScreen::onWorldInitialise(zEventWorldInitialise* event) {
    if (glaSet)
        makeScene(kScene);
    m_doneGlow = sprite(scene.get(), kDoneGlow);
    const zVec2f centre = screenCentre();
    // Places the screen at its own offset plus the screen centre.
    moveTo(zVec2f(getOffset().x + centre.x, getOffset().y + centre.y));
    statusText = textBox(scene.get(), kStatusText);
    if (statusText) {
        statusText->setFont(gCommonResources ? gCommonResources->fontBold30 : nullptr);
        // Starts blank; applyAvailability writes the notice or clears it.
        statusText->setText(zString());
        statusText->setColour(kStatusColour);
    }
    const zVec2f price = elementPosition(scene.get(), kPricePos);
    const zVec2f first = elementPosition(scene.get(), kFirstButton);
    // For example, "PricePos" at (120, 40) and "BuyBtn1" at (100, 10) give (20, 30). drawLabels
    // receives this every frame to place each pack's price relative to its button.
    m_priceOffset = zVec2f(price.x - first.x, price.y - first.y);
    storePacks::fillPacks(gWeaponStats.goldPacks, PRODUCT_PREFIX, scene.get(), kButtonPrefix, getOffset());
    cSubMenu::eventWorldInitialise(event);
    // Availability is applied after the base initialisation, so the store opens with its buttons
    // already in the right state.
    applyAvailability();
}

void cBuyGoldScreen::onUpdate(zEventUpdate*) {
    // When updateStateMachine returns false the rest of the update is skipped; otherwise a service
    // that becomes able to sell later enables the buttons on the next update.
    if (!updateStateMachine())
        return;
    applyAvailability();
}

void cBuyGoldScreen::applyAvailability() {
    m_purchasesAvailable = purchasesPossible();
    if (m_purchasesAvailable) {
        // Refilled on each available update, so prices reported late by the service still reach
        // the buttons.
        storePacks::fillPacks(gWeaponStats.goldPacks, PRODUCT_PREFIX, scene.get(), kButtonPrefix, getOffset());
        if (statusText)
            statusText->setText(zString());
        // The wait keeps its buttons off until the answer.
        if (!waiting)
            setBuyButtonsEnabled(true);
    } else {
        if (statusText)
            statusText->setText(NOT_AVAILABLE_TEXT);
        setBuyButtonsEnabled(false);
    }
}

// Only raises the flag; stateWaiting's tick does the closing.
void cBuyGoldScreen::onPurchaseComplete(zEventPurchaseComplete*) { m_answered = true; }

// ---- Buttons and the wait -----------------------------------------------------

void cBuyGoldScreen::onButton(const zString& action) {
    if (startsWith(action, kBuyOption)) {
        // Reads the digits after "BuyOption", so "BuyOption3" gives 3 and requests product index
        // 2.
        const int32_t option = shop::numberAfter(action, kBuyOption.size());
        if (option < 1 || option > storePacks::PACK_COUNT) {
            logText(u"Shop: the action [" + action + u"] names no pack (1 to 4); nothing is requested");
            return;
        }
        // Cleared before the request, so an answer given during the request itself still counts,
        // and an answer from an earlier purchase does not.
        m_answered = false;
        // If the request fails to start, the store stays open and no wait begins.
        if (!storePacks::requestPurchase(storePacks::productId(PRODUCT_PREFIX, option - 1)))
            return;
        stateMachine.setState(menuState(&cBuyGoldScreen::stateWaiting));
        // Every object on the owner's layer receives the gold refresh.
        cEventRefreshStuff refresh(cEventRefreshStuff::FLAG_GOLD);
        if (zWorld2Obj* owner = getWorldObj())
            if (zWorld2Layer* layer = owner->getLayer())
                layer->sendEventToObjects(&refresh);
    } else if (startsWith(action, kCancel)) {
        close();
    }
}

// Returns 0 in every phase; only the TICK phase can end the wait, by closing the screen.
int32_t cBuyGoldScreen::stateWaiting(int32_t phase, int32_t) {
    switch (phase) {
    case cStatePhase::ENTER:
        waiting = true;
        setBuyButtonsEnabled(false);
        break;
    case cStatePhase::TICK:
        if (scene) {
            // The scene still takes input and animates, but its messages are drained without
            // action.
            scene->updateInput();
            scene->advance();
            // No button works while the store waits.
            while (scene->hasMessages())
                scene->popMessage();
        }
        // Closes on any answer; the event's contents are not examined.
        if (m_answered)
            close();
        break;
    case cStatePhase::LEAVE:
        // With waiting cleared, applyAvailability decides the buttons again on later updates.
        waiting = false;
        setBuyButtonsEnabled(true);
        break;
    default:
        break;
    }
    return 0;
}

// ---- Drawing ------------------------------------------------------------------

void cBuyGoldScreen::render(zGfx2D* gfx) {
    const zEngine* engine = zEngine::getInstance();
    m_pulsePhase = (float)(engine ? engine->getFrameCount() : 0) / kFramesPerSecond * kPulseRate;
    const auto a = (uint8_t)((std::sin(m_pulsePhase * Z_TWO_PI) * 0.25f + 0.75f) * kGlowAlpha);
    if (m_doneGlow)
        m_doneGlow->colour = zRGBA(255, 255, 255, a);
    cBaseMenu::render(gfx);
    // The saved state restores the layer and the translation made for the overlay.
    gfx->pushState();
    gfx->layer = getSortLayer();
    storePacks::drawLabels(gfx, gWeaponStats.goldPacks, gCommonResources ? gCommonResources->fontBold24 : nullptr,
                           m_priceOffset, getColour());
    if (waiting) {
        const zVec2f centre = screenCentre();
        m_waitingScene->advance();
        gfx->pushColour();
        gfx->colour = WAITING_SHADE;
        // Covers the whole screen, centred, behind the waiting animation.
        gfx->fillRectAt(centre.x, centre.y, getScreenWidth(), getScreenHeight(), ALIGN_CENTRE);
        gfx->popColour();
        // Moves the origin to the screen centre, so the waiting scene draws around it.
        gfx->translate(centre.x, centre.y);
        m_waitingScene->notifyChildControllersWithValue(gfx);
    }
    gfx->popState();
}
