/*
 * Keeps a 2D layer's objects: every object in an oldest-first list, a name map, the cameras, and
 * an active list ordered by update priority. Inactive root objects of area activation wait in an
 * AABB tree. Each update runs an activation pass that queries the tree with the activation
 * rectangle and checks active objects against the deactivation rectangle, then sends the update
 * event to the active objects in order. While a pass iterates, additions and deletions become jobs
 * that run after it ends. renderToImage draws the layer tile by tile through a temporary camera
 * into an image file.
 */
#include "world2D/zWorld2Layer.h"

#include "core/zEventUpdate.h"
#include "core/zEventWorld.h"
#include "core/zJobLayer.h"
#include "core/zLog.h"
#include "core/zPrefetch.h"
#include "core/zProfileScope.h"
#include "image/zImage.h"
#include "render/zRenderTarget.h"
#include "render/zRenderer.h"
#include "render/zTexture.h"
#include "world2D/zEventActivation.h"
#include "world2D/zLayerRenderTree.h"
#include "world2D/zPhysicsSystem2.h"
#include "world2D/zWorld2Camera.h"
#include "world2D/zWorld2Host.h"
#include "world2D/zWorld2Obj.h"
#include "world2D/zWorld2SoundLink.h"

#include <algorithm>
#include <iterator>
#include <memory>

Z_DEFINE_CLASS(zWorld2Layer, zComponentContainer)
Z_REGISTER_CLASS(zWorld2Layer, nullptr);

Z_DEFINE_CLASS(zWorld2LayerComponent, zComponent)
Z_REGISTER_CLASS(zWorld2LayerComponent, nullptr);

Z_DEFINE_CLASS(zEventActivation, zEvent)
Z_REGISTER_CLASS(zEventActivation, nullptr);

namespace {

// How far the walks over the active objects look ahead to start loading what
// the objects ahead will need: their calls first, what the calls reach later.
constexpr size_t kPrefetchEarly = 8;
constexpr size_t kPrefetchLate = 4;

// Profiler scopes of the update pass.
constexpr const char* kScopeLayerComponents = "Layer Components";
constexpr const char* kScopeObjects = "Objects";
constexpr const char* kScopeActivation = "Activation Update";
constexpr const char* kScopeUpdate = "Update";

// The duplicate-name report names the place the layer's add has always named.
constexpr const char* kDuplicateNameExpression = "name2Object.find(obj->getName()) == name2Object.end()";
constexpr const char* kDuplicateNameFile = "world2D/zWorld2Layer";
constexpr int kDuplicateNameLine = 121;

// The render target of renderToImage: a colour texture the image is read from.
constexpr uint32_t kImageTargetFlags = 40;

// Sent to every object that wakes or falls asleep.
[[maybe_unused]] const bool s_activationDirectSlot =
    zEventDispatcher::reserveDirectSlot(zEventActivation::getStaticClass());

// Equal corners; a rectangle with a NaN corner equals none.
bool sameRect(const zAABB2f& a, const zAABB2f& b) {
    return a.minX == b.minX && a.minY == b.minY && a.maxX == b.maxX && a.maxY == b.maxY;
}

void sendActivation(zWorld2Obj* object, bool active) {
    // The event carries the new state and goes to the object itself, not through the layer.
    zEventActivation event(active);
    object->sendEvent(&event);
}

} // namespace

zWorld2LayerComponent::zWorld2LayerComponent() {
    setRequiredOwnerClass(zWorld2Layer::getStaticClass());
}

zWorld2Layer::zWorld2Layer() = default;

zWorld2Layer::~zWorld2Layer() {
    // The objects go without contact events.
    if (m_physics)
        m_physics->setContactListenerEnabled(false);
    // Pending jobs run while the objects still exist; jobs queued during that run are deleted at
    // the end without running.
    m_jobs.run();
    // Objects go oldest first without removeObject, so no removal callbacks or events are sent;
    // only the layer's links are cleared before delete, so the destructor sees no layer and no
    // tree proxy.
    while (zWorld2Obj* object = m_allObjects.getOldest()) {
        m_allObjects.unlink(object->m_allLink);
        m_activeObjects.remove(object);
        m_recheck.remove(object);
        object->m_layer = nullptr;
        object->m_treeProxy = 0;
        delete object;
    }
    m_jobs.deleteAll();
}

