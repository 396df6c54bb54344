/*
 * Owns the world's layers and runs update, render and clear over them in list order, with input
 * objects updated before any layer. forEachLayer registers the address of its running index in
 * m_layerPasses, and removeLayer lowers every registered index that lies past the removed
 * position. Nested passes, and passes running during a removal, therefore still visit each
 * remaining layer once. Debug drawing creates its zGfx2D on the first render that finds a flag
 * set, then draws each layer that has a camera under that camera's projection and view.
 */
#include "world2D/zWorld2.h"
#include "world2D/zWorld2DbgOverlay.h"

#include "core/zEventPostQueue.h"
#include "core/zEventUpdate.h"
#include "gfx2d/debug/zDbgBoundRows.h"
#include "gfx2d/zGfx2D.h"
#include "world2D/zLayerRenderTree.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Host.h"
#include "world2D/zWorld2SoundLink.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

#include <algorithm>

Z_DEFINE_CLASS(zWorld2, zComponentContainer)
Z_REGISTER_CLASS(zWorld2, nullptr);
Z_DEFINE_CLASS(zWorld2Component, zComponent)
Z_REGISTER_CLASS(zWorld2Component, nullptr);

zWorld2Component::zWorld2Component() {
    setRequiredOwnerClass(zWorld2::getStaticClass());
}

zWorld2::zWorld2() {
    using Setter = void (zWorld2::*)(bool);
    // Each row binds a label to the setter of one debug flag. The rows are added in table order.
    static const struct {
        const char16_t* label;
        Setter setter;
    } kToggles[] = {
        {u"Visualize Physics", &zWorld2::setVisualizePhysics},
        {u"Visualize Render Tree", &zWorld2::setVisualizeRenderTree},
        {u"Visualize Sounds", &zWorld2::setVisualizeSounds},
        {u"Visualize Activation", &zWorld2::setVisualizeActivation},
        {u"Visualize Grid", &zWorld2::setVisualizeGrid},
    };
    m_debugHelper.setName(u"World");
    m_debugHelper.addOverlay(new zWorld2DbgOverlay(this), u"World Stats");
    for (const auto& toggle : kToggles)
        m_debugHelper.addElement(new zDbgToggleButtonMethod<zWorld2>(toggle.label, this, toggle.setter));
}

zWorld2::~zWorld2() {
    m_debugGfx.reset();
    // The list is swapped out first, so a removeLayer reached from a layer's destructor finds
    // nothing and returns.
    std::vector<zWorld2Layer*> layers;
    layers.swap(m_layers);
    for (zWorld2Layer* layer : layers)
        delete layer;
    m_inputObjects.clear();
}

void zWorld2::addLayer(zWorld2Layer* layer) {
    // There is no duplicate check. The world does not check the layer's current world before
    // taking it.
    m_layers.push_back(layer);
    layer->setWorld(this);
}

void zWorld2::removeLayer(zWorld2Layer* layer) {
    auto it = std::find(m_layers.begin(), m_layers.end(), layer);
    if (it == m_layers.end())
        return;
    const size_t index = (size_t)(it - m_layers.begin());
    m_layers.erase(it);
    // Example: with passes at next 3 and 1, removing index 1 lowers the first pass to 2, so the
    // layer that moved into slot 2 still gets its turn. The second pass stays at 1, which now
    // holds the removed layer's successor.
    for (size_t* next : m_layerPasses)
        if (index < *next)
            --*next;
    layer->setWorld(nullptr);
}

template <typename Function>
void zWorld2::forEachLayer(Function function) {
    // The index lives in this frame, and its address is registered until pop_back. The size is
    // reread at every step, so layers added during the pass are reached.
    size_t next = 0;
    m_layerPasses.push_back(&next);
    while (next < m_layers.size())
        function(m_layers[next++]);
    m_layerPasses.pop_back();
}

zWorld2Layer* zWorld2::getLayer(const zString& name) const {
    for (zWorld2Layer* layer : m_layers)
        if (layer->getName() == name)
            return layer;
    return nullptr;
}

