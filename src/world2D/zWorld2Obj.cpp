/*
 * Gives a 2D world object its transform, activation state, components and family of children.
 * World position and angle drive the parent-relative offset and angle, or are driven by them. Each
 * transform change announces zEventTransformChanged to the object and then its layer, carries the
 * children along through followParent, and refreshes the activation box, which moves the object's
 * leaf in the layer's tree only when needed. Setters that change state or components while the
 * layer iterates queue a job that applies the change later. Deletion flags the object, deletes its
 * children and owned object, then hands it to its layer or destroys it.
 */
#include "world2D/zWorld2Obj.h"

#include "core/zComponent2.h"
#include "core/zDynamicCast.h"
#include "core/zEventHandlerT.h"
#include "core/zEventWorld.h"
#include "core/zJobComponent.h"
#include "core/zJobObject.h"
#include "core/zScriptScope.h"
#include "core/zWorldLink.h"
#include "world2D/zWorld2.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2SoundLink.h"
#include "world2D/zRenderable2.h"
#include "world2D/zRigidBody2.h"
#include "world2D/zUpdateCallCache.h"

#include <algorithm>
#include <cmath>

Z_DEFINE_CLASS(zWorld2Obj, zComponentContainer)

static void bindWorldObjClass(zClass* record) {
    // Exposes the class to scripts as a subclass of zComponentContainer.
    getScriptScope().subclass(record, u"zComponentContainer");
}
Z_REGISTER_CLASS(zWorld2Obj, bindWorldObjClass);

Z_DEFINE_CLASS(zWorld2InputObj, zWorld2Obj)
Z_REGISTER_CLASS(zWorld2InputObj, nullptr);

namespace {

// The world side of the core's world-object components.
class zWorld2ObjLink : public zWorldLink {
public:
    zClass* getWorldObjClass() const override { return zWorld2Obj::getStaticClass(); }
    zWorld2Obj* asWorldObj(zComponentContainer* container) const override {
        return zDynamicCast<zWorld2Obj>(container);
    }
    zWorld2Layer* getLayer(const zWorld2Obj* object) const override { return object->getLayer(); }
    zWorld2* getWorld(const zWorld2Obj* object) const override { return object->getWorld(); }
    void addInputObject(zWorld2Obj* object) override {
        if (zWorld2* world = object->getWorld())
            world->addInputObject(object);
    }
    void removeInputObject(zWorld2Obj* object) override {
        if (zWorld2* world = object->getWorld())
            world->removeInputObject(object);
    }
};

// A single link object, installed when this file's statics are constructed and removed when they
// are destroyed.
zWorld2ObjLink s_worldObjLink;

struct WorldLinkInstaller {
    WorldLinkInstaller() { setWorldLink(&s_worldObjLink); }
    ~WorldLinkInstaller() {
        // Clears the link only if it is still this one, so a link installed later by other code
        // stays in place.
        if (getWorldLink() == &s_worldObjLink)
            setWorldLink(nullptr);
    }
} s_worldLinkInstaller;

zVec2f rotate(const zVec2f& v, float angle) {
    // std::cos and std::sin take radians, so every angle kept by the object is in radians.
    return v.rotatedCosSin(std::cos(angle), std::sin(angle));
}

} // namespace

zWorld2Obj::zWorld2Obj() {
    // The watch runs onSlotCallsChanged whenever a slot's handler list changes, which keeps
    // m_ownSyncOnly and the cached update calls current.
    getDispatcher().setSlotWatch(&zWorld2Obj::onSlotCallsChanged, this);
    registerEventHandler(addEventHandler(new zEventHandlerT<zWorld2Obj, zEventSyncTransformFromPhysics>(
        this, &zWorld2Obj::onSyncTransformFromPhysics)));
}

zWorld2Obj::~zWorld2Obj() {
    // The bases unregister the handlers after this object is gone.
    getDispatcher().setSlotWatch(nullptr, nullptr);
    m_renderables.clear();
    if (m_parent)
        m_parent->removeChild(this);
    // Children are not deleted: they become roots, and each is queued for an activation recheck
    // because its parent changed.
    for (zWorld2Obj* child : m_children) {
        child->m_parent = nullptr;
        child->noteActivationInputChanged();
    }
    m_children.clear();
}

// ---- Transform -------------------------------------------------------------

