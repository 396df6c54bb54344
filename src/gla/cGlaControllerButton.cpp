/*
 * Buttons and toggle buttons over a shared pressable base. init builds one scene controller per
 * look frame from the element's "Button" state, plus an optional disabled look, and sets the hit
 * rectangle. On each input turn while the control is usable, updatePress holds a touch in the
 * program-wide capture map and calls the subclass's onReleasedInside when the touch ends inside.
 * draw shows the look the subclass picks.
 */
#include "gla/cGlaControllerButton.h"

#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaElement.h"
#include "gla/cGlaSet.h"
#include "gla/cGlaTouchInput.h"

Z_DEFINE_CLASS(cGlaControllerButton, cGlaControllerGuiObject)
Z_REGISTER_CLASS(cGlaControllerButton, nullptr);
Z_DEFINE_CLASS(cGlaControllerToggleButton, cGlaControllerGuiObject)
Z_REGISTER_CLASS(cGlaControllerToggleButton, nullptr);

namespace {

const char16_t* const kLookProp = u"Button";
const char16_t* const kLabelProp = u"Text";
const char16_t* const kActionProp = u"Action";
const char16_t* const kHitboxName = u"hitbox";
const char16_t* const kHighlightName = u"keyboard";

} // namespace

// Only exact class records match, so a slider, a derived class or a null controller gives null.
cGlaControllerPressable* cGlaControllerPressable::fromController(cGlaController* controller) {
    const zClass* kind = controller ? controller->getClass() : nullptr;
    return kind == cGlaControllerButton::getStaticClass() || kind == cGlaControllerToggleButton::getStaticClass()
               ? static_cast<cGlaControllerPressable*>(controller)
               : nullptr;
}

cGlaControllerPressable::cGlaControllerPressable(cGlaController* parent, cGlaElementGameObj* element)
    : cGlaControllerGuiObject(parent, element) {}

cGlaControllerPressable::~cGlaControllerPressable() = default;

// Without a state there are no looks and the hit rectangle stays empty, so no touch ever hits the
// control; the label and action are still read.
void cGlaControllerPressable::init() {
    sampleElement();
    const cGlaElement& element = *getElement();
    m_label = element.getStringProp(kLabelProp);
    m_actionName = element.getStringProp(kActionProp);
    cGlaSceneState* state = element.getSceneStateProp(kLookProp);
    if (!state)
        return;
    // States keep no properties: an empty action finds no "Action" there, and
    // "FireOnPress" is never set, so controls always fire on release.
    if (m_actionName.empty())
        m_actionName = state->getStringProp(kActionProp);
    // Each look is a parentless scene controller of the same state, held at its own frame.
    for (int32_t frame = 0; frame < getLookCount(); ++frame) {
        m_looks.emplace_back(new cGlaControllerScene(nullptr, state));
        m_looks.back()->setFrame(frame);
    }
    // The disabled look is frame 2 for a button and frame 4 for a toggle.
    if (hasDisabledLook(*state)) {
        m_disabledLook.reset(new cGlaControllerScene(nullptr, state));
        m_disabledLook->setFrame(getLookCount());
    }
    // A "hitbox" rectangle in the state overrides the state's bounds as the hit area.
    zAABB2f hit = state->bounds;
    if (const cGlaElementRectangle* hitbox = state->findRectangle(kHitboxName))
        hit = hitbox->getRect(0);
    hitMinX = hit.minX;
    hitMinY = hit.minY;
    hitMaxX = hit.maxX;
    hitMaxY = hit.maxY;
    for (const auto& look : m_looks)
        look->play(true, kLookSpeed);
}

void cGlaControllerPressable::advanceLooks() {
    for (const auto& look : m_looks)
        look->advanceSubScenes();
}

void cGlaControllerPressable::updatePress() {
    const cGlaTouchInput* input = cGlaTouchInput::getInstance();
    if (!input)
        return;
    // hasCapture asks whether any control holds the index. After a cancel (index -1) or an erased
    // entry, this branch resets the press and looks for a new touch.
    if (!hasCapture(m_touchIndex)) {
        m_pressed = false;
        m_touchIndex = -1;
        // A later touch that hits replaces an earlier one.
        for (int32_t touch = 0; touch < cGlaTouchInput::kTouchCount; ++touch) {
            if (input->isMouseButtonPressed(touch) && hitTest(touchPosition(touch))) {
                capture(touch);
                playRandomSound(m_pressSounds, m_pressChannel);
            }
        }
        return;
    }
    // While a touch is held, the press tracks whether it is inside the grown rectangle, so sliding
    // back in shows the down look again.
    const int32_t touch = m_touchIndex;
    const bool wasPressed = m_pressed;
    m_pressed = hitTestGrown(touchPosition(touch));
    // On release, the action fires only if the touch ended inside the grown rectangle.
    if (!input->isMouseButtonDown(touch)) {
        if (m_pressed)
            onReleasedInside();
        releaseCapture();
        m_pressed = false;
        m_touchIndex = -1;
    }
    // Clicks follow the edges of m_pressed. Sliding out plays the release click and sliding back
    // in plays the press click. A release inside plays the release click once, after the action,
    // as m_pressed drops to false.
    if (m_pressed != wasPressed) {
        if (m_pressed)
            playRandomSound(m_pressSounds, m_pressChannel);
        else
            playRandomSound(m_releaseSounds, m_releaseChannel);
    }
}

// There is no capture and no press click, only the release click and the action.
void cGlaControllerPressable::activate() {
    if (!isUsable())
        return;
    playRandomSound(m_releaseSounds, m_releaseChannel);
    onReleasedInside();
}

