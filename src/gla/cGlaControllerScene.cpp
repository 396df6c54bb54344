/*
 * Plays one scene state. setState builds one controller per element, chosen by exact element class
 * or, for game objects, by template name, or it hands the state to a named custom renderer
 * instead. start and advance run a frame clock whose step is the speed scaled by the state's frame
 * rate. Each advance that keeps playing pushes the frame time to every controller through
 * notifyListeners. Sub-scene controllers are tracked so play, advanceSubScenes and findController
 * reach into them, a lazily made particle pool is aged in updateInput and drawn after the
 * controllers, and focus over pressable controllers plus a queue of action messages serve menus.
 */
#include "gla/cGlaControllerScene.h"

#include "core/math/zMathUtil.h"
#include "core/zLog.h"
#include "gfx2d/zGfx2D.h"
#include "gfx2d/zParticleSystem.h"
#include "gla/cGlaControllerButton.h"
#include "gla/cGlaControllerCustom.h"
#include "gla/cGlaControllerEvent.h"
#include "gla/cGlaControllerParticleEmiter.h"
#include "gla/cGlaControllerPolyTextured.h"
#include "gla/cGlaControllerRectangle.h"
#include "gla/cGlaControllerSceneElement.h"
#include "gla/cGlaControllerSlider.h"
#include "gla/cGlaControllerSprite.h"
#include "gla/cGlaSet.h"
#include "render/zRenderEnums.h"

#include <cmath>

Z_DEFINE_CLASS(cGlaControllerScene, cGlaController)
Z_REGISTER_CLASS(cGlaControllerScene, nullptr);

namespace {

// Frame rate at which speed 1 moves one frame per advance. A 60 fps state at speed 1 steps 2
// frames.
constexpr float kBaseFrameRate = 30.0f;

// The controller for an element of exactly class T.
template <typename T, typename Element>
cGlaControllerElement* make(cGlaControllerScene* scene, cGlaElement* element) {
    // The static_cast holds because createController calls this only after an exact class or
    // template match.
    return new T(scene, static_cast<Element*>(element));
}

using ControllerMaker = cGlaControllerElement* (*)(cGlaControllerScene*, cGlaElement*);

struct ControllerKind {
    zClass* elementClass;
    ControllerMaker make;
};

// Element classes that are played, compared exactly; the rest get no controller.
const std::vector<ControllerKind>& controllerKinds() {
    // Compared by class identity, so a subclass of a listed element class gets no controller
    // unless it is listed itself.
    static const std::vector<ControllerKind> s_kinds = {
        {cGlaElementSprite::getStaticClass(), make<cGlaControllerSprite, cGlaElementSprite>},
        {cGlaElementTextBox::getStaticClass(), make<cGlaControllerTextBox, cGlaElementTextBox>},
        {cGlaElementRectangle::getStaticClass(), make<cGlaControllerRectangle, cGlaElementRectangle>},
        {cGlaElementScene::getStaticClass(), make<cGlaControllerSceneElement, cGlaElementScene>},
        {cGlaElementEvent::getStaticClass(), make<cGlaControllerEvent, cGlaElementEvent>},
        {cGlaElementPolyTextured::getStaticClass(), make<cGlaControllerPolyTextured, cGlaElementPolyTextured>},
        {cGlaElementMultiSprite::getStaticClass(), make<cGlaControllerMultiSprite, cGlaElementMultiSprite>},
        {cGlaElementParticleEmiter::getStaticClass(),
         make<cGlaControllerParticleEmiter, cGlaElementParticleEmiter>},
        {cGlaElementCustom::getStaticClass(), make<cGlaControllerCustom, cGlaElementCustom>},
    };
    return s_kinds;
}

struct ControlKind {
    const char16_t* templateName;
    ControllerMaker make;
};

// Game-object elements played as controls, by exact template name in this order.
const std::vector<ControlKind>& controlKinds() {
    static const std::vector<ControlKind> s_kinds = {
        {u"Button", make<cGlaControllerButton, cGlaElementGameObj>},
        {u"Toggle Button", make<cGlaControllerToggleButton, cGlaElementGameObj>},
        {u"Slider", make<cGlaControllerSlider, cGlaElementGameObj>},
    };
    return s_kinds;
}

cGlaSceneState* firstState(const cGlaScene* scene) {
    // Null for a null scene or for one without states.
    return scene && !scene->getStates().empty() ? scene->getStates().front().get() : nullptr;
}

} // namespace

cGlaControllerScene::cGlaControllerScene(cGlaController* parent) : cGlaController(parent) {}

cGlaControllerScene::cGlaControllerScene(cGlaController* parent, cGlaScene* scene) : cGlaController(parent) {
    if (scene)
        setState(firstState(scene));
}

