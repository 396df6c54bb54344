/*
 * A touch slider whose value runs from 0 to 1, optionally in segments. init reads the action name
 * and segment settings, takes the background, overlay and knob sprites and the hit rectangle from
 * the state the "Slider" prop names, and sizes the track from the overlay, or from the background
 * without one. updateInput captures a touch that goes down inside the hit area. While that touch
 * is held, it maps its x across the track to a value, snaps it with setValue and sends the action
 * whenever the stored value changes. draw fills the overlay up to the stored value, or shows only
 * the current segment, and puts the knob at the value's x.
 */
#include "gla/cGlaControllerSlider.h"

#include "audio/zSound.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "gla/cGlaTouchInput.h"
#include "render/zSprite.h"

#include <cmath>

Z_DEFINE_CLASS(cGlaControllerSlider, cGlaControllerGuiObject)
Z_REGISTER_CLASS(cGlaControllerSlider, nullptr);

namespace {

// Property names read from the element and from the slider's scene.
const char16_t* const kActionProp = u"Action";
const char16_t* const kSliderProp = u"Slider";
const char16_t* const kHighlightSegmentProp = u"Highlight Segment Only";
const char16_t* const kSegmentsProp = u"Num Segments";
// Element names looked up in the slider's state.
const char16_t* const kBackgroundName = u"background";
const char16_t* const kOverlayName = u"overlay";
const char16_t* const kKnobName = u"slider";
const char16_t* const kHitboxName = u"hitbox";
// An idle slider watches touch 0.
constexpr int32_t kIdleTouch = 0;
// Multiplied into the colour when the slider is disabled, so the alpha is roughly halved.
const zRGBA kDisabledTint(255, 255, 255, 128);

} // namespace

cGlaControllerSlider::cGlaControllerSlider(cGlaController* parent, cGlaElementGameObj* element)
    : cGlaControllerGuiObject(parent, element) {}

void cGlaControllerSlider::setSound(zSound* sound) { m_grabSound = sound; }

zSound* cGlaControllerSlider::getSound() const { return static_cast<zSound*>(m_grabSound.get()); }

void cGlaControllerSlider::init() {
    sampleElement();
    const cGlaElement& element = *getElement();
    m_actionName = element.getStringProp(kActionProp);
    const cGlaSceneState* state = element.getSceneStateProp(kSliderProp);
    // Without the named state, the sprites, segment settings and hit rectangle all keep their
    // defaults.
    if (state) {
        if (const cGlaScene* scene = state->getScene()) {
            m_highlightSegmentOnly = scene->getBoolProp(kHighlightSegmentProp);
            m_segmentCount = scene->getIntProp(kSegmentsProp);
        }
        m_background = state->getElementSprite(kBackgroundName);
        m_overlay = state->getElementSprite(kOverlayName);
        m_knob = state->getElementSprite(kKnobName);
        const cGlaElementSprite* knob = state->findSprite(kKnobName);
        // The knob's y is fixed here: the slider's y plus the knob's y at frame 0. draw moves only
        // its x.
        m_knobY = positionY + (knob ? knob->position.valueAt(0).y : 0.0f);
        // The hit rectangle is taken at frame 0. Without a hitbox, the hit fields keep whatever
        // they held.
        if (const cGlaElementRectangle* hitbox = state->findRectangle(kHitboxName)) {
            const zAABB2f hit = hitbox->getRect(0);
            hitMinX = hit.minX;
            hitMinY = hit.minY;
            hitMaxX = hit.maxX;
            hitMaxY = hit.maxY;
        }
    }
    // Example: a 200×40 overlay gives a track from -100 to 100 by -20 to 20. An odd width of 201
    // also gives ±100, because of the shift.
    if (const zSprite* track = m_overlay ? m_overlay : m_background) {
        const int32_t halfWidth = track->getWidth() >> 1;
        const int32_t halfHeight = track->getHeight() >> 1;
        trackMinX = (float)-halfWidth;
        trackMinY = (float)-halfHeight;
        trackMaxX = (float)halfWidth;
        trackMaxY = (float)halfHeight;
    }
}

// The stored value is rounded down to a segment boundary and then raised by one segment, within
// [segment, 1]. Example with 4 segments: 0.3 gives 0.5, 0 gives 0.25 and 1 gives 1.
void cGlaControllerSlider::setValue(float value) {
    m_value = value;
    // Segment counts come from files: none below one segment.
    if (m_segmentCount <= 0)
        return;
    const float segment = 1.0f / (float)m_segmentCount;
    const float above = value + segment;
    m_value = std::fmin(std::fmax(above - std::fmod(above, segment), segment), 1.0f);
}

