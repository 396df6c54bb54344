/*
 * Shows the confirmation screen for one purchase in four forms: a weapon upgrade paid in points,
 * or a drop slot, a power refill or an extra life paid in gold. Each constructor stores its entry
 * and form, then calls construct, which lays out the description and sets the layer. World
 * initialisation gathers element positions and sprites. refreshBuyState runs on every update and
 * again when a sub-menu closes. It re-reads the player's currency and decides whether the item is
 * full, whether it is affordable, whether the buy button is enabled and whether it glows. onButton
 * applies the refill or extra life here. Upgrades and slots only set bought and close. An
 * unaffordable gold item opens the gold store instead.
 */
#include "Game/UI/shop/cBuyUpgradeScreen.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Base/weapons/cWeaponStats.h"
#include "Game/UI/menu/cMenuElements.h"
#include "Game/UI/shop/cBuyGoldScreen.h"
#include "Game/UI/shop/cShopServices.h"
#include "Game/Units/pickups/cPickupHud.h"
#include "Game/Units/pickups/cPickupTypes.h"
#include "core/zLog.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/zGlaAnimRenderable.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>
#include <limits>
#include <memory>

Z_DEFINE_CLASS(cBuyUpgradeScreen, cSubMenu)

using namespace menuElements;

const char16_t* const cBuyUpgradeScreen::SLOT_DESCRIPTION =
    u"You can buy this drop slot to gain another power weapon for use in the heat of combat!";

namespace {

const char16_t* const kScene = u"BuyUpgradeMenu";
const char16_t* const kBuyButton = u"BuyBtn";
const zString kBuyReload = u"BuyReload";
const zString kCancel = u"Cancel";
const char16_t* const kPointsLabel = u"POINTS AFTER PURCHASE:";
const char16_t* const kGoldLabel = u"GOLD AFTER PURCHASE:";

cGlaSet* sharedSet() { return gCommonResources ? gCommonResources->menuSet : nullptr; }

zVec2f plus(const zVec2f& a, const zVec2f& b) { return zVec2f(a.x + b.x, a.y + b.y); }

// Keeps gold from going negative: 30 gold minus a price of 50 gives 0.
int32_t atLeastZero(int32_t value) { return std::max(0, value); }

} // namespace

cBuyUpgradeScreen::cBuyUpgradeScreen(cUpgradeEntry* entry, int32_t points, cBaseMenu* parentMenu)
    : cSubMenu(parentMenu, sharedSet()), upgrade(entry), m_form(FORM_UPGRADE) {
    Z_ASSERT(entry, u"an upgrade purchase needs its row");
    construct(points);
}

cBuyUpgradeScreen::cBuyUpgradeScreen(cDropSlotEntry* entry, int32_t gold, cBaseMenu* parentMenu)
    : cSubMenu(parentMenu, sharedSet()), slot(entry), m_form(FORM_SLOT) {
    Z_ASSERT(entry, u"a slot purchase needs its slot");
    construct(gold);
}

cBuyUpgradeScreen::cBuyUpgradeScreen(cDropPowerEntry* entry, int32_t gold, cBaseMenu* parentMenu)
    : cSubMenu(parentMenu, sharedSet()), power(entry),
      m_form(entry && entry->lifePurchase ? FORM_LIFE : FORM_POWER) {
    Z_ASSERT(entry, u"a power purchase needs its power");
    construct(gold);
}

void cBuyUpgradeScreen::construct(int32_t value) {
    // A starting value only; refreshBuyState replaces it with the player's current points or gold.
    m_currency = value;
    m_descriptionFont = gCommonResources ? gCommonResources->fontTypewriter18 : nullptr;
    m_affordable = false;
    const bool hiRes = gDisplaySettings && gDisplaySettings->hiRes;
    // The wrap width depends on the display resolution; the text comes from description(), so the
    // form must already be set.
    m_descriptionLayout = zTextLayout(m_descriptionFont, hiRes ? DESCRIPTION_WIDTH_HI_RES : DESCRIPTION_WIDTH,
                                    description(), 1.0f);
    afterPurchaseLabel = m_form == FORM_UPGRADE ? kPointsLabel : kGoldLabel;
    // Moves relative to its own current layer, not to the parent's.
    setSortLayer(getSortLayer() - LAYERS_IN_FRONT);
    dimParent = true;
    replaceHandler(this, &cBuyUpgradeScreen::onWorldInitialise);
    replaceHandler(this, &cBuyUpgradeScreen::onUpdate);
}

zString cBuyUpgradeScreen::description() const {
    switch (m_form) {
    case FORM_UPGRADE:
        return upgrade ? gWeaponStats.getUpgradeDescription(upgrade->category) : zString();
    case FORM_SLOT:
        return SLOT_DESCRIPTION;
    case FORM_POWER:
        // The kind check keeps the index within drop_slot_item_desc; other types get no
        // description.
        if (power && cPlayerTankRecord::isItemKind(power->type))
            return gWeaponStats.drop_slot_item_desc[(uint32_t)power->type];
        return zString();
    case FORM_LIFE:
        return gWeaponStats.respawn_desc;
    }
    return zString();
}