// ---- Adding and removing ---------------------------------------------------

void zWorld2Layer::queueJob(zJob* job) {
    m_jobs.append(job);
}

// Deletion always goes through the job queue, even outside a pass.
void zWorld2Layer::queueDeleteObject(zWorld2Obj* object) {
    queueJob(new zJobDeleteObject(this, object));
}

// Null is ignored; during a pass the add waits as a job; an object already in any layer is left
// alone. Once the layer is initialised, the object and its children are initialised at once, with
// a catch-up update at the last step's time.
void zWorld2Layer::addObject(zWorld2Obj* object) {
    if (!object)
        return;
    if (m_iterating) {
        queueJob(new zJobAddObject(this, object));
        return;
    }
    if (object->m_layer)
        return;
    addWithDescendants(object);
    if (m_initialised)
        initialiseObject(object, true);
}

// Depth first: the object before its children, each child's subtree in order.
void zWorld2Layer::addWithDescendants(zWorld2Obj* object) {
    addOne(object);
    const std::vector<zWorld2Obj*>& children = object->getChildren();
    for (size_t i = 0; i < children.size(); ++i)
        addWithDescendants(children[i]);
}

// Draw order comes from the layer's counter, which only rises, so each object added later gets a
// higher value.
void zWorld2Layer::addOne(zWorld2Obj* object) {
    if (object->m_layer)
        return;
    object->m_drawOrder = m_drawOrderCounter++;
    ++m_objectCount;
    object->m_layer = this;
    object->m_removedDuringPassFrom = nullptr;
    m_allObjects.pushNewest(object->m_allLink, object);

    const zString& name = object->getName();
    // A duplicate name is reported but the new object still takes the entry; the older object
    // stays in the layer and can no longer be found by name.
    if (!name.empty()) {
        if (m_nameMap.count(name) != 0)
            reportAssert(kDuplicateNameExpression, kDuplicateNameFile, kDuplicateNameLine,
                         formatString(u"Object of type [%s] with name [%s] already exists in world.",
                                      object->getClass()->getName().c_str(), name.c_str()));
        m_nameMap[name] = object;
    }
    if (object->isKindOf(zWorld2Camera::getStaticClass()))
        m_cameras.push_back(static_cast<zWorld2Camera*>(object));

    // The layer's components hear of the object before the object does.
    zEventAddObjectToLayer toLayer;
    toLayer.object = object;
    toLayer.layer = this;
    sendEvent(&toLayer);
    zEventAddedToLayer added;
    object->sendEvent(&added);

    // The owned object joins too, and its activity is decided before its owner's.
    if (zWorld2Obj* owned = object->getOwnedObject())
        addOne(owned);
    // Decided before addWithDescendants adds the children, so each child finds its parent's
    // activity already settled.
    decideFirstActivity(object);
}

