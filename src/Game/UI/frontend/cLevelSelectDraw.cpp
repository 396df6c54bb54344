// What the level select draws over its scene: the strip of thumbnails, the
// selected level's rank tag and destruction bar, and its texts.

#include "Game/UI/frontend/cLevelSelectMenu.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/stats/cPlayerStats.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "gfx2d/zGfx2D.h"
#include "render/zSprite.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Colour of the victory points and gold figures on the two buttons.
const zRGBA kValueColour(235, 231, 189, 255);
const zRGBA kTitleColour(181, 24, 12, 255);
// What is not chosen or not yet earned is faded, yet still readable on
// its sheet (contrast above 3:1).
constexpr uint8_t kFadedAlpha = 190;
const zString kQuote = u"\"";

zString decimal(int32_t value) { return toWide(std::to_string(value)); }

zVec2f plus(const zVec2f& a, const zVec2f& b) { return zVec2f(a.x + b.x, a.y + b.y); }

// The colour at half its alpha.
zRGBA faded(const zRGBA& colour) {
    // Alpha is scaled by kFadedAlpha / 255 in integer maths, so 255 becomes 190 and 128 becomes
    // 95.
    return zRGBA(colour.r, colour.g, colour.b, (uint8_t)(colour.a * kFadedAlpha / 255));
}

} // namespace

// The scale falls linearly from 1 at the selected spot to 0 at SHRINK_WIDTHS thumbnail widths
// away. For example, with a width of 100 and SHRINK_WIDTHS of 4, a thumbnail 100 away gets 1 - 100
// / 400 = 0.75. A zero width leaves every scale at 1 and avoids dividing by zero.
float cLevelSelectMenu::entryScale(float position) const {
    if (m_thumbnailWidth <= 0)
        return 1.0f;
    return 1.0f - std::fabs(position) / (SHRINK_WIDTHS * (float)m_thumbnailWidth);
}

void cLevelSelectMenu::render(zGfx2D* gfx) {
    cBaseMenu::render(gfx);
    // With no entries only the scene is drawn, and selectedLevel is not read.
    if (m_levelEntries.empty())
        return;
    const zVec2f origin = getOffset();
    gfx->pushState();
    // The menu's alpha rides on the base colour, so the strip and the results fade with the menu.
    gfx->colour = zRGBA(255, 255, 255, (uint8_t)alpha);
    drawStrip(gfx, origin);
    drawResults(gfx, origin, m_levelEntries[(size_t)selectedLevel]);
    gfx->popState();
}

void cLevelSelectMenu::drawStrip(zGfx2D* gfx, const zVec2f& origin) {
    const zRGBA base = gfx->colour;
    for (size_t i = 0; i < m_levelEntries.size(); ++i) {
        const int32_t away = std::abs((int32_t)i - selectedLevel);
        // Only the selected thumbnail and DRAWN_NEIGHBOURS on each side of it are drawn.
        if (away > DRAWN_NEIGHBOURS)
            continue;
        const LevelEntry& entry = m_levelEntries[i];
        const float position = entry.x + m_scrollOffset.x;
        const float s = entryScale(position);
        gfx->pushTransform();
        // The selected thumbnail gets the lowest layer, and each step away adds one. With the sort
        // layer -1 and DRAWN_NEIGHBOURS of 2, the layers run from -4 to -2.
        gfx->layer = away + getSortLayer() - (DRAWN_NEIGHBOURS + 1);
        gfx->translate(origin.x + m_selectedLevelPos.x + position, origin.y + m_selectedLevelPos.y);
        gfx->scale(s, s);
        // The offset is divided by s so the darken sprite sits at the same unscaled offset
        // whatever the thumbnail's scale. A zero scale skips it.
        if (m_darkenSprite && s != 0.0f)
            gfx->drawSpriteAt(m_darkenSprite, m_darkenOffset.x / s, m_darkenOffset.y / s, ALIGN_CENTRE);
        const bool selected = (int32_t)i == selectedLevel;
        if (entry.unlocked) {
            // Unlocked thumbnails other than the selected one are drawn at DIMMED_THUMBNAIL_ALPHA
            // / 255 of the base alpha.
            gfx->colour = selected ? base : zRGBA(base.r, base.g, base.b, (uint8_t)(base.a * DIMMED_THUMBNAIL_ALPHA / 255));
            if (entry.thumbnail)
                gfx->drawSpriteAt(entry.thumbnail, 0.0f, 0.0f, ALIGN_CENTRE);
            gfx->colour = base;
            // Only the selected thumbnail gets a highlight: green when its level is completed, red
            // otherwise. A locked level shows only the lock.
            zSprite* highlight = entry.completed ? m_highlightGreenSprite : m_highlightRedSprite;
            if (selected && highlight)
                gfx->drawSpriteAt(highlight, 0.0f, 0.0f, ALIGN_CENTRE);
        } else if (m_lockSprite) {
            gfx->drawSpriteAt(m_lockSprite, 0.0f, 0.0f, ALIGN_CENTRE);
        }
        gfx->popTransform();
    }
    gfx->layer = getSortLayer();
}