// Without segments, the stored value is returned unchanged.
float cGlaControllerSlider::getValue() const {
    if (m_segmentCount <= 0)
        return m_value;
    const float segment = 1.0f / (float)m_segmentCount;
    // One segment: the value cannot move off it.
    return m_segmentCount == 1 ? 0.0f : (m_value - segment) / (1.0f - segment);
}

void cGlaControllerSlider::playGrabSound() const {
    // The sound is played as a one-entry list on the GUI press channel; nothing plays once the
    // reference yields null.
    if (auto* sound = static_cast<zSound*>(m_grabSound.get()))
        playRandomSound(cGlaSoundList{sound}, getGuiDefaultPressChannel());
}

void cGlaControllerSlider::updateInput() {
    if (!isUsable())
        return;
    const cGlaTouchInput* input = cGlaTouchInput::getInstance();
    if (!input)
        return;
    // When this slider does not hold the touch, it resets to idle and calls capture for every
    // touch pressed inside the hit area this turn, playing the grab sound for each. The value does
    // not move on the grab turn.
    if (getCapture(m_touchIndex) != this) {
        m_pressed = false;
        m_touchIndex = kIdleTouch;
        for (int32_t touch = 0; touch < cGlaTouchInput::kTouchCount; ++touch) {
            if (input->isMouseButtonPressed(touch) && hitTest(touchPosition(touch))) {
                capture(touch);
                playGrabSound();
            }
        }
        return;
    }
    // Lifting the touch releases the capture and returns the slider to idle.
    if (!input->isMouseButtonDown(m_touchIndex)) {
        releaseCapture();
        m_pressed = false;
        m_touchIndex = kIdleTouch;
        return;
    }
    const zVec2f point = touchPosition(m_touchIndex);
    // m_pressed only reports whether the touch is still inside the hit area; the drag goes on
    // outside it.
    m_pressed = hitTest(point);
    const float width = trackMaxX - trackMinX;
    // A track without extent (no sprites) is not moved by touch.
    if (!(width > 0.0f))
        return;
    // Shifts x by half the track width. Example: width 200 with point.x 50 gives 150, so the value
    // is 0.75 before snapping. Points beyond either end clamp to 0 or 1.
    const float x = point.x + 0.5f * width;
    const float before = m_value;
    setValue(x < 0.0f ? 0.0f : x >= width ? 1.0f : x / width);
    // Comparing the stored value means movement within the same segment sends nothing.
    if (m_value == before)
        return;
    // Sends the rescaled getValue as float bits, not the stored value, with no target.
    sendAction(m_actionName, nullptr, cGlaMessage::floatBits(getValue()));
    playGrabSound();
}

void cGlaControllerSlider::draw(const cGlaDrawContext& context) {
    if (!isVisible())
        return;
    zGfx2D& gfx = *context.renderer;
    gfx.pushState();
    gfx.layer += layerOffset;
    if (!isEnabled())
        gfx.colour = zRGBA::modulate(gfx.colour, kDisabledTint);
    if (m_background)
        gfx.drawSpriteAt(m_background, positionX, positionY, ALIGN_CENTRE);
    if (m_overlay) {
        const int32_t width = m_overlay->getWidth();
        const float height = (float)m_overlay->getHeight();
        // The overlay's top-left corner is taken in whole pixels.
        const float left = (float)((int32_t)positionX - (width >> 1));
        const float top = (float)((int32_t)positionY - (m_overlay->getHeight() >> 1));
        // Example: a 200-pixel overlay with 4 segments gives segments of 50. A stored 0.75 gives
        // start 150 - 50 = 100, so overlay pixels 100 to 150 are drawn at left + 100.
        if (m_highlightSegmentOnly && m_segmentCount > 0) {
            const int32_t segment = (int32_t)((float)width * (1.0f / (float)m_segmentCount));
            const int32_t start = (int32_t)((float)width * m_value) - segment;
            gfx.drawSpriteRegionAt(m_overlay, left + (float)start, top, (float)start, 0.0f, (float)segment, height,
                                   ALIGN_LEFT_TOP);
        } else {
            // Example: width 200 at value 0.5 draws the left 100 pixels of the overlay.
            const float filled = (float)(int32_t)((float)width * m_value);
            gfx.drawSpriteRegionAt(m_overlay, left, top, 0.0f, 0.0f, filled, height, ALIGN_LEFT_TOP);
        }
    }
    // The knob is drawn only when the slider is enabled and has a background, whose width sets its
    // travel. Value 0.5 on a width of 200 puts it at 100 - 100 + positionX, which is the slider's
    // centre.
    if (m_knob && isEnabled() && m_background) {
        const int32_t backgroundWidth = m_background->getWidth();
        const float knobX = (float)((int32_t)(m_value * (float)backgroundWidth) - (backgroundWidth >> 1) +
                                    (int32_t)positionX);
        gfx.drawSpriteAt(m_knob, knobX, m_knobY, ALIGN_CENTRE);
    }
    gfx.popState();
}
