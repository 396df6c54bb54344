// The slot bar's drawing: backgrounds, frames, icons, badges and counts,
// then the pad button hints.

#include "Game/UI/hud/cPickupMenu.h"

#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/stats/cPlayerTankRecord.h"
#include "Game/UI/hud/cHudResources.h"
#include "core/math/zMathUtil.h"
#include "core/zString.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "platform/zPlatform.h"
#include "render/zRenderEnums.h"
#include "render/zSprite.h"

#include <cmath>
#include <cstdio>

namespace {

const zRGBA kActiveGreen(0, 255, 0, 255);
const zRGBA kCountColour(193, 173, 139, 255);
constexpr size_t kCountTextSize = 64;

// Without a platform this reports FAMILY_UNKNOWN, so the button hints are not drawn.
int32_t deviceFamily() {
    zPlatform* platform = zPlatform::getInstance();
    return platform ? platform->getDeviceFamily() : zPlatform::FAMILY_UNKNOWN;
}

// Alpha follows how far the reveal has played. Frame 5 plus 0.5 of 22 frames is a quarter, which
// gives 63. Without a state or frames the icon is drawn fully opaque.
uint8_t revealAlpha(const cGlaControllerScene* reveal) {
    const cGlaSceneState* state = reveal ? reveal->getState() : nullptr;
    if (!state || state->frameCount <= 0)
        return 255;
    const float share = ((float)reveal->getFrame() + reveal->getFraction()) / (float)state->frameCount;
    const float alpha = 255.0f * share;
    return (uint8_t)(alpha < 0.0f ? 0.0f : (alpha > 255.0f ? 255.0f : alpha));
}

} // namespace

// Nothing is drawn without the count font. Only rotation and scale are applied, because relayout
// has already put the offset into each slot's position. The pushed state keeps colour and blend
// changes from leaking out. Counts are drawn after all slots, so they sit on top of the badges.
void cPickupMenu::render(zGfx2D* gfx) {
    if (!countFont)
        return;
    gfx->pushState();
    gfx->layer = getSortLayer();
    gfx->setBlendMode(BLEND_MODE_ALPHA);
    gfx->rotate(getRotation());
    gfx->scale(getScale().x, getScale().y);
    for (const cPickupSlot& shown : barSlots)
        drawSlot(*gfx, shown);
    drawCounts(*gfx);
    if (deviceFamily() == zPlatform::FAMILY_DESKTOP && showButtonHints)
        drawButtonHints(*gfx);
    gfx->popState();
}

void cPickupMenu::drawSlot(zGfx2D& gfx, const cPickupSlot& shown) {
    // The position and icon come from the displayed copy, the state flags from the power's record.
    const cPickupSlot& record = powerSlot(shown.powerType);
    gfx.pushTransform();
    gfx.translate(shown.position.x, shown.position.y);
    if (m_slotBackground)
        gfx.drawSpriteAt(m_slotBackground, 0.0f, 0.0f, ALIGN_CENTRE);
    gfx.pushTransform();
    const float iconHeight = shown.icon ? (float)shown.icon->getHeight() : 0.0f;
    // The frame and icon are raised by a tenth of the icon height, 4 px for a 40 px icon. The
    // badge is drawn outside this transform.
    gfx.translate(0.0f, -ICON_RAISE * iconHeight);
    if (m_activeFrame && (record.flashing || record.active)) {
        gfx.pushColour();
        // A flashing record draws the frame in the current colour. An active one draws it tinted
        // green.
        if (!record.flashing)
            gfx.colour = zRGBA::modulate(gfx.colour, kActiveGreen);
        gfx.drawSpriteAt(m_activeFrame, 0.0f, 0.0f, ALIGN_CENTRE);
        gfx.popColour();
    }
    drawSlotIcon(gfx, record, shown.icon);
    gfx.popTransform();
    if (m_ammoBadge) {
        gfx.pushTransform();
        gfx.translate(badgeOffset.x, badgeOffset.y);
        gfx.drawSpriteAt(m_ammoBadge, 0.0f, 0.0f, ALIGN_CENTRE);
        gfx.popTransform();
    }
    gfx.popTransform();
}

