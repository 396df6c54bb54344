#pragma once
// An object that receives events by itself: it embeds a dispatcher and owns
// the handlers it created. Constructors use one idiom:
//     registerEventHandler(addEventHandler(new zEventHandlerT<T, E>(this, &T::onE)));

#include "core/zEventDispatcher.h"
#include "core/zEventHandlerTable.h"
#include "core/zObject.h"

class zEvent;

class zEventHandlerObject : public zObject {
    Z_DECLARE_CLASS(zEventHandlerObject)
public:
    zEventHandlerObject() = default;
    zEventHandlerObject(const zEventHandlerObject&) = delete;
    zEventHandlerObject& operator=(const zEventHandlerObject&) = delete;
    // Unlinks every handler registered here, then unregisters and deletes
    // the handlers this object owns.
    ~zEventHandlerObject() override;

    // Takes ownership of the handler.
    zEventHandler* addEventHandler(zEventHandler* handler);
    // Registers the handler in this object's own dispatcher.
    zEventHandler* registerEventHandler(zEventHandler* handler);
    void unregisterEventHandler(zEventHandler* handler);
    // Gives up ownership without unregistering; the caller takes the handler over.
    void removeEventHandler(zEventHandler* handler);
    void deleteEventHandlers(const zObject* owner, const zClass* eventClass);
    zEventHandler* findEventHandler(const zObject* owner, const zClass* eventClass) const;

    void sendEvent(zEvent* event) { m_dispatcher.sendEvent(event); }
    void sendEventToOwner(const zObject* owner, zEvent* event) { m_dispatcher.sendEventToOwner(owner, event); }
    // Queues a copy (zObject::clone) for the next flushPostedEvents; the
    // caller keeps its own event.
    void postEvent(const zEvent* event);

    zEventDispatcher& getDispatcher() { return m_dispatcher; }
    const zEventHandlerTable& getHandlerTable() const { return m_handlers; }

private:
    zEventDispatcher m_dispatcher;
    zEventHandlerTable m_handlers;
};
