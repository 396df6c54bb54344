#pragma once
// Binds one exact event class to a member function of one owner.

#include "core/zEventCall.h"
#include "core/zObject.h"

class zEvent;
class zEventDispatcher;

class zEventHandler : public zObject {
    Z_DECLARE_CLASS(zEventHandler)
public:
    zEventHandler(zClass* eventClass, zObject* owner) : m_eventClass(eventClass), m_owner(owner) {}
    zEventHandler(const zEventHandler&) = delete;
    zEventHandler& operator=(const zEventHandler&) = delete;

    virtual void handleEvent(zEvent*) {}
    virtual void handleEventDirect(zEvent*) {}
    // The call a send makes for this handler; by default one that calls
    // handleEvent. Kinds that bind a fixed owner and function give their
    // own, which must do exactly what handleEvent does.
    virtual zEventCall makeCall();

    zClass* getEventClass() const { return m_eventClass; }
    zObject* getOwner() const { return m_owner; }

    // Stamped by components; dispatch never reads it.
    int32_t getPriority() const { return m_priority; }
    void setPriority(int32_t priority) { m_priority = priority; }

    // The dispatcher the handler is registered in, or null.
    zEventDispatcher* getDispatcher() const { return m_dispatcher; }
    void setDispatcher(zEventDispatcher* dispatcher) { m_dispatcher = dispatcher; }

private:
    zClass* m_eventClass;
    int32_t m_priority = 0;
    zObject* m_owner;
    zEventDispatcher* m_dispatcher = nullptr;
};