zVec2f zWorld2Obj::localToWorld(const zVec2f& point) const {
    // Rotates first, then translates: with angle pi/2 and position (5,5), local point (1,0) maps
    // to (0,1) plus (5,5), giving (5,6).
    return rotate(point, m_angle) + m_position;
}

zVec2f zWorld2Obj::worldToLocal(const zVec2f& point) const {
    // Exact inverse of localToWorld: removes the translation first, then rotates back by the
    // negative angle.
    return rotate(point - m_position, -m_angle);
}

zVec2f zWorld2Obj::localToWorldVector(const zVec2f& v) const {
    return rotate(v, m_angle);
}

zVec2f zWorld2Obj::worldToLocalVector(const zVec2f& v) const {
    return rotate(v, -m_angle);
}

void zWorld2Obj::deriveLocalFromWorld() {
    if (m_parent) {
        // Expresses the offset in the parent's frame: parent at (10,0) with angle pi/2 and child
        // at (10,5) give a difference of (0,5), which rotated by -pi/2 becomes (5,0).
        m_localOffset = rotate(m_position - m_parent->m_position, -m_parent->m_angle);
        m_localAngle = m_angle - m_parent->m_angle;
    } else {
        m_localOffset = m_position;
        m_localAngle = m_angle;
    }
}

void zWorld2Obj::sendToLayer(zEvent* event) {
    if (m_layer)
        m_layer->sendEvent(event);
}

void zWorld2Obj::announceTransformChange(const zVec2f& oldPosition, float oldAngle) {
    zEventTransformChanged event;
    event.oldPosition = oldPosition;
    event.oldAngle = oldAngle;
    event.object = this;
    // The object's own handlers run before the layer's.
    sendEvent(&event);
    sendToLayer(&event);
}

void zWorld2Obj::setTransform(const zVec2f& position, float angle) {
    const zVec2f oldPosition = m_position;
    const float oldAngle = m_angle;
    m_position = position;
    m_angle = angle;
    // Keeps the local offset consistent, so a later followParent puts the object back where it was
    // set.
    deriveLocalFromWorld();
    // The announcement comes before the children move, so its handlers still see the children at
    // their old places.
    announceTransformChange(oldPosition, oldAngle);
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->followParent();
    updateActivationBox();
}

void zWorld2Obj::setLocalTransform(const zVec2f& offset, float localAngle) {
    const zVec2f oldPosition = m_position;
    const float oldAngle = m_angle;
    m_localOffset = offset;
    m_localAngle = localAngle;
    if (m_parent) {
        // The inverse of deriveLocalFromWorld: the offset is rotated by the parent's angle and
        // added to the parent's position.
        m_position = rotate(offset, m_parent->m_angle) + m_parent->m_position;
        m_angle = m_parent->m_angle + localAngle;
    } else {
        m_position = offset;
        m_angle = localAngle;
    }
    announceTransformChange(oldPosition, oldAngle);
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->followParent();
    updateActivationBox();
}

void zWorld2Obj::followParent() {
    // A child with an owned object is held by a joint of its own.
    if (m_ownedObject)
        return;
    const zVec2f oldPosition = m_position;
    const float oldAngle = m_angle;
    if (m_parent) {
        m_position = rotate(m_localOffset, m_parent->m_angle) + m_parent->m_position;
        m_angle = m_parent->m_angle + m_localAngle;
    } else {
        m_position = m_localOffset;
        m_angle = m_localAngle;
    }
    // Each child announces its own change and recurses, so a move reaches the whole subtree below
    // it.
    announceTransformChange(oldPosition, oldAngle);
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->followParent();
}

bool zWorld2Obj::makeOwnSyncCall(zEventCall& call) {
    // Returns false when the member cannot be bound, which turns off the single-handler fast path.
    return zEventCall::bindMember<zWorld2Obj, zEventSyncTransformFromPhysics>(call, this,
                                                                            &zWorld2Obj::onSyncTransformFromPhysics);
}

void zWorld2Obj::syncTransformFromPhysics(zEventSyncTransformFromPhysics* event) {
    zEventCall own;
    // When the object's own handler is the only one on the sync slot, it is called directly
    // through the cache instead of through full dispatch.
    if (m_ownSyncOnly && makeOwnSyncCall(own))
        zUpdateCallCache::sendThroughOnlyCall(this, zEventSyncTransformFromPhysics::getStaticClass()->getDispatchSlot(),
                                              own, event);
    else
        sendEvent(event);
}