cGlaControllerScene::cGlaControllerScene(cGlaController* parent, cGlaSceneState* state) : cGlaController(parent) {
    setState(state);
}

cGlaControllerScene::~cGlaControllerScene() {
    // The custom renderer goes before the controllers.
    m_customRenderer.reset();
    clear();
}

void cGlaControllerScene::start(bool loop, float speed) {
    // A missing or unanimated state leaves the clock stopped, with the earlier speed, loop and
    // step unchanged.
    if (!m_state || !m_state->isAnimated())
        return;
    m_speed = speed;
    m_loop = loop;
    m_playing = true;
    m_step = speed * (m_state->frameRate / kBaseFrameRate);
}

void cGlaControllerScene::setSpeed(float speed) {
    if (speed == m_speed)
        return;
    m_speed = speed;
    // Without a state the base rate divides itself out, so the step equals the speed.
    m_step = speed * ((m_state ? m_state->frameRate : kBaseFrameRate) / kBaseFrameRate);
}

void cGlaControllerScene::play(bool loop, float speed) {
    // Starts only the sub-scenes' clocks, not this scene's own.
    for (cGlaControllerSceneElement* sub : m_subScenes)
        sub->getSceneController()->start(loop, speed);
}

void cGlaControllerScene::advance() {
    if (!m_playing)
        return;
    const int32_t frameCount = m_state ? m_state->frameCount : 0;
    // Example: frame 8, fraction 0.5 and step 0.75 give 1.25, so whole is 1, frame 9 and fraction
    // 0.25. With 9 frames and looping, the frame wraps to 0 and loopCount becomes 1.
    m_fraction += m_step;
    if (m_fraction >= 1.0f || m_fraction < 0.0f) {
        const float whole = std::floor(m_fraction);
        // Steps from files may be huge: the frame moves by at most the int range.
        m_frame = (int32_t)std::fmax(std::fmin((double)m_frame + whole, 2147483647.0), -2147483648.0);
        m_fraction -= whole;
        // Only a forward step can run past the end and only a backward one past the start. Each
        // wraps by one frame count.
        if (whole > 0.0f && m_frame >= frameCount) {
            if (m_loop) {
                ++m_loopCount;
                m_frame = saturateToInt32((int64_t)m_frame - frameCount);
            } else {
                m_playing = false;
                // Without looping the clock parks at frameCount going forward or at 0 going back,
                // with fraction 0, and stops.
                m_frame = frameCount;
                m_fraction = 0.0f;
            }
        } else if (whole < 0.0f && m_frame < 0) {
            if (m_loop) {
                ++m_loopCount;
                m_frame = saturateToInt32((int64_t)m_frame + frameCount);
            } else {
                m_playing = false;
                m_frame = 0;
                m_fraction = 0.0f;
            }
        }
        // The absolute frame counts across loops: loop 2 of a 9-frame state at frame 3 gives 21.
        // It changes only when a whole frame is crossed.
        m_absoluteFrame = saturateToInt32((int64_t)m_loopCount * frameCount + m_frame);
    }
    // A clock that stopped here keeps showing the frame applied before.
    if (m_playing)
        notifyListeners();
}

void cGlaControllerScene::advanceSubScenes() {
    for (cGlaControllerSceneElement* sub : m_subScenes)
        sub->getSceneController()->advance();
}

void cGlaControllerScene::setFrame(int32_t frame, float fraction) {
    const int32_t frameCount = m_state ? m_state->frameCount : 0;
    // Clamps to the last frame, then to 0, and stops the clock. Unlike rewind it keeps loopCount,
    // and it applies the frame at once.
    if (frame > frameCount - 1)
        frame = frameCount - 1;
    else if (frame < 0)
        frame = 0;
    m_frame = frame;
    m_absoluteFrame = frame;
    m_fraction = fraction;
    m_playing = false;
    notifyListeners();
}

void cGlaControllerScene::rewind() {
    // Resets the clock without applying frame 0 to the controllers.
    m_frame = 0;
    m_absoluteFrame = 0;
    m_fraction = 0.0f;
    m_loopCount = 0;
    m_loop = false;
    m_playing = false;
}

void cGlaControllerScene::notifyListeners() {
    cGlaFrameTime time;
    time.absoluteFrame = m_absoluteFrame;
    time.frame = m_frame;
    time.fraction = m_fraction;
    for (const auto& controller : m_controllers)
        controller->applyFrame(time);
}

int32_t cGlaControllerScene::getNestingDepth() const {
    int32_t depth = 0;
    // Counts every scene controller above, whatever controllers sit between them.
    for (const cGlaController* above = getParent(); above; above = above->getParent())
        if (above->isKindOf(getStaticClass()))
            ++depth;
    return depth;
}