void cLevelSelectMenu::drawResults(zGfx2D* gfx, const zVec2f& origin, const LevelEntry& entry) {
    const zRGBA base = gfx->colour;
    // This translation is not undone here; render's pushState and popState bracket it.
    gfx->translate(origin.x, origin.y);
    if (entry.miniTag)
        gfx->drawSpriteAt(entry.miniTag, m_dogTagPos.x, m_dogTagPos.y, ALIGN_CENTRE);

    const zRGBA results = entry.completed ? base : faded(base);
    gfx->colour = results;
    if (m_destructionBarEmptySprite)
        gfx->drawSpriteAt(m_destructionBarEmptySprite, m_destructionBarEmptyPos.x, m_destructionBarPos.y, ALIGN_CENTRE);
    if (m_destructionBarFullSprite) {
        // The full bar is cut to the best destruction share and drawn from its left edge, so 0.5
        // of a 200-pixel sprite shows 100 pixels. A zero width draws nothing.
        const float width = std::trunc(entry.bestEnemyDestruction * (float)m_destructionBarFullSprite->getWidth());
        if (width > 0.0f)
            gfx->drawSpriteRegionAt(m_destructionBarFullSprite, m_destructionBarPos.x, m_destructionBarPos.y, 0.0f, 0.0f,
                                    width, (float)m_destructionBarFullSprite->getHeight(), ALIGN_LEFT);
    }

    const cCommonResources* fonts = gCommonResources;
    if (!fonts)
        return;
    gfx->setFont(fonts->fontBold36);
    gfx->colour = zRGBA::modulate(base, kValueColour);
    // Victory points go on the upgrades button and the gold text on the drops button, each at the
    // same offset from its button.
    gfx->drawTextAt(plus(m_upgradesButtonPos, m_buttonTextOffset), ALIGN_CENTRE,
                    decimal(gPlayerStats ? gPlayerStats->victoryPoints : 0));
    gfx->drawTextAt(plus(m_dropsButtonPos, m_buttonTextOffset), ALIGN_CENTRE, m_goldText);

    const zRGBA title = zRGBA::modulate(base, kTitleColour);
    gfx->colour = title;
    gfx->drawTextAt(m_levelNamePos, ALIGN_CENTRE, entry.title);
    gfx->setFont(fonts->fontBold24);
    gfx->drawTextAt(m_difficultyTitlePos, ALIGN_CENTRE, u"CHOOSE DIFFICULTY:");
    gfx->drawTextAt(m_upgradesTitlePos, ALIGN_CENTRE, u"UPGRADES");
    // The chosen difficulty's label is drawn here in the full title colour; the other one is drawn
    // faded further down.
    if (difficulty == DIFFICULTY_EASY)
        gfx->drawTextAt(m_easyButtonPos, ALIGN_CENTRE, u"EASY");
    else if (difficulty == DIFFICULTY_HARD)
        gfx->drawTextAt(m_hardButtonPos, ALIGN_CENTRE, u"NOT SO EASY");

    // The results of a level not yet completed are faded.
    gfx->colour = entry.completed ? title : faded(title);
    gfx->setFont(fonts->fontBold18);
    gfx->drawTextAt(m_intelTextPos, ALIGN_LEFT, u"INTEL:");
    gfx->drawTextAt(m_victoryPointsTextPos, ALIGN_LEFT, u"VICTORY POINTS:");
    gfx->drawTextAt(m_intelResultTextPos, ALIGN_RIGHT, decimal(entry.bestIntel) + u"/5");
    gfx->drawTextAt(m_victoryPointsGainedPos, ALIGN_RIGHT, decimal(entry.totalStars) + u"/8");
    gfx->drawTextAt(m_warRatingTextPos, ALIGN_LEFT, warRating(entry));

    gfx->colour = faded(title);
    gfx->setFont(fonts->fontBold24);
    if (difficulty != DIFFICULTY_EASY)
        gfx->drawTextAt(m_easyButtonPos, ALIGN_CENTRE, u"EASY");
    else
        gfx->drawTextAt(m_hardButtonPos, ALIGN_CENTRE, u"NOT SO EASY");

    gfx->colour = title;
    gfx->setFont(fonts->fontTypewriter18);
    m_description.setFont(fonts->fontTypewriter18);
    const bool hiRes = gDisplaySettings && gDisplaySettings->hiRes;
    // In hi-res the wrap width is doubled.
    m_description.setMaxWidth(hiRes ? 2 * m_descriptionWidth : m_descriptionWidth);
    m_description.setText(entry.description);
    gfx->drawTextLayoutAt(m_levelDescriptionPos.x, m_levelDescriptionPos.y, ALIGN_LEFT_TOP, &m_description);
}

// A rank name X gives WAR RATING: "X", and an empty one gives dashes.
zString cLevelSelectMenu::warRating(const LevelEntry& entry) {
    if (entry.rankName.empty())
        return u"WAR RATING: ---";
    return zString(u"WAR RATING: ") + kQuote + entry.rankName + kQuote;
}
