// What the drop-slot page draws over its scene: the slots with their powers
// or unlock marks, the player's gold, the dragged power, the grid of powers
// with their ammunition, and the names and price lines.

#include "Game/UI/shop/cEditDropSlotsMenu.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/UI/hud/cCompassSet.h"
#include "Game/UI/menu/cMenuTextPen.h"
#include "Game/UI/shop/cShopServices.h"
#include "gfx2d/zGfx2D.h"
#include "render/zRenderEnums.h"

namespace {

// Tints modulated into the page colour: kSelectedSlot marks the selected slot, kRed is the page's
// red for slot marks and the gold, kCream is for power names, and kHalfAlpha halves the alpha to
// fade what is not in play.
const zRGBA kSelectedSlot(80, 131, 173, 255);
const zRGBA kRed(138, 28, 28, 255);
const zRGBA kCream(235, 231, 189, 255);
const zRGBA kHalfAlpha(255, 255, 255, 128);
const zRGBA kWhite(255, 255, 255, 255);
// Ammunition counts sit a pixel above their background.
const zVec2f kAmmoNudge(0.0f, -1.0f);

zVec2f plus(const zVec2f& a, const zVec2f& b) { return zVec2f(a.x + b.x, a.y + b.y); }
zVec2f times(const zVec2f& a, float f) { return zVec2f(a.x * f, a.y * f); }

// Skips a null sprite, so a scene lacking one of the looked-up sprites just leaves it out.
void drawAt(zGfx2D* gfx, zSprite* sprite, const zVec2f& at) {
    if (sprite)
        gfx->drawSpriteAt(sprite, at.x, at.y, ALIGN_CENTRE);
}

// Drawn at the held scale about the origin, its position grown to stay put.
void drawHeld(zGfx2D* gfx, zSprite* sprite, const zVec2f& at, float scale, float grow) {
    // With HELD_SCALE 0.9 and HELD_POSITION_FACTOR 1.1111112, a point at (100, 50) is moved to
    // about (111.1, 55.6) and scaled back to (100, 50), so the sprite shrinks about its own
    // centre; with scale and grow 1 it draws as drawAt does.
    gfx->pushTransform();
    gfx->scale(scale, scale);
    drawAt(gfx, sprite, times(at, grow));
    gfx->popTransform();
}

} // namespace

// Slots 1 to 3 only; slot 3 reads UNLOCKING_LEVELS[3] = 9 and shows "WIN LEVEL 10".
zString cEditDropSlotsMenu::unlockLine(int32_t slot) {
    if (slot < 1 || slot >= SLOT_COUNT)
        return zString();
    return u"WIN LEVEL " + shop::decimal(UNLOCKING_LEVELS[slot] + 1);
}

// Four cases in order: no ammunition shows the price; a power holding at most one shows its count,
// as "1 AVAILABLE"; a partly filled one shows the price; a full one, say 5 of 5, shows "AMMO
// FULL".
zString cEditDropSlotsMenu::priceLine(const cDropPowerEntry& power) {
    if (power.ammo < 1)
        return u"#" + power.priceText;
    if (power.maxAmmo < 2)
        return shop::decimal(power.ammo) + u" AVAILABLE";
    if (power.ammo < power.maxAmmo)
        return u"#" + power.priceText;
    return u"AMMO FULL";
}

// Slots come first, before the tint below can fade them; the gold and the dragged power use their
// own layers, and the layer goes back to the page's sort layer after each.
void cEditDropSlotsMenu::drawPage(zGfx2D* gfx, const zRGBA& base) {
    drawSlots(gfx);

    gfx->layer = getSortLayer() - 2;
    gfx->setFont(gCommonResources ? gCommonResources->fontBold30 : nullptr);
    // The gold sits on the page's paper: in the page's red.
    gfx->colour = zRGBA::modulate(base, kRed);
    if (gPlayerStats)
        gfx->drawTextAt(m_goldTextPos, ALIGN_RIGHT, formatGold(*gPlayerStats));
    gfx->colour = base;
    gfx->layer = getSortLayer();

    if (isDragging()) {
        const cDropPowerEntry& power = powers[(size_t)draggedPower];
        gfx->layer = getSortLayer() - 1;
        drawAt(gfx, m_iconHighlightSprite, power.dragPosition);
        drawAt(gfx, power.sprite, power.dragPosition);
        gfx->layer = getSortLayer();
        // While a power is dragged, the grid and texts that follow take this half-alpha colour as
        // their base, so the dragged icon stands out over a faded grid.
        gfx->colour = zRGBA::modulate(base, kHalfAlpha);
    }
    drawGrid(gfx);
    drawTexts(gfx);
}