void zWorld2Obj::onSyncTransformFromPhysics(zEventSyncTransformFromPhysics* event) {
    // Physics is taken as the truth for the world transform; the parent-relative values are
    // recomputed only when a parent exists.
    m_position = event->position;
    m_angle = event->angle;
    if (m_parent)
        deriveLocalFromWorld();
    // The layer receives the same sync event after the object has taken its new transform.
    sendToLayer(event);
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->followParent();
    updateActivationBox();
}

// ---- State -----------------------------------------------------------------

bool zWorld2Obj::layerIterates() const {
    return m_layer && m_layer->isIterating();
}

void zWorld2Obj::setEnabled(bool enable) {
    // A request matching the current state does nothing, which also ends the recursion into
    // children already in that state.
    if (isEnabledAndNotDeleted() == enable)
        return;
    // Outside a layer only the flag changes; activation and the body wait until the object joins a
    // layer.
    if (!m_layer) {
        setFlag(FLAG_ENABLED, enable);
        return;
    }
    if (m_layer->isIterating()) {
        m_layer->queueJob(new zJobSetEnabled(this, enable));
        return;
    }
    setFlag(FLAG_ENABLED, enable);
    // In any other activation mode, enabling changes neither the activity nor the body.
    const bool bodyFollows = m_activationMode == ACTIVATION_ALWAYS || m_activationMode == ACTIVATION_AREA;
    if (enable) {
        // Area-activated objects wait for the next activation pass.
        if (m_activationMode == ACTIVATION_ALWAYS && (m_flags & FLAG_ACTIVE_REQUESTED))
            m_layer->activateObject(this);
    } else if (bodyFollows) {
        if (isActive())
            m_layer->deactivateObject(this);
    }
    if (bodyFollows && m_body)
        m_body->setEnabled(enable);
    // A child already in the requested state stops the descent there.
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->setEnabled(enable);
}

void zWorld2Obj::setActive(bool active) {
    // Only always-mode objects take direct requests; area mode is decided by the pass, and never
    // mode stays inactive.
    if (m_activationMode != ACTIVATION_ALWAYS)
        return;
    // Compares the request flag rather than the current activity, so a disabled object still
    // records what it asked for.
    if (((m_flags & FLAG_ACTIVE_REQUESTED) != 0) == active)
        return;
    if (layerIterates()) {
        m_layer->queueJob(new zJobSetActive(this, active));
        return;
    }
    setFlag(FLAG_ACTIVE_REQUESTED, active);
    // The flag is kept even when disabled or outside a layer, so enabling the object later
    // activates it.
    if (m_layer && isEnabledAndNotDeleted()) {
        if (active)
            m_layer->activateObject(this);
        else
            m_layer->deactivateObject(this);
    }
}

void zWorld2Obj::setActivationMode(int32_t mode) {
    if (mode == m_activationMode)
        return;
    if (layerIterates()) {
        m_layer->queueJob(new zJobChangeActivationMode(this, mode));
        return;
    }
    m_activationMode = mode;
    // Runs before the layer check; it affects only an object already on the active list.
    noteActivationInputChanged();
    if (!m_layer)
        return;
    // Only area-activated objects wait in the tree; the pass must not wake others.
    if (mode != ACTIVATION_AREA)
        m_layer->leaveTree(this);
    switch (mode) {
    case ACTIVATION_ALWAYS:
        if (isEnabledAndNotDeleted() && !isActive())
            m_layer->activateObject(this);
        break;
    case ACTIVATION_AREA:
        // An area object counts as requesting activity; its box against the activation rectangle
        // decides at once, without waiting for the pass.
        m_flags |= FLAG_ACTIVE_REQUESTED;
        updateActivationBox();
        if (m_activationBox.intersects(m_layer->getActivationRect()))
            m_layer->activateObject(this);
        else
            m_layer->deactivateObject(this);
        break;
    case ACTIVATION_NEVER:
        // Clearing the request keeps a later setEnabled(true) from reactivating the object.
        m_flags &= ~FLAG_ACTIVE_REQUESTED;
        m_layer->deactivateObject(this);
        break;
    default:
        break;
    }
}

void zWorld2Obj::setUpdatePriority(int32_t priority) {
    if (priority == m_updatePriority)
        return;
    m_updatePriority = priority;
    // Only objects on the active list (non-negative slot) take part in the priority sort, so the
    // others need no notice.
    if (m_layer && m_activeSlot >= 0)
        m_layer->noteActiveOrderChanged(this);
}

