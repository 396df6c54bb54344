// What the level-end menu draws over its scene: the destruction bar, the
// headings and the level's title fading in with their pieces, and the
// counted-up results.

#include "Game/UI/level/cLevelEndMenu.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/UI/menu/cMenuFormat.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"
#include "render/zSprite.h"

#include <algorithm>
#include <string>

namespace {

// Headings and the level title take this tint, multiplied by the menu's colour and, while their
// piece plays, by the fade alpha.
const zRGBA kHeadingColour(233, 225, 197, 255);
constexpr float kFadeStart = 0.2f;
// Alpha is (through - kFadeStart) * kFadeRate, clamped to 0-1: at 0.45 of the frames it is 0.5,
// which reads as 127, and it is full from 0.7 on.
constexpr float kFadeRate = 2.0f;

// The heading's opacity while its piece plays: it fades in from a fifth of
// the way through the piece, over half of it.
uint8_t headingAlpha(const cGlaControllerScene& player) {
    const cGlaSceneState* state = player.getState();
    const int32_t frames = state ? state->frameCount : 0;
    // With no state or no frames there is no fraction to work out, so the heading is drawn opaque
    // rather than dividing by zero.
    if (frames <= 0)
        return 255;
    const float through = ((float)player.getFrame() + player.getFraction()) / (float)frames;
    return (uint8_t)(std::clamp((through - kFadeStart) * kFadeRate, 0.0f, 1.0f) * 255.0f);
}

void drawScaledText(zGfx2D* gfx, float x, float y, float scale, const zString& text) {
    // The text is drawn at the origin inside its own transform, so the scale shrinks the glyphs
    // but not the position.
    gfx->pushTransform();
    gfx->translate(x, y);
    gfx->scale(scale, scale);
    gfx->drawTextAt(zVec2f(0.0f, 0.0f), ALIGN_LEFT, text);
    gfx->popTransform();
}

float countProgress(const cLevelEndMenu::ResultRow& row) {
    // Finished or zero-length counts read as complete; otherwise 0.35 s left of 0.7 s gives 0.5.
    if (row.remaining <= 0.0f || row.duration <= 0.0f)
        return 1.0f;
    return 1.0f - row.remaining / row.duration;
}

} // namespace

void cLevelEndMenu::render(zGfx2D* gfx) {
    cBaseMenu::render(gfx);
    gfx->pushState();
    gfx->colour = getColour();
    gfx->layer = getSortLayer();
    drawDestructionBar(gfx);
    gfx->setFont(m_font);
    drawHeadings(gfx);
    drawCounts(gfx);
    gfx->popState();
    // Drawn after the state is popped, because the title line sets up its own pen from the menu.
    drawLevelTitle(gfx);
}

void cLevelEndMenu::drawDestructionBar(zGfx2D* gfx) {
    if (!destructionBarSprite)
        return;
    // Only the first destruction row past its delay is drawn. Its width is progress times sprite
    // width times fraction: halfway through, with fraction 0.8 on a 200-pixel sprite, the bar is
    // 80 pixels. A negative fraction, as an unset row holds, draws nothing.
    for (const ResultRow& row : rows) {
        if (row.kind != ResultRow::DESTRUCTION || row.delay > 0.0f)
            continue;
        const float shown = row.duration > 0.0f ? 1.0f - row.remaining / row.duration : 1.0f;
        const float width = shown * (float)destructionBarSprite->getWidth() * std::max(0.0f, row.fraction);
        if (width > 0.0f)
            gfx->drawSpriteRegionAt(destructionBarSprite, row.x, row.y, 0.0f, 0.0f, width,
                                    (float)destructionBarSprite->getHeight(), ALIGN_LEFT);
        return;
    }
}

void cLevelEndMenu::drawHeadings(zGfx2D* gfx) {
    const zRGBA base = gfx->colour;
    for (const LabelEntry& label : labels) {
        if (label.text.empty())
            continue;
        // A heading whose piece is playing fades in; one whose delay is over shows fully; one
        // still waiting is not drawn.
        if (label.player && label.player->isPlaying())
            gfx->colour = zRGBA::modulate(base, zRGBA::modulate(zRGBA(255, 255, 255, headingAlpha(*label.player)),
                                                                kHeadingColour));
        else if (label.delay <= 0.0f)
            gfx->colour = zRGBA::modulate(base, kHeadingColour);
        else
            continue;
        drawScaledText(gfx, label.x, label.y, HEADING_TEXT_SCALE, label.text);
    }
    gfx->colour = base;
}

void cLevelEndMenu::drawLevelTitle(zGfx2D* gfx) {
    if (labels.size() <= (size_t)TITLE_LABEL || labels[TITLE_LABEL].delay > 0.0f)
        return;
    const LabelEntry& ribbon = labels[TITLE_LABEL];
    zRGBA colour = kHeadingColour;
    if (ribbon.player && ribbon.player->isPlaying())
        colour = zRGBA::modulate(colour, zRGBA(255, 255, 255, headingAlpha(*ribbon.player)));
    levelTitle.draw(*gfx, *this, gCommonResources ? gCommonResources->fontBold24 : nullptr, colour);
}

void cLevelEndMenu::drawCounts(zGfx2D* gfx) {
    for (const ResultRow& row : rows) {
        if (row.delay > 0.0f)
            continue;
        const zString text = countText(row);
        if (!text.empty())
            drawScaledText(gfx, row.x, row.y, COUNT_TEXT_SCALE, text);
    }
}

zString cLevelEndMenu::countText(const ResultRow& row) {
    // The count grows with progress and is truncated: a value of 1250 at half progress shows 625.
    const int32_t counted = (int32_t)(countProgress(row) * (float)row.value);
    if (row.kind == ResultRow::GOLD)
        return formatWithCommas(counted);
    if (row.kind == ResultRow::STARS)
        return toWide(std::to_string(counted));
    return zString();
}