// ---- Handlers -----------------------------------------------------------------

void cBuyUpgradeScreen::onWorldInitialise(zEventWorldInitialise* event) {
    done = false;
    glowBuyButton = true;
    updatePulse();
    if (glaSet)
        makeScene(kScene);
    const zVec2f centre = screenCentre();
    moveTo(plus(getOffset(), centre));

    const cGlaControllerScene* shown = scene.get();
    // Each named element is turned into a screen position: its scene position plus the screen's
    // offset. A missing element is logged and falls back to the offset alone.
    auto at = [&](const char16_t* name) {
        const cGlaController* found = shown ? shown->findController(name) : nullptr;
        if (!found && shown)
            logText(zString(u"Menu: the scene [") + sceneName(shown) + u"] has no element [" + name + u"]");
        return found ? plus(zVec2f(found->positionX, found->positionY), getOffset()) : getOffset();
    };
    m_namePos = at(u"DropNamePos");
    m_pricePos = at(u"DropPricePos");
    m_descriptionPos = at(u"ItemDescriptionPos");
    buyButtonPos = at(kBuyButton);
    m_iconPos = at(u"DropIconPos");
    m_afterPurchaseLabelPos = at(u"AfterPurchaseTextPos");
    m_titlePos = at(u"MenuTitlePos");
    ammoText = textBox(shown, u"AmmoText");
    if (ammoText)
        ammoText->setFont(gCommonResources ? gCommonResources->fontBold24 : nullptr);
    m_buyButton = button(shown, kBuyButton);

    // Needs m_buyButton, found just above, so the button starts in the right state.
    refreshBuyState();

    m_fullSprite = spriteOf(shown, u"FullButton");
    m_buySprite = spriteOf(shown, u"BuySprite");
    m_buyGoldSprite = spriteOf(shown, u"BuyGoldSprite");
    m_highlightSprite = spriteOf(shown, u"IconHighlightSprite");
    m_titleSprite = spriteOf(shown, m_form == FORM_UPGRADE ? u"UpgradesTitleSprite" : u"BuyItemsTitleSprite");
    m_doneGlow = sprite(shown, u"DoneGlow");
    // The screen draws the button's sprites itself.
    for (const char16_t* drawnHere : {u"BuyGoldSprite", u"BuySprite", u"ReloadSprite"})
        setShown(sprite(shown, drawnHere, false), false);

    const zFont* labelFont = gCommonResources ? gCommonResources->fontBold18 : nullptr;
    const float labelWidth = labelFont ? (float)labelFont->getTextWidth(afterPurchaseLabel) : 0.0f;
    // The value starts where the label ends: a 180-pixel label at x 50 puts it at x 230, at the
    // height of "GoldAfterPurchasePos".
    m_afterPurchaseValuePos = zVec2f(m_afterPurchaseLabelPos.x + labelWidth, at(u"GoldAfterPurchasePos").y);
    m_afterPurchaseValueWidth = labelWidth;

    // Enters the running state directly before the base initialisation.
    stateMachine.setState(&cBaseMenu::stateRunning);
    cSubMenu::eventWorldInitialise(event);
}

void cBuyUpgradeScreen::onUpdate(zEventUpdate*) {
    if (!updateStateMachine())
        return;
    refreshBuyState();
}

// ---- Buy state ----------------------------------------------------------------

int32_t cBuyUpgradeScreen::itemPrice() const {
    switch (m_form) {
    case FORM_UPGRADE:
        return upgrade ? upgrade->price : 0;
    case FORM_SLOT:
        return slot ? slot->price : 0;
    case FORM_POWER:
    case FORM_LIFE:
        return power ? power->price : 0;
    }
    return 0;
}

void cBuyUpgradeScreen::refreshBuyState() {
    // Re-read every update, so gold bought in the gold store shows as soon as the store closes.
    m_currency = m_form == FORM_UPGRADE ? shop::playerPoints() : shop::playerGold();
    // For example, 90 gold against a price of 100 is not affordable.
    m_affordable = m_currency >= itemPrice();
    full = false;
    const bool desktop = shop::onDesktop();
    switch (m_form) {
    case FORM_POWER:
    case FORM_LIFE:
        full = power && power->ammo >= power->maxAmmo;
        // On the desktop an unaffordable item disables the button; elsewhere it stays enabled, so
        // pressing it can open the gold store.
        setEnabled(m_buyButton, !full && !(desktop && !m_affordable));
        glowBuyButton = !full;
        break;
    case FORM_UPGRADE:
        full = upgrade && upgrade->maxed;
        // An upgrade glows and is enabled only when it is not maxed and the points cover it.
        glowBuyButton = !full && m_affordable;
        setEnabled(m_buyButton, glowBuyButton);
        break;
    case FORM_SLOT:
        full = slot && slot->unlocked;
        // On the desktop the button is only ever disabled here, when the slot is unaffordable; off
        // the desktop it is enabled unless the slot is already unlocked.
        if (desktop) {
            if (!m_affordable)
                setEnabled(m_buyButton, false);
        } else {
            setEnabled(m_buyButton, !full);
        }
        glowBuyButton = !full;
        break;
    }
}