void zWorld2Obj::setActivationRadius(float radius) {
    m_activationRadius = radius;
    // In other modes the box stays as it was until the next transform change.
    if (m_layer && m_activationMode == ACTIVATION_AREA)
        updateActivationBox();
}

void zWorld2Obj::updateActivationBox() {
    const zAABB2f previous = m_activationBox;
    // A square of side twice the radius centred on the position: position (10,4) with radius 3
    // gives (7,1) to (13,7).
    m_activationBox = zAABB2f(m_position.x - m_activationRadius, m_position.y - m_activationRadius,
                              m_position.x + m_activationRadius, m_position.y + m_activationRadius);
    // A positive proxy means the object holds a leaf; the leaf moves only when the box leaves its
    // enlarged box, so small steps within the margin cost no tree work.
    if (m_treeProxy > 0 && m_layer && !zAABBTree::contains(m_treeBox, m_activationBox))
        m_layer->moveInTree(this, previous);
    // Only an area-activated object's box bears on whether it stays active.
    if (m_activationMode == ACTIVATION_AREA)
        noteActivationInputChanged();
}

void zWorld2Obj::onSlotCallsChanged(void* context, int32_t slot, ptrdiff_t erased) {
    zWorld2Obj* object = static_cast<zWorld2Obj*>(context);
    // The fast path holds only while the sync slot has exactly one call and that call equals the
    // object's own bound handler.
    if (slot == zEventSyncTransformFromPhysics::getStaticClass()->getDispatchSlot()) {
        const zEventDispatcher& dispatcher = object->getDispatcher();
        zEventCall own;
        object->m_ownSyncOnly = dispatcher.getSlotCallCount(slot) == 1 && object->makeOwnSyncCall(own) &&
                                dispatcher.getSlotCall(slot, 0) == own;
    }
    zUpdateCallCache::noteCallsChanged(object, slot, erased);
    // The layer's cached calls for this active slot are dropped so that the next update rebuilds
    // them from the new handler list.
    if (object->m_layer && object->m_activeSlot >= 0)
        object->m_layer->m_updateCalls.forget(object->m_activeSlot, slot);
}

void zWorld2Obj::noteActivationInputChanged() {
    // Only active objects in a layer are queued; inactive ones are looked at by the activation
    // pass through the tree.
    if (m_activeSlot >= 0 && m_layer)
        m_layer->recheckActivation(this);
}

void zWorld2Obj::setForwardEventsToParent(bool forward) {
    setFlag(FLAG_FORWARD_TO_PARENT, forward);
}

zWorld2* zWorld2Obj::getWorld() const {
    return m_layer ? m_layer->getWorld() : nullptr;
}

float zWorld2Obj::getTimeStep() const {
    // Reads zero outside a layer.
    return m_layer ? m_layer->getLastTimeStep() : 0.0f;
}

// ---- Components ------------------------------------------------------------

void zWorld2Obj::addComponent(zComponent* component) {
    if (layerIterates()) {
        m_layer->queueJob(new zJobAddComponent(this, component));
        return;
    }
    zComponentContainer::addComponent(component);
    // A component counts as a renderable first; another rigid body replaces the one held in
    // m_body.
    if (component->isKindOf(zRenderable2::getStaticClass()))
        m_renderables.push_back(static_cast<zRenderable2*>(component));
    else if (component->isKindOf(zRigidBody2::getStaticClass()))
        m_body = static_cast<zRigidBody2*>(component);
    if (!m_layer)
        return;
    zEventObjectComponentsChanged changed;
    changed.object = this;
    changed.component = component;
    changed.removed = false;
    m_layer->sendEvent(&changed);
    // Mirrors the layer's initialiseObject for one late component: onAddedToWorld, then
    // zEventWorldInitialise sent to that component only.
    if (m_layer && m_layer->isInitialised()) {
        component->onAddedToWorld(this);
        zEventWorldInitialise initialise;
        sendEventToOwner(component, &initialise);
    }
}

