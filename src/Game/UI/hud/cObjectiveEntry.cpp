/*
 * Lays out and draws one objective line with up to three rows under its text. updateText fills the
 * description and timer layouts from the bound objective and caches width and height. getRowBands
 * stacks the description, the timer row and the counter row top to bottom, and both the height and
 * draw read that one layout, so measuring and drawing agree. animatePulse moves the colours and
 * the glow phase once per call. draw renders the box, the tick box, the text, the timer row and
 * the counter icons at the context's transform, and restores it afterwards.
 */
#include "Game/UI/hud/cObjectiveEntry.h"

#include "Game/Base/resources/cCommonResources.h"
#include "Game/Base/settings/cDisplaySettings.h"
#include "Game/Level/cObjective.h"
#include "Game/UI/hud/cHudResources.h"
#include "core/math/zMathUtil.h"
#include "core/zLog.h"
#include "gfx2d/zFont.h"
#include "gfx2d/zGfx2D.h"
#include "gfx2d/zTimeFormat.h"
#include "gla/cGlaControllerScene.h"
#include "render/zRenderEnums.h"
#include "render/zSprite.h"

#include <algorithm>
#include <cmath>
#include <numeric>

const char16_t* const cObjectiveEntry::TIME_LEFT = u"Time Left : ";

namespace {
// On a hi-res display the tick-box offset doubles, from (-26, 9) to (-52, 18).
constexpr float kHiResScale = 2.0f;
// The finished style's green, before it is brightened.
const zRGBA kFinishedBase(42, 89, 43, 255);
// Half-transparent black, used for the finished style's timer shadow.
const zRGBA kShadowColour(0, 0, 0, 128);

// Line height of the row font shared by the timer rows.
int32_t rowFontLineHeight() {
    const zFont* font = gCommonResources ? gCommonResources->fontTypewriter18 : nullptr;
    // Gives 0 with no common resources or font, which makes the timer's half-line offsets vanish.
    return font ? font->getLineHeight() : 0;
}

// Reads a sprite field through a member pointer, so every sprite lookup shares the one null check
// on gHudResources.
zSprite* hudSprite(zSprite* cHudResources::*field) { return gHudResources ? gHudResources->*field : nullptr; }

float spriteWidth(const zSprite* sprite) { return sprite ? (float)sprite->getWidth() : 0.0f; }
float spriteHeight(const zSprite* sprite) { return sprite ? (float)sprite->getHeight() : 0.0f; }

// Modulates rather than replaces the colour, so the colour set by the caller or the popup (tint
// and alpha) still applies.
void multiplyColour(zGfx2D& gfx, const zRGBA& colour) { gfx.colour = zRGBA::modulate(gfx.colour, colour); }

} // namespace

cObjectiveEntry::cObjectiveEntry()
    : styleColours{zRGBA(255, 255, 255, 255), zRGBA(255, 0, 0, 255), kFinishedBase.brighter()} {
    if (gDisplaySettings && gDisplaySettings->hiRes) {
        tickOffsetX = TICK_OFFSET_X * kHiResScale;
        tickOffsetY = TICK_OFFSET_Y * kHiResScale;
    }
}

void cObjectiveEntry::setObjective(cObjective* bound) {
    m_objective = bound;
    int32_t done = 0;
    int32_t total = 0;
    getShownCounts(done, total);
    // The counter row needs a nonzero total after clamping, so an objective reporting 0 or a
    // negative total gets no counter row.
    hasTargetCounter = total != 0;
}

void cObjectiveEntry::getShownCounts(int32_t& done, int32_t& total) const {
    done = 0;
    total = 0;
    if (!m_objective)
        return;
    // A script may answer any count: the row never loops past what it shows.
    m_objective->getTargetCounts(done, total);
    // The total is clamped first so that done is held to the clamped total. Done 7 of 100 shows as
    // 7 of 64; done -3 of 5 shows as 0 of 5.
    total = std::clamp(total, 0, MOST_COUNTER_BOXES);
    done = std::clamp(done, 0, total);
}

void cObjectiveEntry::setFont(zFont* textFont) {
    font = textFont;
    description.setFont(textFont);
    timerText.setFont(textFont);
}

void cObjectiveEntry::setStyle(int32_t newStyle) {
    style = newStyle;
    switch (newStyle) {
    case STYLE_OPEN:
        // Style 1 uses colour 0 and style 0 uses colour 1. Any other style value keeps the
        // previous target colour.
        targetColour = styleColours[0];
        break;
    case STYLE_CURRENT:
        targetColour = styleColours[1];
        break;
    case STYLE_FINISHED:
        targetColour = styleColours[2];
        break;
    default:
        break;
    }
}