// ---- Buttons ------------------------------------------------------------------

void cBuyUpgradeScreen::onButton(const zString& action) {
    // Cleared on every action, so only a purchase made by this press leaves it set.
    bought = false;
    if (action == kCancel) {
        done = true;
        close();
        return;
    }
    if (action != kBuyReload)
        return;
    // Gold forms that cost too much open the gold store when the platform has one, and otherwise
    // do nothing.
    if (!m_affordable && m_form != FORM_UPGRADE) {
        if (shop::platformHasStore())
            shop::openOver(*this, new cBuyGoldScreen(this), cBuyGoldScreen::LAYERS_IN_FRONT);
        return;
    }
    // A full item is never sold (the button of one is disabled).
    if (full)
        return;
    done = true;
    switch (m_form) {
    case FORM_LIFE:
        // The extra life charges and adds the life but leaves bought false.
        applyLifePurchase();
        break;
    case FORM_POWER:
        applyPowerPurchase();
        bought = true;
        break;
    case FORM_UPGRADE:
    case FORM_SLOT:
        bought = true;
        close();
        break;
    }
}

// The number of charges added per refill by power type; any type not listed gets 1.
int32_t cBuyUpgradeScreen::refillAmount(int32_t powerType) {
    switch (powerType) {
    case cWeaponStats::ITEM_MINIGUN:
        return 100;
    case cWeaponStats::ITEM_FLAMER:
        return 200;
    case cWeaponStats::ITEM_ROCKETS:
        return 20;
    default:
        return 1;
    }
}

void cBuyUpgradeScreen::applyPowerPurchase() {
    if (!gPlayerStats || !power)
        return;
    // The power's own price is taken from the gold, never going below zero.
    gPlayerStats->gold = atLeastZero(gPlayerStats->gold - power->price);
    cPlayerTankRecord* tank = shop::currentTank();
    // The type must be an item kind and fall within the tank's count table before it can index
    // itemCounts.
    if (!tank || !cPlayerTankRecord::isItemKind(power->type) || (size_t)power->type >= tank->itemCounts.size()) {
        logPrintfNarrow("Shop: no tank record holds power type %d; the purchase adds nothing", (int)power->type);
        return;
    }
    uint16_t& count = tank->itemCounts[(size_t)power->type];
    // The counts are 16 bits: a refill past the top stops there.
    const int32_t raised = std::min<int32_t>(count + refillAmount(power->type), std::numeric_limits<uint16_t>::max());
    count = (uint16_t)raised;
    // The entry's ammo mirrors the new count, so refreshBuyState can see when the item is full.
    power->ammo = count;
}

void cBuyUpgradeScreen::applyLifePurchase() {
    if (!gPlayerStats)
        return;
    // The life costs respawn_cost, not an entry price.
    gPlayerStats->gold = atLeastZero(gPlayerStats->gold - gWeaponStats.respawn_cost);
    gPlayerStats->addLives(1);
    startExtraLifeIcon();
}

void cBuyUpgradeScreen::startExtraLifeIcon() {
    cGlaScene* look = pickupScene(EXTRA_LIFE_PICKUP_TYPE, false);
    zWorld2Obj* owner = getWorldObj();
    zWorld2Layer* layer = owner ? owner->getLayer() : nullptr;
    if (!look || !layer) {
        // Logs only once per run, however many lives are bought without an icon.
        static bool s_logged = false;
        if (!s_logged)
            logPrintfNarrow("Shop: no travelling icon flies for the bought life (%s)",
                            !look ? "no pickup look" : "no layer");
        s_logged = true;
        return;
    }
    // The icon copies the look; this one goes again.
    auto source = std::make_unique<zGlaAnimRenderable>(look);
    if (zWorld2Obj* icon =
            createTravellingIcon(*source, EXTRA_LIFE_ICON_AMOUNT, EXTRA_LIFE_ICON_KIND, EXTRA_LIFE_PICKUP_TYPE)) {
        // The icon starts its flight at the buy button.
        icon->setPosition(buyButtonPos);
        layer->addObject(icon);
    }
}

void cBuyUpgradeScreen::onSubMenuClosed() {
    // The gold store may have changed the gold, so the button state is worked out again and the
    // parents are dimmed again.
    refreshBuyState();
    dimParents(true);
}