void zWorld2Obj::removeComponent(zComponent* component) {
    // Components owned by something else are ignored, so a foreign pointer cannot empty
    // m_renderables or m_body.
    if (component->getOwner() != this)
        return;
    if (layerIterates()) {
        m_layer->queueJob(new zJobRemoveComponent(this, component));
        return;
    }
    auto renderable = std::find(m_renderables.begin(), m_renderables.end(), component);
    if (renderable != m_renderables.end()) {
        zRenderable2* removedRenderable = *renderable;
        m_renderables.erase(renderable);
        if (m_layer) {
            zEventRenderableRemoved removed;
            removed.object = this;
            removed.renderable = removedRenderable;
            m_layer->sendEvent(&removed);
        }
    }
    if (component == m_body) {
        m_body->setEnabled(false);
        m_body = nullptr;
    }
    if (m_layer) {
        // onRemovedFromWorld runs only when the layer has initialised, matching onAddedToWorld in
        // addComponent.
        if (m_layer->isInitialised())
            component->onRemovedFromWorld(this);
        zEventObjectComponentsChanged changed;
        changed.object = this;
        changed.component = component;
        changed.removed = true;
        if (m_layer)
            m_layer->sendEvent(&changed);
    }
    // The base removal comes last, so the handlers of the events above still see the component
    // attached.
    zComponentContainer::removeComponent(component);
}

void zWorld2Obj::removeAllComponents() {
    removeEach(getComponents());
}

void zWorld2Obj::notifyRenderablesChanged() {
    if (!m_layer)
        return;
    zEventRenderablesChanged changed;
    changed.object = this;
    m_layer->sendEvent(&changed);
}

void zWorld2Obj::updateRenderBounds() {
    static const int kCorners = 4;
    const zMatrix2f turn = zMatrix2f::fromAngle(m_angle);
    zAABB2f box;
    for (zRenderable2* renderable : m_renderables) {
        // Renderables without a local rectangle add nothing to the bounds.
        if (renderable->getFlags() & zRenderable2::FLAG_NO_LOCAL_RECT)
            continue;
        if (renderable->getFlags() & zRenderable2::FLAG_BOUNDS_STALE)
            renderable->updateBounds();
        zOBB2f bounds = renderable->getBounds();
        // An inverted rectangle (a polygon or trail without points) bounds nothing.
        if (!(bounds.halfWidth >= 0.0f && bounds.halfHeight >= 0.0f))
            continue;
        if (!renderable->isWorldSpace()) {
            // A renderable in local space is brought into world space: its centre goes through
            // localToWorld and its axes are turned by the object's rotation.
            bounds.centre = localToWorld(bounds.centre);
            zMatrix2f axes = turn;
            axes.multiply(bounds.axes);
            bounds.axes = axes;
        }
        const float hw = bounds.halfWidth, hh = bounds.halfHeight;
        const zVec2f corners[kCorners] = {zVec2f(-hw, -hh), zVec2f(hw, -hh), zVec2f(hw, hh), zVec2f(-hw, hh)};
        // The four corners of each oriented box extend the axis-aligned result, which covers every
        // rotated rectangle.
        for (const zVec2f& corner : corners)
            box.extend(bounds.toWorld(corner));
    }
    m_renderBounds = box;
}

zSoundSource* zWorld2Obj::playSound(zSound* sound, int32_t priority, float volume, float pitch, bool positional) {
    zWorld2SoundLink* link = getWorld2SoundLink();
    // A null sound or no sound link gives nullptr without playing.
    if (!sound || !link)
        return nullptr;
    return link->playSound(this, sound, priority, volume, pitch, positional);
}

zSoundObject* zWorld2Obj::spawnSoundObject(zSound* sound, int32_t priority, float volume, float pitch,
                                           bool positional) {
    zWorld2SoundLink* link = getWorld2SoundLink();
    // Spawning needs a layer, because the sound object is placed into the world.
    if (!link || !m_layer)
        return nullptr;
    return link->spawnSoundObject(this, sound, priority, volume, pitch, positional);
}

// ---- Family ----------------------------------------------------------------

void zWorld2Obj::addChild(zWorld2Obj* child, bool keepWorld) {
    // Null, self, or a child already held by this object are ignored, so the child list never
    // holds an entry twice.
    if (!child || child == this || child->m_parent == this)
        return;
    // A child has one parent: leaving the old one keeps both lists true.
    if (child->m_parent)
        child->m_parent->removeChild(child);
    child->m_parent = this;
    child->noteActivationInputChanged();
    m_children.push_back(child);
    // keepWorld leaves the child where it is and derives its offset; otherwise its current offset
    // is applied relative to the new parent, so it moves.
    if (keepWorld)
        child->deriveLocalFromWorld();
    else
        child->followParent();
    zEventChildAdded added;
    added.child = child;
    sendEvent(&added);
}

