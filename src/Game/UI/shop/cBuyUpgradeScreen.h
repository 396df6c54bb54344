#pragma once
// The confirmation screen of every purchase with points or gold, on the
// shared scene "BuyUpgradeMenu": the item's icon, name, description and
// price, what is left after buying, and the buy button. Four forms: an
// upgrade row (points; the upgrades page applies the purchase), the next
// drop slot (gold; the drop-slot page applies it), a power refill (gold;
// applied here, the screen stays open for more) and a life (gold; applied
// here, for the respawn screen during play). When gold is short and the
// platform has a store, the buy button opens the gold store instead.
//
// The opener keeps the item record alive while the screen is open and reads
// `done` and `bought` after it closed.

#include "Game/UI/shop/cShopItems.h"
#include "Game/UI/menu/cSubMenu.h"
#include "gfx2d/zTextLayout.h"

class cGlaControllerButton;
class cGlaControllerSprite;
class cGlaControllerTextBox;
class zFont;
class zSprite;

class cBuyUpgradeScreen : public cSubMenu {
    Z_DECLARE_CLASS(cBuyUpgradeScreen)
public:
    enum Form : int32_t { FORM_UPGRADE, FORM_SLOT, FORM_POWER, FORM_LIFE };

    // Opens this many layers in front of the sort layer it was made on.
    static constexpr int32_t LAYERS_IN_FRONT = 2;
    static constexpr int32_t DESCRIPTION_WIDTH = 300;
    static constexpr int32_t DESCRIPTION_WIDTH_HI_RES = 600;
    // The pickup look, icon kind and amount of the life's travelling icon.
    static constexpr int32_t EXTRA_LIFE_PICKUP_TYPE = 9;
    static constexpr int32_t EXTRA_LIFE_ICON_KIND = 14;
    static constexpr int32_t EXTRA_LIFE_ICON_AMOUNT = 0;
    static const char16_t* const SLOT_DESCRIPTION;

    // The upgrade form, with the player's points.
    cBuyUpgradeScreen(cUpgradeEntry* upgrade, int32_t points, cBaseMenu* parent);
    // The slot form, with the player's gold.
    cBuyUpgradeScreen(cDropSlotEntry* slot, int32_t gold, cBaseMenu* parent);
    // The power form, or the life form for a record with lifePurchase set;
    // with the player's gold.
    cBuyUpgradeScreen(cDropPowerEntry* power, int32_t gold, cBaseMenu* parent);

    void render(zGfx2D* gfx) override;
    void onButton(const zString& action) override;
    // The gold store closed: the buy state again, the parents dimmed again.
    void onSubMenuClosed() override;

    // Currency, affordable, full, the buy button and its glow from the stats.
    void refreshBuyState();

    // "Ammo: <held>/<most>" in the power form, in cream while more can be
    // bought and red when full; empty in the others. Drawing runs it first.
    void updateAmmoText();

    // The amount one purchase adds to the power type's ammunition.
    static int32_t refillAmount(int32_t powerType);
    // The item's description from the tuning.
    zString description() const;

    Form getForm() const { return m_form; }
    cGlaControllerButton* getBuyButton() const { return m_buyButton; }
    // The texts drawn for the item, as render draws them.
    zString priceText() const;
    // The shortage message when the currency is short.
    zString afterPurchaseText() const;
    bool isCurrencyShort() const;
    // The stats leave enough currency for one more purchase.
    bool isAffordable() const { return m_affordable; }

    zVec2f buyButtonPos;
    bool full = false;
    zString afterPurchaseLabel;
    bool glowBuyButton = true;
    cGlaControllerTextBox* ammoText = nullptr;
    bool done = false;
    cDropPowerEntry* power = nullptr;     // not owned
    cUpgradeEntry* upgrade = nullptr;     // not owned
    cDropSlotEntry* slot = nullptr;       // not owned
    bool bought = false;

private:
    void construct(int32_t value);
    void onWorldInitialise(zEventWorldInitialise* event);
    void onUpdate(zEventUpdate* event);
    void applyPowerPurchase();
    void applyLifePurchase();
    // The extra-life travelling icon from the buy button, when the HUD makes icons.
    void startExtraLifeIcon();
    int32_t itemPrice() const;
    zSprite* itemIcon() const;
    zString itemName() const;
    // The pulse of the glows from the frame counter.
    void updatePulse();
    void drawButton(zGfx2D* gfx) const;
    void drawWithGlow(zGfx2D* gfx, zSprite* sprite, const zVec2f& at) const;
    zString ammoLine() const;

    Form m_form;
    cGlaControllerButton* m_buyButton = nullptr;

    zFont* m_descriptionFont = nullptr; // not owned
    zVec2f m_namePos;
    zVec2f m_pricePos;
    zVec2f m_afterPurchaseValuePos;
    // The value ends where the label does and is no wider than it.
    float m_afterPurchaseValueWidth = 0.0f;
    zVec2f m_iconPos;
    zVec2f m_afterPurchaseLabelPos;
    zVec2f m_titlePos;
    zSprite* m_fullSprite = nullptr;      // not owned
    zSprite* m_buySprite = nullptr;       // not owned
    zSprite* m_buyGoldSprite = nullptr;   // not owned
    zSprite* m_highlightSprite = nullptr; // not owned
    zSprite* m_titleSprite = nullptr;     // not owned
    cGlaControllerSprite* m_doneGlow = nullptr;
    int32_t m_currency = 0;

    zVec2f m_descriptionPos;
    bool m_affordable = false;
    zRGBA m_glowColour;
    float m_pulsePhase = 0.0f;
    zTextLayout m_descriptionLayout;
};
