#pragma once
// Base of everything that lives in a world layer. An object is a component
// container with a 2D transform, an optional parent and children, its
// drawable components, an enabled/active state driven by its activation mode,
// and a link to the layer that holds it. While the layer walks its lists,
// every change that would disturb it is queued as a job instead.
// The layer does not own its objects' lifetime rules: deleteObject is the
// way to delete an object; the layer destroys it in its job phase.

#include "core/math/zAABB2f.h"
#include "core/math/zVec2f.h"
#include "core/zComponentContainer.h"
#include "world2D/zIntrusiveList.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class zComponent2;
struct zEventCall;
class zRenderable2;
class zEvent;
class zEventSyncTransformFromPhysics;
class zRigidBody2;
class zSound;
class zSoundObject;
class zSoundSource;
class zWorld2;
class zWorld2Layer;

class zWorld2Obj : public zComponentContainer {
    Z_DECLARE_CLASS(zWorld2Obj)
public:
    enum Flags : uint32_t {
        FLAG_DELETED = 1,
        FLAG_ENABLED = 2,
        FLAG_ACTIVE = 4,
        FLAG_ACTIVE_REQUESTED = 16,
        FLAG_FORWARD_TO_PARENT = 32,
    };
    enum ActivationMode : int32_t {
        ACTIVATION_ALWAYS = 0,
        ACTIVATION_AREA = 1,
        ACTIVATION_NEVER = 2,
    };
    static constexpr uint32_t kInitialFlags = FLAG_ENABLED | FLAG_ACTIVE_REQUESTED;
    // Joints update before everything else.
    static constexpr int32_t kJointUpdatePriority = 1000000;

    zWorld2Obj();
    // Empties the renderables, leaves the parent, unlinks the children. Does
    // not take the object out of its layer: the layer removes it first.
    ~zWorld2Obj() override;

    // Transform (radians).
    void setTransform(const zVec2f& position, float angle);
    void setPosition(const zVec2f& position) { setTransform(position, m_angle); }
    void setAngle(float angle) { setTransform(m_position, angle); }
    void setLocalTransform(const zVec2f& offset, float localAngle);
    void setLocalPosition(const zVec2f& offset) { setLocalTransform(offset, m_localAngle); }
    void setLocalAngle(float angle) { setLocalTransform(m_localOffset, angle); }
    const zVec2f& getPosition() const { return m_position; }
    float getAngle() const { return m_angle; }
    const zVec2f& getLocalOffset() const { return m_localOffset; }
    float getLocalAngle() const { return m_localAngle; }
    zVec2f localToWorld(const zVec2f& point) const;
    zVec2f worldToLocal(const zVec2f& point) const;
    zVec2f localToWorldVector(const zVec2f& v) const;
    zVec2f worldToLocalVector(const zVec2f& v) const;
    // Places a child by its local values after its parent moved.
    void followParent();

    // State.
    uint32_t getFlags() const { return m_flags; }
    bool isEnabledAndNotDeleted() const { return (m_flags & (FLAG_DELETED | FLAG_ENABLED)) == FLAG_ENABLED; }
    bool isEnabled() const { return (m_flags & FLAG_ENABLED) != 0; }
    bool isActive() const { return (m_flags & FLAG_ACTIVE) != 0; }
    bool isDeleted() const { return (m_flags & FLAG_DELETED) != 0; }
    void setEnabled(bool enable);
    void setActive(bool active);
    int32_t getActivationMode() const { return m_activationMode; }
    void setActivationMode(int32_t mode);
    float getActivationRadius() const { return m_activationRadius; }
    void setActivationRadius(float radius);
    const zAABB2f& getActivationBox() const { return m_activationBox; }
    void updateActivationBox();
    void setForwardEventsToParent(bool forward);
    int32_t getUpdatePriority() const { return m_updatePriority; }
    // An active object's layer sorts it in before its next update.
    void setUpdatePriority(int32_t priority);
    int32_t getDrawOrder() const { return m_drawOrder; }
    int32_t getTreeProxy() const { return m_treeProxy; }
    // The object's handle in its layer's active list; -1 while not active there.
    int32_t getActiveHandle() const { return m_activeSlot; }
    int32_t getRenderProxy() const { return m_renderProxy; }
    void setRenderProxy(int32_t proxy) { m_renderProxy = proxy; }

    zWorld2Layer* getLayer() const { return m_layer; }
    // Null when the layer is in no world.
    zWorld2* getWorld() const;
    // The time step of the layer's last update.
    float getTimeStep() const;

    // Components.
    void addComponent(zComponent* component) override;
    void removeComponent(zComponent* component) override;
    void removeAllComponents();
    const std::vector<zRenderable2*>& getRenderables() const { return m_renderables; }
    zRigidBody2* getBody() const { return m_body; }
    // The box of the renderables that have a local rectangle, in the layer,
    // as of the last updateRenderBounds; empty when none has one.
    const zAABB2f& getRenderBounds() const { return m_renderBounds; }
    // Brings stale renderable bounds up to date and recombines the box: each
    // renderable's oriented bounds turned and moved by the object's world
    // transform (world-space renderables as they are).
    void updateRenderBounds();
    void notifyRenderablesChanged();