bool cGlaControllerScene::isPlayedAbove(const cGlaSceneState* state) const {
    // States are matched by pointer.
    for (const cGlaController* above = getParent(); above; above = above->getParent())
        if (above->isKindOf(getStaticClass()) && static_cast<const cGlaControllerScene*>(above)->m_state == state)
            return true;
    return false;
}

void cGlaControllerScene::setState(cGlaSceneState* state) {
    // Setting the current state again keeps the existing controllers.
    if (state == m_state)
        return;
    m_state = state;
    if (!state) {
        clear();
        setCustomRenderer(nullptr);
        return;
    }
    // Each refusal below clears the controllers and the custom renderer, so this level stays empty
    // rather than half built.
    if (getNestingDepth() > kMaxNesting) {
        logPrintfNarrow("GLA: scenes nest deeper than %d levels; the state [%s] is not played there", (int)kMaxNesting,
                        toNarrow(state->getName()).c_str());
        clear();
        setCustomRenderer(nullptr);
        return;
    }
    if (isPlayedAbove(state)) {
        // A scene that shows itself would nest without end: this level stays empty.
        logPrintfNarrow("GLA: the state [%s] is shown inside itself; not played there",
                        toNarrow(state->getName()).c_str());
        clear();
        setCustomRenderer(nullptr);
        return;
    }
    const cGlaScene* scene = state->getScene();
    const zString* rendererClass = scene ? scene->getRendererClass() : nullptr;
    // A scene that names a renderer class is drawn by that renderer alone, and no element
    // controllers are built for it.
    if (rendererClass && !rendererClass->empty()) {
        clear();
        setCustomRenderer(cGlaCustomRenderer::createByName(*rendererClass));
        return;
    }
    buildControllers(state->getAllElements());
}

void cGlaControllerScene::buildControllers(const std::vector<cGlaElement*>& elements) {
    // The old controllers and the pool go before the new ones are made.
    clear();
    for (cGlaElement* element : elements) {
        cGlaControllerElement* controller = createController(element);
        if (!controller)
            continue;
        // The parent is set and the controller stored before init, so init can walk up to the
        // root; the particle emitter fetches the root's pool this way.
        controller->setParent(this);
        m_controllers.emplace_back(controller);
        // Only an exact class match is recorded as a sub-scene.
        if (controller->getClass() == cGlaControllerSceneElement::getStaticClass())
            m_subScenes.push_back(static_cast<cGlaControllerSceneElement*>(controller));
        controller->init();
    }
}

cGlaControllerElement* cGlaControllerScene::createController(cGlaElement* element) {
    if (!element)
        return nullptr;
    const zClass* elementClass = element->getClass();
    for (const ControllerKind& kind : controllerKinds())
        if (kind.elementClass == elementClass)
            return kind.make(this, element);
    // A game object without a template, or with a template name not in the list, gets no
    // controller.
    if (elementClass != cGlaElementGameObj::getStaticClass() || !element->glaTemplate)
        return nullptr;
    for (const ControlKind& kind : controlKinds())
        if (element->glaTemplate->name == kind.templateName)
            return kind.make(this, element);
    return nullptr;
}

void cGlaControllerScene::clear() {
    // Controllers may reach the pool while they go: it goes after them.
    for (auto& controller : m_controllers)
        controller.reset();
    m_controllers.clear();
    m_subScenes.clear();
    m_particlePool.reset();
}

void cGlaControllerScene::setCustomRenderer(cGlaCustomRenderer* renderer) { m_customRenderer.reset(renderer); }

cGlaController* cGlaControllerScene::findController(const zString& name) const {
    // Own controllers are searched first, then the sub-scenes depth first in order. The first name
    // match wins.
    for (const auto& controller : m_controllers)
        if (controller->getElement() && controller->getElement()->getName() == name)
            return controller.get();
    for (cGlaControllerSceneElement* sub : m_subScenes)
        if (cGlaController* found = sub->getSceneController()->findController(name))
            return found;
    return nullptr;
}

cGlaControllerSprite* cGlaControllerScene::findSpriteController(const zString& name) const {
    return findElementAs<cGlaControllerSprite>(name);
}

cGlaControllerRectangle* cGlaControllerScene::findRectangle(const zString& name) const {
    return findElementAs<cGlaControllerRectangle>(name);
}

cGlaControllerSceneElement* cGlaControllerScene::findSceneElement(const zString& name) const {
    return findElementAs<cGlaControllerSceneElement>(name);
}

cGlaControllerButton* cGlaControllerScene::findButton(const zString& name) const {
    return findElementAs<cGlaControllerButton>(name);
}

std::vector<cGlaControllerPressable*> cGlaControllerScene::getFocusables() const {
    // Built afresh on each call in controller order, so focus indices follow element order.
    std::vector<cGlaControllerPressable*> focusables;
    for (const auto& controller : m_controllers)
        if (cGlaControllerPressable* focusable = cGlaControllerPressable::fromController(controller.get()))
            focusables.push_back(focusable);
    return focusables;
}