void zWorld2Layer::removeObject(zWorld2Obj* object) {
    // A removal asked for from inside the object's own removal is the one
    // already under way.
    if (!object || object->m_layer != this || object->m_leavingLayer)
        return;
    // The flag makes a nested removal of the same object return early while the callbacks and
    // events below run.
    object->m_leavingLayer = true;
    // The callbacks may remove components and other objects.
    object->forEachAttachedComponent([object](zComponent* component) { component->onRemovedFromWorld(object); });

    zEventRemovedFromLayer removed;
    object->sendEvent(&removed);
    zEventRemoveObjectFromLayer fromLayer;
    fromLayer.object = object;
    fromLayer.layer = this;
    sendEvent(&fromLayer);
    object->m_leavingLayer = false;

    // Unlinked only after the events, so handlers still find the object in the layer.
    m_allObjects.unlink(object->m_allLink);
    // The entry may name a newer object of the same name: it stays.
    const zString& name = object->getName();
    if (!name.empty()) {
        auto entry = m_nameMap.find(name);
        if (entry != m_nameMap.end() && entry->second == object)
            m_nameMap.erase(entry);
    }
    m_cameras.erase(std::remove(m_cameras.begin(), m_cameras.end(), object), m_cameras.end());

    // During a pass the object is marked as removed from this layer and tracked by weak reference
    // until endIteration.
    object->m_layer = nullptr;
    if (m_iterating) {
        object->m_removedDuringPassFrom = this;
        m_removedDuringPass.emplace_back(object);
    }
    // The owner's link is cleared before the owned object leaves; that object is not destroyed
    // here, which is why clear keeps a weak reference to it.
    if (zWorld2Obj* owned = object->getOwnedObject()) {
        object->m_ownedObject = nullptr;
        removeObject(owned);
    }
    // Activation leaves the tree before linking, so an object with a proxy is not in the active
    // list and only active objects need unlinking.
    if (object->m_treeProxy > 0)
        leaveTree(object);
    else if (object->isActive())
        unlinkActive(object);
    --m_objectCount;
}

void zWorld2Layer::destroyRemovedObject(zWorld2Obj* object) {
    // A handler of the object on the stack (clear called from it, say) would
    // return into a destroyed object: it goes once the jobs run.
    if (m_iterating || object->getDispatcher().isSending() || zUpdateCallCache::isCalling(object))
        queueJob(new zJobDeleteObject(this, object));
    else
        delete object;
}

void zWorld2Layer::endIteration() {
    m_iterating = false;
    // Clears the mark only on objects that still exist and whose mark still names this layer;
    // objects destroyed meanwhile drop out through the weak reference.
    for (zWeakRefT<zWorld2Obj>& removed : m_removedDuringPass)
        if (zWorld2Obj* object = removed.get())
            if (object->m_removedDuringPassFrom == this)
                object->m_removedDuringPassFrom = nullptr;
    m_removedDuringPass.clear();
}

void zWorld2Layer::clear() {
    // While iterating, jobs that queue themselves again would never end.
    if (!m_iterating)
        m_jobs.run();
    // The oldest object is taken each time until none is left; removal unlinks it, so the loop
    // ends even when callbacks remove others.
    while (zWorld2Obj* object = m_allObjects.getOldest()) {
        // Removal drops the owner's link: keep the owned object to destroy it too.
        zWeakRefT<zWorld2Obj> owned(object->getOwnedObject());
        removeObject(object);
        destroyRemovedObject(object);
        // Destroyed only if nothing put it back into a layer meanwhile.
        if (zWorld2Obj* orphan = owned.get())
            if (!orphan->m_layer)
                destroyRemovedObject(orphan);
    }
    // Objects added after this are not initialised until initialise runs again.
    m_initialised = false;
}

// ---- Initialising ----------------------------------------------------------

zEventUpdate zWorld2Layer::makeLastUpdateEvent() const {
    // The time of the last update, replayed to objects that join late.
    zEventUpdate update;
    update.timeStep = m_lastTimeStep;
    update.stepsPerSecond = m_lastStepsPerSecond;
    update.timeScale = m_lastTimeScale;
    return update;
}

static void attachAndInitialise(zWorld2Obj* object) {
    object->forEachAttachedComponent([object](zComponent* component) { component->onAddedToWorld(object); });
    zEventWorldInitialise initialise;
    object->sendEvent(&initialise);
}

// Components get onAddedToWorld before the initialise event; the catch-up update follows at once,
// before any child is initialised.
void zWorld2Layer::initialiseObject(zWorld2Obj* object, bool withCatchUpUpdate) {
    attachAndInitialise(object);
    if (withCatchUpUpdate) {
        zEventUpdate update = makeLastUpdateEvent();
        object->sendEvent(&update);
    }
    // Children that the handlers delete meanwhile are skipped.
    const std::vector<zWorld2Obj*>& current = object->getChildren();
    // The weak references are taken before any child is initialised, so children added meanwhile
    // are not visited here.
    const std::vector<zWeakRefT<zWorld2Obj>> children(current.begin(), current.end());
    for (const zWeakRefT<zWorld2Obj>& child : children)
        if (zWorld2Obj* alive = child.get())
            initialiseObject(alive, withCatchUpUpdate);
}

