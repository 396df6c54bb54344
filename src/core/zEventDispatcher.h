#pragma once
// Keeps, per exact event class, the registered handlers in registration order
// (one per owner) and delivers sent events to them at once. Handlers may
// register and unregister during a send, including nested sends.

#include "core/zEventHandlerTable.h"
#include "core/zObject.h"

#include <cstddef>

class zEvent;

class zEventDispatcher : public zObject {
    Z_DECLARE_CLASS(zEventDispatcher)
public:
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
    // A send is running: one of its handlers is on the stack.
    bool isSending() const { return !m_cursors.empty(); }

private:
    // Position of a running send; signed, so that removals before the
    // running handler (even at position 0) keep the walk exact.
    struct Cursor {
        ptrdiff_t index;
        const zEventHandlerList* list;
    };

    void deliver(zEvent* event, const zObject* onlyOwner, bool direct);

    zEventHandlerTable m_handlers;
    std::vector<Cursor*> m_cursors;
};
