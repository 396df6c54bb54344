/*
 * Lays out, draws and drives a slider row whose value, range and step come through virtual
 * getters; zDbgVarSliderMethod answers these through one bound member. layout splits the row into
 * a label column, a track and two square buttons, using the page's label column width, and draw
 * and press both run it first. A press picks a drag mode. The track then follows the pointer's x
 * on every drag. Minus and plus change the value only on a release still inside the pressed
 * button, rounded to the step and clamped to the range.
 */
#include "gfx2d/debug/zDbgVarSlider.h"

#include "gfx2d/debug/zDbgPage.h"
#include "gfx2d/zGfx2D.h"

#include <algorithm>
#include <cmath>

namespace {

// The track's fill bar stands this far inside it.
const int32_t kTrackInset = 2;
// The fill is worked out in thousandths of the range.
const int32_t kFillSteps = 1000;
// The signs on the buttons: half-length (h - 8) / 4.
const int32_t kSignMargin = 8;
const int32_t kSignDivisor = 4;
const zRGBA kFillColour(255, 55, 0, 255);
const zRGBA kWhite;

} // namespace

float zDbgVarSliderBase::roundToStep(float value, float step) {
    if (step == 0.0f)
        return value;
    // Adds half a step, then cuts off the remainder. Example: value 7.2, step 2 gives 8.2 minus
    // 0.2, which is 8.
    const float half = value + step / 2.0f;
    return half - std::fmod(half, step);
}

int32_t zDbgVarSliderBase::getFillWidth(float value, float min, float max, int32_t innerWidth) {
    const float range = max - min;
    // The negated test also turns away a NaN range and any max at or below min.
    if (!(range > 0.0f) || innerWidth <= 0)
        return 0;
    // The bar stays on its track whatever the value.
    const float steps = std::clamp((value - min) * (float)kFillSteps / range, 0.0f, (float)kFillSteps);
    // Thousandths are truncated before scaling. Example: 2.5 in [0, 10] on 200 pixels gives 250
    // thousandths, then 50 pixels.
    return (int32_t)steps * innerWidth / kFillSteps;
}

int32_t zDbgVarSliderBase::getExtraWidth() const {
    // The page's label column takes the widest of these.
    return measureScreenText(m_label) + 2 * TEXT_INSET;
}

void zDbgVarSliderBase::layout() {
    const int32_t h = getHeight();
    const int32_t labelWidth = getPage() ? getPage()->getLabelColumnWidth() : 0;
    // Example: row 400, label column 100 and height 20 give a 260 track, minus at 360 and plus at
    // 380.
    const int32_t trackWidth = getRowWidth() - labelWidth - 2 * h;
    m_labelRect = zRecti(0, 0, labelWidth, h);
    m_trackRect = zRecti(labelWidth, 0, trackWidth, h);
    m_minusRect = zRecti(labelWidth + trackWidth, 0, h, h);
    m_plusRect = zRecti(labelWidth + trackWidth + h, 0, h, h);
}

void zDbgVarSliderBase::drawSign(zGfx2D& gfx, const zRecti& rect, bool pressed, bool vertical) {
    gfx.pushTransform();
    gfx.translate((float)rect.x, (float)rect.y);
    drawButtonFrame(gfx, rect.width, rect.height, pressed);
    // Example: a 24-high button gives half-length 4, so each sign line is 8 pixels.
    const int32_t half = (rect.height - kSignMargin) / kSignDivisor;
    // A pressed button draws its sign one pixel lower.
    const float cx = (float)(rect.width / 2), cy = (float)(rect.height / 2 + (pressed ? 1 : 0));
    gfx.colour = kWhite;
    gfx.drawLine(cx - (float)half, cy, cx + (float)half, cy);
    if (vertical)
        gfx.drawLine(cx, cy - (float)half, cx, cy + (float)half);
    gfx.popTransform();
}

