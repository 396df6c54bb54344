/*
 * Plays a nested scene inside an outer one by mapping the outer clock onto the nested state's
 * clock. applyFrame samples the element's placement, picks the first state of the scene its track
 * shows at the frame and switches the owned scene controller to it. It then converts the outer
 * time into nested time and applies that time straight to the nested controllers. Nested time
 * counts from the latest scene switch or reappearance, is scaled from 30 to the state's frame
 * rate, is shifted by startOffset and wraps at the state's frame count. Input and drawing reach
 * the nested scene only while the element is visible; messages always do.
 */
#include "gla/cGlaControllerSceneElement.h"

#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"

#include <algorithm>
#include <cmath>
#include <limits>

Z_DEFINE_CLASS(cGlaControllerSceneElement, cGlaControllerElement)
Z_REGISTER_CLASS(cGlaControllerSceneElement, nullptr);

namespace {

// The rate of the outer clock; a nested state's own rate is scaled against it.
constexpr float kOuterFrameRate = 30.0f;

// The latest key position up to frame whose value differs from the previous
// key's as the test says; keys at position 0 do not count.
template <typename T, typename Changed>
int32_t latestChange(const cGlaTrack<T>& track, int32_t frame, Changed changed) {
    // Stays -1 when no key qualifies, which tells applyFrame to count from the absolute frame.
    int32_t latest = -1;
    const auto& keys = track.getKeys();
    // Starts at 1 so that each key is compared with the one before it. Taking the maximum, rather
    // than the last match, keeps the result independent of key order.
    for (size_t i = 1; i < keys.size(); ++i)
        if (keys[i].frame != 0 && keys[i].frame <= frame && changed(keys[i - 1].value, keys[i].value))
            latest = std::max(latest, keys[i].frame);
    return latest;
}

// Truncated towards zero and held to the int32 range: frame rates and start
// offsets come from files.
int32_t toFrame(double value) {
    constexpr double kLowest = (double)std::numeric_limits<int32_t>::min();
    constexpr double kHighest = (double)std::numeric_limits<int32_t>::max();
    // NaN and values below the int32 range both fail this test. NaN gives 0, while for example
    // -3e9 gives INT32_MIN.
    if (!(value >= kLowest))
        return std::isnan(value) ? 0 : std::numeric_limits<int32_t>::min();
    // Values at or above INT32_MAX saturate. Anything else truncates, so 2.7 gives 2 and -2.7
    // gives -2.
    return value >= kHighest ? std::numeric_limits<int32_t>::max() : (int32_t)value;
}

} // namespace

// The nested scene controller starts without a state; applyFrame sets one on each frame.
cGlaControllerSceneElement::cGlaControllerSceneElement(cGlaController* parent, cGlaElementScene* element)
    : cGlaControllerElement(parent, element),
      startOffset((int32_t)element->sceneWord),
      m_scene(new cGlaControllerScene(this)) {}

cGlaControllerSceneElement::~cGlaControllerSceneElement() = default;

// Example: scene keys A at 0, B at 10 and B at 20, with visibility keys false at 0 and true at 15.
// At frame 25, switched is 10 (20 repeats B) and shown is 15, so 15 is returned.
int32_t cGlaControllerSceneElement::findStartFrame(int32_t frame) const {
    const auto& e = static_cast<const cGlaElementScene&>(*getElement());
    const int32_t switched =
        latestChange(e.scene, frame, [](const cGlaScene* before, const cGlaScene* after) { return before != after; });
    const int32_t shown = latestChange(e.visibility, frame, [](bool before, bool after) { return !before && after; });
    return std::max(switched, shown);
}

void cGlaControllerSceneElement::applyFrame(const cGlaFrameTime& time) {
    const auto& e = static_cast<const cGlaElementScene&>(*getElement());
    sampleGlaPlacement(*this, e, time, kGlaDegreesToRadians);
    const int32_t f = time.frame;

    // With no scene at this frame, or a scene without states, setState(nullptr) empties the nested
    // player and nothing is applied.
    cGlaScene* scene = e.scene.valueAt(f);
    cGlaSceneState* state = scene && !scene->getStates().empty() ? scene->getStates().front().get() : nullptr;
    m_scene->setState(state);
    if (!state)
        return;

    const int32_t start = findStartFrame(f);
    // Nested time counts from the restart frame. For example, absolute frame 40 with a start of 15
    // gives local 25. With no restart, the absolute frame is used as it stands.
    int32_t local = toFrame(start >= 0 ? (double)time.absoluteFrame - start : (double)time.absoluteFrame);
    float fraction = time.fraction;
    // Example: local 25 with fraction 0.5 at a state rate of 15 gives 25.5 × 0.5 = 12.75, so local
    // becomes 12 and fraction 0.75.
    if (state->frameRate != kOuterFrameRate) {
        const float nested = ((float)local + fraction) * (state->frameRate / kOuterFrameRate);
        local = toFrame(nested);
        fraction = nested - (float)local;
    }
    cGlaFrameTime nestedTime;
    // The offset is added in double and then clamped, so a large offset cannot overflow.
    nestedTime.absoluteFrame = toFrame((double)local + startOffset);
    // A state without frames shows its frame 0.
    nestedTime.frame = state->frameCount > 0 ? nestedTime.absoluteFrame % state->frameCount : 0;
    nestedTime.fraction = fraction;
    // The time goes straight to the controllers, so the nested scene controller's own clock fields
    // are never advanced here.
    for (const auto& controller : m_scene->getControllers())
        controller->applyFrame(nestedTime);
}

void cGlaControllerSceneElement::updateInput() {
    if (visible)
        m_scene->updateInput();
}

// Unlike input, messages are forwarded even while the element is hidden.
void cGlaControllerSceneElement::handleMessage(const cGlaMessage& message) { m_scene->handleMessage(message); }

void cGlaControllerSceneElement::draw(const cGlaDrawContext& context) {
    if (!visible)
        return;
    zGfx2D& gfx = *context.renderer;
    // Pushes the element's placement; the popState at the end balances it.
    beginPlacedDraw(gfx, pivotX, pivotY, colour);
    // A custom renderer, when set, replaces the drawing of the nested controllers.
    if (cGlaCustomRenderer* renderer = m_scene->getCustomRenderer())
        renderer->draw(&gfx);
    else
        m_scene->notifyChildControllers(context);
    gfx.popState();
}
