/*
 * Keeps the two roles apart: the table holds the handlers this object created, the embedded
 * dispatcher holds those registered in it, and separate calls change each. Lookups ask the
 * dispatcher rather than the table, posting hands a copy to the global queue, and the class is
 * bound to script as a subclass of zObject.
 */
#include "core/zEventHandlerObject.h"

#include "core/zEventPostQueue.h"
#include "core/zScriptScope.h"

Z_DEFINE_CLASS(zEventHandlerObject, zObject)

static void bindEventHandlerObjectClass(zClass* record) {
    getScriptScope().subclass(record, u"zObject");
}
Z_REGISTER_CLASS(zEventHandlerObject, bindEventHandlerObjectClass);

zEventHandlerObject::~zEventHandlerObject() {
    // The dispatcher first lets go of everything registered in it; then each owned handler is
    // unlinked from whichever dispatcher it is in and deleted.
    m_dispatcher.unregisterAll();
    deleteHandlerTable(m_handlers);
}

zEventHandler* zEventHandlerObject::addEventHandler(zEventHandler* handler) {
    // Only stores the handler; it receives nothing until registerEventHandler is called.
    return addHandlerToTable(m_handlers, handler);
}

zEventHandler* zEventHandlerObject::registerEventHandler(zEventHandler* handler) {
    m_dispatcher.addEventHandler(handler);
    return handler;
}

void zEventHandlerObject::unregisterEventHandler(zEventHandler* handler) {
    m_dispatcher.removeEventHandler(handler);
}

void zEventHandlerObject::removeEventHandler(zEventHandler* handler) {
    removeHandlerFromTable(m_handlers, handler);
}

void zEventHandlerObject::deleteEventHandlers(const zObject* owner, const zClass* eventClass) {
    deleteHandlersOfOwner(m_handlers, owner, eventClass);
}

zEventHandler* zEventHandlerObject::findEventHandler(const zObject* owner, const zClass* eventClass) const {
    return m_dispatcher.findEventHandler(owner, eventClass);
}

void zEventHandlerObject::postEvent(const zEvent* event) {
    queuePostedEvent(this, event);
}