void zWorld2Layer::initialise() {
    if (m_initialised)
        return;
    // The walk counts as a pass, so adds and deletions from the handlers become jobs run after it;
    // m_initialised is set first, so any later addObject initialises its object at once.
    m_iterating = true;
    m_initialised = true;
    m_allObjects.forEach([](zWorld2Obj* object) { attachAndInitialise(object); });
    endIteration();
    m_jobs.run();
}

// ---- Activation ------------------------------------------------------------

void zWorld2Layer::enterTree(zWorld2Obj* object) {
    // Proxies are stored plus one so that 0 means not in the tree: leaf 0 is kept as 1. The
    // enlarged box is kept alongside.
    const int32_t leaf = m_tree.createProxy(object->m_activationBox, object);
    object->m_treeProxy = leaf + 1;
    object->m_treeBox = m_tree.getEnlargedBox(leaf);
}

void zWorld2Layer::moveInTree(zWorld2Obj* object, const zAABB2f& previousBox) {
    const int32_t leaf = object->m_treeProxy - 1;
    const zAABB2f& box = object->m_activationBox;
    // The displacement is the move of the box centre, the sums of min and max halved: a box from
    // 0..2 moving to 4..6 on x gives (4 + 6 - 0 - 2) * 0.5 = 4.
    const zVec2f displacement((box.minX + box.maxX - previousBox.minX - previousBox.maxX) * 0.5f,
                              (box.minY + box.maxY - previousBox.minY - previousBox.maxY) * 0.5f);
    m_tree.moveProxy(leaf, box, displacement);
    object->m_treeBox = m_tree.getEnlargedBox(leaf);
}

void zWorld2Layer::leaveTree(zWorld2Obj* object) {
    if (object->m_treeProxy <= 0)
        return;
    m_tree.destroyProxy(object->m_treeProxy - 1);
    object->m_treeProxy = 0;
}

void zWorld2Layer::linkActive(zWorld2Obj* object) {
    // Joining resets the object's cached update calls, marks the order for a full sort, and queues
    // a deactivation check for the next pass.
    object->m_flags |= zWorld2Obj::FLAG_ACTIVE;
    m_activeObjects.push(object, object->m_updatePriority);
    m_updateCalls.reset(object->m_activeSlot);
    m_activeOrderChanged = true;
    recheckActivation(object);
}

void zWorld2Layer::unlinkActive(zWorld2Obj* object) {
    object->m_flags &= ~zWorld2Obj::FLAG_ACTIVE;
    // The update-call cache hears of the departure before the object leaves the list.
    zUpdateCallCache::noteLeftActiveList(object);
    m_activeObjects.remove(object);
    m_recheck.remove(object);
}

void zWorld2Layer::recheckActivation(zWorld2Obj* object) {
    // Queued once: an object that already holds a recheck slot is not pushed again.
    if (object->m_recheckSlot == zSlotList<zWorld2Obj, &zWorld2Obj::m_recheckSlot>::kNoSlot)
        m_recheck.push(object);
}

void zWorld2Layer::decideFirstActivity(zWorld2Obj* object) {
    if (object->m_layer != this || object->isActive())
        return;
    // A child follows its parent: active only if the parent is, it never enters the tree itself
    // and gets no activation event here.
    if (zWorld2Obj* parent = object->getParent()) {
        if (parent->isActive())
            linkActive(object);
        return;
    }
    switch (object->m_activationMode) {
    case zWorld2Obj::ACTIVATION_ALWAYS:
        // Always-active objects must still be enabled, not deleted, and asked to be active.
        if (object->isEnabledAndNotDeleted() && (object->m_flags & zWorld2Obj::FLAG_ACTIVE_REQUESTED))
            linkActive(object);
        else
            sendActivation(object, false);
        break;
    case zWorld2Obj::ACTIVATION_AREA:
        object->updateActivationBox();
        // Area objects start active only inside the activation rectangle; outside it they wait in
        // the tree and are told they are inactive.
        if (object->m_activationBox.intersects(m_activationRect)) {
            linkActive(object);
        } else {
            enterTree(object);
            sendActivation(object, false);
        }
        break;
    case zWorld2Obj::ACTIVATION_NEVER:
        sendActivation(object, false);
        break;
    default:
        break;
    }
}

