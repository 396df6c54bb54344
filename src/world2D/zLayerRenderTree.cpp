/*
 * Keeps each layer object that has renderables and valid render bounds as a leaf in a box tree, so
 * drawing fetches only the objects whose bounds meet a view box. The tree component listens to the
 * layer's add, remove, transform, physics sync, renderable and component events. Every one of them
 * except remove goes into updateObject, which creates, moves or destroys the object's leaf. Each
 * object stores its leaf id plus one, so zero means it has no leaf. query and drawDebug reuse one
 * scratch vector of leaf ids.
 */
#include "world2D/zLayerRenderTree.h"

#include "core/zEventHandlerT.h"
#include "core/zEventWorld.h"
#include "gfx2d/zGfx2D.h"
#include "render/zRenderEnums.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Obj.h"

Z_DEFINE_ABSTRACT_CLASS(zLayerRenderableManager, zWorld2LayerComponent)
Z_REGISTER_CLASS(zLayerRenderableManager, nullptr);
Z_DEFINE_CLASS(zLayerRenderTree, zLayerRenderableManager)
Z_REGISTER_CLASS(zLayerRenderTree, nullptr);
Z_DEFINE_CLASS(zLayerObjectManager, zWorld2LayerComponent)
Z_REGISTER_CLASS(zLayerObjectManager, nullptr);

namespace {

const zRGBA kLeafColour(0, 255, 0, 64);
const zRGBA kWhite(255, 255, 255, 255);

} // namespace

// Managers without a debug view draw nothing.
void zLayerRenderableManager::drawDebug(zGfx2D&, const zWorld2Camera&) {}

// ---- Render tree -------------------------------------------------------------

zLayerRenderTree::zLayerRenderTree() {
    registerEventHandler(
        addEventHandler(new zEventHandlerT<zLayerRenderTree, zEventAddObjectToLayer>(this, &zLayerRenderTree::onAddObject)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zLayerRenderTree, zEventRemoveObjectFromLayer>(this, &zLayerRenderTree::onRemoveObject)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zLayerRenderTree, zEventTransformChanged>(this, &zLayerRenderTree::onTransformChanged)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zLayerRenderTree, zEventSyncTransformFromPhysics>(this, &zLayerRenderTree::onSyncTransform)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zLayerRenderTree, zEventRenderablesChanged>(this, &zLayerRenderTree::onRenderablesChanged)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zLayerRenderTree, zEventObjectComponentsChanged>(this, &zLayerRenderTree::onComponentsChanged)));
}

void zLayerRenderTree::updateObject(zWorld2Obj* object) {
    if (!object)
        return;
    // The bounds are refreshed before the check, so the leaf follows the object's current
    // renderables and transform.
    object->updateRenderBounds();
    const zAABB2f& bounds = object->getRenderBounds();
    // Max below min marks an empty box, and the negated comparison also catches NaN. Either case,
    // or no renderables, removes the leaf instead of keeping a stale box.
    if (object->getRenderables().empty() || !(bounds.maxX >= bounds.minX)) {
        removeLeaf(object);
        return;
    }
    // Stored ids are offset by one, so proxy 0 is saved as 1 and 0 stays free to mean no leaf.
    if (object->getRenderProxy() > 0)
        m_tree.moveProxy(object->getRenderProxy() - 1, bounds);
    else
        object->setRenderProxy(m_tree.createProxy(bounds, object) + 1);
}

void zLayerRenderTree::removeLeaf(zWorld2Obj* object) {
    if (object->getRenderProxy() <= 0)
        return;
    m_tree.destroyProxy(object->getRenderProxy() - 1);
    object->setRenderProxy(0);
}

void zLayerRenderTree::onAddObject(zEventAddObjectToLayer* event) {
    updateObject(event->object);
}

void zLayerRenderTree::onRemoveObject(zEventRemoveObjectFromLayer* event) {
    // Removal needs no bounds, so it goes straight to removeLeaf.
    if (event->object)
        removeLeaf(event->object);
}

void zLayerRenderTree::onTransformChanged(zEventTransformChanged* event) {
    updateObject(event->object);
}

void zLayerRenderTree::onSyncTransform(zEventSyncTransformFromPhysics* event) {
    // Physics sync events carry the body, so the leaf is found through the body's world object.
    if (event->body)
        updateObject(event->body->getWorldObj());
}

void zLayerRenderTree::onRenderablesChanged(zEventRenderablesChanged* event) {
    updateObject(event->object);
}

void zLayerRenderTree::onComponentsChanged(zEventObjectComponentsChanged* event) {
    updateObject(event->object);
}

void zLayerRenderTree::query(const zAABB2f& box, std::vector<zWorld2Obj*>& objects) {
    m_queryIds.clear();
    m_tree.query(box, m_queryIds);
    for (int32_t leaf : m_queryIds) {
        zWorld2Obj* object = static_cast<zWorld2Obj*>(m_tree.getUserData(leaf));
        // Leaves of disabled or deleted objects stay in the tree but are left out of the results.
        // Matches are appended to what the caller passed in, not replacing it.
        if (object->isEnabledAndNotDeleted())
            objects.push_back(object);
    }
}

void zLayerRenderTree::drawDebug(zGfx2D& gfx, const zWorld2Camera& camera) {
    gfx.setBlendMode(BLEND_MODE_ALPHA);
    gfx.colour = kLeafColour;
    m_queryIds.clear();
    // Only leaves that meet the camera's view are drawn, as translucent green rectangles, and the
    // colour is set back to white afterwards.
    m_tree.query(camera.getViewAabb(), m_queryIds);
    for (int32_t leaf : m_queryIds) {
        const zAABB2f& box = m_tree.getBox(leaf);
        gfx.drawRect(zRect2f(box.minX, box.minY, box.maxX, box.maxY));
    }
    gfx.colour = kWhite;
}

// ---- Object manager ----------------------------------------------------------

zLayerObjectManager::zLayerObjectManager() {
    // This manager handles only objects joining and leaving the layer.
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zLayerObjectManager, zEventAddObjectToLayer>(this, &zLayerObjectManager::onAddObject)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zLayerObjectManager, zEventRemoveObjectFromLayer>(this, &zLayerObjectManager::onRemoveObject)));
}