    // Sound: through the link the audio layer installs; none without it.
    zSoundSource* playSound(zSound* sound, int32_t priority, float volume, float pitch, bool positional);
    zSoundObject* spawnSoundObject(zSound* sound, int32_t priority, float volume, float pitch, bool positional);

    // Family.
    void addChild(zWorld2Obj* child, bool keepWorld);
    void removeChild(zWorld2Obj* child);
    void deleteChildren();
    zWorld2Obj* getParent() const { return m_parent; }
    const std::vector<zWorld2Obj*>& getChildren() const { return m_children; }
    zWorld2Obj* getOwnedObject() const { return m_ownedObject.get(); }
    void setOwnedObject(zWorld2Obj* object);
    void sendEventRecursive(zEvent* event);
    void sendEventToChildren(zEvent* event);
    void sendEventToFamily(zEvent* event);
    void sendEventToSiblings(zEvent* event, bool withDescendants);
    // The pose from the physics step, to the object's handlers as sendEvent
    // would send it; the object's own handler, while the only one, is called
    // without reading the dispatcher.
    void syncTransformFromPhysics(zEventSyncTransformFromPhysics* event);

    // Deferred deletion: marks the object deleted and queues its removal and
    // destruction in its layer; outside a layer it is destroyed at once.
    void deleteObject();
    // Refused (false) when the layer already maps the new name.
    bool setName(const zString& name) override;

private:
    friend class zWorld2Layer;

    void setFlag(uint32_t flag, bool on) {
        m_flags = on ? (m_flags | flag) : (m_flags & ~flag);
        noteActivationInputChanged();
    }
    // Something the layer's deactivation check reads changed (flags, mode,
    // box, parent): an active object is checked again at the next pass.
    void noteActivationInputChanged();
    // The dispatcher's watch: a change to the calls of a direct slot.
    static void onSlotCallsChanged(void* context, int32_t slot, ptrdiff_t erased);
    bool layerIterates() const;
    // Sends the change event to the object and its layer.
    void announceTransformChange(const zVec2f& oldPosition, float oldAngle);
    // Local values from the world values, relative to the parent.
    void deriveLocalFromWorld();
    void onSyncTransformFromPhysics(zEventSyncTransformFromPhysics* event);
    // The dispatcher's call of onSyncTransformFromPhysics; false when the
    // call would not fit one.
    bool makeOwnSyncCall(zEventCall& call);
    void sendToLayer(zEvent* event);

    // What the layer reads of every active object on every update comes first,
    // together: the place in the active list, flags, priority, parent, mode
    // and box; then what a move reads and writes (layer, transform,
    // children, tree box, body).
    int32_t m_activeSlot = -1;
    // The place in the layer's list of active objects to check again.
    int32_t m_recheckSlot = -1;
    uint32_t m_flags = kInitialFlags;
    int32_t m_updatePriority = 0;
    zWorld2Obj* m_parent = nullptr;
    int32_t m_activationMode = ACTIVATION_ALWAYS;
    int32_t m_treeProxy = 0;
    float m_activationRadius = 0.0f;
    // The pose event's only call is the object's own handler.
    bool m_ownSyncOnly = false;
    zAABB2f m_activationBox{0.0f, 0.0f, 0.0f, 0.0f};
    zWorld2Layer* m_layer = nullptr;
    zVec2f m_position;
    float m_angle = 0.0f;
    float m_localAngle = 0.0f;
    std::vector<zWorld2Obj*> m_children;
    // While in the layer's tree: the enlarged box of the leaf, which moves
    // only when the activation box leaves it.
    zAABB2f m_treeBox{0.0f, 0.0f, 0.0f, 0.0f};
    zVec2f m_localOffset;
    zRigidBody2* m_body = nullptr;
    int32_t m_renderProxy = 0;
    int32_t m_drawOrder = 0;
    std::vector<zRenderable2*> m_renderables;
    zAABB2f m_renderBounds;
    // Weak, so that an owned object destroyed on its own never leaves a dangling link.
    zWeakRefT<zWorld2Obj> m_ownedObject;
    // The layer that removed the object during its pass, until the pass ends.
    zWorld2Layer* m_removedDuringPassFrom = nullptr;
    // True while the layer runs the object's removal callbacks and events.
    bool m_leavingLayer = false;
    zListLink<zWorld2Obj> m_allLink;
};

// A world object that the world also sends zEventInputUpdate every update
// while it is in a layer.
class zWorld2InputObj : public zWorld2Obj {
    Z_DECLARE_CLASS(zWorld2InputObj)
public:
    zWorld2InputObj();

private:
    void onAddedToLayer(class zEventAddedToLayer* event);
    void onRemovedFromLayer(class zEventRemovedFromLayer* event);
};