void zDbgVarSliderBase::draw(zGfx2D& gfx) {
    // Laid out on every draw because the page's label column width can change between frames.
    layout();
    const int32_t h = getHeight();

    drawPanel(gfx, m_labelRect.width, h);
    gfx.colour = kWhite;
    gfx.drawTextAt(zVec2f((float)TEXT_INSET, (float)(h / 2)), DBG_TEXT_LEFT, m_label);

    gfx.pushTransform();
    gfx.translate((float)m_trackRect.x, 0.0f);
    drawPanel(gfx, m_trackRect.width, h);
    gfx.popTransform();
    drawSign(gfx, m_minusRect, m_minusPressed, false);
    drawSign(gfx, m_plusRect, m_plusPressed, true);

    const float value = getValue();
    gfx.colour = kFillColour;
    const int32_t fill = getFillWidth(value, getMin(), getMax(), m_trackRect.width - 2 * kTrackInset);
    gfx.fillRectAt((float)(m_trackRect.x + kTrackInset), (float)kTrackInset, (float)fill,
                   (float)(h - 2 * kTrackInset), ALIGN_LEFT_TOP);
    gfx.colour = kWhite;
    const int32_t labelWidth = m_labelRect.width;
    // Centred over everything right of the label column, buttons included.
    gfx.drawTextAt(zVec2f((float)(labelWidth + (getRowWidth() - labelWidth) / 2), (float)(h / 2)),
                   DBG_TEXT_CENTRE, formatString(u"%f", (double)value));
}

bool zDbgVarSliderBase::inside(const zRecti& rect, const zVec2i& position) const {
    // Positions come in page coordinates, so only the row's y is taken off.
    return rect.contains(position.x, position.y - getY());
}

void zDbgVarSliderBase::onPress(const zVec2i& position) {
    layout();
    // Every press resets the mode, so a press on the label leaves DRAG_NONE and later drags do
    // nothing.
    m_dragMode = DRAG_NONE;
    m_minusPressed = false;
    m_plusPressed = false;
    if (inside(m_trackRect, position)) {
        // A track press alone leaves the value as it is; the first drag sets it.
        m_dragMode = DRAG_TRACK;
    } else if (inside(m_minusRect, position)) {
        m_dragMode = DRAG_MINUS;
        m_minusPressed = true;
    } else if (inside(m_plusRect, position)) {
        m_dragMode = DRAG_PLUS;
        m_plusPressed = true;
    }
}

void zDbgVarSliderBase::onDrag(const zVec2i& position) {
    switch (m_dragMode) {
    case DRAG_MINUS:
        // Dragging off a button only unpresses it, matching what a release there would do.
        m_minusPressed = inside(m_minusRect, position);
        break;
    case DRAG_PLUS:
        m_plusPressed = inside(m_plusRect, position);
        break;
    case DRAG_TRACK: {
        const int32_t innerWidth = m_trackRect.width - 2 * kTrackInset;
        const float min = getMin();
        float value = min;
        // A track with no room maps every point to the minimum.
        if (innerWidth > 0) {
            // Pointer x relative to the track's inner left, clamped to the track. Example: inner
            // left 102, width 200, range 0 to 10 and x 152 give d 50, so the value is 2.5 before
            // rounding.
            const int32_t d = std::clamp(position.x - (m_trackRect.x + kTrackInset), 0, innerWidth);
            value = min + (getMax() - min) * (float)d / (float)innerWidth;
        }
        setValue(roundToStep(value, getStep()));
        break;
    }
    default:
        break;
    }
}

void zDbgVarSliderBase::onRelease(const zVec2i& position) {
    if (m_dragMode == DRAG_MINUS || m_dragMode == DRAG_PLUS) {
        float value = getValue();
        const float step = getStep();
        if (m_dragMode == DRAG_MINUS && inside(m_minusRect, position))
            value -= step;
        else if (m_dragMode == DRAG_PLUS && inside(m_plusRect, position))
            value += step;
        // A release outside the pressed button still rounds and clamps the current value.
        value = roundToStep(value, step);
        // Clamped after rounding, so a step past either end stops at the bound.
        value = std::max(std::min(value, getMax()), getMin());
        setValue(value);
    }
    // In every mode the buttons draw unpressed after a release.
    m_minusPressed = false;
    m_plusPressed = false;
}
