// What the objective mode draws over its scene: the level's picture,
// description, objectives with their tick boxes, name and headings.

#include "Game/UI/level/cLoadingScreen.h"

#include "Game/Base/resources/cCommonResources.h"
#include "gfx2d/zGfx2D.h"
#include "render/zSprite.h"

#include <algorithm>

namespace {

const zRGBA kTextColour(47, 46, 38, 255);
const zRGBA kTitleColour(181, 24, 12, 255);
const zString kMainHeading = u"MAIN OBJECTIVES:";
const zString kSecondaryHeading = u"SECONDARY OBJECTIVES:";
constexpr int32_t kAlphaBlending = 1;

zVec2f plus(const zVec2f& a, const zVec2f& b) { return zVec2f(a.x + b.x, a.y + b.y); }

} // namespace

void cLoadingScreen::render(zGfx2D* gfx) {
    // Nothing to show before the world initialises the screen, which places
    // it and makes its scene; a loading frame may draw its layer before that.
    if (!m_placed)
        return;
    cBaseMenu::render(gfx);
    if (!objectiveMode)
        return;
    gfx->pushState();
    gfx->setBlendMode(kAlphaBlending);
    gfx->layer = getSortLayer();
    // Every item takes the screen's alpha.
    const zRGBA faded(255, 255, 255, (uint8_t)alpha);
    gfx->colour = faded;
    gfx->translate(getOffset().x, getOffset().y);
    drawLevelGraphic(gfx);

    gfx->layer = getSortLayer() - 1;
    gfx->colour = zRGBA::modulate(faded, kTextColour);
    gfx->setFont(textFont);
    descriptionLayout.setText(levelDescription);
    gfx->drawTextLayoutAt(descriptionPos.x, descriptionPos.y, ALIGN_LEFT, &descriptionLayout);
    const zVec2f afterPrimary =
        drawObjectiveList(gfx, primaryObjectives, plus(primaryHeadingPos, firstObjectiveOffset), PRIMARY_GAP);
    // The secondary heading keeps clear of the primary list, in steps; the
    // moved heading stays where it got to.
    while ((int32_t)(afterPrimary.y - secondaryHeadingPos.y) > -SECONDARY_HEADING_CLEARANCE)
        secondaryHeadingPos.y += SECONDARY_HEADING_STEP;
    drawObjectiveList(gfx, secondaryObjectives, plus(secondaryHeadingPos, firstObjectiveOffset), objectiveSpacing.y);

    gfx->colour = zRGBA::modulate(faded, kTitleColour);
    if (zFont* nameFont = gCommonResources ? gCommonResources->fontBold36 : nullptr) {
        gfx->setFont(nameFont);
        gfx->drawTextAt(levelNamePos, ALIGN_CENTRE, levelName);
    }
    if (zFont* headingFont = gCommonResources ? gCommonResources->fontBold24 : nullptr) {
        gfx->setFont(headingFont);
        gfx->drawTextAt(primaryHeadingPos, ALIGN_LEFT, kMainHeading);
        if (!secondaryObjectives.empty())
            gfx->drawTextAt(secondaryHeadingPos, ALIGN_LEFT, kSecondaryHeading);
    }
    gfx->popState();
}

void cLoadingScreen::drawLevelGraphic(zGfx2D* gfx) const {
    if (!levelGraphic)
        return;
    const float width = (float)levelGraphic->getWidth();
    const float height = (float)levelGraphic->getHeight();
    float fit = 1.0f;
    if (width > 0.0f && height > 0.0f && levelGraphicSize.x > 0.0f && levelGraphicSize.y > 0.0f)
        fit = std::min(levelGraphicSize.x / width, levelGraphicSize.y / height);
    gfx->pushTransform();
    gfx->translate(levelGraphicPos.x, levelGraphicPos.y);
    gfx->scale(fit, fit);
    gfx->drawSpriteAt(levelGraphic, 0.0f, 0.0f, ALIGN_CENTRE);
    gfx->popTransform();
}

zVec2f cLoadingScreen::drawObjectiveList(zGfx2D* gfx, const std::vector<zString>& texts, zVec2f position,
                                         float gap) {
    for (const zString& text : texts) {
        objectiveLayout.setText(text);
        gfx->drawTextLayoutAt(position.x, position.y, ALIGN_LEFT, &objectiveLayout);
        if (tickBox) {
            const zVec2f box = plus(position, tickBoxOffset);
            gfx->drawSpriteAt(tickBox, box.x, box.y, ALIGN_CENTRE);
        }
        position.y += (float)objectiveLayout.getHeight() + gap;
    }
    return position;
}
