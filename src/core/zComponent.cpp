/*
 * Implements the component base. Its class is registered with a hook that makes it a script
 * subclass of zObject. Each component owns a table of handlers that the owner's dispatcher takes
 * in on attachment and that the destructor deletes.
 */
#include "core/zComponent.h"

#include "core/zComponentContainer.h"
#include "core/zEventHandler.h"
#include "core/zScriptScope.h"

Z_DEFINE_CLASS(zComponent, zObject)

static void bindComponentClass(zClass* record) {
    getScriptScope().subclass(record, u"zObject");
}
Z_REGISTER_CLASS(zComponent, bindComponentClass);

zComponent::zComponent() : m_requiredOwnerClass(zComponentContainer::getStaticClass()) {}

zComponent::~zComponent() {
    deleteHandlerTable(m_handlers);
}

void zComponent::onAddedToWorld(zWorld2Obj*) {}

void zComponent::onRemovedFromWorld(zWorld2Obj*) {}

zEventHandler* zComponent::addEventHandler(zEventHandler* handler) {
    return addHandlerToTable(m_handlers, handler);
}

zEventHandler* zComponent::registerEventHandler(zEventHandler* handler) {
    // Stamped even while detached, so a handler also put in the table carries the component's
    // priority when addComponent registers the table later.
    handler->setPriority(m_priority);
    if (m_owner)
        m_owner->registerEventHandler(handler);
    return handler;
}

void zComponent::unregisterEventHandler(zEventHandler* handler) {
    if (m_owner)
        m_owner->unregisterEventHandler(handler);
}

void zComponent::removeEventHandler(zEventHandler* handler) {
    removeHandlerFromTable(m_handlers, handler);
}

void zComponent::deleteEventHandlers(const zObject* owner, const zClass* eventClass) {
    deleteHandlersOfOwner(m_handlers, owner, eventClass);
}

void zComponent::removeFromOwner() {
    // The owner's removeComponent drops the owner's count, which may destroy this component.
    if (m_owner)
        m_owner->removeComponent(this);
    else
        delete this;
}
