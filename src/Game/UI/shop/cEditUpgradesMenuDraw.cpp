// What the upgrades page draws over its scene: for each row its background,
// icon, max marks and stars, then its title and cost line, and the player's
// points.

#include "Game/UI/shop/cEditUpgradesMenu.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/UI/menu/cMenuTextPen.h"
#include "Game/UI/shop/cShopServices.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerButton.h"
#include "render/zRenderEnums.h"

namespace {

// Modulated into the base colour, it dims only the icon of a row the player cannot afford; the row
// background behind the icon keeps full colour.
const zRGBA kHalfAlpha(255, 255, 255, 128);
const zRGBA kTitleRed(138, 28, 28, 255);
const zRGBA kCostDark(39, 39, 39, 255);
// A row the player cannot afford reads in a muted brown, not faded: the
// paper behind it is light.
const zRGBA kUnaffordable(105, 96, 78, 255);
// The max text sits a little below the cost line, the max star background
// a pixel below the second star, a gold star of a maxed row a pixel lower.
const zVec2f kMaxTextNudge(0.0f, 7.0f);
const zVec2f kMaxStarsNudge(0.0f, 1.0f);
const zVec2f kGoldStarNudge(0.0f, 1.0f);

zVec2f plus(const zVec2f& a, const zVec2f& b) { return zVec2f(a.x + b.x, a.y + b.y); }
zVec2f times(const zVec2f& a, float f) { return zVec2f(a.x * f, a.y * f); }

// Centres the sprite on the point; a sprite the layout did not supply is skipped, leaving a gap
// rather than a null draw.
void drawAt(zGfx2D* gfx, zSprite* sprite, const zVec2f& at) {
    if (sprite)
        gfx->drawSpriteAt(sprite, at.x, at.y, ALIGN_CENTRE);
}

} // namespace

// A row counts as held while its button is pressed; a row without a button is never held.
bool cEditUpgradesMenu::isRowHeld(const cUpgradeEntry& entry) const {
    const cGlaControllerButton* rowButton = getRowButton(entry.row);
    return rowButton && rowButton->isPressed();
}

// All row sprites are drawn before any row text, so no row's background or stars cover another
// row's title or cost line.
void cEditUpgradesMenu::drawPage(zGfx2D* gfx, const zRGBA& base) {
    for (const cUpgradeEntry& entry : entries)
        drawRowSprites(gfx, entry);
    for (const cUpgradeEntry& entry : entries)
        drawRowTexts(gfx, entry);
    // The points total goes one sort layer below the page's own, in the page's base colour.
    gfx->layer = getSortLayer() - 1;
    gfx->colour = base;
    gfx->setFont(gCommonResources ? gCommonResources->fontBold30 : nullptr);
    gfx->drawTextAt(m_pointsTextPos, ALIGN_CENTRE, shop::decimal(shop::playerPoints()));
}

void cEditUpgradesMenu::drawRowSprites(zGfx2D* gfx, const cUpgradeEntry& entry) const {
    const bool held = isRowHeld(entry);
    // A held row is drawn under a 0.9 scale with each position multiplied by 1.1111112, so centres
    // stay put while sprites shrink: a centre at (100, 50) becomes (111.1, 55.6) and scales back
    // to (100, 50).
    const float grow = held ? HELD_POSITION_FACTOR : 1.0f;
    gfx->pushTransform();
    if (held)
        gfx->scale(HELD_SCALE, HELD_SCALE);
    // The incoming colour is kept so the dimming applies to the icon alone and everything after it
    // draws in the base colour again.
    const zRGBA base = gfx->colour;
    const zVec2f icon = plus(entry.position, iconOffset);
    drawAt(gfx, m_rowBackgroundSprite, times(icon, grow));
    if (!entry.affordable)
        gfx->colour = zRGBA::modulate(base, kHalfAlpha);
    drawAt(gfx, entry.icon, times(icon, grow));
    gfx->colour = base;
    // A maxed row adds the max mark beside the icon, the max text where the cost line would be
    // (the cost line is empty then), and a star background centred a pixel under the second star.
    if (entry.maxed) {
        drawAt(gfx, m_maxSprite, times(plus(icon, m_maxOffset), grow));
        drawAt(gfx, m_maxTextSprite, times(plus(plus(entry.position, m_costOffset), kMaxTextNudge), grow));
        drawAt(gfx, m_maxStarBackgroundSprite,
               times(plus(plus(plus(entry.position, starOffset), starStep), kMaxStarsNudge), grow));
    }
    // Stars before the level are filled and the rest blank: level 2 fills stars 0 and 1 and leaves
    // star 2 blank. A maxed row fills them with gold stars, nudged a pixel down.
    for (int32_t star = 0; star < MAX_LEVEL; ++star) {
        const zVec2f at = plus(plus(entry.position, starOffset), times(starStep, (float)star));
        if (star < entry.level) {
            if (entry.maxed)
                drawAt(gfx, m_goldStarSprite, times(plus(at, kGoldStarNudge), grow));
            else
                drawAt(gfx, m_starSprite, times(at, grow));
        } else {
            drawAt(gfx, m_blankStarSprite, times(at, grow));
        }
    }
    gfx->popTransform();
}

void cEditUpgradesMenu::drawRowTexts(zGfx2D* gfx, const cUpgradeEntry& entry) const {
    const zRGBA previous = gfx->colour;
    // An unaffordable row uses the muted brown for both title and cost; an affordable one uses red
    // for the title and dark grey for the cost.
    const zRGBA text = zRGBA::modulate(previous, entry.affordable ? kTitleRed : kUnaffordable);
    const zRGBA cost = entry.affordable ? zRGBA::modulate(previous, kCostDark) : text;
    const bool held = isRowHeld(entry);
    const float grow = held ? HELD_POSITION_FACTOR : 1.0f;
    gfx->pushTransform();
    if (held)
        gfx->scale(HELD_SCALE, HELD_SCALE);
    gfx->colour = text;
    gfx->setFont(gCommonResources ? gCommonResources->fontBold24 : nullptr);
    drawTextWithin(*gfx, times(plus(entry.position, m_nameOffset), grow), ALIGN_CENTRE, entry.title, m_nameWidth);
    gfx->colour = cost;
    gfx->setFont(gCommonResources ? gCommonResources->fontBold18 : nullptr);
    drawTextWithin(*gfx, times(plus(entry.position, m_costOffset), grow), ALIGN_CENTRE, costLine(entry), m_costWidth);
    gfx->popTransform();
    // The caller's colour is restored because every row derives its text colours from it; without
    // this each row would modulate the previous row's colour again.
    gfx->colour = previous;
}

// A price of 150 gives "UPGRADE - 150pts"; a maxed row gives an empty line, which leaves the place
// to the max text sprite.
zString cEditUpgradesMenu::costLine(const cUpgradeEntry& entry) {
    return entry.maxed ? zString() : u"UPGRADE - " + shop::decimal(entry.price) + u"pts";
}