void cPickupMenu::drawSlotIcon(zGfx2D& gfx, const cPickupSlot& record, zSprite* icon) {
    if (record.revealing) {
        cGlaControllerScene* reveal = getRevealPlayer();
        const uint8_t alpha = gfx.colour.a;
        // The icon fades in with the reveal. Afterwards the previous alpha is restored and the
        // reveal's children are drawn through the same renderer.
        gfx.colour.a = revealAlpha(reveal);
        if (icon)
            gfx.drawSpriteAt(icon, 0.0f, 0.0f, ALIGN_CENTRE);
        gfx.colour.a = alpha;
        if (reveal) {
            cGlaDrawContext context;
            context.renderer = &gfx;
            reveal->notifyChildControllers(context);
        }
        // Resets the blend mode so that later drawing uses alpha blending.
        gfx.setBlendMode(BLEND_MODE_ALPHA);
    } else if (icon && record.highlighted) {
        gfx.pushTransform();
        gfx.scale(HIGHLIGHT_SCALE, HIGHLIGHT_SCALE);
        gfx.drawSpriteAt(icon, 0.0f, 0.0f, ALIGN_CENTRE);
        gfx.popTransform();
    } else if (icon) {
        gfx.drawSpriteAt(icon, 0.0f, 0.0f, ALIGN_CENTRE);
    }
    if (icon && record.wildCardPending) {
        // An additive second copy pulses with alpha 255 times sin squared of pi times the phase.
        // Phase 0.5 gives 255, phase 0.25 gives about 127, and one cycle takes a second of phase.
        const float pulse = std::sin(Z_PI * record.pulsePhase);
        gfx.setBlendMode(BLEND_MODE_ADDITIVE);
        gfx.pushColour();
        gfx.colour = zRGBA::modulate(gfx.colour, zRGBA(255, 255, 255, (uint8_t)(255.0f * pulse * pulse)));
        gfx.drawSpriteAt(icon, 0.0f, 0.0f, ALIGN_CENTRE);
        gfx.popColour();
        gfx.setBlendMode(BLEND_MODE_ALPHA);
    }
}

void cPickupMenu::drawCounts(zGfx2D& gfx) {
    // Counts come from the current tank. Without one, or for a type beyond its list, the count
    // shows 0.
    const cPlayerTankRecord* tank = gPlayerStats ? gPlayerStats->currentTank : nullptr;
    gfx.colour = kCountColour;
    gfx.setFont(countFont);
    for (const cPickupSlot& shown : barSlots) {
        const size_t type = (size_t)shown.powerType;
        const int count = tank && type < tank->itemCounts.size() ? (int)tank->itemCounts[type] : 0;
        char text[kCountTextSize];
        std::snprintf(text, sizeof text, "%d", count);
        // Each count is centred on its slot's badge.
        const zVec2f at(shown.position.x + badgeOffset.x, shown.position.y + badgeOffset.y);
        gfx.drawTextAt(at, ALIGN_CENTRE, zString(text));
    }
}

void cPickupMenu::drawButtonHints(zGfx2D& gfx) {
    if (!gHudResources)
        return;
    zSprite* const hints[HINTED_SLOTS] = {gHudResources->buttonA, gHudResources->buttonB, gHudResources->buttonX,
                                          gHudResources->buttonY};
    // Only the first four displayed slots get A, B, X and Y in that order. Each hint mirrors the
    // badge across the slot's vertical centre line.
    for (size_t i = 0; i < barSlots.size() && i < HINTED_SLOTS; ++i) {
        if (!hints[i])
            continue;
        const zVec2f& at = barSlots[i].position;
        gfx.drawSpriteAt(hints[i], at.x - badgeOffset.x, at.y + badgeOffset.y, ALIGN_CENTRE);
    }
}
