/*
 * Shows GLA scene states through one scene controller per state, owned by a map keyed by state,
 * with a pointer to the current one. setState picks or makes the controller and sizes the
 * renderable to the state's bounds. The update handler advances the current controller while it
 * plays. render passes a draw context to the current controller's child controllers inside pushed
 * layer, transform and colour state.
 */
#include "gla/zGlaAnimRenderable.h"

#include "core/zEventHandlerT.h"
#include "core/zEventUpdate.h"
#include "gfx2d/zGfx2D.h"
#include "gla/cGlaControllerElement.h"
#include "gla/cGlaControllerScene.h"
#include "gla/cGlaSet.h"

Z_DEFINE_CLASS(zGlaAnimRenderable, zRenderable2)
Z_REGISTER_CLASS(zGlaAnimRenderable, nullptr);

zGlaAnimRenderable::zGlaAnimRenderable() {
    registerHandlers();
    setVisible(false);
}

zGlaAnimRenderable::zGlaAnimRenderable(cGlaScene* scene) {
    registerHandlers();
    cGlaSceneState* first = scene && !scene->getStates().empty() ? scene->getStates().front().get() : nullptr;
    setState(first);
}

zGlaAnimRenderable::zGlaAnimRenderable(cGlaSceneState* state) {
    registerHandlers();
    setState(state);
}

zGlaAnimRenderable::~zGlaAnimRenderable() = default;

void zGlaAnimRenderable::registerHandlers() {
    // Each constructor calls this, so onUpdate is hooked up whichever constructor is used.
    registerEventHandler(
        addEventHandler(new zEventHandlerT<zGlaAnimRenderable, zEventUpdate>(this, &zGlaAnimRenderable::onUpdate)));
}

void zGlaAnimRenderable::setState(cGlaSceneState* state) {
    if (!state) {
        m_current = nullptr;
        setVisible(false);
        return;
    }
    // operator[] inserts an empty entry on the first visit, filled just below. Controllers stay in
    // the map for the renderable's life, so m_current stays valid across state changes.
    auto& controller = m_controllers[state];
    if (!controller) {
        controller.reset(new cGlaControllerScene(nullptr, state));
    } else {
        // Frame 0 (clamped into the state), stopped, and applied.
        controller->setFrame(0);
    }
    m_current = controller.get();
    setLocalRect(state->bounds);
    setVisible(true);
}

cGlaSceneState* zGlaAnimRenderable::getState() const { return m_current ? m_current->getState() : nullptr; }

void zGlaAnimRenderable::play(bool loop, float speed) {
    if (m_current)
        m_current->start(loop, speed);
}

void zGlaAnimRenderable::setFrame(int32_t frame) {
    if (m_current)
        m_current->setFrame(frame);
}

int32_t zGlaAnimRenderable::getFrame() const { return m_current ? m_current->getFrame() : 0; }

cGlaControllerScene* zGlaAnimRenderable::getControllerFor(cGlaSceneState* state) const {
    const auto found = m_controllers.find(state);
    return found != m_controllers.end() ? found->second.get() : nullptr;
}

void zGlaAnimRenderable::onUpdate(zEventUpdate* event) {
    (void)event;
    if (m_current && m_current->isPlaying())
        m_current->advance();
    // The hide check follows the advance, so the update in which the clock stops also hides the
    // renderable.
    if (m_hideWhenFinished && m_current && !m_current->isPlaying())
        setVisible(false);
}

void zGlaAnimRenderable::render(zGfx2D* gfx) {
    // Pushed in this order and popped in reverse, so the colour, layer and transform changes end
    // with this call.
    gfx->pushLayer();
    gfx->pushTransform();
    gfx->pushColour();
    gfx->colour = zRGBA::modulate(gfx->colour, getColour());
    gfx->layer = getSortLayer();
    gfx->translate(getOffset().x, getOffset().y);
    gfx->rotate(getRotation());
    gfx->scale(getScale().x, getScale().y);
    if (m_current) {
        // A new context on each render, drawing through this gfx with normal maps on.
        cGlaDrawContext context;
        context.renderer = gfx;
        context.keepBlendMode = false;
        context.useNormalMaps = true;
        m_current->notifyChildControllers(context);
    }
    gfx->popColour();
    gfx->popTransform();
    gfx->popLayer();
}
