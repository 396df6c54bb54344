// What the buy screen draws over its scene: the title, the item, the texts
// of the price and of what is left after buying, and the buy button with
// its pulsing glow.

#include "Game/UI/shop/cBuyUpgradeScreen.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/UI/menu/cMenuFormat.h"
#include "Game/UI/menu/cMenuTextPen.h"
#include "Game/UI/shop/cShopServices.h"
#include "core/math/zMathUtil.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerSprite.h"
#include "platform/zEngine.h"
#include "render/zRenderEnums.h"

#include <cmath>

namespace {
// With kPulseRate, the glow phase advances by half a cycle each second at 60 frames per second, so
// one full pulse takes 120 frames.
constexpr float kFramesPerSecond = 60.0f;
constexpr float kPulseRate = 0.5f;
// The glow's alpha runs between 60 and 120.
constexpr float kGlowAlpha = 120.0f;
// The shortage message pulses this fast per frame, its alpha between 85 %
// and all of it, so that it always reads on the dark panel.
constexpr float kShortPulseRate = 0.075f;
constexpr float kShortPulseDepth = 0.075f;
constexpr float kShortPulseMiddle = 1.0f - kShortPulseDepth;
// A held buy button is drawn at 90 % of its size.
constexpr float kHeldScale = 0.9f;
// The reciprocal of kHeldScale. Positions are multiplied by it before drawing under the 0.9 scale,
// so the shrunken button stays centred on buyButtonPos. For example, x 300 becomes about 333.3,
// and 333.3 × 0.9 is 300.
constexpr float kHeldPositionFactor = 1.1111112f;
const zRGBA kTextColour(233, 249, 189, 255);
const zRGBA kAmmoFullColour(255, 29, 29, 255);
// A light red: the panel behind it is dark.
const zRGBA kShortRed(255, 96, 72, 255);
const zRGBA kGreyButton(100, 100, 100, 255);
const zRGBA kFadedButton(255, 255, 255, 64);
const char16_t* const kGoldPrefix = u"#";
const char16_t* const kPoints = u" POINTS";
const char16_t* const kSlotName = u"Drop Slot";

// Without an engine the count stays 0, so every pulse freezes at phase 0. The glow alpha is then
// 0.75 × 120 = 90.
uint32_t frameCount() {
    const zEngine* engine = zEngine::getInstance();
    return engine ? engine->getFrameCount() : 0;
}

} // namespace

// m_pulsePhase counts whole cycles. At frame 30 the phase is 0.25, sin(π/2) is 1, and the alpha is
// 1.0 × 120 = 120. At frame 90 it is 0.5 × 120 = 60. The finished-button glow sprite gets the same
// colour as the buy button's glow.
void cBuyUpgradeScreen::updatePulse() {
    m_pulsePhase = (float)frameCount() / kFramesPerSecond * kPulseRate;
    const auto a = (uint8_t)((std::sin(m_pulsePhase * Z_TWO_PI) * 0.25f + 0.75f) * kGlowAlpha);
    m_glowColour = zRGBA(255, 255, 255, a);
    if (m_doneGlow)
        m_doneGlow->colour = m_glowColour;
}

// The power and life forms both take their icon from the power record.
zSprite* cBuyUpgradeScreen::itemIcon() const {
    switch (getForm()) {
    case FORM_UPGRADE:
        return upgrade ? upgrade->icon : nullptr;
    case FORM_SLOT:
        return slot ? slot->sprite : nullptr;
    default:
        return power ? power->sprite : nullptr;
    }
}

zString cBuyUpgradeScreen::itemName() const {
    switch (getForm()) {
    case FORM_UPGRADE:
        return upgrade ? upgrade->title : zString();
    case FORM_SLOT:
        return kSlotName;
    default:
        return power ? power->name : zString();
    }
}