// Activates the whole subtree; a root leaves the tree first, and only objects not yet active get
// linked and sent the event.
void zWorld2Layer::activateObject(zWorld2Obj* object) {
    if (object->m_layer != this)
        return;
    if (!object->getParent())
        leaveTree(object);
    if (!object->isActive()) {
        linkActive(object);
        sendActivation(object, true);
    }
    const std::vector<zWorld2Obj*>& children = object->getChildren();
    for (size_t i = 0; i < children.size(); ++i)
        activateObject(children[i]);
}

// Mirrors activateObject: a root area object without a proxy goes back into the tree so the
// activation query can find it again; children are deactivated whether or not the parent was
// active.
void zWorld2Layer::deactivateObject(zWorld2Obj* object) {
    if (object->m_layer != this)
        return;
    if (!object->getParent() && object->m_activationMode == zWorld2Obj::ACTIVATION_AREA && object->m_treeProxy == 0)
        enterTree(object);
    if (object->isActive()) {
        unlinkActive(object);
        sendActivation(object, false);
    }
    const std::vector<zWorld2Obj*>& children = object->getChildren();
    for (size_t i = 0; i < children.size(); ++i)
        deactivateObject(children[i]);
}

void zWorld2Layer::collectDeactivationCandidates() {
    // Only roots are candidates, since children follow their parents: an area object once its box
    // misses the deactivation rectangle, any object once it is disabled or deleted.
    const auto check = [this](zWorld2Obj* object) {
        if (object->getParent())
            return;
        const bool leftArea = object->m_activationMode == zWorld2Obj::ACTIVATION_AREA &&
                              !object->m_activationBox.intersects(m_deactivationRect);
        if (leftArea || !object->isEnabledAndNotDeleted())
            m_deactivationCandidates.push_back(object);
    };
    // A full walk is needed when asked for or when the deactivation rectangle changed; otherwise
    // only objects queued for a recheck are checked.
    if (m_checkAllActive || !sameRect(m_deactivationRect, m_checkedDeactivationRect)) {
        const auto prefetchFields = [](zWorld2Obj* ahead) { zPrefetch(&ahead->m_activeSlot); };
        m_activeObjects.forEachLookingAhead(kPrefetchEarly, prefetchFields, check);
        m_checkedDeactivationRect = m_deactivationRect;
        m_checkAllActive = false;
    } else {
        m_recheck.forEach(check);
        // Recheck order is not list order: sorting by place in the active list gives the
        // deactivations the order a full walk would.
        std::sort(m_deactivationCandidates.begin(), m_deactivationCandidates.end(),
                  [this](const zWorld2Obj* a, const zWorld2Obj* b) {
                      return m_activeObjects.placeOf(a) < m_activeObjects.placeOf(b);
                  });
    }
    // Both branches empty the queue, so the full walk also covers any queued objects.
    m_recheck.clear();
}

