#pragma once
// Layer components that answer which objects of a layer may be visible in a
// box. A layer keeps its renderable manager as a shortcut; camera renderers
// ask it for the objects to draw, and a layer without one is drawn whole.
// The render tree holds the render bounds of every object with renderables
// in an AABB tree, kept up to date from the layer's object events; each
// object stores its leaf index plus one as its render proxy.

#include "world2D/zAABBTree.h"
#include "world2D/zWorld2Layer.h"

#include <cstdint>
#include <vector>

class zEventAddObjectToLayer;
class zEventObjectComponentsChanged;
class zEventRemoveObjectFromLayer;
class zEventRenderablesChanged;
class zEventSyncTransformFromPhysics;
class zEventTransformChanged;
class zGfx2D;
class zWorld2Camera;
class zWorld2Obj;

class zLayerRenderableManager : public zWorld2LayerComponent {
    Z_DECLARE_CLASS(zLayerRenderableManager)
public:
    // Appends the objects that may be visible in the box; the output is not
    // emptied first.
    virtual void query(const zAABB2f& box, std::vector<zWorld2Obj*>& objects) = 0;
    virtual void drawDebug(zGfx2D& gfx, const zWorld2Camera& camera);
};

class zLayerRenderTree : public zLayerRenderableManager {
    Z_DECLARE_CLASS(zLayerRenderTree)
public:
    zLayerRenderTree();

    // Enabled objects that are not deleted, active or not, in the tree's
    // depth-first order.
    void query(const zAABB2f& box, std::vector<zWorld2Obj*>& objects) override;
    // The outlines of the leaves that touch the camera's view box.
    void drawDebug(zGfx2D& gfx, const zWorld2Camera& camera) override;

    const zAABBTree& getTree() const { return m_tree; }

private:
    // Recomputes the object's render bounds and puts its leaf in step:
    // created, moved or destroyed.
    void updateObject(zWorld2Obj* object);
    void removeLeaf(zWorld2Obj* object);

    void onAddObject(zEventAddObjectToLayer* event);
    void onRemoveObject(zEventRemoveObjectFromLayer* event);
    void onTransformChanged(zEventTransformChanged* event);
    void onSyncTransform(zEventSyncTransformFromPhysics* event);
    void onRenderablesChanged(zEventRenderablesChanged* event);
    void onComponentsChanged(zEventObjectComponentsChanged* event);

    zAABBTree m_tree;
    std::vector<int32_t> m_queryIds;
};

// Handles objects joining and leaving its layer, doing nothing.
class zLayerObjectManager : public zWorld2LayerComponent {
    Z_DECLARE_CLASS(zLayerObjectManager)
public:
    zLayerObjectManager();

private:
    void onAddObject(zEventAddObjectToLayer*) {}
    void onRemoveObject(zEventRemoveObjectFromLayer*) {}
};
