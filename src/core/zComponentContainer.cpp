/*
 * Keeps the container's components as counted pointers and mirrors each one's handler table in the
 * container's dispatcher while it is attached. Adding takes a count before detaching the component
 * from any previous container. Removal unregisters the handlers, clears the owner link and drops
 * the count. The walks over the list copy it and hold counts, so handlers that add or remove
 * components cannot free an entry being visited.
 */
#include "core/zComponentContainer.h"

#include "core/zComponent.h"
#include "core/zScriptScope.h"

#include <algorithm>

// The record names zObject as its base, not zEventHandlerObject.
Z_DEFINE_ABSTRACT_CLASS(zComponentContainer, zObject)

static void bindComponentContainerClass(zClass* record) {
    getScriptScope().subclass(record, u"zObject");
}
Z_REGISTER_CLASS(zComponentContainer, bindComponentContainerClass);

zComponentContainer::~zComponentContainer() {
    // Unlinked first, so no handler of a component that the releases below destroy stays
    // registered here.
    getDispatcher().unregisterAll();
    std::vector<zComponent*> components;
    // Swapped out, so a release that calls back into removeComponent finds an empty list and
    // changes nothing.
    components.swap(m_components);
    for (zComponent* component : components) {
        // A component that others keep alive must not point at a dead owner.
        if (component->getOwner() == this)
            component->setOwner(nullptr);
        component->releaseRef();
    }
}

void zComponentContainer::addComponent(zComponent* component) {
    // Counted before leaving its old container, so the move never frees it.
    component->addRef();
    zComponentContainer* previousOwner = component->getOwner();
    if (previousOwner && previousOwner != this)
        previousOwner->removeComponent(component);
    component->setOwner(this);
    m_components.push_back(component);
    std::stable_sort(m_components.begin(), m_components.end(),
                     [](const zComponent* a, const zComponent* b) { return a->getPriority() > b->getPriority(); });
    getDispatcher().addHandlerTable(component->getHandlerTable());
}

void zComponentContainer::removeComponent(zComponent* component) {
    auto it = std::find(m_components.begin(), m_components.end(), component);
    if (it == m_components.end())
        return;
    // The link is cleared only while it still names this container, so a link set by a newer owner
    // is left as it is.
    if (component->getOwner() == this)
        component->setOwner(nullptr);
    getDispatcher().removeHandlerTable(component->getHandlerTable());
    m_components.erase(it);
    // Released last, after the dispatcher no longer holds its handlers, since this may destroy the
    // component.
    component->releaseRef();
}

void zComponentContainer::removeComponentsOfClass(const zClass* record) {
    std::vector<zComponent*> doomed;
    findComponents(record, doomed);
    removeEach(doomed);
}

void zComponentContainer::removeEach(std::vector<zComponent*> components) {
    // Counted meanwhile, so that a removal whose handlers remove another
    // component never leaves a dangling entry here.
    for (zComponent* component : components)
        component->addRef();
    for (zComponent* component : components)
        removeComponent(component);
    for (zComponent* component : components)
        component->releaseRef();
}

void zComponentContainer::forEachAttachedComponent(const std::function<void(zComponent*)>& function) {
    // A copy, since the function may add or remove components and so reshape m_components.
    const std::vector<zComponent*> components = m_components;
    for (zComponent* component : components)
        component->addRef();
    for (zComponent* component : components)
        if (component->getOwner() == this)
            function(component);
    for (zComponent* component : components)
        component->releaseRef();
}

zComponent* zComponentContainer::findComponent(const zClass* record) const {
    for (zComponent* component : m_components)
        if (component->isKindOf(record))
            return component;
    return nullptr;
}

void zComponentContainer::findComponents(const zClass* record, std::vector<zComponent*>& out) const {
    for (zComponent* component : m_components)
        if (component->isKindOf(record))
            out.push_back(component);
}

zComponent* zComponentContainer::findComponentByClassName(const zString& className) const {
    const zClass* record = zClass::findClass(className);
    // An unknown class name yields null without searching.
    return record ? findComponent(record) : nullptr;
}