zWorld2Obj* zWorld2::findObject(const zString& layerName, const zString& objectName) const {
    zWorld2Layer* layer = getLayer(layerName);
    return layer ? layer->getObjectByName(objectName) : nullptr;
}

zWorld2Obj* zWorld2::findObjectByName(const zString& name) const {
    // Layers are searched in list order and the first match wins.
    for (zWorld2Layer* layer : m_layers)
        if (zWorld2Obj* object = layer->getObjectByName(name))
            return object;
    return nullptr;
}

void zWorld2::removeInputObject(zWorld2Obj* object) {
    auto it = std::find(m_inputObjects.begin(), m_inputObjects.end(), object);
    if (it != m_inputObjects.end())
        m_inputObjects.erase(it);
}

// ---- Update ----------------------------------------------------------------

void zWorld2::update(zEventUpdate* event) {
    flushPostedEvents();
    sendEvent(event);

    // The input event carries the same timing as the step's update event.
    zEventInputUpdate input;
    input.timeStep = event->timeStep;
    input.stepsPerSecond = event->stepsPerSecond;
    input.timeScale = event->timeScale;
    // By index: a handler may add or remove input objects.
    for (size_t i = 0; i < m_inputObjects.size(); ++i)
        m_inputObjects[i]->sendEvent(&input);

    // Layers update after the input objects, so they see what input handlers have set.
    forEachLayer([event](zWorld2Layer* layer) { layer->update(event); });
}

void zWorld2::initialise() {
    // Layers are initialised before the first update runs, so handlers in that update see
    // initialised layers.
    forEachLayer([](zWorld2Layer* layer) { layer->initialise(); });
    zEventUpdate update;
    zWorld2Host::fillTime(update);
    this->update(&update);
}

void zWorld2::clear() {
    forEachLayer([](zWorld2Layer* layer) { layer->clear(); });
}

// ---- Render ----------------------------------------------------------------

void zWorld2::render() {
    forEachLayer([](zWorld2Layer* layer) { layer->render(); });
    // Without any flag set, the debug gfx is never created.
    if (m_debugFlags != 0)
        renderDebug();
}

void zWorld2::renderDebug() {
    if (!m_debugGfx) {
        zRenderer* renderer = zWorld2Host::getRenderer();
        // Without a renderer the debug pass is skipped, and it is tried again on the next render.
        if (!renderer)
            return;
        m_debugGfx.reset(new zGfx2D(renderer, kDebugGfxVertices, kDebugGfxIndices));
    }
    forEachLayer([this](zWorld2Layer* layer) {
        if (layer->getCamera())
            renderLayerDebug(*layer);
    });
}

void zWorld2::renderLayerDebug(zWorld2Layer& layer) {
    zWorld2Camera& camera = *layer.getCamera();
    zGfx2D& gfx = *m_debugGfx;
    // Uses the same projection and view as the layer's camera render, so debug shapes line up with
    // what the layer drew.
    camera.applyProjection(*gfx.getRenderer());
    gfx.pushTransform();
    camera.applyViewTransform(gfx);
    gfx.colour = zRGBA(255, 255, 255, 255);
    if ((m_debugFlags & DEBUG_PHYSICS) && layer.getPhysics())
        layer.getPhysics()->drawDebug(gfx, camera.getViewAabb());
    if ((m_debugFlags & DEBUG_RENDER_TREE) && layer.getRenderableManager())
        layer.getRenderableManager()->drawDebug(gfx, camera);
    if (m_debugFlags & DEBUG_SOUNDS) {
        zWorld2SoundLink* sound = getWorld2SoundLink();
        if (sound && layer.getSoundManager())
            sound->drawSoundManagerDebug(layer.getSoundManager(), gfx);
    }
    if (m_debugFlags & DEBUG_ACTIVATION)
        layer.drawActivationDebug(gfx);
    if (m_debugFlags & DEBUG_GRID)
        layer.drawDebug(gfx, camera);
    // The pop is paired with the push above, then the batch is flushed once per layer.
    gfx.popTransform();
    gfx.flush();
}
