/*
 * Keeps, per active-list handle, a copy of up to kCachedCalls update calls for one dispatch slot,
 * and sends update events from that copy instead of through the object's dispatcher. A send with
 * no matching copy goes through the dispatcher, then copies the calls if the object still holds
 * the handle in this layer. Each send from a copy pushes a Walk on a static stack that every cache
 * shares. noteCallsChanged and noteLeftActiveList mark matching walks as handed over, so the send
 * stops and the dispatcher delivers from the call after the current index.
 */
#include "world2D/zUpdateCallCache.h"

#include "core/zClass.h"
#include "core/zComponent2.h"
#include "core/zEvent.h"
#include "core/zPrefetch.h"
#include "world2D/zWorld2Layer.h"
#include "world2D/zWorld2Obj.h"

zUpdateCallCache::Walk* zUpdateCallCache::s_innermostWalk = nullptr;

// Grows the vector until the handle is in range, and new records start as not cached. The handle
// is cast to size_t, so callers must pass a non-negative one.
zUpdateCallCache::Record& zUpdateCallCache::recordOf(int32_t handle) {
    if ((size_t)handle >= m_records.size())
        m_records.resize((size_t)handle + 1);
    return m_records[(size_t)handle];
}

void zUpdateCallCache::reset(int32_t handle) {
    recordOf(handle).count = kNotCached;
}

// Drops the copy only when it was made for this slot. A handle that was never recorded is left
// alone, and the vector does not grow.
void zUpdateCallCache::forget(int32_t handle, int32_t slot) {
    if ((size_t)handle < m_records.size() && m_records[(size_t)handle].slot == slot)
        m_records[(size_t)handle].count = kNotCached;
}

bool zUpdateCallCache::isCached(int32_t handle) const {
    return (size_t)handle < m_records.size() && m_records[(size_t)handle].count != kNotCached;
}

void zUpdateCallCache::copyCalls(zWorld2Obj* object, int32_t handle, int32_t slot) {
    const zEventDispatcher& dispatcher = object->getDispatcher();
    const size_t count = dispatcher.getSlotCallCount(slot);
    // With more calls than a record holds, nothing is copied and the record keeps what it held, so
    // later sends for this slot keep going through the dispatcher.
    if (count > (size_t)kCachedCalls)
        return;
    Record& record = recordOf(handle);
    for (size_t i = 0; i < count; ++i)
        record.calls[i] = dispatcher.getSlotCall(slot, i);
    record.slot = slot;
    record.count = (int32_t)count;
}

void zUpdateCallCache::send(zWorld2Obj* object, int32_t handle, zEvent* event) {
    const int32_t slot = event->getClass()->getDispatchSlot();
    // With no copy, or a copy made for another slot, the event is delivered through the
    // dispatcher.
    if (!isCached(handle) || m_records[(size_t)handle].slot != slot) {
        object->sendEvent(event);
        // Still the handle's object: its calls as they are now.
        if (object->getLayer() == m_layer && object->getActiveHandle() == handle)
            copyCalls(object, handle, slot);
        return;
    }
    // Pushes this send on the static stack so that notes raised inside a call can find it. The
    // index is the position of the call now running.
    Walk walk{object, slot, 0, false, s_innermostWalk};
    s_innermostWalk = &walk;
    // The records may move meanwhile: read by handle each time. While the
    // walk is not handed over, the copy is the object's and unchanged.
    while (walk.index < m_records[(size_t)handle].count) {
        const zEventCall call = m_records[(size_t)handle].calls[walk.index];
        call(event);
        // Notes raised inside the call set handedOver on this walk and may move its index back.
        // The copy itself is not changed.
        if (walk.handedOver)
            break;
        ++walk.index;
    }
    // The walk is popped before handing over, so the dispatcher's own delivery does not count as a
    // walk from a copy in isCalling.
    s_innermostWalk = walk.outer;
    if (walk.handedOver)
        object->getDispatcher().sendEventFrom(event, (size_t)(walk.index + 1));
}

void zUpdateCallCache::prefetchRecord(int32_t handle) const {
    if ((size_t)handle < m_records.size())
        zPrefetch(&m_records[(size_t)handle]);
}

void zUpdateCallCache::prefetchTargets(zWorld2Obj* object, int32_t handle) const {
    if (!isCached(handle)) {
        object->getDispatcher().prefetchCalls();
        return;
    }
    // A handler is mostly a member of a component, whose own fields follow the component base.
    const Record& record = m_records[(size_t)handle];
    for (int32_t i = 0; i < record.count; ++i)
        zPrefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(record.calls[i].target) +
                                                sizeof(zComponent2)));
}

void zUpdateCallCache::noteCallsChanged(const zWorld2Obj* object, int32_t slot, ptrdiff_t erased) {
    // As the dispatcher moves its cursors: an erase at or before the running call moves it back.
    for (Walk* walk = s_innermostWalk; walk; walk = walk->outer) {
        if (walk->object != object || walk->slot != slot)
            continue;
        walk->handedOver = true;
        // A negative erased means no call was removed: the walk is handed over and its index stays
        // where it is.
        if (erased >= 0 && walk->index >= erased)
            --walk->index;
    }
}

void zUpdateCallCache::noteLeftActiveList(const zWorld2Obj* object) {
    // Hands over every walk of the object, whatever its slot.
    for (Walk* walk = s_innermostWalk; walk; walk = walk->outer)
        if (walk->object == object)
            walk->handedOver = true;
}

bool zUpdateCallCache::isCalling(const zWorld2Obj* object) {
    for (const Walk* walk = s_innermostWalk; walk; walk = walk->outer)
        if (walk->object == object)
            return true;
    return false;
}

// Uses the same walk protocol with one call given by the caller, at index 0. A hand-over resumes
// the dispatcher at call 1, or at call 0 if that call itself was erased (the index drops to -1).
void zUpdateCallCache::sendThroughOnlyCall(zWorld2Obj* object, int32_t slot, const zEventCall& call, zEvent* event) {
    Walk walk{object, slot, 0, false, s_innermostWalk};
    s_innermostWalk = &walk;
    call(event);
    s_innermostWalk = walk.outer;
    if (walk.handedOver)
        object->getDispatcher().sendEventFrom(event, (size_t)(walk.index + 1));
}