// Unlocked slots draw their power's icon unless selected, where they take only the selected tint;
// a locked slot draws the unlock sprite, shrunk on a touch device while it is selected and the
// touch has not moved past TAP_DISTANCE, full when it is the next to buy, and faded on touch
// beyond that.
void cEditDropSlotsMenu::drawSlots(zGfx2D* gfx) const {
    const bool desktop = shop::onDesktop();
    const zRGBA base = gfx->colour;
    for (int32_t index = 0; index < (int32_t)slots.size(); ++index) {
        const cDropSlotEntry& slot = slots[(size_t)index];
        if (slot.unlocked) {
            if (index == selectedSlot) {
                gfx->colour = zRGBA::modulate(base, kSelectedSlot);
            } else {
                if (slot.powerIndex != cDropSlotEntry::EMPTY)
                    drawAt(gfx, powers[(size_t)slot.powerIndex].sprite, plus(slot.position, m_slotIconOffset));
                gfx->colour = zRGBA::modulate(base, kRed);
            }
        } else {
            gfx->colour = zRGBA::modulate(base, kRed);
            if (index == selectedSlot && m_dragDistance <= TAP_DISTANCE && !desktop) {
                drawHeld(gfx, m_unlockSlotSprite, slot.position, HELD_SCALE, HELD_POSITION_FACTOR);
            } else if (index == 0 || slots[(size_t)index - 1].unlocked) {
                drawAt(gfx, m_unlockSlotSprite, slot.position);
            } else {
                const zRGBA tint = gfx->colour;
                // kWhite keeps the desktop's later locked slots as full as the next one, since
                // there they open by level, not by purchase.
                gfx->colour = zRGBA::modulate(tint, desktop ? kWhite : kHalfAlpha);
                drawAt(gfx, m_unlockSlotSprite, slot.position);
                gfx->colour = tint;
            }
        }
        // Every slot, locked or not, gets its outline and number sprite in the tint chosen above,
        // which is reset to the base for each slot.
        drawAt(gfx, m_slotOutlineSprite, plus(slot.position, m_slotNumberOffset));
        drawAt(gfx, slot.sprite, plus(slot.position, m_slotNumberOffset));
        gfx->colour = base;
    }
}

void cEditDropSlotsMenu::drawGrid(zGfx2D* gfx) const {
    const zRGBA base = gfx->colour;
    for (int32_t index = 0; index < (int32_t)powers.size(); ++index) {
        const cDropPowerEntry& power = powers[(size_t)index];
        // A power pressed but not yet moved past TAP_DISTANCE draws shrunk in place, like a
        // pressed button; once it drags, drawPage draws it again at its dragPosition.
        const bool held = index == draggedPower && !isDragging() && m_dragDistance < TAP_DISTANCE;
        const float scale = held ? HELD_SCALE : 1.0f;
        const float grow = held ? HELD_POSITION_FACTOR : 1.0f;
        drawHeld(gfx, m_dropBackgroundSprite, power.homePosition, scale, grow);
        // A power already in a slot has its icon faded in the grid; its background is not.
        if (power.inSlot)
            gfx->colour = zRGBA::modulate(base, kHalfAlpha);
        drawHeld(gfx, power.sprite, plus(power.homePosition, m_iconOffset), scale, grow);
        gfx->colour = base;
        // Only powers with maxAmmo above 1 get an ammunition box, matching the count drawTexts
        // writes into it.
        if (power.maxAmmo > 1)
            drawAt(gfx, m_ammoBackgroundSprite, plus(power.homePosition, m_ammoOffset));
    }
}

void cEditDropSlotsMenu::drawTexts(zGfx2D* gfx) const {
    const zRGBA base = gfx->colour;
    const zRGBA cream = zRGBA::modulate(base, kCream);
    gfx->setFont(gCommonResources ? gCommonResources->fontBold18 : nullptr);
    for (int32_t index = 0; index < (int32_t)powers.size(); ++index) {
        const cDropPowerEntry& power = powers[(size_t)index];
        const bool held = index == draggedPower && !isDragging() && m_dragDistance < TAP_DISTANCE;
        gfx->colour = power.inSlot ? zRGBA::modulate(cream, kHalfAlpha) : cream;
        gfx->pushTransform();
        if (held)
            gfx->scale(HELD_SCALE, HELD_SCALE);
        drawTextWithin(*gfx, times(plus(power.homePosition, m_nameOffset), held ? HELD_POSITION_FACTOR : 1.0f),
                       ALIGN_CENTRE, power.name, m_nameWidth);
        gfx->popTransform();
        gfx->colour = cream;
        if (power.maxAmmo > 1)
            gfx->drawTextAt(plus(plus(power.homePosition, m_ammoOffset), kAmmoNudge), ALIGN_CENTRE,
                            shop::decimal(power.ammo));
    }
    gfx->colour = zRGBA::modulate(base, kRed);
    const bool desktop = shop::onDesktop();
    for (int32_t index = 0; index < (int32_t)slots.size(); ++index) {
        const cDropSlotEntry& slot = slots[(size_t)index];
        const zVec2f namePos = plus(slot.position, m_slotNameOffset);
        if (slot.powerIndex != cDropSlotEntry::EMPTY)
            drawTextWithin(*gfx, namePos, ALIGN_CENTRE, powers[(size_t)slot.powerIndex].name, m_slotNameWidth);
        // Slots are not sold here: a locked one names the level that opens it.
        else if (!slot.unlocked && desktop)
            drawTextWithin(*gfx, namePos, ALIGN_CENTRE, unlockLine(index), m_slotNameWidth);
    }
    gfx->setFont(gCommonResources ? gCommonResources->fontBold24 : nullptr);
    for (const cDropPowerEntry& power : powers)
        gfx->drawTextAt(plus(power.homePosition, m_priceOffset), ALIGN_CENTRE, priceLine(power));
    gfx->colour = base;
}