// Points come after the number, while gold takes the prefix in front. The power and life forms
// reuse the record's comma-formatted price text instead of formatting the price here.
zString cBuyUpgradeScreen::priceText() const {
    switch (getForm()) {
    case FORM_UPGRADE:
        return shop::decimal(itemPrice()) + kPoints;
    case FORM_SLOT:
        return kGoldPrefix + shop::decimal(itemPrice());
    default:
        return power ? kGoldPrefix + power->priceText : zString();
    }
}

// A price equal to the currency is not short: zero is left.
bool cBuyUpgradeScreen::isCurrencyShort() const { return m_currency - itemPrice() < 0; }

// Currency 500 and price 300 give "200 POINTS", "#200" or "#200", depending on the form. Only the
// power and life forms group thousands with commas, so 1500 left reads "#1,500" there but "#1500"
// for a slot.
zString cBuyUpgradeScreen::afterPurchaseText() const {
    const int32_t left = m_currency - itemPrice();
    switch (getForm()) {
    case FORM_UPGRADE:
        return left < 0 ? zString(u"NOT ENOUGH POINTS") : shop::decimal(left) + kPoints;
    case FORM_SLOT:
        return left < 0 ? zString(u"NOT ENOUGH FUNDS") : kGoldPrefix + shop::decimal(left);
    default:
        return left < 0 ? zString(u"NOT ENOUGH FUNDS") : kGoldPrefix + formatWithCommas(left);
    }
}

// A missing tank or power, or a type outside the tank's counts, reads as 0 held. The most held
// comes from the record, for example "Ammo: 3/5".
zString cBuyUpgradeScreen::ammoLine() const {
    const cPlayerTankRecord* tank = shop::currentTank();
    const int32_t held = tank && power && power->type >= 0 && (size_t)power->type < tank->itemCounts.size()
                             ? tank->itemCounts[(size_t)power->type]
                             : 0;
    return u"Ammo: " + shop::decimal(held) + u"/" + shop::decimal(power ? power->maxAmmo : 0);
}

void cBuyUpgradeScreen::updateAmmoText() {
    if (!ammoText)
        return;
    if (getForm() == FORM_POWER) {
        // The colour follows glowBuyButton: cream while the buy button glows, red once it stops.
        ammoText->setColour(glowBuyButton ? kTextColour : kAmmoFullColour);
        ammoText->setText(ammoLine());
    } else {
        ammoText->setText(zString());
    }
}

void cBuyUpgradeScreen::render(zGfx2D* gfx) {
    // Both run before the base menu draws, so the glow colour and the ammo text match this frame.
    updatePulse();
    updateAmmoText();
    cBaseMenu::render(gfx);

    // The font and blend mode are restored by hand at the end, after popState.
    zFont* const previousFont = gfx->getFont();
    const int32_t previousBlend = gfx->getBlendMode();
    gfx->pushState();
    gfx->setBlendMode(BLEND_MODE_ALPHA);
    gfx->layer = getSortLayer();
    const zRGBA base = getColour();
    gfx->colour = base;
    // The title sprite is drawn at m_titlePos. The icon and its highlight share m_iconPos, so the
    // highlight sits on the icon. A null sprite, such as a record without an icon, is skipped.
    for (zSprite* drawn : {m_titleSprite, itemIcon(), m_highlightSprite})
        if (drawn)
            gfx->drawSpriteAt(drawn, drawn == m_titleSprite ? m_titlePos.x : m_iconPos.x,
                              drawn == m_titleSprite ? m_titlePos.y : m_iconPos.y, ALIGN_CENTRE);

    // Tinting by the screen colour makes the texts fade with the screen.
    const zRGBA text = zRGBA::modulate(base, kTextColour);
    gfx->colour = text;
    gfx->setFont(gCommonResources ? gCommonResources->fontBold18 : nullptr);
    gfx->drawTextAt(m_afterPurchaseLabelPos, ALIGN_LEFT, afterPurchaseLabel);

    gfx->setFont(gCommonResources ? gCommonResources->fontBold24 : nullptr);
    gfx->drawTextAt(m_namePos, ALIGN_LEFT, itemName());
    // A full item shows the label but no value after purchase.
    if (!full) {
        if (isCurrencyShort()) {
            // b runs from 0.85 × 255 ≈ 216 to 255.
            const auto b = (uint8_t)((std::sin((float)frameCount() * kShortPulseRate) * kShortPulseDepth +
                                      kShortPulseMiddle) *
                                     255.0f);
            // The shortage text is the light red, with alpha from the text alpha scaled by b.
            gfx->colour = zRGBA::modulate(zRGBA(255, 255, 255, text.a), zRGBA::modulate(kShortRed, zRGBA(255, 255, 255, b)));
        }
        drawTextWithin(*gfx, m_afterPurchaseValuePos, ALIGN_RIGHT, afterPurchaseText(), m_afterPurchaseValueWidth);
        gfx->colour = text;
    }

    gfx->setFont(m_descriptionFont);
    gfx->drawTextAt(m_pricePos, ALIGN_LEFT, priceText());
    gfx->drawTextLayoutAt(m_descriptionPos.x, m_descriptionPos.y, ALIGN_LEFT_TOP, &m_descriptionLayout);

    // The button is tinted by the screen colour, not the cream text colour.
    gfx->colour = base;
    drawButton(gfx);
    gfx->popState();
    gfx->setBlendMode(previousBlend);
    gfx->setFont(previousFont);
}