void cObjectiveEntry::setPhase(float phase) {
    pulsePhase = phase;
    // s runs 0 .. 1 .. 0 over one unit of phase.
    const float s = 0.5f * std::sin(Z_TWO_PI * pulsePhase) + 0.5f;
    // The glow is the text colour scaled by s, with alpha up to GLOW_ALPHA. At s = 1 that is the
    // full text colour at alpha 128.
    glowColour = zRGBA((uint8_t)((float)textColour.r * s), (uint8_t)((float)textColour.g * s),
                       (uint8_t)((float)textColour.b * s), (uint8_t)((float)GLOW_ALPHA * s));
}

bool cObjectiveEntry::hasTimer() const { return m_objective && m_objective->timerLimit != 0.0f; }

zString cObjectiveEntry::formatClock(float seconds) {
    // A negative or non-finite time shows 00:00, never a wrapped count.
    const float milliseconds = seconds * 1000.0f;
    // The 4e9 bound keeps the cast within uint32_t. NaN fails both comparisons and gives 0. For
    // example, 75.5 s gives 75500 ms and -3 s gives 0.
    const uint32_t ms = milliseconds > 0.0f && milliseconds < 4.0e9f ? (uint32_t)milliseconds : 0u;
    zTimeFormat clock(zTimeFormat::MINUTES | zTimeFormat::SECONDS, u':');
    return clock.format(ms);
}

void cObjectiveEntry::updateText() {
    if (!m_objective)
        return;
    bool cut = false;
    zString text;
    // A textMode of 0 counts as the short text. Any other mode leaves the description unchanged.
    if (textMode == 0 || textMode == TEXT_SHORT)
        text = m_objective->getShortDescription(&cut);
    else if (textMode == TEXT_LONG)
        text = m_objective->getLongDescription(&cut);
    if (textMode == 0 || textMode == TEXT_SHORT || textMode == TEXT_LONG) {
        description.setText(text);
        // The cut flag comes from either the objective's own text bounds or the layout's box.
        reportCut(text, cut || description.isCut());
    }
    if (hasTimer())
        timerText.setText(zString(TIME_LEFT) + formatClock(m_objective->timerLimit - m_objective->timerElapsed));
    // Cached for draw, which fills the box at these sizes without measuring again.
    height = getHeight();
    width = getWidth();
}

int32_t cObjectiveEntry::getWidth() const {
    // A set max width is used as the width even when the text is shorter, so entries in one box
    // line up.
    int32_t w = description.getMaxWidth();
    if (w == zTextLayout::kNoWidthLimit)
        w = description.getWidth();
    if (hasTimer())
        w = std::max(w, timerText.getWidth());
    // Adds margins on both sides. For example, max width 300 with margin 8 gives 316.
    if (showBox)
        w += 2 * margin;
    return w;
}

void cObjectiveEntry::reportCut(const zString& text, bool cut) {
    // The same cut text is logged once, even across many updateText calls.
    if (!cut || text == m_reportedCut)
        return;
    m_reportedCut = text;
    // Counts the characters actually laid out, summed over every line of the description.
    const size_t shown = std::accumulate(description.getLines().begin(), description.getLines().end(), (size_t)0,
                                         [](size_t sum, const zTextLine& line) { return sum + line.text.size(); });
    logPrintfNarrow("Objective: a script's text is cut to what its line shows: %zu of the %zu characters taken in "
                    "(at most %zu characters and %zu lines are)",
                    shown, text.size(), cObjective::MOST_TEXT.characters, cObjective::MOST_TEXT.lines);
}

int32_t cObjectiveEntry::getHeight() const {
    // ceil keeps a fractional bottom inside the height.
    int32_t h = (int32_t)std::ceil(getRowBands().bottom);
    if (showBox)
        h += 2 * margin;
    return h;
}

cObjectiveEntry::RowBands cObjectiveEntry::getRowBands() const {
    RowBands bands;
    float y = (float)description.getHeight();
    bands.description = {0.0f, y};
    if (hasTimer()) {
        // The text half a row line below the description, the icon centred
        // on the row line beside it; both kept below the description.
        const float halfLine = 0.5f * (float)rowFontLineHeight();
        // Example: with a description height of 40 and a row line height of 20, the text top is
        // 50. An icon 60 high (half 30) would reach up to 30, so the text moves down 10 to 60,
        // which puts the icon's top at 40, on the description's bottom.
        float textTop = y + halfLine;
        const zSprite* icon = leftAligned ? hudSprite(&cHudResources::timerIcon) : nullptr;
        const float iconHalf = 0.5f * spriteHeight(icon);
        textTop += std::max(0.0f, y - (textTop + halfLine - iconHalf));
        bands.timerTextTop = textTop;
        bands.timer = {textTop, textTop + (float)timerText.getHeight()};
        if (icon) {
            // The timer band widens to the icon where the icon reaches above or below the text.
            bands.timer.top = std::min(bands.timer.top, textTop + halfLine - iconHalf);
            bands.timer.bottom = std::max(bands.timer.bottom, textTop + halfLine + iconHalf);
        }
        y = bands.timer.bottom;
    }
    bands.counterRowTop = y;
    if (showsCounter()) {
        const CounterRow row = counterRowFrom(y);
        const float half = 0.5f * row.iconHeight * row.scale;
        // The band is centred on row.y at the icon's scaled half-height.
        bands.counter = {row.y - half, row.y + half};
        // The row takes at least COUNTER_ROW_HEIGHT (20) below its top, or more if the icons reach
        // lower.
        y = std::max(y + (float)COUNTER_ROW_HEIGHT, bands.counter.bottom);
    }
    bands.bottom = y;
    return bands;
}