void cGlaControllerScene::refreshHighlights() {
    const std::vector<cGlaControllerPressable*> focusables = getFocusables();
    // Only the controller at the focus index is highlighted. An index outside the list highlights
    // none.
    for (size_t i = 0; i < focusables.size(); ++i)
        focusables[i]->setHighlight((int64_t)i == m_focusIndex);
}

void cGlaControllerScene::setFocus(int32_t index) {
    m_focusIndex = index;
    m_focusShown = true;
    refreshHighlights();
    // The count is cached for moveFocus and is not updated when the controllers change.
    m_focusableCount = (int32_t)getFocusables().size();
}

void cGlaControllerScene::hideFocus() {
    m_focusShown = false;
    for (cGlaControllerPressable* focusable : getFocusables())
        focusable->setHighlight(false);
}

void cGlaControllerScene::showFocus() {
    m_focusShown = true;
    refreshHighlights();
}

void cGlaControllerScene::moveFocus(int32_t step, bool wrap) {
    int32_t index = m_focusIndex + step;
    if (wrap) {
        // Wraps once: with 3 focusables, index 2 plus 1 gives 3, then 0. Without wrap, an index
        // out of range is ignored.
        if (index >= m_focusableCount)
            index -= m_focusableCount;
        else if (index < 0)
            index += m_focusableCount;
        m_focusIndex = index;
    } else if (index >= 0 && index < m_focusableCount) {
        m_focusIndex = index;
    }
    refreshHighlights();
}

void cGlaControllerScene::activateFocus() {
    const std::vector<cGlaControllerPressable*> focusables = getFocusables();
    if (m_focusIndex >= 0 && (size_t)m_focusIndex < focusables.size())
        focusables[(size_t)m_focusIndex]->activate();
}

zVec2f cGlaControllerScene::getFocusPosition() const {
    const std::vector<cGlaControllerPressable*> focusables = getFocusables();
    if (m_focusIndex < 0 || (size_t)m_focusIndex >= focusables.size())
        return zVec2f();
    return zVec2f(focusables[(size_t)m_focusIndex]->positionX, focusables[(size_t)m_focusIndex]->positionY);
}

void cGlaControllerScene::setAlphaAll(uint8_t alpha) {
    for (const auto& controller : m_controllers)
        controller->setAlpha(alpha);
}

void cGlaControllerScene::updateInput() {
    // Messages live for one input turn, so popMessage gives only those queued since this clear.
    m_messages.clear();
    // The pool's particles age first, so new ones show where they start.
    if (m_particlePool)
        m_particlePool->update(kParticleStepSeconds);
    for (const auto& controller : m_controllers)
        controller->updateInput();
}

void cGlaControllerScene::handleMessage(const cGlaMessage& message) {
    // Action messages are queued for popMessage and are not passed on to the controllers.
    if (message.type == GLA_MESSAGE_ACTION) {
        m_messages.push_back(message);
        return;
    }
    for (const auto& controller : m_controllers)
        controller->handleMessage(message);
}

cGlaMessage cGlaControllerScene::popMessage() {
    if (m_messages.empty())
        return cGlaMessage();
    // Newest first. An empty queue gives a default message.
    cGlaMessage newest = m_messages.back();
    m_messages.pop_back();
    return newest;
}

void cGlaControllerScene::notifyChildControllersWithValue(zGfx2D* renderer) {
    notifyChildControllersWithValue(
        renderer, [](cGlaControllerElement& controller, const cGlaDrawContext& context) { controller.draw(context); });
}

void cGlaControllerScene::notifyChildControllersWithValue(zGfx2D* renderer, const DrawController& drawController) {
    if (!renderer)
        return;
    cGlaDrawContext context;
    context.renderer = renderer;
    context.keepBlendMode = false;
    context.useNormalMaps = true;
    // Controllers are drawn through the callback first and the pool after them, so particles land
    // on top.
    for (const auto& controller : m_controllers)
        drawController(*controller, context);
    if (m_particlePool)
        m_particlePool->render(*renderer);
}

void cGlaControllerScene::notifyChildControllers(const cGlaDrawContext& context) {
    if (!context.renderer)
        return;
    // Unlike the overload above, this draws no particles.
    for (const auto& controller : m_controllers)
        controller->draw(context);
}

zParticleSystem* cGlaControllerScene::getParticlePool(bool make) {
    // Created at the fixed capacity only when asked for. Until then it is null.
    if (!m_particlePool && make)
        m_particlePool.reset(new zParticleSystem(kParticlePoolCapacity));
    return m_particlePool.get();
}