void zWorld2Layer::runActivationPass() {
    m_activationCandidates.clear();
    m_deactivationCandidates.clear();
    // The query gives leaves whose enlarged boxes meet the activation rectangle; each is checked
    // against its exact box below.
    m_tree.queryEnlarged(m_activationRect, m_activationCandidates);
    collectDeactivationCandidates();
    // Handlers may take candidates out of the layer meanwhile; their
    // destruction waits for the job phase, so the pointers stay valid.
    for (zWorld2Obj* object : m_deactivationCandidates)
        deactivateObject(object);

    for (int32_t leaf : m_activationCandidates) {
        // A leaf destroyed (and its node perhaps reused) since the query is skipped.
        const zAABBTreeNode& node = m_tree.getNodes()[leaf];
        if (node.height != 0)
            continue;
        zWorld2Obj* object = static_cast<zWorld2Obj*>(node.userData);
        // The object must still own this leaf, its exact box, not the enlarged one, must meet the
        // rectangle, and it must be enabled and not deleted.
        if (object->m_treeProxy == leaf + 1 && object->m_activationBox.intersects(m_activationRect) &&
            object->isEnabledAndNotDeleted())
            activateObject(object);
    }
    // The order is settled after both activations and deactivations, before the update walks the
    // list.
    sortActiveObjects();
}

// The order of a bottom-up merge sort by priority, highest first, whose
// merges take the second run's head on equal priorities: among equals the
// object later in the list goes first, so equal objects take turns at going
// first from one update to the next. Sorting the reversed list stably gives
// exactly that order, and the list needs no sort at all while it is still in
// priority order (nothing joined or changed priority since the last sort):
// reversing each run of equal priorities gives the same result. Otherwise
// only what follows the sorted front is sorted, and merged in before its
// equals, since it came later.
void zWorld2Layer::sortActiveObjects() {
    // Nothing joined and no priority changed: a sort would only turn each
    // run of equal priorities round.
    if (!m_activeOrderChanged) {
        m_activeObjects.reverseRuns();
        return;
    }
    m_activeOrderChanged = false;
    m_sortItems.clear();
    m_activeObjects.collect(m_sortItems);
    const auto higher = [](const ActiveEntry& a, const ActiveEntry& b) { return a.key > b.key; };
    // The front is the longest prefix already in order, highest first; each run of equal
    // priorities in it is reversed.
    const auto sortedEnd = std::is_sorted_until(m_sortItems.begin(), m_sortItems.end(), higher);
    for (auto run = m_sortItems.begin(); run != sortedEnd;) {
        const int32_t priority = run->key;
        auto runEnd = run;
        while (runEnd != sortedEnd && runEnd->key == priority)
            ++runEnd;
        std::reverse(run, runEnd);
        run = runEnd;
    }
    if (sortedEnd != m_sortItems.end()) {
        ++m_sortCount;
        // The rest is taken reversed, so after the stable sort later objects lead among equals,
        // and merge puts it ahead of front equals. Priorities a 5, b 3, c 5 give front a, b, rest
        // c, and result c, a, b.
        m_sortRest.assign(std::make_reverse_iterator(m_sortItems.end()), std::make_reverse_iterator(sortedEnd));
        std::stable_sort(m_sortRest.begin(), m_sortRest.end(), higher);
        m_sortMerged.clear();
        std::merge(m_sortRest.begin(), m_sortRest.end(), m_sortItems.begin(), sortedEnd,
                   std::back_inserter(m_sortMerged), higher);
        m_sortItems.swap(m_sortMerged);
    }
    m_activeObjects.setOrder(m_sortItems);
    m_sortRunEnds.clear();
    // Run ends are one-past indices: keys 7, 5, 5, 3 give 1, 3, 4, handed to the active list for
    // the next unchanged pass.
    for (size_t i = 1; i <= m_sortItems.size(); ++i)
        if (i == m_sortItems.size() || m_sortItems[i].key != m_sortItems[i - 1].key)
            m_sortRunEnds.push_back((int32_t)i);
    m_activeObjects.setRuns(m_sortRunEnds);
}

void zWorld2Layer::noteActiveOrderChanged(zWorld2Obj* object) {
    // The list's key follows the new priority, and the next pass sorts in full.
    m_activeObjects.setKey(object, object->m_updatePriority);
    m_activeOrderChanged = true;
}

// ---- Update ----------------------------------------------------------------