cObjectiveEntry::CounterRow cObjectiveEntry::getCounterRow() const {
    // Recomputes the whole layout on each call, so it is correct after any text or font change.
    return counterRowFrom(getRowBands().counterRowTop);
}

cObjectiveEntry::CounterRow cObjectiveEntry::counterRowFrom(float rowTop) const {
    CounterRow row;
    getShownCounts(row.done, row.total);
    const zSprite* empty = hudSprite(&cHudResources::counterEmpty);
    row.iconWidth = spriteWidth(empty);
    row.iconHeight = spriteHeight(empty);
    row.step = row.iconWidth;
    const int32_t rowWidth = description.getMaxWidth();
    const float wanted = (float)row.total * row.iconWidth;
    // Icons shrink only when a width limit exists and the icons don't fit in it. For example, 10
    // icons 16 wide in a 100-wide box give a step of 10 and a scale of 0.625.
    if (rowWidth != zTextLayout::kNoWidthLimit && wanted > (float)rowWidth && row.total > 0) {
        row.step = (float)std::max(rowWidth, 0) / (float)row.total;
        row.scale = row.step / row.iconWidth;
    }
    // Centred: with that step of 10 and a total of 10, firstX = 5 - 50 = -45, so the box centres
    // run from -45 to 45. Left-aligned, the first centre is at 5.
    row.firstX = leftAligned ? row.step / 2 : row.step / 2 - (float)row.total * row.step / 2;
    // The centre line sits one unscaled icon height below the row's top.
    row.y = rowTop + row.iconHeight;
    return row;
}

void cObjectiveEntry::animatePulse(float dt) {
    // Box alpha and colour close 1% of the gap on each call, not scaled by dt.
    if (boxAlpha != 1.0f)
        boxAlpha += (1.0f - boxAlpha) * BOX_FADE;
    if (boxColour != boxTargetColour)
        boxColour = zRGBA::lerp(boxColour, boxTargetColour, BOX_FADE);
    // The text colour closes colourBlend (a quarter by default) of the gap to the style colour on
    // each call.
    textColour = zRGBA::lerp(textColour, targetColour, colourBlend);
    // PULSE_RATE 0.25 with dt 1/60 adds 1/240 of a cycle per frame. The subtraction wraps the
    // phase back into 0..1.
    float phase = pulsePhase + dt * PULSE_RATE;
    if (phase >= 1.0f)
        phase -= 1.0f;
    setPhase(phase);
}

uint32_t cObjectiveEntry::alignFlags() const { return leftAligned ? ALIGN_LEFT_TOP : ALIGN_TOP; }

void cObjectiveEntry::draw(zGfx2D* gfx) const {
    if (!gfx || !m_objective)
        return;
    const uint32_t align = alignFlags();
    const zFont* current = gfx->getFont();
    const int32_t lineHeight = current ? current->getLineHeight() : 0;
    // The shadow offset grows with the font: a line height of 20 gives 1 + 1 = 2 pixels.
    const int32_t shadow = 1 + (int32_t)(0.05f * (float)lineHeight);
    gfx->pushState();

    if (showBox) {
        gfx->pushColour();
        zRGBA box = boxColour;
        // boxAlpha sets the box's alpha outright, replacing that of boxColour.
        box.a = (uint8_t)(boxAlpha * 255.0f);
        multiplyColour(*gfx, box);
        // Fills the size cached by updateText, so the box is stale until the text is updated
        // again.
        gfx->fillRectAt(0.0f, 0.0f, (float)width, (float)height, align);
        gfx->popColour();
        // Everything after the box starts one margin down, inside the box.
        gfx->translate(0.0f, (float)margin);
    }

    drawTickBox(*gfx);

    gfx->pushColour();
    multiplyColour(*gfx, textColour);
    gfx->drawTextLayout(align, &description, 0.0f);
    gfx->popColour();

    // The same bands that getHeight measured are used here to place the timer and counter rows.
    const RowBands bands = getRowBands();
    if (hasTimer())
        drawTimerRow(*gfx, bands.timerTextTop, shadow);
    if (showsCounter())
        drawCounterRow(*gfx, counterRowFrom(bands.counterRowTop));

    gfx->popState();
}