void zWorld2Obj::removeChild(zWorld2Obj* child) {
    if (!child || child->m_parent != this)
        return;
    child->m_parent = nullptr;
    child->noteActivationInputChanged();
    auto it = std::find(m_children.begin(), m_children.end(), child);
    if (it != m_children.end())
        m_children.erase(it);
    zEventChildRemoved removed;
    removed.child = child;
    sendEvent(&removed);
}

void zWorld2Obj::deleteChildren() {
    // A copy is used because deleting a child outside a layer destroys it, and its destructor
    // erases it from m_children during the loop.
    const std::vector<zWorld2Obj*> children = m_children;
    for (zWorld2Obj* child : children)
        child->deleteObject();
}

void zWorld2Obj::setOwnedObject(zWorld2Obj* object) {
    zWorld2Obj* previous = m_ownedObject.get();
    if (previous == object)
        return;
    // The reference is cleared before the old object's deletion, so that while it is being deleted
    // this object no longer names it.
    m_ownedObject = nullptr;
    if (previous)
        previous->deleteObject();
    m_ownedObject = object;
    // In a layer, the new owned object joins the same layer at once.
    if (m_layer && object)
        m_layer->addObject(object);
}

void zWorld2Obj::sendEventRecursive(zEvent* event) {
    sendEvent(event);
    sendEventToChildren(event);
}

void zWorld2Obj::sendEventToChildren(zEvent* event) {
    for (size_t i = 0; i < m_children.size(); ++i)
        m_children[i]->sendEventRecursive(event);
}

void zWorld2Obj::sendEventToFamily(zEvent* event) {
    // Starts from the parent, so the parent and all its descendants are reached; a grandparent is
    // not.
    if (m_parent)
        m_parent->sendEventRecursive(event);
    else
        sendEventRecursive(event);
}

void zWorld2Obj::sendEventToSiblings(zEvent* event, bool withDescendants) {
    if (!m_parent)
        return;
    // An indexed loop over the parent's list, which is re-read at each step in case a handler
    // changes it.
    const std::vector<zWorld2Obj*>& siblings = m_parent->m_children;
    for (size_t i = 0; i < siblings.size(); ++i) {
        zWorld2Obj* sibling = siblings[i];
        if (sibling == this)
            continue;
        if (withDescendants)
            sibling->sendEventRecursive(event);
        else
            sibling->sendEvent(event);
    }
}

// ---- Lifetime --------------------------------------------------------------

void zWorld2Obj::deleteObject() {
    // A second call returns here, so children and owned objects are deleted once.
    if (isDeleted())
        return;
    // The flag is set before recursing, so a child that reaches this object again stops at the
    // check above.
    setFlag(FLAG_DELETED, true);
    // Outside a layer a child is destroyed at once and leaves this list.
    const std::vector<zWorld2Obj*> children = m_children;
    for (zWorld2Obj* child : children)
        child->deleteObject();
    if (zWorld2Obj* owned = m_ownedObject.get()) {
        m_ownedObject = nullptr;
        owned->deleteObject();
    }
    zEventObjectDeleted deleted;
    sendEvent(&deleted);
    if (m_layer)
        m_layer->queueDeleteObject(this);
    else if (m_removedDuringPassFrom)
        m_removedDuringPassFrom->destroyRemovedObject(this); // the pass may still use it
    else
        delete this;
}

bool zWorld2Obj::setName(const zString& name) {
    // The layer's name map is checked first; a name already in the map, even the object's own,
    // leaves the name unchanged and returns false.
    if (m_layer && !m_layer->renameObject(this, name))
        return false;
    return zComponentContainer::setName(name);
}

// ---- Input objects ---------------------------------------------------------

zWorld2InputObj::zWorld2InputObj() {
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zWorld2InputObj, zEventAddedToLayer>(this, &zWorld2InputObj::onAddedToLayer)));
    registerEventHandler(addEventHandler(
        new zEventHandlerT<zWorld2InputObj, zEventRemovedFromLayer>(this, &zWorld2InputObj::onRemovedFromLayer)));
}

void zWorld2InputObj::onAddedToLayer(zEventAddedToLayer*) {
    // Input objects register with the world on joining a layer and unregister on leaving it; with
    // no world, nothing happens.
    if (zWorld2* world = getWorld())
        world->addInputObject(this);
}

void zWorld2InputObj::onRemovedFromLayer(zEventRemovedFromLayer*) {
    if (zWorld2* world = getWorld())
        world->removeInputObject(this);
}