void zWorld2Layer::update(zEventUpdate* event) {
    // With updates off nothing runs: no activation, no jobs, and the last-step time stays as it
    // was.
    if (!m_updateEnabled)
        return;
    // The pass covers layer components, activation and object updates; jobs queued in it run after
    // endIteration.
    m_iterating = true;
    m_lastTimeStep = event->timeStep;
    m_lastStepsPerSecond = event->stepsPerSecond;
    m_lastTimeScale = event->timeScale;
    {
        zProfileScope scope(kScopeLayerComponents);
        sendEvent(event);
    }
    zProfileScope objectsScope(kScopeObjects);
    {
        zProfileScope scope(kScopeActivation);
        runActivationPass();
    }
    {
        zProfileScope scope(kScopeUpdate);
        updateActiveObjects(event);
    }
    endIteration();
    m_jobs.run();
    ++m_updateCount;
}

void zWorld2Layer::updateActiveObjects(zEvent* event) {
    // Without a direct slot the event has no calls to copy.
    if (event->getClass()->getDispatchSlot() < 0) {
        m_activeObjects.forEach([event](zWorld2Obj* object) { object->sendEvent(event); });
        return;
    }
    // Two distances: the call record of the object kPrefetchEarly ahead, and the call targets of
    // the one kPrefetchLate ahead, before each object's cached calls are sent.
    const auto prefetchRecord = [this](zWorld2Obj*, int32_t handle) { m_updateCalls.prefetchRecord(handle); };
    const auto prefetchTargets = [this](zWorld2Obj* ahead, int32_t handle) {
        m_updateCalls.prefetchTargets(ahead, handle);
    };
    m_activeObjects.forEachWithHandleLookingAhead(
        kPrefetchEarly, prefetchRecord, kPrefetchLate, prefetchTargets,
        [this, event](zWorld2Obj* object, int32_t handle) { m_updateCalls.send(object, handle, event); });
}

// ---- Lookups and events ----------------------------------------------------

zWorld2Obj* zWorld2Layer::getObjectByName(const zString& name) const {
    auto entry = m_nameMap.find(name);
    return entry == m_nameMap.end() ? nullptr : entry->second;
}

bool zWorld2Layer::renameObject(zWorld2Obj* object, const zString& name) {
    // Fails when any object holds the new name, the object itself included. The object's own name
    // is not set here; only the map changes.
    if (m_nameMap.count(name) != 0)
        return false;
    const zString& oldName = object->getName();
    if (!oldName.empty()) {
        auto entry = m_nameMap.find(oldName);
        if (entry != m_nameMap.end() && entry->second == object)
            m_nameMap.erase(entry);
    }
    if (!name.empty())
        m_nameMap[name] = object;
    return true;
}

void zWorld2Layer::getObjectsOfClass(const zClass* record, std::vector<zWorld2Obj*>& out) {
    m_allObjects.forEach([&](zWorld2Obj* object) {
        if (object->isKindOf(record))
            out.push_back(object);
    });
}

zWorld2Obj* zWorld2Layer::getFirstObjectOfClass(const zClass* record) {
    // Walks oldest first and stops at the first match.
    zIntrusiveList<zWorld2Obj>::Walker walker(m_allObjects);
    while (zWorld2Obj* object = walker.next())
        if (object->isKindOf(record))
            return object;
    return nullptr;
}

void zWorld2Layer::sendEventToObjects(zEvent* event) {
    m_allObjects.forEach([event](zWorld2Obj* object) { object->sendEvent(event); });
}

void zWorld2Layer::sendEventToObjectsOfClass(const zClass* record, zEvent* event) {
    m_allObjects.forEach([&](zWorld2Obj* object) {
        if (object->isKindOf(record))
            object->sendEvent(event);
    });
}

void zWorld2Layer::sendEventToObjectByName(const zString& name, zEvent* event) {
    if (zWorld2Obj* object = getObjectByName(name))
        object->sendEvent(event);
}

