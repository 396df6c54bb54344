#pragma once
// Keeps, per exact event class, the registered handlers in registration order
// (one per owner) and delivers sent events to them at once. Handlers may
// register and unregister during a send, including nested sends.
// The few event classes sent to most objects every update have a direct
// slot in every dispatcher that remembers where their handlers are, so that
// sending them needs no search, and keeps their handlers' calls side by side,
// so that sending them reads no handler object.

#include "core/zEventHandlerTable.h"
#include "core/zEventSlotCalls.h"
#include "core/zObject.h"

#include <cstddef>

class zEvent;

class zEventDispatcher : public zObject {
    Z_DECLARE_CLASS(zEventDispatcher)
public:
    static constexpr int32_t kDirectSlots = 6;
    // Told of every change to the calls of a direct slot: the slot, and the
    // place of the call erased, or -1 for an added or replaced call or a clear.
    using SlotWatch = void (*)(void* context, int32_t slot, ptrdiff_t erased);

    // Gives the event class the next direct slot; false when none is left
    // (its events are then found by search, as every other class's are).
    static bool reserveDirectSlot(zClass* eventClass);

    zEventDispatcher() = default;
    zEventDispatcher(const zEventDispatcher&) = delete;
    zEventDispatcher& operator=(const zEventDispatcher&) = delete;

    // A handler of the same owner and class already here is replaced in place.
    void addEventHandler(zEventHandler* handler);
    void addEventHandlers(const zEventHandlerList& handlers);
    void addHandlerTable(const zEventHandlerTable& table);

    // Does nothing for a handler that is not registered here; never deletes.
    void removeEventHandler(zEventHandler* handler);
    void removeEventHandlers(const zEventHandlerList& handlers);
    void removeHandlerTable(const zEventHandlerTable& table);

    zEventHandler* findEventHandler(const zObject* owner, const zClass* eventClass) const;
    // The handlers of exactly that class, or null when none was ever registered.
    const zEventHandlerList* getHandlers(const zClass* eventClass) const;
    void unregisterAll();

    void sendEvent(zEvent* event);
    void sendEventDirect(zEvent* event);
    // Delivers only to the handlers whose owner is the given one.
    void sendEventToOwner(const zObject* owner, zEvent* event);
    // For a walk over many dispatchers: starts loading the calls of the
    // direct-slot classes (reading nothing).
    void prefetchCalls() const { m_slotCalls.prefetchInline(); }
    // A send is running: one of its handlers is on the stack.
    bool isSending() const { return m_innermostCursor != nullptr; }

    // One watch at most; null stops watching.
    void setSlotWatch(SlotWatch watch, void* context) {
        m_slotWatch = watch;
        m_slotWatchContext = context;
    }
    // The calls of a direct slot, in the order a send makes them.
    size_t getSlotCallCount(int32_t slot) const { return m_slotCalls.size(slot); }
    const zEventCall& getSlotCall(int32_t slot, size_t index) const { return m_slotCalls.at(slot, index); }
    // The rest of a send of a direct-slot class, from the call at the index
    // on: a walk over a copy of the calls made the ones before.
    void sendEventFrom(zEvent* event, size_t index);

private:
    // Position of a running send; signed, so that removals before the
    // running handler (even at position 0) keep the walk exact. A send walks
    // either a list or the calls of a direct slot (then its list is null).
    // Cursors live on the stack of their sends, chained innermost first.
    struct Cursor {
        ptrdiff_t index;
        const zEventHandlerList* list;
        int32_t slot;
        Cursor* outer;
    };

    void deliver(zEvent* event, const zObject* onlyOwner, bool direct);
    // The same walk over the slot's calls, from the index on.
    void deliverBySlot(zEvent* event, int32_t slot, size_t first);
    void notifySlotWatch(int32_t slot, ptrdiff_t erased) const {
        if (m_slotWatch)
            m_slotWatch(m_slotWatchContext, slot, erased);
    }
    // The handlers of the class, or an empty list; remembered in the class's
    // direct slot.
    const zEventHandlerList& findList(const zClass* eventClass);
    void forgetDirectSlots();

    // What a send of a direct-slot class reads comes first, together.
    Cursor* m_innermostCursor = nullptr;
    // Per direct slot, the calls of its class's list, in the list's order.
    zEventSlotCalls<kDirectSlots> m_slotCalls;
    zEventHandlerTable m_handlers;
    // Per direct slot: the class's list in m_handlers (whose entries are
    // erased only all at once), the shared empty list when it has none,
    // or null when not looked up yet.
    const zEventHandlerList* m_direct[kDirectSlots] = {};
    SlotWatch m_slotWatch = nullptr;
    void* m_slotWatchContext = nullptr;
};