void cObjectiveEntry::drawTickBox(zGfx2D& gfx) const {
    // tickState 1..TICK_BOX_COUNT picks player tickState - 1. A state of 0 or one outside that
    // range draws no tick box.
    if (tickState < 1 || tickState > (int32_t)cHudResources::TICK_BOX_COUNT || !gHudResources)
        return;
    cGlaControllerScene* player = gHudResources->tickBoxes[(size_t)(tickState - 1)].get();
    if (!player)
        return;
    gfx.pushState();
    multiplyColour(gfx, textColour);
    // The tick box is placed relative to the line's origin; the default offset puts it left of the
    // text.
    gfx.translate(tickOffsetX, tickOffsetY);
    player->notifyChildControllersWithValue(&gfx);
    gfx.popState();
}

void cObjectiveEntry::drawTimerRow(zGfx2D& gfx, float textTop, int32_t shadow) const {
    const uint32_t align = alignFlags();
    const float rowLineHeight = (float)rowFontLineHeight();
    gfx.pushColour();
    gfx.pushTransform();
    gfx.translate(0.0f, textTop);
    if (leftAligned) {
        zSprite* icon = hudSprite(&cHudResources::timerIcon);
        if (icon) {
            // The icon is centred on the row's line, at half the row font's line height. The text
            // then starts one icon width further right.
            gfx.drawSpriteAt(icon, 0.0f, 0.5f * rowLineHeight, ALIGN_CENTRE);
            gfx.translate(spriteWidth(icon), 0.0f);
        }
    }
    // The current style draws an additive glow, grown by TIMER_GLOW_GROWTH, behind the text. The
    // finished style draws an offset half-black shadow behind it.
    if (style == STYLE_CURRENT) {
        gfx.pushState();
        multiplyColour(gfx, glowColour);
        gfx.setBlendMode(BLEND_MODE_ADDITIVE);
        gfx.drawTextLayout(align, &timerText, TIMER_GLOW_GROWTH);
        gfx.setBlendMode(BLEND_MODE_ALPHA);
        gfx.popState();
    } else if (style == STYLE_FINISHED) {
        gfx.pushState();
        multiplyColour(gfx, kShadowColour);
        gfx.translate((float)shadow, (float)shadow);
        gfx.drawTextLayout(align, &timerText, 0.0f);
        gfx.popState();
    }
    // The plain text is drawn last, on top of its glow or shadow.
    multiplyColour(gfx, textColour);
    gfx.drawTextLayout(align, &timerText, 0.0f);
    gfx.popTransform();
    gfx.popColour();
}

void cObjectiveEntry::drawCounterRow(zGfx2D& gfx, const CounterRow& row) const {
    zSprite* empty = hudSprite(&cHudResources::counterEmpty);
    zSprite* filled = hudSprite(&cHudResources::counterFilled);
    // The glow marks only the icons of the objective that is gCurrentObjective, whatever this
    // entry's style.
    const bool current = m_objective == gCurrentObjective;
    gfx.pushTransform();
    gfx.translate(row.firstX, row.y);
    for (int32_t i = 0; i < row.total; ++i) {
        // The first `done` boxes are filled and the rest empty: done 3 of 5 gives 3 filled, then 2
        // empty.
        zSprite* image = i < row.done ? filled : empty;
        gfx.pushTransform();
        gfx.scale(row.scale, row.scale);
        if (image && current && spriteWidth(image) > 0.0f) {
            // The glow is 4 pixels wider than the icon. A 16-pixel icon gives (16 + 4) / 16 =
            // 1.25.
            const float glowScale = (spriteWidth(image) + COUNTER_GLOW_GROWTH) / spriteWidth(image);
            gfx.pushState();
            multiplyColour(gfx, glowColour);
            gfx.setBlendMode(BLEND_MODE_ADDITIVE);
            gfx.scale(glowScale, glowScale);
            gfx.drawSpriteAt(image, 0.0f, 0.0f, ALIGN_CENTRE);
            gfx.setBlendMode(BLEND_MODE_ALPHA);
            gfx.popState();
        }
        if (image) {
            gfx.pushColour();
            multiplyColour(gfx, textColour);
            gfx.drawSpriteAt(image, 0.0f, 0.0f, ALIGN_CENTRE);
            gfx.popColour();
        }
        gfx.popTransform();
        // The step is taken outside the scale push, so box centres stay row.step apart whatever
        // the icon scale.
        gfx.translate(row.step, 0.0f);
    }
    gfx.popTransform();
}