// Unlike element controllers, no pivot or colour is applied here. A hidden control draws nothing,
// while a disabled one draws its disabled look if it has one, plus a dimmed label.
void cGlaControllerPressable::draw(const cGlaDrawContext& context) {
    if (!isVisible())
        return;
    zGfx2D& gfx = *context.renderer;
    gfx.pushState();
    gfx.layer += layerOffset;
    gfx.translate(positionX, positionY);
    gfx.rotate(rotation);
    gfx.scale(scaleX, scaleY);
    if (isEnabled()) {
        // The shown look is null before init or without a state, and then only the label draws.
        if (cGlaControllerScene* look = getShownLook())
            look->notifyChildControllers(context);
    } else if (m_disabledLook) {
        drawDisabledLook(context);
    }
    drawLabel(gfx, isEnabled());
    gfx.popState();
}

void cGlaControllerPressable::drawDisabledLook(const cGlaDrawContext& context) {
    m_disabledLook->notifyChildControllers(context);
}

void cGlaControllerPressable::drawLabel(zGfx2D& gfx, bool enabled) const {
    if (m_label.empty())
        return;
    zRGBA colour = m_labelColour;
    // The alpha is halved, rounding down, so 255 becomes 127.
    if (!enabled)
        colour.a = (uint8_t)(colour.a / 2);
    gfx.pushColour();
    gfx.colour = zRGBA::modulate(gfx.colour, colour);
    // Centred on the control's origin, in the renderer's current font.
    gfx.drawText(ALIGN_CENTRE, m_label);
    gfx.popColour();
}

void cGlaControllerPressable::setAlpha(uint8_t alpha) {
    for (const auto& look : m_looks)
        look->setAlphaAll(alpha);
    if (m_disabledLook)
        m_disabledLook->setAlphaAll(alpha);
    m_labelColour.a = alpha;
}

// The lambda skips a missing disabled look and any look without a "keyboard" element.
void cGlaControllerPressable::setHighlight(bool highlight) {
    const auto highlightIn = [highlight](const cGlaControllerScene* look) {
        if (!look)
            return;
        if (auto* mark = look->findElementAs<cGlaControllerElement>(kHighlightName))
            mark->visible = highlight;
    };
    for (const auto& look : m_looks)
        highlightIn(look.get());
    highlightIn(m_disabledLook.get());
}

// The defaults are copied now, so later setGuiDefaultSounds calls leave this button alone.
cGlaControllerButton::cGlaControllerButton(cGlaController* parent, cGlaElementGameObj* element)
    : cGlaControllerPressable(parent, element) {
    setSounds(getGuiDefaultPressSounds(), getGuiDefaultReleaseSounds(), getGuiDefaultPressChannel(),
              getGuiDefaultReleaseChannel());
}

// Here the looks advance before the press update; the toggle does the reverse.
void cGlaControllerButton::updateInput() {
    if (!isUsable())
        return;
    advanceLooks();
    updatePress();
}

void cGlaControllerButton::setSounds(const cGlaSoundList& pressSounds, const cGlaSoundList& releaseSounds,
                                     int32_t pressChannel, int32_t releaseChannel) {
    m_pressSounds = pressSounds;
    m_releaseSounds = releaseSounds;
    m_pressChannel = pressChannel;
    m_releaseChannel = releaseChannel;
}

bool cGlaControllerButton::hasDisabledLook(const cGlaSceneState& state) const {
    return state.frameCount > kLookCount;
}

cGlaControllerScene* cGlaControllerButton::getShownLook() const { return getLook(m_pressed ? 1 : 0); }

void cGlaControllerButton::onReleasedInside() { sendAction(getActionName(), this, 0); }

// Both clicks use the default press channel.
cGlaControllerToggleButton::cGlaControllerToggleButton(cGlaController* parent, cGlaElementGameObj* element)
    : cGlaControllerPressable(parent, element) {
    setSounds(getGuiDefaultPressSounds(), getGuiDefaultReleaseSounds(), getGuiDefaultPressChannel());
}

void cGlaControllerToggleButton::updateInput() {
    if (!isUsable())
        return;
    updatePress();
    advanceLooks();
}

// Only the map entry goes. The next updatePress finds no capture and resets, so the held press
// never fires.
void cGlaControllerToggleButton::setChecked(bool checked) {
    if (checked == m_checked)
        return;
    m_checked = checked;
    releaseCapture();
}

void cGlaControllerToggleButton::setSounds(const cGlaSoundList& pressSounds, const cGlaSoundList& releaseSounds,
                                           int32_t channel) {
    m_pressSounds = pressSounds;
    m_releaseSounds = releaseSounds;
    m_pressChannel = m_releaseChannel = channel;
}

bool cGlaControllerToggleButton::hasDisabledLook(const cGlaSceneState& state) const {
    // The frame count must be exactly 5, so a state with 6 frames gets no disabled look.
    return state.frameCount == kFramesWithDisabledLook;
}

// The index is 2 if checked plus 1 if pressed, so checked and pressed shows look 3.
cGlaControllerScene* cGlaControllerToggleButton::getShownLook() const {
    constexpr size_t kCheckedLooks = 2;
    return getLook((m_checked ? kCheckedLooks : 0) + (m_pressed ? 1 : 0));
}

// The state flips first, so the value sent is the new state.
void cGlaControllerToggleButton::onReleasedInside() {
    m_checked = !m_checked;
    sendAction(getActionName(), this, m_checked ? 1 : 0);
}

void cGlaControllerToggleButton::drawDisabledLook(const cGlaDrawContext& context) {
    getDisabledLook()->notifyChildControllersWithValue(context.renderer);
}