void zWorld2Layer::addLayerComponent(zComponent* component) {
    zComponentContainer::addComponent(component);
    zWorld2SoundLink* sound = getWorld2SoundLink();
    // A later physics system, renderable manager or sound manager replaces the one kept; each
    // component is tested in that order and matches at most one.
    if (component->isKindOf(zPhysicsSystem2::getStaticClass()))
        m_physics = static_cast<zPhysicsSystem2*>(component);
    else if (component->isKindOf(zLayerRenderableManager::getStaticClass()))
        m_renderableManager = static_cast<zLayerRenderableManager*>(component);
    else if (sound && sound->isSoundManager(component))
        m_soundManager = component;
}

void zWorld2Layer::setUpdateEnabled(bool enabled) {
    if (enabled == m_updateEnabled)
        return;
    m_updateEnabled = enabled;
    zWorld2SoundLink* sound = getWorld2SoundLink();
    // The sound manager pauses while updates are off and resumes when they are back on.
    if (sound && m_soundManager)
        sound->setSoundManagerPaused(m_soundManager.get(), !enabled);
}

// ---- Rendering -------------------------------------------------------------

void zWorld2Layer::render() {
    if (!m_visible)
        return;
    // By index: a renderer that adds or removes objects never invalidates the walk.
    for (size_t i = 0; i < m_cameras.size(); ++i)
        m_cameras[i]->render();
}

bool zWorld2Layer::renderToImage(const zString& path, int32_t width, int32_t height,
                                 zWorld2CameraRenderer* cameraRenderer, float zoom) {
    zRenderer* renderer = zWorld2Host::getRenderer();
    // Refused without a renderer or camera renderer, with a size not above zero, a zoom not above
    // zero (NaN included), or an image beyond zImage's size ceiling.
    if (!renderer || !cameraRenderer || width <= 0 || height <= 0 || !(zoom > 0.0f) ||
        !zImage::fitsCeiling((uint64_t)width, (uint64_t)height, RGB_888, 1)) {
        logError("renderToImage: refused %d x %d at zoom %f", width, height, (double)zoom);
        return false;
    }
    std::unique_ptr<zRenderTarget> target(renderer->createRenderTarget(kImageTileSize, kImageTileSize, kImageTargetFlags));
    if (!target || !target->getColourTexture()) {
        logError("renderToImage: no render target");
        return false;
    }
    std::unique_ptr<zImage> image(new zImage(width, height, RGB_888, 1));
    image->clear();
    // A temporary camera anchored at its corner, filling the whole viewport; it is in the layer
    // only for this call and is removed and deleted before returning.
    zWorld2Camera* camera = new zWorld2Camera();
    camera->setAnchor(0.0f, 0.0f);
    camera->setRenderer(cameraRenderer);
    camera->setViewport(zAABB2f(0.0f, 0.0f, 1.0f, 1.0f));
    camera->setZoom(zoom);
    addObject(camera);

    renderer->setRenderTarget(target.get());
    // Image rows count from the bottom: the tile of row y lands at
    // height - tile - y, below 0 for the last, partial row; blit keeps to
    // the image and copies only the part of the tile that lies inside it.
    for (int32_t y = 0; y < height; y += kImageTileSize) {
        for (int32_t x = 0; x < width; x += kImageTileSize) {
            // Each tile starts at the layer bounds' corner plus its pixel offset over zoom: at
            // zoom 2 the tile at pixel column 256 starts 128 units right of minX.
            camera->setPosition(zVec2f(m_boundsRect.minX + (float)x / zoom, m_boundsRect.minY + (float)y / zoom));
            camera->render();
            std::unique_ptr<zImage> tile(target->getColourTexture()->getImage(RGB_888));
            // A tile that cannot be read leaves its area cleared.
            if (!tile)
                continue;
            if (tile->getFormat() != image->getFormat())
                tile->convert(image->getFormat());
            // With a height of 300 and 256-pixel tiles, row 0 lands at 44 and row 256 at -212.
            image->blit(*tile, x, height - kImageTileSize - y);
        }
    }
    // The target is unset before saving; the result is whether the save succeeded.
    renderer->setRenderTarget(nullptr);
    const bool saved = image->save(path);
    removeObject(camera);
    delete camera;
    return saved;
}
