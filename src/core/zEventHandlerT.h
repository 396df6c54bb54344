/*
 * Handler templates that call a member function on a fixed owner: one for an event class known at
 * compile time, cast to it, and one whose class is given at run time. Both route handleEventDirect
 * to handleEvent, and both try to bind owner and function into the call itself.
 */
#pragma once
// Handler kinds: a member function of the owner taking the exact event class,
// or, for an event class chosen at run time, one taking a plain zEvent.

#include "core/zEvent.h"
#include "core/zEventHandler.h"

template <typename Owner, typename Event>
class zEventHandlerT : public zEventHandler {
public:
    using Function = void (Owner::*)(Event*);

    zEventHandlerT(Owner* owner, Function function)
        : zEventHandler(Event::getStaticClass(), owner), m_object(owner), m_function(function) {}

    // The cast relies on the handler being registered for Event's exact class, since a dispatcher
    // delivers an event only to the handlers of its exact class.
    void handleEvent(zEvent* event) override { (m_object->*m_function)(static_cast<Event*>(event)); }
    void handleEventDirect(zEvent* event) override { handleEvent(event); }
    zEventCall makeCall() override {
        zEventCall call;
        // When bindMember cannot bind this owner and function, the default call through
        // handleEvent is used instead, which does the same.
        return zEventCall::bindMember<Owner, Event>(call, m_object, m_function) ? call : zEventHandler::makeCall();
    }

private:
    Owner* m_object;
    Function m_function;
};

template <typename Owner>
class zEventHandlerGeneric : public zEventHandler {
public:
    using Function = void (Owner::*)(zEvent*);

    // The event class is the caller's choice; the function gets the event uncast.
    zEventHandlerGeneric(Owner* owner, zClass* eventClass, Function function)
        : zEventHandler(eventClass, owner), m_object(owner), m_function(function) {}

    void handleEvent(zEvent* event) override { (m_object->*m_function)(event); }
    void handleEventDirect(zEvent* event) override { handleEvent(event); }
    zEventCall makeCall() override {
        zEventCall call;
        return zEventCall::bindMember<Owner, zEvent>(call, m_object, m_function) ? call : zEventHandler::makeCall();
    }

private:
    Owner* m_object;
    Function m_function;
};
