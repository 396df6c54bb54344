#pragma once
// The gold store on the shared scene "BuyGoldScreen": four packs of gold
// with the prices the platform's purchase service reports. Choosing one
// sends the request "buyGold<n>" to the service and waits, its buttons off
// and a dark overlay with the "Waiting" animation over the screen, until the
// service answers with zEventPurchaseComplete; then it closes. While no
// service exists, or it cannot take purchases, the store says so in red and
// its buttons are off; "Cancel" always works outside the wait.

#include "Game/UI/menu/cSubMenu.h"

#include <memory>

class cGlaControllerSprite;
class cGlaControllerTextBox;
class zEventPurchaseComplete;

class cBuyGoldScreen : public cSubMenu {
    Z_DECLARE_CLASS(cBuyGoldScreen)
public:
    // The opener puts it this many layers in front of itself.
    static constexpr int32_t LAYERS_IN_FRONT = 2;
    static const char16_t* const PRODUCT_PREFIX;
    static const char16_t* const NOT_AVAILABLE_TEXT;
    static const zRGBA WAITING_SHADE;

    explicit cBuyGoldScreen(cBaseMenu* parent);
    ~cBuyGoldScreen() override;

    void render(zGfx2D* gfx) override;
    void onButton(const zString& action) override;

    int32_t stateWaiting(int32_t phase, int32_t argument);

    // Whether a service exists that can take purchases.
    static bool purchasesPossible();

    cGlaControllerTextBox* statusText = nullptr;
    bool waiting = false;

private:
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void onPurchaseComplete(zEventPurchaseComplete* event);
    // Packs, status text and buttons by whether purchases are possible.
    void applyAvailability();
    void setBuyButtonsEnabled(bool enabled);

    // "PricePos" minus "BuyBtn1".
    zVec2f m_priceOffset;
    bool m_purchasesAvailable = false;
    bool m_answered = false;
    std::unique_ptr<cGlaControllerScene> m_waitingScene;
    cGlaControllerSprite* m_doneGlow = nullptr;

    float m_pulsePhase = 0.0f;
};