// The sprite is drawn once normally. While glowBuyButton is set it is drawn again additively at
// the pulse alpha. The blend mode is left at alpha afterwards, whatever it was before.
void cBuyUpgradeScreen::drawWithGlow(zGfx2D* gfx, zSprite* sprite, const zVec2f& at) const {
    if (!sprite)
        return;
    gfx->drawSpriteAt(sprite, at.x, at.y, ALIGN_CENTRE);
    if (!glowBuyButton)
        return;
    const zRGBA previous = gfx->colour;
    gfx->setBlendMode(BLEND_MODE_ADDITIVE);
    gfx->colour = zRGBA::modulate(previous, m_glowColour);
    gfx->drawSpriteAt(sprite, at.x, at.y, ALIGN_CENTRE);
    gfx->setBlendMode(BLEND_MODE_ALPHA);
    gfx->colour = previous;
}

void cBuyUpgradeScreen::drawButton(zGfx2D* gfx) const {
    // The full sprite is never scaled by a press.
    if (full) {
        drawWithGlow(gfx, m_fullSprite, buyButtonPos);
        return;
    }
    const cGlaControllerButton* buy = getBuyButton();
    const bool held = buy && buy->isPressed();
    zVec2f at = buyButtonPos;
    gfx->pushTransform();
    if (held) {
        gfx->scale(kHeldScale, kHeldScale);
        at = zVec2f(at.x * kHeldPositionFactor, at.y * kHeldPositionFactor);
    }
    const zRGBA previous = gfx->colour;
    // The points form only greys its button when short. The gold forms switch to the gold store's
    // button when the platform has a store, or else fade the buy button to alpha 64.
    if (getForm() == FORM_UPGRADE) {
        if (isCurrencyShort()) {
            gfx->colour = zRGBA::modulate(previous, kGreyButton);
            if (m_buySprite)
                gfx->drawSpriteAt(m_buySprite, at.x, at.y, ALIGN_CENTRE);
        } else {
            drawWithGlow(gfx, m_buySprite, at);
        }
    } else if (isCurrencyShort()) {
        if (shop::platformHasStore()) {
            drawWithGlow(gfx, m_buyGoldSprite, at);
        } else {
            gfx->colour = zRGBA::modulate(previous, kFadedButton);
            if (m_buySprite)
                gfx->drawSpriteAt(m_buySprite, at.x, at.y, ALIGN_CENTRE);
        }
    } else {
        drawWithGlow(gfx, m_buySprite, at);
    }
    gfx->colour = previous;
    gfx->popTransform();
}
